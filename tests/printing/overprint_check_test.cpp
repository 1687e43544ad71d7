// The paper check itself: words printed over each other or off the page are found in a real PDF,
// and words that merely stand close are not.
#include "tests/printing/overprint_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "printing/page_lines.h"
#include "printing/print_job.h"
#include "tests/printing/pdf_printer.h"

namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// A PDF file in the folder, its pages drawn by `draw` on the test printer's canvas in Times New Roman
// at the given size, texts on a clear brush.
template <typename Draw>
QString DrawnPdf(const QTemporaryDir &dir, const char *name, int size, Draw draw) {
    const QString pdf = dir.filePath(name);
    TPrinter &printer = PdfPrinter(pdf);
    printing::PrintJobScope job(printer);
    TCanvas &canvas = *printer.Canvas();
    canvas.Font().SetName("Times New Roman");
    canvas.Font().SetSize(size);
    canvas.Brush().SetStyle(bsClear);
    draw(printer, canvas);
    job.End();
    return pdf;
}

TEST(OverprintCheckTest, BoxesThatShareMoreThanATouchOrALineStripIntersect) {
    const printtest::WordBox word{"stałej", 100, 100, 130, 110};
    struct BoxCase {
        printtest::WordBox other;
        bool intersects;
    };
    const BoxCase cases[] = {
        {{"k:", 125, 102, 135, 112}, true},          // on top of the word's end
        {{"in", 110, 103, 115, 108}, true},          // wholly inside
        {{"next", 130.2, 100, 150, 110}, false},     // touching its end
        {{"below", 100, 107.6, 130, 117.6}, false},  // the next line set closely: the boxes share a strip
        {{"half", 100, 105, 130, 115}, true},        // half a line down
        {{"far", 200, 100, 220, 110}, false},        // the same line, apart
        {{"under", 100, 111, 130, 121}, false},      // the next line
        {{"tall", 129.0, 90, 140, 120}, true},       // a point into the word's end, across its height
        {{"small", 128, 101, 131, 105}, true},       // a superscript on the word's end
    };
    for (const BoxCase &c : cases) {
        EXPECT_EQ(printtest::Intersect(word, c.other), c.intersects) << c.other.text;
        EXPECT_EQ(printtest::Intersect(c.other, word), c.intersects) << c.other.text;
    }
}

// Two texts drawn over each other, one run off the right edge and two drawn wholly beyond the
// sheet are reported with their page; the clean second page reports nothing.
TEST(OverprintCheckTest, PrintedPdfReportsOverprintsAndWordsOffThePage) {
    QTemporaryDir dir;
    const QString pdf = DrawnPdf(dir, "overprint.pdf", 10, [](TPrinter &printer, TCanvas &canvas) {
        canvas.TextOut(600, 600, "UWAGI:");
        canvas.TextOut(600 + canvas.TextWidth("UWA"), 620, "brak");
        canvas.TextOut(600 + canvas.TextWidth("UWAGI: "), 1200, "obok");
        canvas.TextOut(printer.PageWidth() - canvas.TextWidth("za"), 2000, "zawiele");
        canvas.TextOut(printer.PageWidth() + 100, 2400, "poza");
        canvas.TextOut(600, printer.PageHeight() + 100, "pod");
        printer.NewPage();
        canvas.TextOut(600, 600, "UWAGI:");
        canvas.TextOut(600 + canvas.TextWidth("UWAGI: "), 600, "brak");
        canvas.TextOut(600, 600 + canvas.TextHeight("X"), "pod spodem");
    });
    ASSERT_EQ(printtest::PdfWordBoxes(pdf.toStdString()).size(), 2u);
    // The reader sees every glyph, those beyond the sheet's edges too: a word is seen whole.
    EXPECT_THAT(printtest::Overprints(pdf),
                UnorderedElementsAre("page 1: \"UWAGI:\" overprints \"brak\"", "page 1: \"zawiele\" leaves the page",
                                     "page 1: \"poza\" leaves the page", "page 1: \"pod\" leaves the page"));
    EXPECT_THAT(printtest::Overprints(printtest::PdfWordBoxes("/nonexistent.pdf")), IsEmpty());
}

// Files read in one run give each file its own pages and words, as each read alone does; a file
// that cannot be read among them gives nothing and moves no page to another file.
TEST(OverprintCheckTest, FilesReadTogetherGiveEachItsOwnPages) {
    QTemporaryDir dir;
    const QString two = DrawnPdf(dir, "two.pdf", 10, [](TPrinter &printer, TCanvas &canvas) {
        canvas.TextOut(600, 600, "pierwsza");
        printer.NewPage();
        canvas.TextOut(600, 600, "druga");
    });
    const QString one = DrawnPdf(dir, "one.pdf", 10, [](TPrinter &, TCanvas &canvas) {
        canvas.TextOut(600, 600, "UWAGI:");
        canvas.TextOut(600 + canvas.TextWidth("UWA"), 620, "brak");
    });
    const auto texts = [](const std::vector<printtest::PageBoxes> &pages) {
        std::vector<std::vector<std::string>> words;
        for (const printtest::PageBoxes &page : pages) {
            words.emplace_back();
            for (const printtest::WordBox &word : page.words) words.back().push_back(word.text);
        }
        return words;
    };
    const std::vector<std::vector<printtest::PageBoxes>> together =
        printtest::PdfWordBoxes({two.toStdString(), "/nonexistent.pdf", one.toStdString()});
    ASSERT_EQ(together.size(), 3u);
    EXPECT_EQ(texts(together[0]), (std::vector<std::vector<std::string>>{{"pierwsza"}, {"druga"}}));
    EXPECT_THAT(together[1], IsEmpty());
    EXPECT_EQ(texts(together[2]), (std::vector<std::vector<std::string>>{{"UWAGI:", "brak"}}));
    EXPECT_EQ(texts(together[2]), texts(printtest::PdfWordBoxes(one.toStdString())));
    EXPECT_THAT(printtest::Overprints(together[2]), UnorderedElementsAre("page 1: \"UWAGI:\" overprints \"brak\""));
    EXPECT_THAT(printtest::Overprints(together[0]), IsEmpty());
}

// Drawings across the ink of words are found whatever the word boxes say: a rule through a word, a
// dotted line whose dots straddle the descenders of a value, a column rule an italic word's overhang
// reaches beyond its box. A rule clear under its word, a word struck out by its face, a white word on
// a black band are clean paper.
TEST(OverprintCheckTest, RulesBandsAndDotsAcrossTheInkOfWordsAreFound) {
    QTemporaryDir dir;
    const QString pdf = DrawnPdf(dir, "rules.pdf", 12, [](TPrinter &, TCanvas &canvas) {
        canvas.Pen().SetWidth(4);
        const int height = canvas.TextHeight("Ag"), left = 600;
        const auto line = [&](int row) { return 400 + 4 * height * row; };
        const auto end = [&](const QString &text) { return left + canvas.TextWidth(text); };

        canvas.TextOut(left, line(0), "przekreślony");
        DrawHorizLine(line(0) + height / 2, left - 100, end("przekreślony") + 100, canvas);

        canvas.TextOut(left, line(1), "pojazdu");
        DrawHorizLineBr(line(1) + height * 4 / 5, left - 200, end("pojazdu") + 200, canvas, 60, 1);

        // A millimetre past the italic word's advance, its last letter's hook still reaches the rule.
        canvas.Font().SetStyle(fsItalic);
        canvas.Font().SetSize(36);
        canvas.TextOut(left, line(2), "Wff");
        DrawVertLine(end("Wff") + 24, line(2), line(2) + canvas.TextHeight("Ag"), canvas);
        canvas.Font().SetSize(12);
        canvas.Font().SetStyle(0);

        canvas.TextOut(left, line(3), "podkreślony");
        DrawHorizLine(line(3) + height + 30, left - 100, end("podkreślony") + 100, canvas);

        canvas.Font().SetStyle(fsStrikeOut);
        canvas.TextOut(left, line(4), "Instalator*");
        canvas.Font().SetStyle(0);

        DrawRectBlack(line(5) - 10, end("Dane dotyczące") + 100, line(5) + height + 10, left - 100, canvas);
        canvas.Font().SetColor(clWhite);
        canvas.TextOut(left, line(5), "Dane dotyczące");
        canvas.Font().SetColor(clBlack);
    });
    EXPECT_THAT(printtest::RulesAcrossWords(pdf),
                UnorderedElementsAre("page 1: a rule runs through \"przekreślony\"",
                                     "page 1: a rule runs through \"pojazdu\"",
                                     "page 1: a rule runs through \"Wff\""));
}

}  // namespace
