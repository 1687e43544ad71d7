// Documents printed to PDF through the print run: every text the page draws is found by poppler
// where the page put it, within half a point, in its weight, with its Polish letters; pages, sizes
// and orientation as the run planned them.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <regex>

#include "platform/gui/gui_test_support.h"
#include "platform/gui/print_dialog.h"
#include "platform/gui/printer.h"
#include "printing/page_units.h"
#include "printing/print_job.h"
#include "tests/printing/drawn_texts.h"
#include "tests/printing/window/print_window_fixture.h"

namespace {

// One twenty-first of the portrait page width, 4958 / 21 = 236 px after integer division. The
// pages are drawn in this unit, and PrintPortraitJob asserts that printing::BaseLength gives the
// same value for the printer's page.
constexpr int kPortraitM = 4958 / 21;  // A4 portrait at 600 dpi

// Compares the PDF the run wrote in the temporary directory with what the window's page methods
// draw when replayed on a recording canvas. It also prints pages the run never calls, through the
// same job scope the run uses.
class PrintedDocumentsTest : public PrintWindowTest {
protected:
    // Draws a page on a recording canvas as the run does and checks that every text it drew stands
    // on page `pageNumber` of the PDF: the first word of each text at its place and in its weight.
    // `face` is the face the printer canvas had when the page began.
    template <class Page>
    void ExpectPageMatches(int pageNumber, Page drawPage, const QString &face = "Times New Roman") {
        // Starts with the face and 9-point size the printer canvas has when a page begins, so
        // texts drawn in the inherited font are recorded in that font.
        TextRecordingCanvas canvas;
        canvas.Font().SetName(face);
        canvas.Font().SetSize(9);
        drawPage(canvas, kPortraitM);
        const std::vector<PdfWord> words = PdfPageWords(pdf.toStdString(), pageNumber);
        // checked counts texts found on the page; weighed counts only those whose bold and regular
        // widths differ enough to tell the weight.
        int checked = 0, weighed = 0;
        for (const DrawnText &drawn : canvas.texts) {
            // Splitting on blanks with empty parts skipped leaves nothing for a text of blanks
            // alone, which prints no word and so is passed over.
            const QStringList parts = drawn.text.split(' ', Qt::SkipEmptyParts);
            if (parts.isEmpty()) continue;
            // Where the first word starts: after the blanks that lead the text.
            TextRecordingCanvas measure;
            measure.Font().SetName(drawn.face);
            measure.Font().SetSize(drawn.size);
            measure.Font().SetStyle(drawn.bold ? TFontStyles(fsBold) : TFontStyles(0));
            // The blanks before the first word are measured in the text's own face, size and
            // weight and added to its x. For "  Nr" the lead is the two blanks, and their width
            // moves the expected start right.
            const QString lead = drawn.text.left(drawn.text.indexOf(parts[0]));
            const double x = Points(drawn.x + measure.TextWidth(lead));
            const double y = Points(drawn.y);
            // pdftotext's word list escapes &, < and >, so the drawn word is escaped the same way
            // before it is compared.
            const std::string word = parts[0].toHtmlEscaped().toStdString();  // as pdftotext writes it
            const auto found = std::find_if(words.begin(), words.end(), [&](const PdfWord &pw) {
                // A prefix match, because poppler may join the first word with what follows it.
                // Both corners must lie within half a point.
                return pw.text.rfind(word, 0) == 0 && std::abs(pw.xMin - x) <= 0.5 &&
                       std::abs(pw.yMin - y) <= 0.5;
            });
            // ASSERT ends the check at the first text not found, so later texts are not reported
            // against a page already known to differ.
            ASSERT_NE(found, words.end()) << "\"" << drawn.text.toStdString() << "\" at " << x << ", " << y;
            ++checked;
            // Only exact matches of three letters or more are weighed. A joined word's width is
            // not the drawn word's width, and short words differ too little between weights.
            if (found->text != word || parts[0].size() < 3) continue;
            // The weight: the printed width is nearer the width of the drawn weight than the other.
            const double printed = found->xMax - found->xMin;
            const double same = Points(measure.TextWidth(parts[0]));
            // The same word is measured again in the opposite weight, so the printed width can be
            // set against both.
            measure.Font().SetStyle(drawn.bold ? TFontStyles(0) : TFontStyles(fsBold));
            const double other = Points(measure.TextWidth(parts[0]));
            if (std::abs(same - other) < 0.2) continue;  // digits are as wide in both weights
            ++weighed;
            EXPECT_LT(std::abs(printed - same), std::abs(printed - other)) << drawn.text.toStdString();
        }
        // At least one text must be found and more than ten weighed, so a blank page, or one of
        // digits only, fails.
        EXPECT_GT(checked, 0);
        EXPECT_GT(weighed, 10);
    }

    // Pages that the print run does not call, printed as it prints its own: one portrait job.
    void PrintPortraitJob(const std::vector<std::function<void(TCanvas &, int)>> &pages) {
        // The dialog must return a file before a job can begin; otherwise nothing is printed to
        // compare.
        ASSERT_TRUE(w->PrintDialog1->Execute());
        TPrinter &printer = *Printer();
        // Orientation is set before the page width is read, because BaseLength takes the width for
        // this orientation.
        printer.SetOrientation(poPortrait);
        const int m = printing::BaseLength(printer.PageWidth(), poPortrait);
        ASSERT_EQ(m, kPortraitM);
        // As the failing-job test elsewhere in this document shows, a throw inside this scope
        // aborts the job and removes its file.
        printing::PrintJobScope job(printer);
        // The same starting face and size as ExpectPageMatches' default, so pages that keep the
        // inherited font compare alike.
        printer.Canvas()->Font().SetName("Times New Roman");
        printer.Canvas()->Font().SetSize(9);
        for (size_t i = 0; i < pages.size(); ++i) {
            // A new page goes between pages and not before the first, so the file has exactly
            // pages.size() pages.
            if (i > 0) printer.NewPage();
            pages[i](*printer.Canvas(), m);
        }
        // The job is ended here so the file is complete before the test reads it.
        job.End();
    }
};

QString CourseValues(const QString &number) {
    QStringList lines;
    for (int i = 0; i < 27; ++i) lines << QString::number(i) + ",50";
    lines[0] = number;
    lines[1] = "2026-12-10 09:15:00";
    lines[2] = "2026-12-10 09:42:13";
    lines[3] = "00:27:13";
    lines[23] = "0,00";
    return lines.join("\r\n");
}

TEST_F(PrintedDocumentsTest, CourseAnnexAndInspectionAnnexPrintInOrder) {
    w->Panel405->SetColor(clBlack);
    w->Panel248->SetColor(clBlack);
    w->MeterFamily = 1;
    w->Edit21->SetText("ŻÓŁW-0042");
    // Every inspection item is marked "+", then one is set to "-" and one to "ND", so all three
    // marks are printed.
    for (TPanel *item : w->InspectionItemPanels) item->SetCaption("+");
    w->InspectionItemPanels[5]->SetCaption("-");
    w->InspectionItemPanels[19]->SetCaption("ND");
    w->Label468->SetCaption(CourseValues("0042"));
    w->Label469->SetCaption(CourseValues("0099"));
    w->Label470->SetCaption(CourseValues("0042"));
    w->Label465->SetCaption("KURS: 12\r\nTaryfa: E3/System: D");
    w->Label467->SetCaption("KURS: 10\r\nSystem: S");
    w->CourseTariffGroup = {2, 255, 255};
    w->CourseTariffUnits[0] = {15, 0, 4, 0xFFFFFFFF};
    // Only slots 8 to 11 get tariff parameters; the other slots stay as the fixture left them.
    for (int slot = 8; slot < 12; ++slot) {
        w->TariffParams[evaluation::kDps][slot] = "1000";
        w->TariffParams[evaluation::kCps][slot] = "120";
        w->TariffParams[evaluation::kOplD][slot] = "3,50";
        w->TariffParams[evaluation::kOplC][slot] = "60,00";
    }

    // With the course annex and annex A ticked, the run gives two portrait pages and no landscape
    // file.
    w->Drukuj();

    const std::string info = Info();
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +595(\\.\\d+)? x 842(\\.\\d+)? pts"))) << info;
    EXPECT_FALSE(QFile::exists(dir.filePath("run-2.pdf")));
    EXPECT_TRUE(boxes.empty());
    // Each printed page is compared with its page method replayed at the same base length.
    ExpectPageMatches(1, [this](TCanvas &canvas, int m) { w->SetPrintLumerant(canvas, m); });
    ExpectPageMatches(2, [this](TCanvas &canvas, int m) { w->SetPrintOgledziny(canvas, m); });

    // Polish letters come through as they were typed.
    const std::string page2 = RunCommand("pdftotext -f 2 -l 2 '" + pdf.toStdString() + "' -");
    for (const char *text :
         {"ZAŁĄCZNIK", "ŻÓŁW-0042", "Oględziny zewnętrzne wykonał/a", "zasilająco-sterująca"})
        EXPECT_NE(page2.find(text), std::string::npos) << text;
    // Page 1 is the course annex; "nr. 0042" comes from the first line of the first course
    // caption.
    const std::string page1 = RunCommand("pdftotext -f 1 -l 1 '" + pdf.toStdString() + "' -");
    for (const char *text : {"Załącznik C.", "OBLICZANIE OPŁATY", "N1÷N4", "nr. 0042"})
        EXPECT_NE(page1.find(text), std::string::npos) << text;
}

TEST_F(PrintedDocumentsTest, DashesAndOverlongTextsPrintAsTheyStand) {
    w->Panel247->SetColor(clBlack);
    w->Panel405->SetColor(clBlack);
    w->Panel248->SetColor(clBlack);
    const QString longText = QString("Bardzo długi tekst ąęśćżźńół ").repeated(12);
    for (TEdit *edit :
         {w->Edit20, w->Edit21, w->Edit35, w->Edit10, w->Edit9, w->Edit495, w->Edit496, w->Edit497})
        edit->SetText(longText);
    w->Edit22->SetText("---");
    w->Memo10->Lines().Add(longText);
    w->Memo10->Lines().Add("---");
    for (TPanel *item : w->InspectionItemPanels) item->SetCaption(longText);
    w->Label468->SetCaption("---");  // no course yet: the annex carries its title alone
    w->Label465->SetCaption("---");
    w->Label469->SetCaption(longText);
    w->CourseTariffGroup = {200, 7, 255};

    w->Drukuj();

    // The protocol, annex C and annex A each stay on one page despite the overlong texts, and the
    // job is closed without any box shown.
    EXPECT_TRUE(std::regex_search(Info(), std::regex("Pages: +3\n"))) << Info();
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PrintedDocumentsTest, ACourseTextWithoutItsLinesStillPrints) {
    w->Panel405->SetColor(clBlack);
    w->Label468->SetCaption("0042");  // the number alone: every other value reads as empty
    w->Label465->SetCaption("KURS: 1");
    w->Drukuj();
    EXPECT_TRUE(std::regex_search(Info(), std::regex("Pages: +1\n")));
    // With only the number present the annex still carries it, as "nr. 0042".
    const std::string text = RunCommand("pdftotext '" + pdf.toStdString() + "' -");
    EXPECT_NE(text.find("nr. 0042"), std::string::npos);
}

// The test report is not among the run's pages, so it is printed through PrintPortraitJob and then
// compared page by page.
TEST_F(PrintedDocumentsTest, TestReportPrintsTwoPagesAndRewritesTheAnnexList) {
    w->Memo5->Lines().Clear();
    w->Memo5->Lines().Add("Przedsiębiorstwo Taxi Żuraw");
    w->Memo5->Lines().Add("ul. Długa 5, Łódź");
    w->Edit21->SetText("0042");
    w->Edit22->SetText("2019-05");
    w->Edit27->SetText("USB-QM");
    w->Edit28->SetText("17");
    w->TrybFiskalny = "TAK";
    w->TariffPageCode = {'A', 'C', 'E', 'H'};
    w->TariffGroupTexts[0] = {"2024-01-01", "2030-12-31"};
    w->TariffGroupTexts[1] = {"2000-01-01", "2000-01-01"};
    w->TariffPageActiveCount = {4, 2, 0xFF, 1};
    for (int slot = 0; slot < 16; ++slot) w->TariffParams[evaluation::kOplP][slot] = "8,00";
    w->Edit495->SetText("Załącznik A - Oględziny zewnętrzne");
    w->Edit496->SetText("");
    w->Edit497->SetText("---");
    w->Memo19->Lines().Clear();
    w->Memo19->Lines().Add("Jednostka notyfikowana 1446");

    PrintPortraitJob({[this](TCanvas &canvas, int m) { w->SetPrintProtokolBadan(canvas, m); },
                      [this](TCanvas &canvas, int m) { w->SetPrintProtokolBadan2(canvas, m); }});

    // Two pages: both report methods, one after the other.
    EXPECT_TRUE(std::regex_search(Info(), std::regex("Pages: +2\n"))) << Info();
    ExpectPageMatches(1, [this](TCanvas &canvas, int size) { w->SetPrintProtokolBadan(canvas, size); });
    ExpectPageMatches(2, [this](TCanvas &canvas, int size) { w->SetPrintProtokolBadan2(canvas, size); });
    const std::string page1 = RunCommand("pdftotext -f 1 -l 1 '" + pdf.toStdString() + "' -");
    for (const char *text : {"PROTOKÓŁ BADAŃ TAKSOMETRU", "Przedsiębiorstwo Taxi Żuraw, ul. Długa 5, Łódź",
                             "USB-QM Nr 17", "Rok produkcji:", "2019", "STRONA 1/2"})
        EXPECT_NE(page1.find(text), std::string::npos) << text;

    // The annex list: nine lines, an empty second one, the notified-body lines after the titles.
    const QStringList lz = ReadTextFileLines("lz.txt");
    EXPECT_EQ(lz, (QStringList{"Załącznik A - Oględziny zewnętrzne", "", "---", "Jednostka notyfikowana 1446",
                               "", "", "", "", ""}));
    // The annex list goes to lz.txt, and Memo16 is left empty.
    EXPECT_EQ(w->Memo16->Lines().Count(), 0);
}

// The first line of each page of a PDF file.
std::vector<std::string> PageHeads(const QString &file, int pages) {
    std::vector<std::string> heads;
    for (int page = 1; page <= pages; ++page) {
        const std::string text = RunCommand("pdftotext -f " + std::to_string(page) + " -l " +
                                            std::to_string(page) + " '" + file.toStdString() + "' -");
        // The text up to the first newline. A page with no newline gives its whole text, since
        // find returns npos and substr takes everything.
        heads.push_back(text.substr(0, text.find('\n')));
    }
    return heads;
}

TEST_F(PrintedDocumentsTest, TickBoxesAndSwitchesGiveTheDocumentsInTheirOrder) {
    const std::string protocol =
        "Protokół sprawdzenia przy legalizacji ponownej taksometrów wprowadzonych do obrotu lub";
    const std::string annexC = "Załącznik C. Sprawdzanie poprawności pracy interfejsów urządzeń zewnętrznych";
    const std::string annexA = "ZAŁĄCZNIK A. Oględziny zewnętrzne i sprawdzenie działania taksometru.";
    struct Case {
        const char *name;
        std::vector<TPanel *> chosen;
        bool changeProcedure;
        std::vector<std::string> heads;  // of the portrait job
    };
    // Each case names the ticks set and the page heads of the portrait job in their expected
    // order. Annex C comes before annex A whatever the order of ticking.
    const Case cases[] = {
        {"protocol, C and A", {w->Panel248, w->Panel405, w->Panel247}, false, {protocol, annexC, annexA}},
        {"A alone", {w->Panel248}, false, {annexA}},
        {"C before A", {w->Panel248, w->Panel405}, false, {annexC, annexA}},
        {"change procedure: its own protocol",
         {w->Panel247, w->Panel248},
         true,
         {"Protokół sprawdzenia taksometru, wprowadzonego do obrotu lub użytkowania po dokonaniu", annexA}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All six ticks are cleared first, so no choice from an earlier case carries into the
        // next.
        for (TPanel *tick : {w->Panel246, w->Panel247, w->Panel248, w->Panel249, w->Panel250, w->Panel405})
            tick->SetColor(clWhite);
        for (TPanel *tick : c.chosen) tick->SetColor(clBlack);
        // A white Panel342 selects the change procedure, which swaps the protocol for its own.
        w->Panel342->SetColor(c.changeProcedure ? clWhite : clInactiveCaptionText);
        // Each case writes to a file named by its index, because printing over an existing file
        // asks first.
        pdf = dir.filePath(QString("%1.pdf").arg(&c - cases));
        // Boxes are cleared so the check after the print concerns this case only.
        boxes.clear();

        w->Drukuj();

        const int pages = static_cast<int>(c.heads.size());
        EXPECT_TRUE(std::regex_search(Info(), std::regex("Pages: +" + std::to_string(pages) + "\n")))
            << Info();
        EXPECT_EQ(PageHeads(pdf, pages), c.heads);
        EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(PrintedDocumentsTest, TableFormsOfAnnexAPrintTheirMarks) {
    w->MeterFamily = 0;
    w->Edit20->SetText("NOVITIUS 851 Ś");
    w->Edit21->SetText("ŻÓŁW-7");
    // Panels 292 to 315, 24 in all, are looked up by name. The reference dynamic_cast throws if
    // one is not a TPanel.
    for (int i = 292; i <= 315; ++i)
        dynamic_cast<TPanel &>(*w->FindComponent(QString("Panel%1").arg(i))).SetCaption("+");
    // One "-" and one "ND" among the "+" marks, so the forms print all three.
    w->Panel300->SetCaption("-");
    w->Panel314->SetCaption("ND");
    using Page = std::function<void(TCanvas &, int)>;
    const std::vector<Page> pages{[this](TCanvas &canvas, int m) { w->SetPrintAddingPage2(canvas, m); },
                                  [this](TCanvas &canvas, int m) { w->SetPrintAddingPage3(canvas, m); },
                                  [this](TCanvas &canvas, int m) { w->SetPrintAddingPage4(canvas, m); },
                                  [this](TCanvas &canvas, int m) { w->SetPrintAddingPage5(canvas, m); }};
    // The four forms are printed as one portrait job, in the order given.
    PrintPortraitJob(pages);
    EXPECT_TRUE(std::regex_search(Info(), std::regex("Pages: +4\\n"))) << Info();
    // The one-page form leaves the face "MS Sans Serif", in which the long form then draws.
    for (size_t i = 0; i < pages.size(); ++i)
        ExpectPageMatches(static_cast<int>(i) + 1, pages[i], i == 0 ? "Times New Roman" : "MS Sans Serif");
    const std::string text = RunCommand("pdftotext '" + pdf.toStdString() + "' -");
    for (const char *expected :
         {"Załącznik A", "NOVITIUS 851 Ś", "ŻÓŁW-7", "pkt 13", "UWAGI", "Odpowiadające wymaganie",
          "§ 6. Taksometr powinien realizować", "22.", "nie dotyczy (ND)"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

}  // namespace
