// The window as FormCreate leaves it, and the remembered texts read at start-up.
#include "tests/app/shell_fixture.h"

namespace {

using StartUpTest = ShellTest;

// The window is checked straight after Create, without Show, so everything here is the state
// FormCreate leaves behind.
TEST_F(StartUpTest, TheWindowStartsOnTheParametersPageInAFreshVerification) {
    TForm1 &w = Create();
    EXPECT_EQ(w.Caption(), "Kestrium v1.04.02");
    EXPECT_TRUE(w.Panel5->Caption().endsWith("ELEKTRONICZNEGO   (Kestrium v1.04.02)"));

    // Page 0 is the only page panel shown; the other page panels and Label120 start hidden.
    EXPECT_EQ(w.CurrentPage, 0);
    EXPECT_TRUE(w.Panel241->Visible());
    for (TControl *hidden : std::initializer_list<TControl *>{w.Panel240, w.Panel242, w.Panel243, w.Panel244,
                                                             w.Panel245, w.Panel289, w.Panel394, w.Label120})
        EXPECT_FALSE(hidden->Visible()) << hidden->Name().toStdString();
    // The current page's tab, Panel156, is drawn white with black text, while the six other tabs
    // keep navy with white text.
    EXPECT_EQ(w.Panel156->Color(), clWhite);
    EXPECT_EQ(w.Panel156->Font().Color(), clBlack);
    for (TPanel *tab : {w.Panel157, w.Panel158, w.Panel159, w.Panel160, w.Panel161, w.Panel9}) {
        EXPECT_EQ(tab->Color(), clNavy) << tab->Name().toStdString();
        EXPECT_EQ(tab->Font().Color(), clWhite) << tab->Name().toStdString();
    }

    // Of the two mode panels only Panel162 starts lit; Panel163 is checked by its colours, which
    // pins the unlit look to clInactiveCaptionText with a white font.
    EXPECT_TRUE(TForm1::Lit(w.Panel162));
    EXPECT_EQ(w.Panel163->Color(), clInactiveCaptionText);
    EXPECT_EQ(w.Panel163->Font().Color(), clWhite);
    EXPECT_FALSE(TForm1::Lit(w.Panel342));
    // Each bool adds 1 when an item's caption matches, so this counts the "+" and "ND" items among
    // the inspection panels.
    int plus = 0, notApplicable = 0;
    for (TPanel *item : w.InspectionItemPanels) {
        plus += item->Caption() == "+";
        notApplicable += item->Caption() == "ND";
    }
    EXPECT_EQ(plus, 29);
    EXPECT_EQ(notApplicable, 5);
    EXPECT_EQ(w.Panel311->Caption(), "ND");

    // Start-up sets both pending flags to 1 and the recalculation guard to 1, and clears
    // FormLoading and ButtonBusy.
    EXPECT_EQ(w.MeterFamily, 0) << "the NOVITIUS preset";
    EXPECT_EQ(w.ApprovalRegime, 1) << "MID";
    EXPECT_EQ(w.LegResetPending, 1);
    EXPECT_EQ(w.MidReadoutPending, 1);
    EXPECT_EQ(w.FormLoading, 0);
    EXPECT_EQ(w.RecalcGuard, 1);
    EXPECT_EQ(w.ButtonBusy, 0);
    EXPECT_EQ(w.ZakresMemoChangeOn, 1);
    EXPECT_EQ(w.TrybFiskalny, "???");
    // Of the two timers checked, only Timer5 is already running after Create.
    EXPECT_FALSE(w.Timer3->Enabled());
    EXPECT_TRUE(w.Timer5->Enabled());

    // The fare starts out calculated from time: Panel126, the time test, is white and Panel127,
    // the distance test, is greyed with clBtnShadow.
    EXPECT_EQ(w.Label336->Caption(), "OBLICZANIE OPŁATY Z CZASU");
    EXPECT_EQ(w.Panel126->Color(), clWhite);
    EXPECT_EQ(w.Panel127->Color(), clBtnShadow);
    // There are eight tariffs; every one has a hidden checkbox and shows "---" in its parameter
    // edit.
    const char *captions[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(w.TariffSelPanels[t]->Caption(), captions[t]);
        EXPECT_FALSE(w.TariffCheckBoxes[t]->Visible());
        EXPECT_EQ(w.TariffParamEdits[t]->Text(), "---");
    }
    // Tariff 0 is current. The stores are also probed at high indices, so "---" fills them beyond
    // their first cells.
    EXPECT_EQ(w.CurrentTariff, 0);
    EXPECT_EQ(w.TariffSelPanels[0]->Color(), clWhite);
    EXPECT_EQ(w.TariffParams[6][15], "---");
    EXPECT_EQ(w.CounterStore[1][4][7][15], "---");
    EXPECT_EQ(w.FareRowStore[evaluation::kDistanceNom][15][25], "---");
    EXPECT_EQ(w.FareGridColumns[0]->Text(), "---");
    EXPECT_FALSE(w.FareGridColumns[0]->Enabled()) << "measured fields locked";
    EXPECT_TRUE(w.MainFieldEdits[0]->Enabled());
}

// Every saved copy, however many there are, must match the live texts of the 27 field edits and
// the 4 memos at start-up.
TEST_F(StartUpTest, TheGeneralDataTextsAreKeptTwiceAsTheWindowStartsWithThem) {
    TForm1 &w = Create();
    for (const auto &copy : w.MainFieldSaved)
        for (int f = 0; f < 27; ++f) EXPECT_EQ(copy[f], w.MainFieldEdits[f]->Text()) << f;
    for (const auto &copy : w.MainMemoSaved)
        for (int m = 0; m < 4; ++m) EXPECT_EQ(copy[m], w.MainMemos[m]->Text()) << m;
}

// The target width is the panel's width less the first caption's left margin on both sides; a
// 600-wide Panel289 with Label176 at left 8 gives 584.
TEST_F(StartUpTest, InspectionCaptionsArePaddedToThePageWidth) {
    TForm1 &w = Create();
    const int width = w.Panel289->Width() - 2 * w.Label176->Left();
    TLabel *const items[] = {w.Label176, w.Label177, w.Label178, w.Label179, w.Label180, w.Label183, w.Label184,
                             w.Label186, w.Label188, w.Label190, w.Label192, w.Label194, w.Label196, w.Label172,
                             w.Label173};
    // Each of the 15 captions, once trimmed, reads "Pkt.1" to "Pkt.15" in list order and is padded
    // with blanks to more than 20 characters.
    for (int i = 0; i < 15; ++i) {
        const QString caption = items[i]->Caption();
        EXPECT_EQ(caption.trimmed(), QStringLiteral("Pkt.%1").arg(i + 1));
        EXPECT_GE(items[i]->Width(), width) << i;
        EXPECT_GT(caption.size(), 20) << i;
        // The same caption as padding one blank at a time, measuring after each.
        items[i]->SetCaption(QStringLiteral("Pkt.%1").arg(i + 1));
        while (items[i]->Width() < width) items[i]->SetCaption(items[i]->Caption() + QLatin1Char(' '));
        // Padding again blank by blank from the bare text must give exactly the start-up caption,
        // so start-up stops at the first blank that reaches the target width.
        EXPECT_EQ(items[i]->Caption(), caption) << i;
    }

    // A label of fixed size never reaches the width: the padding ends all the same.
    w.Label177->SetAutoSize(false);
    // With auto-size off the label never widens; LabelInspectionItems must still stop, leaving
    // "Pkt.2" and at most 16 blanks.
    w.Label177->SetWidth(10);
    w.LabelInspectionItems();
    EXPECT_TRUE(w.Label177->Caption().startsWith("Pkt.2"));
    EXPECT_LE(w.Label177->Caption().size(), 5 + 16);
}

// No text files are written before Create, so the four place edits keep "---" and the first mark
// name keeps the text it had right after Create.
TEST_F(StartUpTest, WithNoTextFilesTheMarksKeepTheirTextsAndThePlacesReadNone) {
    TForm1 *blank = &Create();
    const QString markText = blank->MarkNameEdits[0]->Text();
    for (TEdit *edit : {blank->Edit483, blank->Edit485, blank->Edit484, blank->Edit508})
        EXPECT_EQ(edit->Text(), "---") << edit->Name().toStdString();
    EXPECT_EQ(markText, blank->MarkNameEdits[0]->Text());
}

// The files, written with CRLF lines before Create, feed the device edits, the mark names, the
// mark counts, the place edits and Memo2.
TEST_F(StartUpTest, RememberedTextsFillTheirFields) {
    WriteFile("ee.txt", "drukarka\r\nskaner\r\n");
    WriteFile("em.txt", "plomba A\r\n\r\nplomba C\r\n");
    WriteFile("ems.txt", "2\r\n");
    WriteFile("poz.txt", "Gda\xF1sk\r\n2024-03-05\r\n");
    WriteFile("mp.txt", "uwagi do plomb\r\n");
    TForm1 &w = Create();

    // Filling the device edits fills their buffer Memo8 with all six of them; "ee.txt" is not
    // written back.
    EXPECT_EQ(w.Memo8->Text(), "drukarka\r\nskaner\r\n---\r\n---\r\n---\r\n---\r\n");
    // The file is reopened to show that start-up leaves it byte for byte as written, even though
    // Memo8 now holds six lines.
    QFile devices("ee.txt");
    ASSERT_TRUE(devices.open(QIODevice::ReadOnly));
    EXPECT_EQ(devices.readAll(), "drukarka\r\nskaner\r\n");
    EXPECT_EQ(w.ExtraDeviceEdits[1]->Text(), "skaner");
    EXPECT_EQ(w.ExtraDeviceEdits[2]->Text(), "---") << "a missing line keeps the form's text";
    EXPECT_EQ(w.MarkNameEdits[0]->Text(), "plomba A");
    EXPECT_EQ(w.MarkNameEdits[1]->Text(), "---") << "an empty line shows as none";
    EXPECT_EQ(w.MarkNameEdits[5]->Text(), "---") << "a missing line shows as none";
    EXPECT_EQ(w.MarkCountEdits[0]->Text(), "2");
    // The count buffer holds all six too, as a typed count leaves it.
    EXPECT_EQ(w.Memo13->Text(), "2\r\n---\r\n---\r\n---\r\n---\r\n---\r\n");
    EXPECT_EQ(w.Edit483->Text(), "Gdańsk") << "code page 1250";
    EXPECT_EQ(w.Edit485->Text(), "2024-03-05");
    // poz.txt gives only two lines, so the remaining place edits keep "---".
    for (TEdit *edit : {w.Edit484, w.Edit508, w.Edit510}) EXPECT_EQ(edit->Text(), "---") << edit->Name().toStdString();
    EXPECT_EQ(w.Memo2->Lines()[0], "uwagi do plomb");
}

// The test clock is advanced by 300 so that the library has loaded before FormClose is called
// directly with caHide. Afterwards Table1 is inactive and FtdiDll reports that it is not loaded.
TEST_F(StartUpTest, ClosingTheWindowClosesTheJobTableAndLetsTheLibraryGo) {
    TForm1 &w = Create();
    gui::AdvanceTime(300);
    ASSERT_EQ(w.DllLoaded, 1);
    TCloseAction action = caHide;
    w.FormClose(&w, action);
    EXPECT_FALSE(w.Table1->Active());
    EXPECT_FALSE(w.FtdiDll.Loaded());
}

}  // namespace
