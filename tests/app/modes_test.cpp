// Working modes: verification ("Leg."), setting ("Ust.") and a saved job shown (both unlit), and
// the reset of the working record when a verification starts afresh.
#include <limits>

#include "tests/app/shell_fixture.h"

namespace {

using ModesTest = ShellTest;

// The interface sends the station constant in three bytes (up to 16777215 imp/km).
static_assert(std::numeric_limits<decltype(device::ReadoutState::StationConstK)>::max() >= 0xFFFFFF);

// Leaves traces of a verification in the working record.
void MarkWorkingRecord(TForm1 &w) {
    w.StalaStTaryf[3] = "1000";
    w.TimeRowFailFlags[3][2][0] = 1;
    w.CounterFailFlags[1][3][4] = 1;
    w.OglErrFlag = 1;
    w.TotalDistance = 1234;
    w.TrybFiskalny = "F";
    w.InspectionItemPanels[0]->SetCaption("-");
    w.CounterStore[0][0][0][0] = "15";
    w.CalcModeState = 3;
    w.TariffParams[evaluation::kVset][2] = "25,00";
    w.TariffParams[evaluation::kOplD][2] = "3,00";
    w.MidCounterEnd[0] = "12";
    w.RecordSaveDate = {2024, 3, 5};
    w.Memo1->Lines().Add("błąd pomiaru czasu");
    w.PrintedFilesLabel->SetCaption("Zapisano: a.pdf");
}

// Everything measured, judged or printed is gone; the tariff the pages show stays.
bool RecordWasReset(const TForm1 &w) {
    // A full reset is checked field by field. The tariff value under kOplD must keep "3,00" while
    // kVset returns to "---". MidCounterEnd only has to differ from the marked "12", and the save
    // date must be all zeros.
    return w.StalaStTaryf[3] == "---" && w.TimeRowFailFlags[3][2][0] == 0 && w.CounterFailFlags[1][3][4] == 0 &&
           w.OglErrFlag == 0 && w.TotalDistance == 0 && w.TrybFiskalny == "???" &&
           w.InspectionItemPanels[0]->Caption() == "+" && w.CounterStore[0][0][0][0] == "---" &&
           w.TariffParams[evaluation::kVset][2] == "---" && w.TariffParams[evaluation::kOplD][2] == "3,00" &&
           w.MidCounterEnd[0] != "12" && w.RecordSaveDate == std::array<int32_t, 3>{} &&
           w.Memo1->Text().trimmed().isEmpty() && w.PrintedFilesLabel->Caption().isEmpty();
}

// Pressing Panel163 lights the setting mode, unlights Panel162 and gives it a white font. It keeps
// every marked value and enables the fare grid, counter, tariff and main fields.
TEST_F(ModesTest, SettingKeepsTheRecordAndUnlocksEveryField) {
    TForm1 &w = Create();
    MarkWorkingRecord(w);
    Press(w.Panel163);
    EXPECT_TRUE(TForm1::Lit(w.Panel163));
    EXPECT_FALSE(TForm1::Lit(w.Panel162));
    EXPECT_EQ(w.Panel162->Font().Color(), clWhite);
    EXPECT_EQ(w.StalaStTaryf[3], "1000");
    EXPECT_EQ(w.OglErrFlag, 1);
    for (TControl *field : std::initializer_list<TControl *>{w.FareGridColumns[0], w.CounterEdits[0],
                                                            w.TariffParamEdits[0], w.MainFieldEdits[0]})
        EXPECT_TRUE(field->Enabled()) << field->Name().toStdString();
    EXPECT_EQ(w.TariffSelPanels[0]->Color(), clWhite) << "the current tariff refreshed";

    // Returning to verification resets the marked record and sets CalcModeState to 0. It disables
    // the fare grid and tariff edits but leaves the main fields enabled.
    Press(w.Panel162);
    EXPECT_TRUE(TForm1::Lit(w.Panel162));
    EXPECT_FALSE(TForm1::Lit(w.Panel163));
    EXPECT_TRUE(RecordWasReset(w)) << "verification starts afresh";
    EXPECT_EQ(w.CalcModeState, 0);
    EXPECT_FALSE(w.FareGridColumns[0]->Enabled());
    EXPECT_FALSE(w.TariffParamEdits[0]->Enabled());
    EXPECT_TRUE(w.MainFieldEdits[0]->Enabled());
}

// With LegResetPending at 0, neither pressing the already lit "Leg." nor a device message through
// Legalizacja(1) touches the record.
TEST_F(ModesTest, VerificationOverVerificationResetsOnlyWhenAResetIsPending) {
    TForm1 &w = Create();
    w.LegResetPending = 0;
    MarkWorkingRecord(w);
    Press(w.Panel162);  // "Leg." while lit: nothing
    EXPECT_EQ(w.StalaStTaryf[3], "1000");
    w.Legalizacja(1);  // a device message in verification mode
    EXPECT_EQ(w.StalaStTaryf[3], "1000");

    // With a reset pending, Legalizacja(1) resets the record and the readout state: VehicleResults
    // goes to 0, KlineModeFlags to 0xFF and DistanceTestDone to 0. It also clears the pending
    // flag, so the next message does not reset again.
    w.LegResetPending = 1;
    w.VehicleResults = 1;
    w.KlineModeFlags = 0;
    w.DistanceTestDone = 1;
    w.Legalizacja(1);
    EXPECT_TRUE(RecordWasReset(w));
    EXPECT_EQ(w.DistanceTestDone, 0);
    EXPECT_EQ(w.VehicleResults, 0) << "a pending reset also clears the readout state";
    EXPECT_EQ(w.KlineModeFlags, 0xFF);
    EXPECT_EQ(w.LegResetPending, 0);
}

// Both mode panels unlit stand for a shown saved job. Pressing "Leg." then sets its number and
// date edits to "---", clears the "ZAPISANO" label and lights verification.
TEST_F(ModesTest, LeavingASavedJobForVerificationClearsItsNumbers) {
    TForm1 &w = Create();
    for (TPanel *mode : {w.Panel162, w.Panel163}) TForm1::SetLit(mode, false);  // a saved job is shown
    w.Edit14->SetText("17");
    w.Edit15->SetText("2024-03-05");
    w.Label155->SetCaption("ZAPISANO");
    Press(w.Panel162);
    EXPECT_EQ(w.Edit14->Text(), "---");
    EXPECT_EQ(w.Edit15->Text(), "---");
    EXPECT_EQ(w.Label155->Caption(), "");
    EXPECT_TRUE(TForm1::Lit(w.Panel162));
}

// The reset fills the protocol date when Edit485 is empty or "---", giving neither of those. An
// existing date such as "2020-01-01" is kept.
TEST_F(ModesTest, TheResetFillsTheProtocolDateOnlyWhenItIsMissing) {
    TForm1 &w = Create();
    for (const QString &before : {QString(), QStringLiteral("---")}) {
        w.Edit485->SetText(before);
        w.LegResetPending = 1;
        w.Legalizacja(1);
        EXPECT_NE(w.Edit485->Text(), "---");
        EXPECT_FALSE(w.Edit485->Text().isEmpty());
    }
    w.Edit485->SetText("2020-01-01");
    w.LegResetPending = 1;
    w.Legalizacja(1);
    EXPECT_EQ(w.Edit485->Text(), "2020-01-01");
}

// ZmianaUkladow(1) lights Panel342. While TestReturn is 1, Legalizacja(1) keeps the layout change
// lit. With TestReturn at 0, it unlights the change and restores the main field's original text,
// and after 200 ms it shows page 0.
TEST_F(ModesTest, VerificationEndsTheLayoutChangeUnlessARunReturnedToIt) {
    TForm1 &w = Create();
    const QString original = w.MainFieldEdits[0]->Text();
    w.ZmianaUkladow(1);
    EXPECT_TRUE(TForm1::Lit(w.Panel342));
    w.MainFieldEdits[0]->SetText("changed in the procedure");

    w.TestReturn = 1;
    w.Legalizacja(1);
    EXPECT_TRUE(TForm1::Lit(w.Panel342));

    w.TestReturn = 0;
    w.Legalizacja(1);
    EXPECT_FALSE(TForm1::Lit(w.Panel342));
    EXPECT_EQ(w.Panel342->Color(), clInactiveCaptionText);
    EXPECT_EQ(w.MainFieldEdits[0]->Text(), original) << "the general data restored";
    gui::AdvanceTime(200);
    EXPECT_EQ(w.CurrentPage, 0) << "the procedure returns to the parameters page";
}

// After Panel159 is pressed, Panel8 stays hidden in verification, appears when setting mode is lit
// and hides again on returning to verification.
TEST_F(ModesTest, ResultsDeletionIsOfferedOnTheResultsPageOnlyInTheSettingMode) {
    TForm1 &w = Create();
    Press(w.Panel159);
    EXPECT_FALSE(w.Panel8->Visible());
    Press(w.Panel163);
    EXPECT_TRUE(w.Panel8->Visible());
    Press(w.Panel162);
    EXPECT_FALSE(w.Panel8->Visible());
}

}  // namespace
