// A verification that passes, as the officer lives it: an own-family meter in the MID regime read
// out and tested in time and distance on two tariffs, its results and counters looked through, its
// checklist met, the positive verdict on the screen, the job saved and every document printed with
// the certificate, each page read back with poppler and every code on it with two readers. The same
// job with one test beyond its tolerance is refused.
#include <QImage>
#include <QStringList>
#include <algorithm>

#include "tests/acceptance/station_day.h"
#include "tests/barcode/component/qr_image_oracles.h"

namespace {

int Occurrences(const std::string &text, const char *what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

class TwoTariffJob : public StationDay {
protected:
    // The cell of the results grid shown on the screen: column 0 the nominal value, 9 the error [%].
    QString Grid(int column, int row) const { return form->FareGridColumns[26 * column + row]->Text(); }
    // The counters page: row 0 start, 1 end, 2 difference, 3 realised, 4 error.
    QString Counter(int row, int counter) const { return form->CounterEdits[8 * row + counter]->Text(); }

    // The results page: each tariff's time and distance points where the tariff puts them, none of
    // them marked. Leaves tariff 1's distance test shown.
    void ShowsEachTestsPoints() {
        TForm1 &w = *form;
        Click(w.Panel159);  // Wyniki
        struct Shown {
            TPanel *tariff, *test;
            const char *lastPoint;
        };
        for (const Shown &s : {Shown{w.TariffSelPanels[0], w.Panel126, "180,000"},
                               Shown{w.TariffSelPanels[1], w.Panel126, "166,154"},
                               Shown{w.TariffSelPanels[1], w.Panel127, "857,143"},
                               Shown{w.TariffSelPanels[0], w.Panel127, "1000,000"}}) {
            SCOPED_TRACE(s.lastPoint);
            Click(s.tariff);
            Click(s.test);
            EXPECT_EQ(Grid(0, 3).toStdString(), Num(s.lastPoint));
            for (int row = 0; row < 4; ++row) {
                EXPECT_NE(Grid(9, row), "---") << row;
                EXPECT_NE(w.FareGridColumns[26 * 9 + row]->Color(), clRed)
                    << "error of row " << row << " marked";
            }
            EXPECT_EQ(Grid(0, 4), "---") << "three points and the start";
        }
    }

    // The counters page of every tariff and test: no counter differs from what the test realised.
    void CountersAgreeWithTheTests() {
        TForm1 &w = *form;
        Click(w.Panel160);  // Liczniki
        for (TPanel *tariff : {w.TariffSelPanels[0], w.TariffSelPanels[1]})
            for (TPanel *test : {w.Panel126, w.Panel127}) {
                Click(tariff);
                Click(test);
                for (int counter = 0; counter < 8; ++counter) {
                    const QString error = Counter(4, counter);
                    EXPECT_TRUE(error == "---" || error.toStdString() == Num("0,00") || error == "0")
                        << tariff->Caption().toStdString() << " " << test->Caption().toStdString()
                        << ", counter " << counter << ": " << error.toStdString();
                }
            }
    }

    // What the officer reads of the verdict: the reasons under the results and the regime's colour.
    bool VerdictShownPositive() const {
        const QStringList reasons = form->Memo1->Lines().Lines();
        return std::all_of(reasons.begin(), reasons.end(),
                           [](const QString &line) { return line.isEmpty(); }) &&
               form->Panel13->Font().Color() != clRed;
    }
};

// Tests of one job in measuring runs of their own, as the officer runs them with "AUTO-Leg" off:
// the readout that opens a run keeps what the runs before it measured.
TEST_F(TwoTariffJob, MeterWithinToleranceOnTwoTariffsGetsAPositiveVerdictAndItsCertificate) {
    TForm1 &w = Start();
    Click(w.Panel392);  // AUTO-Leg
    ASSERT_EQ(w.Panel392->Color(), clWhite);
    Play("own_family_pass.txt");
    // Identity and readout as the meter gave them.
    EXPECT_EQ(w.Edit21->Text(), "12345");
    EXPECT_EQ(w.Edit7->Text(), "TMBJJ7NE0L0123456");
    EXPECT_EQ(w.Edit107->Text(), "2500");
    EXPECT_EQ(w.Panel13->Caption(), "MID");
    EXPECT_EQ(w.Edit8->Text(), "A1,A2,") << "both tariffs tested";
    EXPECT_TRUE(VerdictShownPositive()) << w.Memo1->Lines().Lines().join('|').toStdString();

    // The job's own data, typed on the parameters page.
    Click(w.Panel156);  // Param.
    const std::pair<TEdit *, QString> typed[] = {{w.Edit35, "WZ 12/2025"},
                                                 {w.Edit102, "2025-03-03"},
                                                 {w.Edit10, "Jan Kowalski"},
                                                 {w.Edit9, "inspektor"}};
    for (const auto &[edit, text] : typed) {
        Click(edit);
        Type(edit, text);
        EXPECT_EQ(edit->Text(), text) << edit->Name().toStdString();
    }

    ShowsEachTestsPoints();
    // The counters page of the last test shown: one trip and its fare, no error.
    Click(w.Panel160);  // Liczniki
    const QString shownFare = Counter(2, 3);
    EXPECT_EQ(shownFare.toStdString(), Num("11,00"));
    EXPECT_EQ(Counter(2, 5), "1");
    for (int counter : {3, 4, 5, 6}) EXPECT_EQ(Counter(4, counter).toStdString(), Num(counter == 5 ? "0" : "0,00")) << counter;

    // The checklist: met as it stands; an item marked "not met" turns the verdict, marked met
    // again it turns it back.
    Click(w.Panel9);  // Ogl.
    for (TPanel *item : w.InspectionItemPanels)
        EXPECT_TRUE(item->Caption() == "+" || item->Caption() == "ND") << item->Name().toStdString();
    TPanel *item = w.InspectionItemPanels[5];
    Click(item);
    ASSERT_EQ(item->Caption(), "-");
    EXPECT_FALSE(VerdictShownPositive());
    EXPECT_TRUE(w.Memo1->Lines().Lines().join('|').contains("błąd oględzin (3)"))
        << w.Memo1->Lines().Lines().join('|').toStdString();
    Click(item);  // ND
    Click(item);  // +
    ASSERT_EQ(item->Caption(), "+");
    EXPECT_TRUE(VerdictShownPositive()) << w.Memo1->Lines().Lines().join('|').toStdString();

    const ShownJob shown = LookThroughJob();
    Save();
    Click(w.Panel33);  // DRUKUJ
    EXPECT_TRUE(w.Panel249->Enabled()) << "the certificate is offered for a positive verdict";
    Click(w.Panel39);  // ANULUJ
    PrintEverything();
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    EXPECT_EQ(codesChecked, 4) << "each results page's code and the tariff annex's two, held against their pages";

    const std::vector<std::string> landscape = PageTexts(PdfName(1)), portrait = PageTexts(PortraitName(1));
    ASSERT_EQ(landscape.size(), 3u) << "annex B's first page and one results page a tariff";
    EXPECT_TRUE(Has(landscape[0], "WYNIK SPRAWDZENIA TAKSOMETRU: POZYTYWNY"));
    EXPECT_FALSE(Has(landscape[0], "błąd"));
    for (const char *text : {"WZ 12/2025", "Jan Kowalski", "inspektor", "System obliczeń: S"})
        EXPECT_TRUE(Has(landscape[0], text)) << text;
    for (const char *text : {"TARYFA A1", "180,000", "1000,000"})
        EXPECT_TRUE(Has(landscape[1], Num(text))) << text;
    ExpectTheRunsSeparator(shownFare, landscape[1], "180,000");
    for (const char *text : {"TARYFA A2", "166,154", "857,143"})
        EXPECT_TRUE(Has(landscape[2], Num(text))) << text;

    ASSERT_EQ(portrait.size(), 5u);
    EXPECT_TRUE(Has(portrait[0], "Protokół sprawdzenia"));
    EXPECT_EQ(Occurrences(portrait[0], "pozytywny"), 2) << "inspection and errors" << portrait[0];
    EXPECT_FALSE(Has(portrait[0], "negatywny"));
    EXPECT_TRUE(Has(portrait[1], "Załącznik C."));
    EXPECT_TRUE(Has(portrait[2], "ZAŁĄCZNIK A. Oględziny"));
    // The certificate: valid two years and a month from the day of the check, for the six tariffs
    // enabled in the meter's running layouts.
    for (const char *text :
         {"ŚWIADECTWO LEGALIZACJI PONOWNEJ", "Numer fabryczny: 12345", "TMBJJ7NE0L0123456",
          "Data wystawienia: 3 marca 2025 r.", "ważna do dnia: 3 kwietnia 2027", "Liczba taryf: 6"})
        EXPECT_TRUE(Has(portrait[3], text)) << text;
    EXPECT_TRUE(Has(portrait[4], "ZAŁĄCZNIK DO ŚWIADECTWA LEGALIZACJI PONOWNEJ TAKSOMETRU"));
    EXPECT_TRUE(Has(portrait[4], "z dnia 2025-03-03 , o znaku wniosku WZ 12/2025")) << portrait[4];
    EXPECT_TRUE(Has(portrait[4], Num("Taryfa A2                  3,50 zł"))) << portrait[4];
    EXPECT_FALSE(Has(portrait[4], "Brak aktywnych układów!")) << portrait[4];

    // Each results page carries the job's enciphered code, the tariff annex its two; both readers
    // read the same codes off the rendered pages.
    EXPECT_TRUE(QrCodesOn(PdfName(1), 1).empty());
    const std::string resultsCode = QrCodesOn(PdfName(1), 2);
    EXPECT_TRUE(Has(resultsCode, "LEG:0\nSZYFR:3DES\nSTART:\n")) << resultsCode;
    EXPECT_EQ(QrCodesOn(PdfName(1), 3), resultsCode);
    for (int page : {2, 3}) {
        const std::vector<std::string> read = qrtest::ZxingAllBytes(QImage(RenderPage(PdfName(1), page)));
        ASSERT_EQ(read.size(), 1u) << page;
        EXPECT_EQ(read[0] + "\n", resultsCode) << page;  // zbar ends its reading with a line break
    }
    const std::vector<std::string> tariffCodes =
        qrtest::ZxingAllBytes(QImage(RenderPage(PortraitName(1), 5)));
    ASSERT_EQ(tariffCodes.size(), 2u);
    const std::string zbar = QrCodesOn(PortraitName(1), 5);
    for (const std::string &code : tariffCodes) EXPECT_TRUE(Has(zbar, code.c_str())) << code;
    EXPECT_TRUE(Has(zbar, "SZYFR:NONE")) << zbar;
    EXPECT_TRUE(Has(zbar, Num("T2:3,50"))) << zbar;
    ExpectReloadAndReprintEqual(shown, "12345");
}

// A print reads the job alone: the pages looked at before it, in whatever order, change no page
// and no code of it, before the save, after it and after a reload.
TEST_F(TwoTariffJob, PagesLookedAtBeforeAPrintChangeNothingOfIt) {
    TForm1 &w = Start();
    Click(w.Panel392);  // AUTO-Leg
    Play("own_family_pass.txt");
    ASSERT_EQ(w.Edit8->Text(), "A1,A2,");
    PrintEverything();
    const std::vector<std::string> first = Printed(printRun);
    const std::vector<QImage> firstRendering = RenderedPages(printRun);
    ASSERT_FALSE(first.empty());
    // Annex B lists every tariff of the first layout with its crossover speeds and steps.
    for (const char *value : {"36,000", "16,000", "240,000", "54,000"})
        EXPECT_TRUE(Has(first[0], Num(value))) << value;

    const auto expectSameAsFirst = [&](const char *after) {
        SCOPED_TRACE(after);
        const std::vector<std::string> again = Printed(printRun);
        ASSERT_EQ(again.size(), first.size());
        for (size_t page = 0; page < again.size(); ++page) EXPECT_EQ(again[page], first[page]) << "page " << page + 1;
        const std::vector<QImage> rendering = RenderedPages(printRun);
        ASSERT_EQ(rendering.size(), firstRendering.size());
        for (size_t page = 0; page < rendering.size(); ++page)
            EXPECT_TRUE(rendering[page] == firstRendering[page]) << "page " << page + 1 << " draws differently";
    };
    const std::vector<std::pair<const char *, std::vector<TPanel *>>> visits = {
        {"second layout, then parameters", {w.Panel158, w.Panel156}},
        {"both layouts, results, parameters", {w.Panel157, w.Panel158, w.Panel159, w.Panel156}},
        {"counters, second layout, results, first layout",
         {w.Panel160, w.Panel158, w.Panel159, w.Panel157, w.Panel161, w.Panel9}},
    };
    for (const auto &[order, tabs] : visits) {
        for (TPanel *tab : tabs) Click(tab);
        PrintTicked();
        expectSameAsFirst(order);
    }
    const ShownJob shown = LookThroughJob();  // every tariff and test of the results, every tab
    Click(w.Panel158);
    Save();
    PrintTicked();
    expectSameAsFirst("every page, then the save");
    ExpectReloadAndReprintEqual(shown, "12345");
}

// Long identity texts make large codes: every code of the print, with its quiet zone, still stands
// at least 5 mm inside the sheet, where no printer's border can cut it, and reads back.
TEST_F(TwoTariffJob, CodesOfLongIdentityTextsStayInsideTheSheet) {
    TForm1 &w = Start();
    Click(w.Panel392);  // AUTO-Leg
    Play("own_family_pass.txt");
    Click(w.Panel156);  // Param.
    QString text = "WZ/ŻÓŁW/2025/";
    while (text.size() < 70) text += text;
    text.truncate(70);
    // The interface's number (Edit15) is the connected interface's own and locked: it is not typed.
    for (TEdit *edit : {w.Edit35, w.Edit102, w.Edit10, w.Edit38, w.Edit7, w.Edit110}) {
        Click(edit);
        Type(edit, text);
    }
    Save();
    PrintEverything();
    EXPECT_EQ(ExpectCodesInsideTheSheet(PdfName(printRun)), 2) << "one code a results page";
    EXPECT_EQ(ExpectCodesInsideTheSheet(PortraitName(printRun)), 2) << "the tariff annex's two codes";
    EXPECT_EQ(codesChecked, 4) << "every code read and held against its page";
}

// The same tests in one measuring run, the interface having reported its time generator: each
// readout ends one test and starts the next, and the run makes one passing job whose counters agree
// with every test.
TEST_F(TwoTariffJob, TestsInOneRunMakeOnePassingJob) {
    TForm1 &w = Start();
    Play("own_family_pass_one_run.txt");
    EXPECT_EQ(w.Edit437->Text().toStdString(), Num("+0,000579"));
    EXPECT_EQ(w.Edit8->Text(), "A1,A2,");
    ShowsEachTestsPoints();
    EXPECT_TRUE(VerdictShownPositive()) << w.Memo1->Lines().Lines().join('|').toStdString();
    // The first tariff stored after the generator's report counts as tested in a layout change: its
    // distance test takes the 2 km of the free position, which the meter's total kilometres count.
    CountersAgreeWithTheTests();
    Click(w.TariffSelPanels[0]);
    Click(w.Panel127);  // droga
    EXPECT_EQ(Counter(3, 0).toStdString(), Num("3,00"));
    EXPECT_EQ(Counter(3, 1).toStdString(), Num("1,00"));
    EXPECT_EQ(dynamic_cast<TEdit *>(w.FindComponent("Edit474"))->Text().toStdString(), Num("2,0"));  // Opw

    // A look at the saved jobs, left without loading one, leaves the job as it was.
    Click(w.Panel36);  // CZYTAJ BD
    ASSERT_TRUE(w.Panel38->Visible());
    Click(w.Panel149);  // WYJDZ
    ASSERT_FALSE(w.Panel38->Visible());
    EXPECT_EQ(w.Edit8->Text(), "A1,A2,");
    EXPECT_TRUE(VerdictShownPositive()) << w.Memo1->Lines().Lines().join('|').toStdString();
}

// The same job with tariff 2's time units counted 0,2 % late: that one test beyond its tolerance
// makes the verdict negative, with its one reason on the screen and on annex B and its last point
// marked, and neither the certificate nor its annex is offered.
TEST_F(TwoTariffJob, OneTestOutOfToleranceGivesANegativeVerdictAndNoCertificate) {
    TForm1 &w = Start();
    Click(w.Panel392);  // AUTO-Leg
    Play("own_family_slow_tariff.txt");
    EXPECT_EQ(w.Edit8->Text(), "A1,A2,");
    EXPECT_EQ(w.Memo1->Lines().Lines(), QStringList{"błąd pomiaru czasu"});
    EXPECT_EQ(w.Panel13->Font().Color(), clRed);

    Click(w.Panel159);  // Wyniki
    Click(w.TariffSelPanels[1]);
    Click(w.Panel126);  // czas
    EXPECT_EQ(Grid(0, 3).toStdString(), Num("166,486"));
    // Only the first and the last point are judged; the last is beyond 0,2 s and 0,1 %.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(w.FareGridColumns[26 * 9 + row]->Color() == clRed, row == 3) << "error of row " << row;
    Click(w.TariffSelPanels[0]);
    for (int row = 0; row < 4; ++row) EXPECT_NE(w.FareGridColumns[26 * 9 + row]->Color(), clRed) << row;

    const ShownJob shown = LookThroughJob();
    Save();
    PrintEverything();
    EXPECT_FALSE(w.Panel249->Enabled()) << "no certificate for a negative verdict";
    EXPECT_FALSE(w.Panel250->Enabled()) << "nor its annex";
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    const std::vector<std::string> all = Printed(1);
    ASSERT_EQ(all.size(), 6u) << "annex B's three pages, protocol, annexes C and A";
    EXPECT_TRUE(Has(all[0], "WYNIK SPRAWDZENIA TAKSOMETRU: NEGATYWNY"));
    EXPECT_TRUE(Has(all[0], "błąd pomiaru czasu"));
    EXPECT_FALSE(Has(all[0], "błąd liczników"));
    EXPECT_TRUE(Has(all[2], Num("166,486")));
    EXPECT_EQ(PagesWith(all, "ŚWIADECTWO LEGALIZACJI PONOWNEJ\n"), 0);
    EXPECT_TRUE(Has(all[3], "negatywny")) << all[3];
    ExpectReloadAndReprintEqual(shown, "12345");
}

}  // namespace
