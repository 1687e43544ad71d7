/*
 * Tests the shared printer, which writes each print job to a PDF file that a print dialog chooses,
 * and checks the results with pdfinfo and the words on each page. SetUp makes every dialog answer
 * with the fixture's `pdf`, and the responder reads that member at each call, so a test picks
 * another file by reassigning `pdf` before `TPrintDialog().Execute()`. A job runs `Execute`, then
 * `BeginDoc`, then any `NewPage` calls and canvas drawing, then `EndDoc` or `Abort`. The checks
 * cover page size and orientation, file naming, refusals with their causes, file modes and links,
 * a full disk, and prints killed partway through.
 */
#include "platform/gui/printer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <regex>
#include <string>

#include "platform/gui/application.h"
#include "platform/gui/gui_test_support.h"
#include "platform/gui/print_dialog.h"
#include "platform/gui/recording_canvas.h"
#include "platform/runtime/aside_file.h"
#include "tests/platform/gui/tiny_disk.h"
#include "tests/support/forked_child.h"
#include "tests/support/officer_rights.h"

namespace {

// Pages 1 to 9 are listed so that the per-page "size" lines can be matched, and stderr is merged
// so that pdfinfo's errors show up in failure messages.
std::string PdfInfo(const QString &file) {
    return RunCommand("pdfinfo -f 1 -l 9 '" + file.toStdString() + "' 2>&1");
}

// Only the top-left corner of each word's box is kept, since the tests check where TextOut placed
// text.
struct Word {
    double xMin, yMin;
};

// Words of a PDF page by their text, in points from the page's top left.
std::map<std::string, Word> PdfWords(const QString &file, int page) {
    std::map<std::string, Word> words;
    // A text that occurs twice on a page keeps the position of its last occurrence.
    for (const PdfWord &w : PdfPageWords(file.toStdString(), page)) words[w.text] = {w.xMin, w.yMin};
    return words;
}

class PrinterTest : public ::testing::Test {
protected:
    // Printer() is shared by all tests, so orientation is reset here; otherwise a landscape page
    // left by an earlier test would change the page sizes.
    void SetUp() override {
        gui::EnsureQtApplication();
        pdf = dir.filePath("job.pdf");
        Application->PrintDialogResponder = [this] { return std::optional<QString>(pdf); };
        Printer()->SetOrientation(poPortrait);
    }
    void TearDown() override {
        // A job left open by a failed assertion is aborted, because BeginDoc throws while a job
        // runs and the next test would fail. The responder is also cleared, since it captures this
        // fixture.
        if (Printer()->Printing()) Printer()->Abort();
        Application->PrintDialogResponder = nullptr;
    }

    QTemporaryDir dir;
    QString pdf;
};

TEST_F(PrinterTest, OneJobWithAPortraitAndALandscapePage) {
    TPrinter &printer = *Printer();
    ASSERT_TRUE(TPrintDialog().Execute());
    printer.SetTitle("Kestrium-12345");
    // A4 (595 x 842 pt) at 600 dpi without margins.
    EXPECT_EQ(printer.PageWidth(), 4958);
    // 595 pt / 72 × 600 = 4958.3 and 842 pt gives 7016.7, so the sizes are rounded to the nearest
    // dot.
    EXPECT_EQ(printer.PageHeight(), 7017);
    printer.BeginDoc();
    TCanvas &canvas = *printer.Canvas();
    canvas.Font().SetName("Times New Roman");
    canvas.Font().SetSize(12);
    canvas.TextOut(1200, 900, "Zażółć gęślą jaźń");
    canvas.MoveTo(100, 100);
    canvas.LineTo(4000, 100);

    // An orientation change during a job swaps the page sizes and applies to the next page, which
    // pdfinfo reports as 842 x 595.
    printer.SetOrientation(poLandscape);
    EXPECT_EQ(printer.PageWidth(), 7017);
    EXPECT_EQ(printer.PageHeight(), 4958);
    printer.NewPage();
    EXPECT_EQ(printer.PageNumber(), 2);
    // The font name and size set for page 1 still apply, because the job keeps the same canvas
    // object across pages.
    canvas.Font().SetStyle(fsBold);
    canvas.TextOut(6000, 300, "ŚWIADECTWO");
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());

    const std::string info = PdfInfo(pdf);
    EXPECT_TRUE(std::regex_search(info, std::regex("Title: +Kestrium-12345\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
    // The fraction is allowed because pdfinfo may print the sizes with decimals.
    EXPECT_TRUE(std::regex_search(info, std::regex("Page +1 size: +595(\\.\\d+)? x 842(\\.\\d+)? pts")))
        << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page +2 size: +842(\\.\\d+)? x 595(\\.\\d+)? pts")))
        << info;

    // The top-left corner of each text's cell is where TextOut put it.
    const auto first = PdfWords(pdf, 1);
    for (const char *word : {"Zażółć", "gęślą", "jaźń"}) ASSERT_TRUE(first.count(word)) << word;
    // Positions are compared in points, with half a point of slack.
    EXPECT_NEAR(first.at("Zażółć").xMin, Points(1200), 0.5);
    EXPECT_NEAR(first.at("Zażółć").yMin, Points(900), 0.5);
    const auto second = PdfWords(pdf, 2);
    ASSERT_TRUE(second.count("ŚWIADECTWO"));
    EXPECT_NEAR(second.at("ŚWIADECTWO").xMin, Points(6000), 0.5);
    EXPECT_NEAR(second.at("ŚWIADECTWO").yMin, Points(300), 0.5);
}

TEST_F(PrinterTest, RecordingCanvasMeasuresTextLikeThePrinter) {
    ASSERT_TRUE(TPrintDialog().Execute());
    // The recording canvas uses the dialog's resolution, so its widths and heights are in the same
    // dots as the printer canvas once both have the same font.
    gui::RecordingCanvas recording(TPrintDialog::kTestDotsPerInch);
    TCanvas &printerCanvas = *Printer()->Canvas();
    // The cast gives the initializer list a single element type.
    for (TCanvas *canvas : {&printerCanvas, static_cast<TCanvas *>(&recording)}) {
        canvas->Font().SetName("Times New Roman");
        canvas->Font().SetSize(10);
        canvas->Font().SetStyle(fsBold);
    }
    for (const QString text :
         {"W", "Legalizacja jest ważna do dnia: 28 lutego 2026", "(1000 - 64000)[imp/km]"}) {
        EXPECT_EQ(recording.TextWidth(text), printerCanvas.TextWidth(text)) << text.toStdString();
        EXPECT_EQ(recording.TextHeight(text), printerCanvas.TextHeight(text));
    }
}

// Each job under one dialog choice writes its own file: the first takes the chosen name and the
// second gets "-2" before the extension.
TEST_F(PrinterTest, EveryJobWritesItsOwnPdfFile) {
    TPrinter &printer = *Printer();
    ASSERT_TRUE(TPrintDialog().Execute());
    for (int pages : {1, 3}) {
        printer.BeginDoc();
        // BeginDoc opens the first page, so pages = 3 makes two NewPage calls.
        for (int page = 1; page < pages; ++page) printer.NewPage();
        printer.EndDoc();
    }
    EXPECT_TRUE(std::regex_search(PdfInfo(pdf), std::regex("Pages: +1\n")));
    EXPECT_TRUE(std::regex_search(PdfInfo(dir.filePath("job-2.pdf")), std::regex("Pages: +3\n")));

    // A new choice in the dialog starts the numbering again.
    pdf = dir.filePath("second.pdf");
    ASSERT_TRUE(TPrintDialog().Execute());
    printer.BeginDoc();
    printer.EndDoc();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(dir.filePath("second-2.pdf")));
}

TEST_F(PrinterTest, CancelledDialogPrintsNothing) {
    ASSERT_TRUE(TPrintDialog().Execute());
    // An empty optional stands for a cancelled dialog. Execute returns false, and nothing is
    // written, not even under the earlier choice.
    Application->PrintDialogResponder = [] { return std::optional<QString>(); };
    EXPECT_FALSE(TPrintDialog().Execute());
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PrinterTest, AbortRemovesTheJobsFileAndMisuseRaises) {
    TPrinter &printer = *Printer();
    ASSERT_TRUE(TPrintDialog().Execute());
    // Outside a job, NewPage and EndDoc throw, while TextOut is accepted and draws nowhere.
    EXPECT_THROW(printer.NewPage(), EPrinter);
    EXPECT_THROW(printer.EndDoc(), EPrinter);
    printer.Canvas()->TextOut(10, 10, "ignored outside a job");

    printer.BeginDoc();
    // The second BeginDoc throws without ending the running job, so NewPage and Abort still act on
    // it.
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    printer.Canvas()->TextOut(10, 10, "aborted");
    printer.NewPage();
    printer.Abort();
    EXPECT_TRUE(printer.Aborted());
    EXPECT_FALSE(printer.Printing());
    // After Abort, the folder holds no file at all, neither the PDF nor any partial file.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // The dialog accepts a path whose folder does not exist; the failure only comes from BeginDoc,
    // and no job starts.
    pdf = dir.filePath("missing-folder/job.pdf");
    ASSERT_TRUE(TPrintDialog().Execute());
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    EXPECT_FALSE(printer.Printing());
}

// A PDF file that cannot be made is named with its cause, in Polish whatever the system's words.
TEST_F(PrinterTest, AFileThatCannotBeMadeIsNamedWithItsCause) {
    // This folder carries a PDF file's name, for the third case.
    ASSERT_TRUE(QDir(dir.path()).mkpath("folder.pdf"));
    const std::pair<QString, const char *> cases[] = {
        {dir.filePath("missing-folder/job.pdf"), "nie ma takiego folderu"},
        {dir.filePath(QString(300, 'k') + ".pdf"), "za długa nazwa pliku"},
        {dir.filePath("folder.pdf"), "pod tą nazwą jest folder"},
    };
    for (const auto &[file, cause] : cases) {
        pdf = file;
        ASSERT_TRUE(TPrintDialog().Execute());
        try {
            Printer()->BeginDoc();
            ADD_FAILURE() << cause << ": begun";
        } catch (const EPrinter &refused) {
            const QString why = QString::fromUtf8(refused.what());
            // The message must hold both the full path and the cause.
            EXPECT_TRUE(why.contains(file) && why.contains(QString::fromUtf8(cause))) << refused.what();
        }
        EXPECT_FALSE(Printer()->Printing());
    }
}

// The documents name the vehicle and people: a PDF file is its owner's alone from its first byte,
// whatever the umask or the mode of an earlier file of its name, and is never written through a
// symbolic link planted under its name.
TEST_F(PrinterTest, PdfFilesAreTheOwnersAloneAndNeverFollowALink) {
    // `earlier` is the name the second job of this choice takes, and the link sits under the third
    // job's name.
    const QString earlier = dir.filePath("job-2.pdf"), elsewhere = dir.filePath("elsewhere.txt");
    ASSERT_TRUE(QFile(earlier).open(QFile::WriteOnly));
    ASSERT_TRUE(QFile::setPermissions(earlier, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                   QFile::ReadOther));
    QFile target(elsewhere);
    ASSERT_TRUE(target.open(QFile::WriteOnly));
    target.write("kept");
    target.close();
    ASSERT_TRUE(QFile::link(elsewhere, dir.filePath("job-3.pdf")));

    // With the umask cleared, a file created with a default mode would be readable by others, so a
    // 0600 result shows that the printer sets the mode itself.
    const mode_t umaskBefore = umask(0);
    TPrinter &printer = *Printer();
    ASSERT_TRUE(TPrintDialog().Execute());
    const auto mode = [](const QString &file) {
        struct stat status {};
        // When stat fails, 01000 is returned, which no permission mask equals, so a missing file
        // fails the checks.
        return stat(file.toLocal8Bit().constData(), &status) == 0 ? status.st_mode & 0777 : 01000u;
    };
    // The file a job is writing: the folder's one file that is neither an earlier one nor a link.
    const auto beingWritten = [&] {
        // Hidden files are listed because the file a job writes need not be visible under a plain
        // listing.
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &known : {pdf, earlier, elsewhere, dir.filePath("job-3.pdf")})
            names.removeAll(QFileInfo(known).fileName());
        // With no candidate, or with several, an empty name comes back and the mode check fails.
        return names.size() == 1 ? dir.filePath(names[0]) : QString();
    };
    // For `pdf`, `before` is 01000 because no file exists yet; for `earlier` it is 0644. Each name
    // keeps its old state until EndDoc replaces it with a 0600 file.
    for (const QString &file : {pdf, earlier}) {
        const unsigned before = mode(file);
        printer.BeginDoc();
        EXPECT_EQ(mode(beingWritten()), 0600u) << file.toStdString() << ": while the job is written";
        EXPECT_EQ(mode(file), before) << file.toStdString() << ": the name holds what it held until the job ends";
        printer.Canvas()->TextOut(100, 100, "Kestrium");
        printer.EndDoc();
        EXPECT_EQ(mode(file), 0600u) << file.toStdString();
    }
    // The third job would write to job-3.pdf, a link, so BeginDoc refuses and names it, and the
    // linked file keeps "kept".
    try {
        printer.BeginDoc();
        ADD_FAILURE() << "a job through the link";
    } catch (const EPrinter &refused) {
        EXPECT_TRUE(QString(refused.what()).contains("job-3.pdf")) << refused.what();
    }
    umask(umaskBefore);
    EXPECT_FALSE(printer.Printing());
    QFile kept(elsewhere);
    ASSERT_TRUE(kept.open(QFile::ReadOnly));
    EXPECT_EQ(kept.readAll(), "kept");
    // Only finished jobs are listed, in order; the refused one is not.
    EXPECT_EQ(printer.WrittenFiles(), QStringList({pdf, earlier}));
}

// A PDF file that a full disk cuts short is no print: the job's end names the file and the cause,
// the file is removed and not counted as written.
TEST_F(PrinterTest, AFileCutShortByAFullDiskIsAFailureAndRemoved) {
    TinyDisk disk;
    // The test is skipped when the small file system cannot be set up.
    if (!disk.Error().isEmpty()) GTEST_SKIP() << disk.Error().toStdString();
    pdf = disk.FilePath("job.pdf");
    TPrinter &printer = *Printer();
    ASSERT_TRUE(TPrintDialog().Execute());
    printer.BeginDoc();
    TCanvas &canvas = *printer.Canvas();
    canvas.Font().SetName("Times New Roman");
    canvas.Font().SetSize(10);
    // Far more than 64 KiB of page content.
    for (int page = 0; page < 40; ++page) {
        if (page > 0) printer.NewPage();
        for (int line = 0; line < 60; ++line)
            canvas.TextOut(300, 200 + line * 110, QString("Kestrium %1 %2 ĄĆĘŁŃÓŚŹŻ %3").arg(page).arg(line).arg(page * line * 7919));
    }
    try {
        // The full disk shows up at EndDoc, not while drawing.
        printer.EndDoc();
        ADD_FAILURE() << "written whole";
    } catch (const EPrinter &failed) {
        const QString why = QString::fromUtf8(failed.what());
        EXPECT_TRUE(why.contains(pdf) && why.contains("brak miejsca na dysku")) << failed.what();
    }
    EXPECT_FALSE(printer.Printing());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(printer.WrittenFiles().isEmpty());
}

// A file or folder the officer may not write is refused before anything is written, naming what
// refused: a read-only folder (the file is written beside the earlier one) though its file may be
// writable, and a read-only file in a writable folder. An earlier file stays as it was.
TEST_F(PrinterTest, AReadOnlyFolderOrFileIsRefusedNamingItAndTheEarlierFileStays) {
    const testsupport::OfficerRights officer;
    const QString folder = dir.filePath("tylko-odczyt");
    ASSERT_TRUE(QDir(dir.path()).mkdir("tylko-odczyt"));
    struct Case {
        const char *what;
        QString file;
        bool earlier, fileReadOnly, folderReadOnly;
        QString said;
    };
    const Case cases[] = {
        {"a writable file in a read-only folder", folder + "/a.pdf", true, false, true,
         "nie utworzono pliku „" + folder + "/a.pdf”: brak uprawnień do zapisu w folderze „" + folder +
             "”, a plik powstaje w nim obok poprzedniego i zastępuje go dopiero cały. Poprzedni plik pozostał "
             "bez zmian. Wybierz inny folder albo przywróć prawo zapisu do tego folderu"},
        {"a new file in a read-only folder", folder + "/b.pdf", false, false, true,
         "nie utworzono pliku „" + folder + "/b.pdf”: brak uprawnień do zapisu w folderze „" + folder +
             "”. Wybierz inny folder albo przywróć prawo zapisu do tego folderu"},
        {"a read-only file", dir.filePath("c.pdf"), true, true, false,
         "nie utworzono pliku „" + dir.filePath("c.pdf") + "”: brak uprawnień do zapisu"},
    };
    // Owner execute lets the folder be entered. Each case starts from this state, because the
    // previous case may have left the folder read-only.
    const QFile::Permissions writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QFile::setPermissions(folder, writable));
        if (c.earlier) {
            QFile file(c.file);
            ASSERT_TRUE(file.open(QFile::WriteOnly));
            file.write("earlier file");
        }
        if (c.fileReadOnly) ASSERT_TRUE(QFile::setPermissions(c.file, QFile::ReadOwner));
        // Execute stays set, so the file can still be opened for reading after the attempt.
        if (c.folderReadOnly) ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        pdf = c.file;
        ASSERT_TRUE(TPrintDialog().Execute());
        try {
            Printer()->BeginDoc();
            // Both steps sit inside the try, so the full message is compared whichever step
            // refuses.
            Printer()->EndDoc();
            ADD_FAILURE() << "written";
        } catch (const EPrinter &refused) {
            EXPECT_EQ(std::string(refused.what()), c.said.toStdString());
        }
        EXPECT_FALSE(Printer()->Printing());
        QFile kept(c.file);
        // "(none)" stands for a file that cannot be opened, as expected when no earlier file
        // existed.
        EXPECT_EQ(kept.open(QFile::ReadOnly) ? kept.readAll() : QByteArray("(none)"),
                  c.earlier ? QByteArray("earlier file") : QByteArray("(none)"));
    }
    // Write permission is restored for the listing and for the removal of the temporary folder.
    // Only a.pdf remains: b.pdf was never made, and c.pdf lies outside this folder.
    ASSERT_TRUE(QFile::setPermissions(folder, writable));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"a.pdf"}));
    EXPECT_TRUE(Printer()->WrittenFiles().isEmpty());
}

// A print to a file killed at moments spread over it leaves under the file's name the earlier file
// or a whole new one, never a part of a document.
TEST_F(PrinterTest, AKilledPrintLeavesTheEarlierFileOrAWholeNewOne) {
    constexpr int kPages = 12;
    // Returns false only when the dialog gives no file. In the child, SetUp's responder always
    // answers, so the child prints until it is killed.
    const auto printOnce = [] {
        TPrinter &printer = *Printer();
        if (!TPrintDialog().Execute()) return false;
        printer.BeginDoc();
        TCanvas &canvas = *printer.Canvas();
        canvas.Font().SetName("Times New Roman");
        canvas.Font().SetSize(10);
        for (int page = 0; page < kPages; ++page) {
            if (page > 0) printer.NewPage();
            for (int line = 0; line < 60; ++line)
                canvas.TextOut(300, 200 + line * 110, QString("Kestrium %1 %2 ĄĆĘŁŃÓŚŹŻ").arg(page).arg(line));
        }
        printer.EndDoc();
        return true;
    };
    const auto printing = [&](const testsupport::ChildReport &report) {
        while (printOnce()) report("p");
        return 1;
    };
    const auto span = testsupport::RoundSpan(printing);
    ASSERT_GT(span.count(), 0) << "the child did not print";
    // The earlier content is written after the span was measured, because the measuring run
    // overwrote `pdf`.
    const QByteArray earlier = "earlier file";
    {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QFile::WriteOnly | QFile::Truncate));
        file.write(earlier);
    }
    // A print to the same file still writing aside, and a hidden file of another program: the prints
    // remove neither, but each removes what a killed print left aside.
    std::string writing;
    // This stands for a print to the same file that is still writing: the aside file's path goes
    // into `writing`, and its descriptor stays open until the end.
    const int held = runtime::CreateAside(QFile::encodeName(pdf).toStdString(), writing);
    ASSERT_GE(held, 0);
    {
        // A hidden file in a similar pattern that this program did not make.
        QFile other(dir.filePath(".print-abcdef"));
        ASSERT_TRUE(other.open(QFile::WriteOnly));
    }
    const QDir folder(dir.path());
    const auto names = [&] {
        QStringList all = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
        all.sort();
        return all;
    };
    // These are the names expected after a final whole print: the PDF, the other program's file
    // and the held aside file.
    QStringList kept = {"job.pdf", ".print-abcdef", QString::fromStdString(writing).section('/', -1)};
    kept.sort();
    constexpr int kKills = 6;
    bool killedAtTheEarlier = false;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        testsupport::ForkedChild child(printing);
        // Kills land at 0, 1/6, …, 5/6 of the span, so the first kill comes before any print ends.
        child.KillAfter(span * kill / kKills);
        ASSERT_TRUE(child.Killed());
        // At most one extra file is allowed: what the killed print left aside.
        EXPECT_LE(names().size(), kept.size() + 1) << names().join(' ').toStdString();
        QFile file(pdf);
        ASSERT_TRUE(file.open(QFile::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The earlier content means the kill came before the new file replaced it; otherwise the
        // file must be a whole PDF of every page.
        if (bytes == earlier) {
            killedAtTheEarlier = true;
            continue;
        }
        // A whole PDF starts with "%PDF" and ends with the "%%EOF" trailer.
        EXPECT_TRUE(bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF")) << bytes.size() << " bytes";
        EXPECT_TRUE(std::regex_search(PdfInfo(pdf), std::regex("Pages: +" + std::to_string(kPages) + "\n")));
    }
    EXPECT_TRUE(killedAtTheEarlier) << "no kill landed before the first print ended";
    // One more print in this process removes whatever the killed prints left aside, keeping only
    // the expected names.
    ASSERT_TRUE(printOnce());
    EXPECT_EQ(names(), kept);
    ::close(held);
}

}  // namespace
