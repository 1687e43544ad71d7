// A day at the station as the officer lives it, each job in a fresh folder: meters read and
// tested on the simulator, jobs saved, found and loaded again, documents printed to PDF and read
// back with poppler and a barcode reader, a printed code scanned into a new job.
#include "tests/acceptance/job_comparison.h"
#include "tests/acceptance/station_day.h"

#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QPainter>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>

#include "tests/acceptance/shown_dialogs.h"
#include "tests/barcode/component/qr_image_oracles.h"
#include "tests/support/record_differences.h"

namespace {

// Rows "Stan początkowy", "Stan końcowy" and "Różnica" of tariff 2's distance test after novitius.txt:
// the two totaliser readouts and what the test moved them by, counters in the order of the page.
const std::pair<int, std::array<const char *, 8>> kNovitiusCounters[] = {
    {0, {"3000,00", "2000,00", "15000", "12345,67", "234,50", "150", "12580,17", "2345"}},
    {1, {"3001,50", "2001,50", "15010", "12360,67", "234,50", "151", "12595,17", "2345"}},
    {2, {"1,50", "1,50", "10", "15,00", "0,00", "1", "15,00", "0"}},
};
const char *const kCounterRows[] = {"Stan początkowy", "Stan końcowy", "Różnica"};
// The counter each printed column of annex B shows.
constexpr int kPrintedCounter[] = {0, 1, 2, 3, 7, 4, 5, 6};

// The words after `label` on the line of a printed page that begins with it.
std::vector<std::string> PrintedRow(const std::string &page, const std::string &label) {
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find_first_not_of(' ');
        if (at == std::string::npos || line.compare(at, label.size(), label) != 0) continue;
        std::istringstream words(line.substr(at + label.size()));
        return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    }
    return {};
}

class StationJobs : public StationDay {
protected:
    // The own-family meter of the simulator read out and tested.
    TForm1 &ReadAndTest() {
        TForm1 &w = Start();
        EXPECT_EQ(w.KlineConnected, 1);
        EXPECT_EQ(w.TivarConnected, 1);
        Play("own_family.txt");
        return w;
    }
    // The same meter read out and tested within tolerance (calculation system S): a positive job,
    // which gets the certificate's annex with its codes.
    TForm1 &ReadAndPass() {
        TForm1 &w = Start();
        Play("own_family_pass_one_run.txt");
        return w;
    }
};

// The simulator's own-family session: identity and readout on the screen; its time test is out of
// tolerance and the counters moved, so the verdict is negative, with its reasons on the screen and
// on annex B, and neither the certificate nor its annex can be chosen; the codes on annex B read.
TEST_F(StationJobs, FailedTestGivesANegativeVerdictOnScreenAndPaperAndNoCertificate) {
    TForm1 &w = ReadAndTest();
    EXPECT_EQ(w.Edit15->Text(), "QM0001K001");
    EXPECT_EQ(w.Edit21->Text(), "12345");
    EXPECT_EQ(w.Edit107->Text(), "2500");
    EXPECT_EQ(w.Edit7->Text(), "TMBJJ7NE0L0123456");
    EXPECT_EQ(w.Panel157->Caption(), "Tar.A-C");
    EXPECT_EQ(w.Label471->Caption(), "WOLNY");
    EXPECT_EQ(w.Memo1->Lines().Lines(), (QStringList{"błąd pomiaru czasu", "błąd liczników"}));

    Save();
    PrintEverything();
    EXPECT_FALSE(w.Panel249->Enabled()) << "no certificate for a negative verdict";
    EXPECT_FALSE(w.Panel250->Enabled()) << "nor its annex";
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    const std::vector<std::string> landscape = PageTexts(PdfName(1)), all = Printed(1);
    ASSERT_EQ(landscape.size(), 2u);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_TRUE(Has(landscape[0], "WYNIK SPRAWDZENIA TAKSOMETRU: NEGATYWNY"));
    EXPECT_TRUE(Has(landscape[0], "błąd pomiaru czasu"));
    EXPECT_TRUE(Has(landscape[0], "błąd liczników"));
    EXPECT_TRUE(Has(landscape[1], "TARYFA A2"));
    EXPECT_EQ(PagesWith(all, "ŚWIADECTWO LEGALIZACJI PONOWNEJ\n"), 0);
    EXPECT_EQ(PagesWith(all, "Protokół sprawdzenia"), 1);
    EXPECT_EQ(PagesWith(all, "Załącznik C."), 1);
    EXPECT_EQ(PagesWith(all, "ZAŁĄCZNIK A. Oględziny"), 1);
    EXPECT_EQ(PagesWith(all, "ZAŁĄCZNIK DO ŚWIADECTWA LEGALIZACJI PONOWNEJ TAKSOMETRU"), 0);
    // The meter's identity and the trip of its course stand on paper as the meter gave them.
    EXPECT_EQ(PagesWith(all, "12345"), 5);
    EXPECT_EQ(PagesWith(all, "TMBJJ7NE0L0123456"), 3);
    EXPECT_EQ(PagesWith(all, "2023-12-31 23:59"), 1);

    // Annex B's results carry the enciphered results code.
    EXPECT_TRUE(QrCodesOn(PdfName(1), 1).empty());
    const std::string results = QrCodesOn(PdfName(1), 2);
    EXPECT_TRUE(Has(results, "LEG:0\nSZYFR:3DES\nSTART:\n")) << results;
    EXPECT_TRUE(Has(results, "\nEND")) << results;
    // A second reader reads the same code off the same page.
    EXPECT_EQ(qrtest::ZxingBytes(QImage(RenderPage(PdfName(1), 2))).value_or("(unread)") + "\n", results);
}

// The certificate's caption "ŚWIADECTWO LEGALIZACJI PONOWNEJ" and the ticks of the certificate and its
// annex clicked on the print options, then "DRUKUJ": a negative job and one with nothing measured
// ("Brak wyników!") keep both ticks grey and print neither document; a positive job prints both.
TEST_F(StationJobs, NoClickOnThePrintOptionsPrintsACertificateTheVerdictRefuses) {
    struct Job {
        const char *name;
        std::function<void(TForm1 &)> make;
        bool positive;
    };
    const Job jobs[] = {
        {"negative", [this](TForm1 &) { Play("own_family.txt"); }, false},
        {"nothing measured",
         [this](TForm1 &w) {
             Click(w.Panel162);  // Leg.
             EXPECT_TRUE(w.Label218->Visible()) << "Brak wyników!";
         },
         false},
        {"positive", [this](TForm1 &) { Play("own_family_pass_one_run.txt"); }, true},
    };
    for (const Job &job : jobs) {
        SCOPED_TRACE(job.name);
        TForm1 &w = Start();
        job.make(w);
        ++printRun;
        Click(w.Panel33);  // DRUKUJ: the print options
        EXPECT_EQ(w.Panel249->Enabled(), job.positive);
        Click(w.Label150);  // the certificate's caption
        for (TControl *tick : std::initializer_list<TControl *>{w.Panel249, w.Label86, w.Panel247}) Click(tick);
        EXPECT_EQ(w.Panel249->Enabled(), job.positive);
        EXPECT_EQ(w.Panel249->Color() == clBlack, job.positive);
        EXPECT_EQ(w.Panel250->Color() == clBlack, job.positive);
        Click(w.Panel251);  // DRUKUJ
        const std::vector<std::string> pages = Printed(printRun);
        EXPECT_EQ(PagesWith(pages, "Protokół sprawdzenia"), 1);
        EXPECT_EQ(PagesWith(pages, "ŚWIADECTWO LEGALIZACJI PONOWNEJ\n"), job.positive ? 1 : 0);
        EXPECT_EQ(PagesWith(pages, "ZAŁĄCZNIK DO ŚWIADECTWA LEGALIZACJI PONOWNEJ TAKSOMETRU"), job.positive ? 1 : 0);
    }
}

// A positive job printed with every document while the print dialog is up, and the interface meanwhile
// begins another run, which clears the results: what is printed is the job as it stands then, with
// no certificate nor its annex.
TEST_F(StationJobs, ARunBegunWhileThePrintDialogIsUpLeavesNoCertificateToPrint) {
    TForm1 &w = Start();
    Play("own_family_pass_one_run.txt");
    ASSERT_EQ(w.GetPrzekroczenie(), 0);
    const TPrintDialogResponder print = Application->PrintDialogResponder;
    Application->PrintDialogResponder = [&] {
        PlayText(jobcompare::CutShort(jobcompare::Scenario("own_family_slow_tariff.txt"), 30));
        return print();
    };
    PrintEverything();
    Application->PrintDialogResponder = print;
    ASSERT_NE(w.GetPrzekroczenie(), 0);
    const std::vector<std::string> pages = Printed(printRun);
    EXPECT_EQ(PagesWith(pages, "Protokół sprawdzenia"), 1);
    EXPECT_EQ(PagesWith(pages, "ŚWIADECTWO LEGALIZACJI PONOWNEJ\n"), 0);
    EXPECT_EQ(PagesWith(pages, "ZAŁĄCZNIK DO ŚWIADECTWA LEGALIZACJI PONOWNEJ TAKSOMETRU"), 0);
}

// The inspection checklist: an item clicked to "not met" adds its reason to the verdict on the
// screen and on annex B, and stands on the inspection annex.
TEST_F(StationJobs, FailedChecklistItemIsAReasonOnScreenAndPaper) {
    TForm1 &w = ReadAndTest();
    Click(w.Panel9);  // Ogl.
    TPanel *item = w.InspectionItemPanels[3];
    Click(item);
    EXPECT_EQ(item->Caption(), "-");
    const QStringList reasons = w.Memo1->Lines().Lines();
    ASSERT_EQ(reasons.size(), 3);
    EXPECT_TRUE(reasons[2].startsWith("błąd oględzin")) << reasons[2].toStdString();

    Print({w.Panel246, w.Panel248});
    const std::vector<std::string> all = Printed(1);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(Has(all[0], reasons[2].toStdString().c_str()));
    EXPECT_TRUE(Has(all[2], "ZAŁĄCZNIK A. Oględziny"));
}

// The suite reaches a control only where the officer sees it: a click on a control of a screen that
// is not open fails the test.
TEST_F(StationJobs, ClickOnAControlOfAScreenNotOpenFails) {
    static decltype(this) self;
    self = this;
    Start();
    EXPECT_FATAL_FAILURE(self->Click(self->form->Panel151),
                         "Panel151 is covered by");  // ZAPISZ of the save screen
    EXPECT_FALSE(self->form->Panel150->Visible());
}

// The code check fails where the page shows a code that cannot be read, rather than passing it
// over: the tariff annex's codes (of a passing job) with their data blotted out, their finder
// patterns left.
TEST_F(StationJobs, ACodeThatCannotBeReadFailsTheCodeCheck) {
    static decltype(this) self;
    static std::vector<QImage> images;
    static std::vector<std::string> pages;
    static storage::JobRecord record;
    self = this;
    ReadAndPass();
    Print({form->Panel250, form->Panel283});
    images = RenderedPages(printRun, kCodeReadingDpi);
    pages = Printed(printRun);
    record = form->CollectJob();
    ASSERT_EQ(images.size(), 1u);
    const std::vector<qrtest::SymbolBox> symbols = qrtest::ZxingSymbolBoxes(images[0]);
    ASSERT_EQ(symbols.size(), 2u);
    QPainter painter(&images[0]);
    for (const qrtest::SymbolBox &symbol : symbols) {
        const QRect &ink = symbol.ink;
        painter.fillRect(QRect(ink.left() + ink.width() * 2 / 5, ink.top(), ink.width() / 5, ink.height()), Qt::white);
    }
    painter.end();
    EXPECT_TRUE(qrtest::ZxingAllBytes(images[0]).empty());
    EXPECT_NONFATAL_FAILURE(self->ExpectCodesSayWhatTheirPagesSay(1, images, pages, record),
                            "page 1: a code that cannot be read");
}

// The program started again in the same folder: the job is found by its serial number, loaded,
// shown and printed again as it was, codes included.
TEST_F(StationJobs, JobFoundAfterARestartShowsAndPrintsTheSameJob) {
    ReadAndTest();
    SavePrintEverythingAndReload("12345");
    EXPECT_EQ(form->Memo1->Lines().Lines(), (QStringList{"błąd pomiaru czasu", "błąd liczników"}));
}

// A NOVITIUS meter identified and tested on the simulator, its trip record read; the job saved
// and annex B and the course annex printed with the meter's own figures.
TEST_F(StationJobs, NovitiusMeterWithItsTripRecord) {
    TForm1 &w = Start();
    Play("novitius.txt");
    EXPECT_EQ(w.MeterFamily, 0);
    EXPECT_EQ(w.Edit21->Text(), "ABC12345");
    EXPECT_EQ(w.Edit110->Text(), "GD 12345");
    EXPECT_EQ(w.Edit23->Text(), "PL 16 001/MI-007");
    // The trip record: its time and the lines of its text.
    EXPECT_EQ(w.Edit448->Text(), "2024-05-17 10:30");
    EXPECT_EQ(w.Memo7->Lines().Count(), 13);

    EXPECT_EQ(w.Memo1->Lines().Lines(), (QStringList{"błąd pomiaru drogi", "błąd liczników"}));
    // The tariff page: Vgn, Dns and Cns of tariff 2 worked out from the meter's figures.
    Click(w.Panel157);
    for (int row : {6, 7, 8}) EXPECT_NE(w.TariffParamEdits[8 * row + 1]->Text(), "---") << "row " << row;

    // The counters page opens on tariff 1, which was not tested; tariff 2's distance test holds the
    // readout before the test as its start and the one after it as its end. The test realised 3 units
    // and 8,60 zł where the totalisers moved by 10 units and 15,00 zł: those counters fail.
    Click(w.Panel160);  // Liczniki
    for (int cell = 0; cell < 16; ++cell)
        EXPECT_EQ(w.CounterEdits[cell]->Text(), "---") << "tariff 1, " << cell;
    Click(w.TariffSelPanels[1]);
    Click(w.Panel127);  // droga
    for (const auto &[row, texts] : kNovitiusCounters)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(w.CounterEdits[8 * row + c]->Text().toStdString(), Num(texts[c])) << row << "/" << c;
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(w.CounterEdits[8 * 4 + c]->Color() == clRed, c == 2 || c == 3 || c == 6) << "error " << c;

    const ShownJob shown = LookThroughJob();
    Save();
    Print({w.Panel246, w.Panel247, w.Panel405});
    EXPECT_TRUE(boxes.empty());
    const std::vector<std::string> all = Printed(1);
    ASSERT_EQ(all.size(), 4u) << "annex B's two pages, the protocol, the course annex";
    EXPECT_FALSE(Has(all[0], "Nr boczny:")) << "the NOVITIUS form of annex B";
    for (const char *text :
         {"Oznaczenie typu: Taxi e", "Nr.Taksometru: ABC12345", "Nr. Rejestracyjny: GD 12345",
          "Suma kontr. A481", "WYNIK SPRAWDZENIA TAKSOMETRU: NEGATYWNY", "błąd pomiaru drogi"})
        EXPECT_TRUE(Has(all[0], text)) << text;
    for (const char *text : {"TARYFA 2", "250,000", "Opł D [zł/km] 3,50"})
        EXPECT_TRUE(Has(all[1], Num(text))) << text;
    for (const char *text : {"ABC12345", "PL 16 001/MI-007", "GD 12345"})
        EXPECT_TRUE(Has(all[2], text)) << text;
    // The protocol's date, taken from the clock for this family, in the documents' form under any locale.
    EXPECT_EQ(PrintedRow(all[2], "Data sporządzenia protokołu:"), std::vector<std::string>{"2025-03-03"}) << all[2];
    EXPECT_TRUE(Has(all[3], "Załącznik C."));
    // Annex B prints the counters under the distance test only, in the order of its columns.
    for (const auto &[row, texts] : kNovitiusCounters) {
        std::vector<std::string> printed(8, "---");
        for (int column = 0; column < 8; ++column) printed.push_back(Num(texts[kPrintedCounter[column]]));
        EXPECT_EQ(PrintedRow(all[1], kCounterRows[row]), printed) << kCounterRows[row];
    }
    ExpectReloadAndReprintEqual(shown, "ABC12345");
}

bool WriteFile(const QString &name, const QByteArray &bytes) {
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
QByteArray Contents(const QString &name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A print to the files of an earlier print: one question names both files it would replace; "no"
// keeps both and prints nothing, "yes" replaces both.
TEST_F(StationJobs, PrintOverEarlierFilesAsksOnceNamingBoth) {
    TForm1 &w = ReadAndTest();
    const QString landscape = workDir.filePath("print_again.pdf"), portrait = workDir.filePath("print_again-2.pdf");
    Application->PrintDialogResponder = [landscape] { return std::optional<QString>(landscape); };
    Print({w.Panel246, w.Panel247});
    ASSERT_TRUE(boxes.empty());
    const std::vector<std::string> first = PageTexts(landscape), firstPortrait = PageTexts(portrait);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(firstPortrait.empty());
    const QByteArray mark("kept");
    for (const QString &file : {landscape, portrait}) ASSERT_TRUE(WriteFile(file, mark));

    int answer = IDNO;
    Application->ModalBoxResponder = [&](const TModalBox &box) {
        boxes.push_back(box);
        return answer;
    };
    PrintTicked();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].flags & MB_YESNO, MB_YESNO);
    EXPECT_TRUE(boxes[0].text.contains(landscape)) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(portrait)) << boxes[0].text.toStdString();
    EXPECT_EQ(Contents(landscape), mark);
    EXPECT_EQ(Contents(portrait), mark);

    boxes.clear();
    answer = IDYES;
    PrintTicked();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(PageTexts(landscape), first);
    EXPECT_EQ(PageTexts(portrait), firstPortrait);
}

// Plays a later Qt whose print dialog names its file field otherwise, while it lives: every
// object named as today's field is renamed as it is named.
class RenamedFileField : public QObject {
public:
    RenamedFileField() { qApp->installEventFilter(this); }
    ~RenamedFileField() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            connect(child, &QObject::objectNameChanged, this, [child](const QString &name) {
                if (name == "filename") child->setObjectName(kRenamedFileField);
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

// The same through the print dialog the officer sees: one question in all names every file the
// print would replace, whether the dialog's own file is one of them or not, and whatever the
// dialog's parts are named; "no" keeps the dialog open with the files as they were, and nothing is
// printed once it is cancelled.
TEST_F(StationJobs, PrintOverEarlierFilesThroughTheShownDialogAsksOnce) {
    TForm1 &w = ReadAndTest();
    const QString landscape = workDir.filePath("print_again.pdf"), portrait = workDir.filePath("print_again-2.pdf");
    Application->PrintDialogResponder = [landscape] { return std::optional<QString>(landscape); };
    Print({w.Panel246, w.Panel247});
    const std::vector<std::string> first = PageTexts(landscape), firstPortrait = PageTexts(portrait);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(firstPortrait.empty());
    const QByteArray mark("kept");
    Application->PrintDialogResponder = nullptr;
    Application->ModalBoxResponder = nullptr;

    struct Case {
        const char *name;
        QStringList kept;  // the files of the earlier print still there
        QMessageBox::StandardButton answer;
        bool laterQt;  // the dialog's file field named otherwise
    };
    for (const Case &c : {Case{"both, no", {landscape, portrait}, QMessageBox::No, false},
                          Case{"both, yes", {landscape, portrait}, QMessageBox::Yes, false},
                          Case{"the second alone, yes", {portrait}, QMessageBox::Yes, false},
                          Case{"the second alone, a later Qt, no", {portrait}, QMessageBox::No, true},
                          Case{"both, a later Qt, no", {landscape, portrait}, QMessageBox::No, true}}) {
        SCOPED_TRACE(c.name);
        QFile::remove(landscape);
        for (const QString &file : c.kept) ASSERT_TRUE(WriteFile(file, mark));
        std::optional<RenamedFileField> laterQt;
        if (c.laterQt) laterQt.emplace();
        // The PDF file typed and "Print" clicked; the dialog shown again after that (a question
        // answered "no") cancelled.
        int cancels = 0;
        ShownDialogs dialog([&](QPrintDialog &shown, int times) {
            if (times > 1) {
                ++cancels;
                return QDialogButtonBox::Cancel;
            }
            ChooseFile(shown, landscape);
            return QDialogButtonBox::Ok;
        });
        dialog.answer = c.answer;
        PrintTicked();
        ASSERT_EQ(dialog.questions.size(), 1) << dialog.questions.join("\n---\n").toStdString();
        for (const QString &file : {landscape, portrait})
            EXPECT_EQ(dialog.questions[0].contains(file), c.kept.contains(file)) << file.toStdString();
        if (c.answer == QMessageBox::No) {
            EXPECT_EQ(cancels, 1) << "the dialog open after the answer";
            for (const QString &file : c.kept) EXPECT_EQ(Contents(file), mark) << file.toStdString();
        } else {
            EXPECT_EQ(cancels, 0);
            EXPECT_EQ(PageTexts(landscape), first);
            EXPECT_EQ(PageTexts(portrait), firstPortrait);
        }
    }
}

// The codes of a QR reading, each begun by its own line break.
std::vector<std::string> Codes(const std::string &reading) {
    std::vector<std::string> codes;
    for (size_t at = reading.find("\nLEG:"); at != std::string::npos;) {
        const size_t next = reading.find("\nLEG:", at + 1);
        codes.push_back(reading.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return codes;
}

// The identity code printed on the tariff annex of a passing job, scanned into the job of a fresh
// start as the scanner types it: the meter's and vehicle's fields fill from it.
TEST_F(StationJobs, PrintedIdentityCodeScannedIntoAFreshJobFillsItsFields) {
    ReadAndPass();
    Print({form->Panel250, form->Panel283});
    const std::vector<std::string> codes = Codes(QrCodesOn(PdfName(1), 1));
    ASSERT_EQ(codes.size(), 2u) << "the tariff code and the identity code";
    const auto identity = std::find_if(codes.begin(), codes.end(),
                                       [](const std::string &code) { return Has(code, "\nSZYFR:3DES\n"); });
    ASSERT_NE(identity, codes.end());
    EXPECT_TRUE(Has(codes[identity == codes.begin() ? 1 : 0], "\nSZYFR:NONE\n"));

    TForm1 &w = Start();
    ASSERT_EQ(w.Edit21->Text(), "---");
    Click(w.Panel162);  // a verification
    Click(w.Panel229);  // the scanned-code screen
    ASSERT_TRUE(w.Panel228->Visible());
    Click(w.Panel254);  // load what is scanned into the job
    // The scanner types a line and pauses; every line break comes as an Enter key.
    const QString text = QString::fromStdString(*identity);
    for (qsizetype at = 0; at < text.size(); at += 16) {
        Type(w.Memo11, text.mid(at, 16), false);
        gui::AdvanceTime(50);
    }
    gui::AdvanceTime(1000);
    EXPECT_EQ(w.Edit21->Text(), "12345");
    EXPECT_EQ(w.Edit7->Text(), "TMBJJ7NE0L0123456");
    EXPECT_EQ(w.Edit107->Text(), "2500");
    EXPECT_EQ(w.Edit12->Text(), "S");
    // The tyre size the code carries, in the three tyre edits of the fresh job's NOVITIUS form.
    ASSERT_EQ(w.MeterFamily, 0);
    // (The meter pads its tyre size with a blank, which the readout keeps.)
    EXPECT_EQ((w.Edit111->Text() + "/" + w.Edit457->Text() + "R" + w.Edit458->Text()).trimmed().toStdString(),
              "205/55R16");
}

}  // namespace

// An own-family readout in two parts: the totalisers that end the test come before the meter's
// fourth tariff page, so the test's results wait for that page; when it arrives they are stored
// and judged, and the job saved with them reloads as it was shown.
TEST_F(StationJobs, ResultsOfATwoPartReadoutWaitForTheFourthTariffPage) {
    TForm1 &w = Start();
    Click(w.Panel392);  // AUTO-Leg off: the fourth page belongs to the same job
    Play("own_family_two_part.txt");
    const auto grid = [&w](int column, int row) {
        return w.FareGridColumns[26 * column + row]->Text().toStdString();
    };
    EXPECT_EQ(w.TivarReadoutStage, 1);
    EXPECT_EQ(w.Edit108->Text(), "D");
    EXPECT_EQ(w.Edit8->Text(), "") << "no tariff tested yet";
    EXPECT_TRUE(w.Memo1->Text().trimmed().isEmpty());

    Play("own_family_fourth_page.txt");
    EXPECT_EQ(w.TivarReadoutStage, 2);
    EXPECT_EQ(w.Panel158->Caption(), "Tar.--H") << "the fourth page's letter";
    EXPECT_EQ(w.Edit8->Text(), "A2,");
    Click(w.Panel159);  // Wyniki
    Click(w.TariffSelPanels[1]);
    Click(w.Panel126);  // czas
    for (const auto &[row, nominal] :
         {std::pair{1, "12,345"}, std::pair{2, "24,690"}, std::pair{3, "37,035"}})
        EXPECT_EQ(grid(0, row), Num(nominal)) << row;
    EXPECT_EQ(w.Memo1->Lines().Lines(),
              (QStringList{"błąd pomiaru drogi , błąd pomiaru czasu", "błąd liczników"}));

    const ShownJob shown = LookThroughJob();
    Save();
    Print({w.Panel246, w.Panel247});
    ExpectReloadAndReprintEqual(shown, "12345");
}

// The job of the next meter, begun ("Leg.") over a loaded job of an own-family meter: its screens,
// printed pages, codes and record are those of the same meter read in a fresh folder, and it
// reloads as it was shown and prints the same documents again.
TEST_F(StationJobs, JobAfterALoadedJobOfAnotherMeterKeepsNothingOfIt) {
    TForm1 &fresh = Start();
    Play("novitius.txt");
    const ShownJob freshShown = LookThroughJob();
    storage::JobRecord freshRecord = fresh.CollectJob();
    Save();
    PrintEverything();
    const int freshRun = printRun;
    form.reset();
    for (const QString &name : QDir(workDir.path()).entryList(QDir::Files)) {
        if (!name.startsWith("print")) {
            ASSERT_TRUE(QFile::remove(workDir.filePath(name))) << name.toStdString();
        }
    }

    TForm1 &w = ReadAndTest();
    Save();
    Click(w.Panel36);  // CZYTAJ BD
    ASSERT_TRUE(w.Panel38->Visible());
    Click(w.JobRowPanels[0]);
    ASSERT_EQ(w.Edit21->Text(), "12345");
    Click(w.Panel162);  // Leg.: a new job
    Play("novitius.txt");
    ASSERT_EQ(w.Edit21->Text(), "ABC12345");
    EXPECT_TRUE(w.RadioButton2->Checked()) << "the family buttons show the meter's family";
    const ShownJob shown = LookThroughJob();
    EXPECT_EQ(ShownDifferences(freshShown, shown), "");
    // The moment each job began is its own.
    storage::JobRecord record = w.CollectJob();
    for (storage::JobRecord *job : {&freshRecord, &record}) (*job)[storage::kLegZU].erase(20);
    for (const std::string &line : RecordDifferences(freshRecord, record)) ADD_FAILURE() << line;
    Save();
    PrintEverything();
    const std::vector<std::string> freshPages = Printed(freshRun), pages = Printed(printRun);
    ASSERT_EQ(pages.size(), freshPages.size());
    for (size_t page = 0; page < pages.size(); ++page) EXPECT_EQ(pages[page], freshPages[page]) << "page " << page + 1;
    const std::vector<QImage> freshRendering = RenderedPages(freshRun), rendering = RenderedPages(printRun);
    ASSERT_EQ(rendering.size(), freshRendering.size());
    for (size_t page = 0; page < rendering.size(); ++page)
        EXPECT_TRUE(rendering[page] == freshRendering[page]) << "page " << page + 1 << " draws differently";
    ExpectReloadAndReprintEqual(shown, "ABC12345");
}

// "Leg." over a loaded own-family job, and a NOVITIUS meter typed by hand with nothing measured:
// the documents print the family and type the screen shows and nothing of the loaded job that no
// screen shows; with no tariff tested the verdict is not positive and no certificate can be chosen.
TEST_F(StationJobs, ATypedJobAfterALoadedJobPrintsWhatTheScreenShowsAndNoCertificate) {
    TForm1 &w = ReadAndTest();
    Save();
    Click(w.Panel36);  // CZYTAJ BD
    Click(w.JobRowPanels[0]);
    ASSERT_EQ(w.Edit21->Text(), "12345");
    EXPECT_TRUE(w.RadioButton1->Checked()) << "the reloaded job shows its family";
    ASSERT_NE(w.Edit8->Text(), "");
    Click(w.Panel162);  // Leg.: a new job
    Click(w.Panel13);   // the NOVITIUS family
    ASSERT_EQ(w.MeterFamily, 0);
    EXPECT_TRUE(w.RadioButton2->Checked());
    Click(w.Panel156);  // Parametry
    Click(w.Edit20);
    Type(w.Edit20, "Taxi e");
    Click(w.Edit21);
    Type(w.Edit21, "N777");
    EXPECT_EQ(w.Edit8->Text(), "") << "nothing of the new job is tested";
    EXPECT_NE(w.VerdictStatus, 0);

    Print({w.Panel246, w.Panel247, w.Panel249});
    EXPECT_FALSE(w.Panel249->Enabled()) << "no certificate for a job in which nothing was measured";
    const std::vector<std::string> pages = Printed(printRun);
    ASSERT_FALSE(pages.empty());
    for (const std::string &page : pages) {
        EXPECT_FALSE(Has(page, "Świadectwo") || Has(page, "ŚWIADECTWO")) << page;
        EXPECT_FALSE(Has(page, "TIVAR")) << page;
        EXPECT_FALSE(Has(page, "BOK00012")) << page;
        EXPECT_FALSE(Has(page, "SPRAWDZANE TARYFY: A")) << page;
        EXPECT_FALSE(Has(page, "POZYTYWNY") && !Has(page, "NEGATYWNY")) << page;
    }
    EXPECT_TRUE(Has(pages[0], "Oznaczenie typu: Taxi e")) << pages[0];
}

// "Leg." over a loaded job of one family, the other family's button clicked on the data screen and
// a meter typed: the button shows the family every document prints, in both directions.
TEST_F(StationJobs, TheFamilyButtonClickedAfterALoadedJobIsTheFamilyEveryDocumentPrints) {
    struct Case {
        const char *session, *loadedSerial;
        bool ownClicked;
    };
    for (const Case &c : {Case{"own_family.txt", "12345", false}, Case{"novitius.txt", "ABC12345", true}}) {
        SCOPED_TRACE(c.session);
        TForm1 &w = Start();
        Play(c.session);
        Save();
        Click(w.Panel36);  // CZYTAJ BD
        Click(w.JobRowPanels[0]);
        ASSERT_EQ(w.Edit21->Text(), c.loadedSerial);
        const std::string loadedType = w.Edit20->Text().toStdString();
        ASSERT_GT(loadedType.size(), 3u);
        Click(w.Panel162);  // Leg.: a new job
        Click(w.Panel156);  // Parametry
        TRadioButton *clicked = c.ownClicked ? w.RadioButton1 : w.RadioButton2;
        Click(clicked);
        EXPECT_TRUE(clicked->Checked());
        EXPECT_FALSE((c.ownClicked ? w.RadioButton2 : w.RadioButton1)->Checked());
        if (!c.ownClicked) {
            Click(w.Edit20);
            Type(w.Edit20, "Taxi e");
        }
        Click(w.Edit21);
        Type(w.Edit21, "N777");
        const std::string shownType = w.Edit20->Text().toStdString();
        EXPECT_NE(shownType, loadedType) << "the screen shows the type of the clicked family";

        Print({w.Panel246, w.Panel247});
        const std::vector<std::string> pages = Printed(printRun);
        ASSERT_FALSE(pages.empty());
        EXPECT_TRUE(Has(pages[0], "Oznaczenie typu: " + (c.ownClicked ? "TIVAR" : shownType))) << pages[0];
        for (const std::string &page : pages) {
            EXPECT_FALSE(Has(page, loadedType)) << page;
            if (!c.ownClicked) {
                EXPECT_FALSE(Has(page, "TIVAR")) << page;
            }
        }
        form.reset();
        for (const QString &name : QDir(workDir.path()).entryList(QDir::Files)) {
            if (!name.startsWith("print")) {
                ASSERT_TRUE(QFile::remove(workDir.filePath(name))) << name.toStdString();
            }
        }
    }
}

// An own-family meter tested under the ZT regime: the job reloads with every tariff value, counter,
// flag and the verdict it showed, and prints the same documents again. A job whose counters failed
// gets no certificate nor its annex; a passing one gets both, the annex (printed on a day inside its
// layouts' validity) listing the running tariffs, on the print and the reprint alike.
TEST_F(StationJobs, OwnFamilyZtJobReloadsAsShown) {
    struct Case {
        const char *scenario;
        QStringList reasons;
        bool positive;
    };
    const Case cases[] = {{"own_family_zt_job.txt", {"błąd liczników"}, false},
                          {"own_family_zt_pass.txt", {}, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scenario);
        TForm1 &w = Start();
        Play(c.scenario);
        ASSERT_EQ(w.Panel13->Caption(), "ZT");
        ASSERT_EQ(w.Edit21->Text(), "12345");
        ASSERT_EQ(w.Memo1->Lines().Lines(), c.reasons);
        SavePrintEverythingAndReload("12345");
        for (const int run : {printRun - 1, printRun}) {
            const std::vector<std::string> pages = Printed(run);
            EXPECT_EQ(PagesWith(pages, "ŚWIADECTWO LEGALIZACJI PONOWNEJ\n"), c.positive ? 1 : 0) << run;
            const auto annex = std::find_if(pages.begin(), pages.end(), [](const std::string &page) {
                return Has(page, "ZAŁĄCZNIK DO ŚWIADECTWA LEGALIZACJI PONOWNEJ TAKSOMETRU");
            });
            ASSERT_EQ(annex != pages.end(), c.positive) << run;
            if (!c.positive) continue;
            EXPECT_FALSE(Has(*annex, "Brak aktywnych układów!")) << *annex;
            EXPECT_TRUE(Has(*annex, Num("Taryfa A1             3,00 zł"))) << *annex;
        }
    }
}
