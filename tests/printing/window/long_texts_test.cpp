// The portrait documents printed with the longest texts a job holds, in both families: no word lies
// on another or leaves the sheet (the fixture's check of every printed page).
#include <gtest/gtest.h>

#include <algorithm>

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

// The change protocol's block below the extra devices moves down a row with each device filled in:
// at every count its fixed lines ("W trakcie czynności…", "Wydruk układów taryf…", "W wyniku
// dokonania czynności…") keep their descenders above the rule closing their row.
class ChangeProtocolRowsTest : public PrintedPageTest {};

TEST_F(ChangeProtocolRowsTest, TheFixedLinesKeepClearOfTheirRulesAtEveryCountOfDevices) {
    TForm1 &w = *window;
    for (size_t filled = 0; filled <= w.ExtraDeviceEdits.size(); ++filled) {
        SCOPED_TRACE(testing::Message() << filled << " devices");
        for (size_t d = 0; d < w.ExtraDeviceEdits.size(); ++d)
            w.ExtraDeviceEdits[d]->SetText(d < filled ? QStringLiteral("drukarka fiskalna") : QString());
        const QString pdf = PrintPages(poPortrait, {[&w](TCanvas &c, int m) { w.SetPrintTivarProtZU(c, m); }},
                                       QString("change-protocol-%1.pdf").arg(filled));
        EXPECT_THAT(printtest::RulesAcrossWords(pdf), ::testing::IsEmpty());
    }
}

// Every typed value of the change protocol stands in a row of 0.4 between rules: short enough to
// stand at full size or long enough to be set smaller, with accented capitals and descenders, it
// keeps clear of the rules above and below it at every count of extra devices.
TEST_F(ChangeProtocolRowsTest, TheTypedValuesKeepClearOfTheirRules) {
    TForm1 &w = *window;
    w.Panel282->SetColor(clBlack);  // the protocol's date printed
    for (const char *value :
         {"ŻÓŁĆ gęją", "ŻÓŁW gęśla jaźń, ul. Źródlana 12/34, ŻÓŁWGĘŚLĄJAŹŃ-zażółćgęślą-ŻÓŁWGĘŚLĄJAŹŃ"})
        for (size_t filled : {size_t{0}, size_t{3}, w.ExtraDeviceEdits.size()}) {
            SCOPED_TRACE(testing::Message() << value << ", " << filled << " devices");
            for (TEdit *edit : {w.Edit35, w.Edit473, w.Edit482, w.Edit10, w.Edit9, w.Edit483, w.Edit484,
                                w.Edit21, w.Edit20, w.Edit22, w.Edit23, w.Edit24, w.Edit434, w.Edit38,
                                w.Edit7, w.Edit107, w.Edit110, w.Edit485})
                edit->SetText(QString::fromUtf8(value));
            for (TMemo *memo : {w.Memo2, w.Memo3, w.Memo4, w.Memo5}) SetLines(memo, {value, value});
            for (size_t d = 0; d < w.ExtraDeviceEdits.size(); ++d)
                w.ExtraDeviceEdits[d]->SetText(d < filled ? QString::fromUtf8(value) : QString());
            const QString pdf =
                PrintPages(poPortrait, {[&w](TCanvas &c, int m) { w.SetPrintTivarProtZU(c, m); }},
                           QString("change-protocol-values-%1.pdf").arg(filled));
            EXPECT_THAT(printtest::RulesAcrossWords(pdf), ::testing::IsEmpty());
        }
}

// The change protocol's order label stands whole on its black bar, colon too, and the order
// number after it, however long.
TEST_F(LongTextsTest, TheChangeProtocolsOrderLabelKeepsItsColonOnItsBar) {
    TForm1 &w = *window;
    const QString pdf = PrintPages(poPortrait, {[&w](TCanvas &c, int m) { w.SetPrintTivarProtZU(c, m); }});
    const std::vector<printtest::PageBoxes> pages = printtest::PdfWordBoxes(pdf.toStdString());
    ASSERT_EQ(pages.size(), 1u);
    const auto &words = pages[0].words;
    const auto label = std::find_if(words.begin(), words.end(),
                                    [](const printtest::WordBox &word) { return word.text == "zgłoszeń:"; });
    ASSERT_NE(label, words.end());
    const auto value = std::find_if(words.begin(), words.end(), [](const printtest::WordBox &word) {
        return word.text.rfind("Edit35-", 0) == 0;
    });
    ASSERT_NE(value, words.end());
    EXPECT_GT(value->xMin, label->xMax);
    // Under every letter of the label's last word, the bar: the page drawn without its texts is dark
    // along the word's middle.
    const std::vector<printtest::GreyPage> drawing = printtest::RenderedPages({pdf.toStdString()}, "-dFILTERTEXT", 100);
    ASSERT_EQ(drawing.size(), 1u);
    const double pixels = 100.0 / 72;
    const int y = static_cast<int>((label->yMin + label->yMax) / 2 * pixels);
    for (int x = static_cast<int>(label->xMin * pixels) + 1; x < static_cast<int>(label->xMax * pixels); ++x)
        EXPECT_TRUE(drawing[0].Dark(x, y)) << "no bar under the label at " << x / pixels << " pt";
}

}  // namespace
