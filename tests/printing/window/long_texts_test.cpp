// The portrait documents printed with the longest texts a job holds, in both families: no word lies
// on another or leaves the sheet (the fixture's check of every printed page).
#include <gtest/gtest.h>

#include "tests/printing/window/annex_page_fixture.h"

namespace {

class LongTextsTest : public PrintedPageTest {
protected:
    void SetUp() override {
        PrintedPageTest::SetUp();
        FillLongTexts();
        TForm1 &w = *window;
        SetLines(w.Memo2,
                 {"Stacja Kontroli Pojazdów „Przy Rondzie”, ul. Żelazna 1234/56, Warszawa", kLongWord});
        w.Memo10->Lines().Clear();
        w.Memo10->Lines().Add(
            QString("Sprawdzenie oznaczeń, cech zabezpieczających i działania taksometru oraz ") + kLongWord);
        w.Memo10->Lines().Add(kLongWord);
        for (TEdit *edit : {w.Edit483, w.Edit484, w.Edit485, w.Edit495, w.Edit496, w.Edit497})
            edit->SetText(edit->Name() + "-" + kLongWord);
        for (TEdit *edit : w.ExtraDeviceEdits) edit->SetText(QString("Drukarka ") + kLongWord);
    }
};

TEST_F(LongTextsTest, PortraitDocumentsKeepEveryWordApartAndOnTheSheet) {
    TForm1 &w = *window;
    struct Page {
        const char *name;
        std::function<void(TCanvas &, int)> draw;
    };
    const Page pages[] = {
        {"protocol", [&w](TCanvas &c, int m) { w.SetPrintAddingPage(c, m, 1, 1, 0); }},
        {"test-report", [&w](TCanvas &c, int m) { w.SetPrintProtokolBadan(c, m); }},
        {"inspection-annex", [&w](TCanvas &c, int m) { w.SetPrintOgledziny(c, m); }},
        {"inspection-table", [&w](TCanvas &c, int m) { w.SetPrintAddingPage2(c, m); }},
        {"change-protocol", [&w](TCanvas &c, int m) { w.SetPrintTivarProtZU(c, m); }},
    };
    for (const std::uint8_t family : {1, 0})
        for (const Page &page : pages) {
            SCOPED_TRACE(testing::Message() << page.name << ", family " << int(family));
            w.MeterFamily = family;
            PrintPages(poPortrait, {page.draw}, QString("%1-%2.pdf").arg(page.name).arg(family));
        }
}

}  // namespace
