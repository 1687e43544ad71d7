// Clearing the measured results and counters, and locking groups of fields.
#include "evaluation/window/tariff_screen_fixture.h"

namespace {

using namespace evaluation;

// UsunWyniki must reset every slot: each tariff of layouts 0 and 8, shown under either test, must
// read "---" in the NOM and N cells of all measuring rows, with no tested names left.
TEST_F(TariffScreen, ClearedResultsShowDashesInEverySlotAndTest) {
    for (int slot = 0; slot < kSlots; ++slot) {
        w->FareRowStore[kTimeNom][slot].fill("5");
        w->FareRowStore[kDistanceNom][slot].fill("7");
        w->FareGridStore[kTimeTest][kUnits][slot].fill("1");
        w->FareGridStore[kDistanceTest][kUnits][slot].fill("2");
        w->TestedTariffNames[slot] = "1";
    }
    // The device pair cell is filled so that clearing can be seen to reach it.
    w->DeviceRowPairs[0][3] = "12";
    w->SlotTotalDistance[4] = 100;
    w->UsunWyniki();
    for (int layout : {0, 8})
        for (int tariff = 0; tariff < 8; ++tariff)
            for (bool distance : {false, true}) {
                // LayoutBase is set before the test function and Select, so the shown grid is that
                // of slot layout + tariff, the number the failure message prints.
                w->LayoutBase = layout;
                if (distance)
                    w->FunctionDroga();
                else
                    w->FunctionCzas();
                Select(tariff);
                for (int row = 0; row < kMeasuringRows; ++row) {
                    ASSERT_EQ(Nom(row), "---") << layout + tariff << " row " << row;
                    ASSERT_EQ(Units(row), "---") << layout + tariff << " row " << row;
                }
            }
    for (const QString &name : w->TestedTariffNames) EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(w->TariffPanelEdits[8 * kVset + 6]->Text(), "---");
    EXPECT_EQ(w->DeviceRowPairs[0][3], "---");
    EXPECT_FALSE(w->CzySymulacjaBazy());
}

// Counter 6 of slot 11 is set in the distance store; slot 11 is reached below as layout 8 with
// tariff 3 under the distance test.
TEST_F(TariffScreen, ClearedCountersShowDashesForBothTests) {
    w->CounterStore[kDistanceTest][kEnd][6][11] = "42";
    w->CounterEdits[8 * kRealised + 3]->SetText("8");
    // Clears the shown edit set just above as well as the store.
    w->UsunLiczniki();
    EXPECT_EQ(Counter(kRealised, 3), "---");
    w->LayoutBase = 8;
    w->FunctionDroga();
    Select(3);
    EXPECT_EQ(Counter(kEnd, 6), "---");
}

// The same switch must turn rows 0 and 9 of both grid columns, the start and end counters, the
// station constant edit and the set-speed panel edit on and off together.
TEST_F(TariffScreen, LockingTheMeasuredFieldsCoversGridCountersAndStationConstant) {
    for (bool on : {false, true}) {
        w->EnableWynikiLiczniki(on);
        for (int row : {0, 9}) {
            EXPECT_EQ(w->FareGridColumns[row]->Enabled(), on);
            EXPECT_EQ(w->FareGridColumns[kGridRows + row]->Enabled(), on);
        }
        EXPECT_EQ(w->CounterEdits[8 * kStart]->Enabled(), on);
        EXPECT_EQ(w->CounterEdits[8 * kEnd + 7]->Enabled(), on);
        EXPECT_EQ(w->Edit29->Enabled(), on);
        EXPECT_EQ(w->TariffPanelEdits[8 * kVset + 4]->Enabled(), on);
        EXPECT_EQ(w->Edit524->Enabled(), on);
    }
    // EnableLiczniki reaches the counters alone: with everything enabled first, disabling it
    // leaves the grid enabled.
    w->EnableWynikiLiczniki(true);
    w->EnableLiczniki(false);
    EXPECT_FALSE(w->CounterEdits[8 * kEnd + 2]->Enabled());
    EXPECT_TRUE(w->FareGridColumns[0]->Enabled());
}

TEST_F(TariffScreen, LockingTheTariffsCoversParametersJdoplatyAndFlags) {
    // The tariff lock covers parameter edits, the Jdopl edits, the active panels and Edit481.
    w->EnableTaryfy(false);
    EXPECT_FALSE(w->TariffParamEdits[8 * kOplD + 3]->Enabled());
    EXPECT_FALSE(w->TariffJdoplEdits[7]->Enabled());
    EXPECT_FALSE(w->TariffActivePanels[0]->Enabled());
    EXPECT_FALSE(w->Edit481->Enabled());  // the distance in the hired-off position
    w->EnableTaryfy(true);
    EXPECT_TRUE(w->TariffParamEdits[8 * kOplD + 3]->Enabled());
}

// Every store, edit, flag, panel and box is filled first, so each check after UsunTaryfy shows a
// reset rather than a start-up value.
TEST_F(TariffScreen, ClearedTariffsLeaveNoValueOrFlagOfAnyTariffOnBothLayouts) {
    for (TEdit *edit : w->TariffParamEdits) edit->SetText("7");
    for (TEdit *edit : w->TariffPanelEdits) edit->SetText("7");
    for (TEdit *edit : w->TariffJdoplEdits) edit->SetText("7");
    for (int slot = 0; slot < kSlots; ++slot) {
        for (auto &row : w->TariffParams) row[slot] = "7";
        w->TariffJdoplaty[slot] = "7";
        w->TariffEnabledFlags[slot] = 1;
        w->TariffCheckFlags[slot] = 1;
    }
    for (auto &row : w->TariffGroupUnits) row.fill("7");
    for (auto &dates : w->TariffGroupTexts) dates.fill("2026-01-01");
    w->GroupMaxSurcharge.fill("99,99");
    for (TPanel *panel : w->TariffActivePanels) panel->SetColor(clBlack);
    for (TPanel *panel : w->TariffFlagPanels2) panel->SetColor(clBlack);
    for (TCheckBox *box : w->TariffCheckBoxes) box->SetChecked(true);

    w->UsunTaryfy();

    for (int slot = 0; slot < kSlots; ++slot) {
        for (int row = kOplP; row <= kOpw; ++row) EXPECT_EQ(w->TariffParams[row][slot], "---") << row << " " << slot;
        EXPECT_EQ(w->TariffJdoplaty[slot], "---") << slot;
        EXPECT_EQ(w->TariffEnabledFlags[slot], 0) << slot;
        EXPECT_EQ(w->TariffCheckFlags[slot], 0) << slot;
    }
    for (const auto &row : w->TariffGroupUnits)
        for (const std::string &unit : row) EXPECT_EQ(unit, "---");
    for (const auto &dates : w->TariffGroupTexts)
        for (const QString &date : dates) EXPECT_EQ(date, "---");
    for (const std::string &surcharge : w->GroupMaxSurcharge) EXPECT_EQ(surcharge, "---");
    for (TEdit *edit : w->TariffParamEdits) EXPECT_EQ(edit->Text(), "---") << edit->Name().toStdString();
    for (int row = kOplP; row <= kVset; ++row)
        for (int t = 0; t < 8; ++t) EXPECT_EQ(w->TariffPanelEdits[8 * row + t]->Text(), "---") << row << " " << t;
    for (TEdit *edit : w->TariffJdoplEdits) EXPECT_EQ(edit->Text(), "---");
    for (TPanel *panel : w->TariffActivePanels) EXPECT_EQ(panel->Color(), clWhite);
    for (TPanel *panel : w->TariffFlagPanels2) EXPECT_EQ(panel->Color(), clWhite);
    for (TCheckBox *box : w->TariffCheckBoxes) EXPECT_FALSE(box->Checked());
    // Selecting any tariff of either layout afterwards shows nothing of the previous taximeter.
    for (int layout : {0, 8}) {
        w->LayoutBase = layout;
        // Tariffs 2 and 6 check one position on each layout, covering what selecting a tariff
        // writes into the panel edits after clearing.
        Select(layout == 0 ? 2 : 6);
        for (int row = kOplP; row <= kOpw; ++row)
            EXPECT_EQ(w->TariffPanelEdits[8 * row + w->CurrentTariff]->Text(), "---") << layout << " row " << row;
    }
}

// Labels are laid out 20 per column; ClearPaneDB writes "---" into columns 0 to 2 and empties
// columns 3 and 4.
TEST_F(TariffScreen, ClearedJobListShowsDashesInTheFirstThreeColumnsOnly) {
    for (TLabel *label : w->JobListLabels) label->SetCaption("x");
    w->ClearPaneDB();
    for (int column = 0; column < 5; ++column)
        for (int row : {0, 19})
            EXPECT_EQ(w->JobListLabels[20 * column + row]->Caption(), column < 3 ? "---" : "") << column << " " << row;
}

TEST_F(TariffScreen, LockingTheJobsParametersCoversChecklistCommandsMarksAndIdentity) {
    std::vector<TControl *> listed{w->InspectionItemPanels[0], w->InspectionItemPanels[33], w->ButtonPanels[39],
                                   w->ButtonPanels[54], w->Button4, w->Button15, w->Edit459, w->Edit464,
                                   w->Edit16, w->Edit449, w->Edit451, w->Edit456, w->Memo1, w->Memo2,
                                   w->Memo3, w->Memo4, w->Panel28, w->Panel29, w->Edit437, w->Edit448,
                                   w->Edit108, w->Edit107, w->Button2, w->Button3, w->Button16, w->Edit482};
    // Each listed control must follow EnableParametry in both directions.
    for (bool on : {false, true}) {
        w->EnableParametry(on);
        for (TControl *control : listed) EXPECT_EQ(control->Enabled(), on) << control->Name().toStdString();
    }
    // Fields outside the job's parameters keep their state.
    w->Edit8->SetEnabled(true);
    // These controls are enabled beforehand, so staying enabled shows that EnableParametry(false)
    // did not reach them.
    w->ButtonPanels[38]->SetEnabled(true);
    w->EnableParametry(false);
    EXPECT_TRUE(w->Edit8->Enabled());
    EXPECT_TRUE(w->ButtonPanels[38]->Enabled());
}

}  // namespace
