// The passing demo's job printed on a printer of a spooler of the test's own, whose device keeps
// every job it receives: the pages as the file print gives them, inside the printer's printable
// area on any paper; a print that the printer or its spooler does not take, or a file not written,
// told to the officer, with the same documents offered as a PDF file, through the dialog the
// officer sees; a stopped printer named as such.
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPrinterInfo>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <functional>
#include <regex>
#include <unistd.h>

#include "tests/acceptance/shown_dialogs.h"
#include "tests/acceptance/station_day.h"
#include "tests/platform/gui/pdf_ink.h"
#include "tests/platform/gui/private_cups.h"
#include "tests/platform/gui/tiny_disk.h"

namespace {

// The words of every page of a PDF file as poppler finds them by their boxes, each page's sorted:
// the same words at any scale (a character grid of the page's text, as the layout mode makes it,
// may join two words that a smaller scale brings into neighbouring cells).
std::vector<std::vector<std::string>> WordsByPage(const QString &file) {
    std::vector<std::vector<std::string>> words;
    for (const printtest::PageBoxes &page : printtest::PdfWordBoxes(file.toStdString())) {
        std::vector<std::string> list;
        for (const printtest::WordBox &word : page.words) list.push_back(word.text);
        std::sort(list.begin(), list.end());
        words.push_back(list);
    }
    return words;
}

// A page's text with every run of blanks and line breaks one blank.
std::string OneLine(const std::string &text) {
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// Where a printer inks on its paper, in points from the page's top left: a landscape page lies on
// the paper turned a quarter anticlockwise, its top along the paper's left edge.
QRectF PrintableArea(const PrinterPaper &paper, bool landscape) {
    if (!landscape) return {paper.left, paper.top, paper.width - paper.left - paper.right, paper.height - paper.top - paper.bottom};
    return {paper.bottom, paper.left, paper.height - paper.bottom - paper.top, paper.width - paper.left - paper.right};
}

class PrinterDay : public StationDay {
protected:
    void SetUp() override {
        StationDay::SetUp();
        ASSERT_EQ(cups.Error(), "");
        // Common laser-printer borders: 18 pt at the sides, 36 pt at the top and bottom.
        cups.AddQueue("laser", 18, 36);
        Application->ModalBoxResponder = [this](const TModalBox &box) {
            boxes.push_back(box);
            return (box.flags & 0x0F) == MB_YESNO ? answer : IDOK;
        };
        TForm1 &w = Start();
        Click(w.Panel392);  // AUTO-Leg
        Play("own_family_pass.txt");
        ASSERT_EQ(w.Edit21->Text(), "12345");
    }

    // Prints everything, the dialog answered with this printer (while the dialog is open,
    // `meanwhile` happens), and with PDF files of the run when it is opened again.
    void PrintEverythingOn(const QString &printer, const std::function<void()> &meanwhile = [] {}) {
        dialogs = 0;
        Application->PrintDialogResponder = [this, printer, meanwhile]() -> std::optional<TPrintDialogAnswer> {
            if (++dialogs > 1) return PdfName(printRun);
            meanwhile();
            return TPrintDialogAnswer::Printer(printer);
        };
        PrintEverything();
    }
    void PrintEverythingToAFile() {
        Application->PrintDialogResponder = [this] { return std::optional<QString>(PdfName(printRun)); };
        PrintEverything();
    }

    // The file the program offers for this job's print: in the folder it started in, named after the
    // meter's number and the day.
    QString ProgramsFile(const char *suffix = "") const {
        return workDir.filePath(QString("Kestrium-12345_2025-03-03%1.pdf").arg(suffix));
    }

    PrivateCups cups;
    int answer = IDYES;
    int dialogs = 0;
};

// The documents are A4 on any printer: a printer with A4 paper is asked for it, whatever paper it
// has by default or the printer before it was given; one without gets the whole A4 sheet shrunk
// onto its own paper. Every page's ink lies inside the paper's printable area, the borders turned
// with a landscape page, and nothing is cut: the certificate's closing sentence and the protocol's
// signature caption are there. Each printer is chosen in the dialog the officer sees, which sets
// the paper to the printer's own; they are printed on one after the other.
TEST_F(PrinterDay, OnAnyPaperEveryPageLiesInsideThePrintableAreaAndNothingIsCut) {
    struct Case {
        const char *queue;
        std::function<void(PrivateCups &)> add;
        PrinterPaper paper;  // the paper the jobs are printed on
    };
    const PrinterPaper a4Generic{"A4", 595, 842, 12, 12, 12, 12};
    const PrinterPaper letterOnly{"Letter", 612, 792, 18, 36, 18, 36};
    const PrinterPaper uneven{"A4", 595, 842, 18, 12, 18, 48};
    const Case cases[] = {
        {"letter", [&](PrivateCups &c) { c.AddQueue("letter", letterOnly); }, letterOnly},
        {"generic", [](PrivateCups &c) { c.AddDriverQueue("generic", "drv:///sample.drv/generic.ppd"); }, a4Generic},
        {"uneven", [&](PrivateCups &c) { c.AddQueue("uneven", uneven); }, uneven},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.queue);
        c.add(cups);
        boxes.clear();
        Application->PrintDialogResponder = nullptr;
        ShownDialogs shown([&](QPrintDialog &dialog, int times) {
            if (times > 1) return QDialogButtonBox::Cancel;
            Destinations(dialog)->setCurrentIndex(Destinations(dialog)->findText(c.queue));
            return QDialogButtonBox::Ok;
        });
        PrintEverything();
        EXPECT_EQ(shown.printDialogs, 1);
        EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
        const QStringList jobs = cups.Received(c.queue, 2);
        ASSERT_EQ(jobs.size(), 2) << cups.Log();
        std::string portrait;
        for (int job = 0; job < 2; ++job) {
            const bool landscape = job == 0;
            const QRectF printable = PrintableArea(c.paper, landscape).adjusted(-1, -1, 1, 1);
            const QSize paper = landscape ? QSize(c.paper.height, c.paper.width) : QSize(c.paper.width, c.paper.height);
            const std::vector<std::string> pages = PageTexts(jobs[job]);
            ASSERT_FALSE(pages.empty());
            for (int page = 1; page <= static_cast<int>(pages.size()); ++page) {
                const PdfInk ink = InkOf(jobs[job], page);
                EXPECT_EQ(ink.page, paper) << "job " << job + 1 << " page " << page;
                EXPECT_TRUE(printable.contains(QRectF(ink.ink)))
                    << "job " << job + 1 << " page " << page << ": inked " << ink.ink.x() << "," << ink.ink.y() << " "
                    << ink.ink.width() << "x" << ink.ink.height();
                if (!landscape) portrait += OneLine(pages[page - 1]);
            }
        }
        for (const char *line : {"Niniejsze świadectwo może być okazywane lub kopiowane tylko w całości",
                                 "(podpis osoby przeprowadzającej sprawdzenie)"})
            EXPECT_NE(portrait.find(line), std::string::npos) << line;
    }
}

// Annex B through the spooler's own filters to PostScript printers that turn landscape pages
// either way, with unequal borders (12 pt at the paper's top, 48 pt at its bottom): what the printer
// receives has every page's ink inside the paper's printable area, and every code on it is read.
// The PDF the spooler gets cannot show the turn; the PostScript can.
TEST_F(PrinterDay, APrinterTurningLandscapePagesEitherWayGetsEveryPageInside) {
    const PrinterPaper uneven{"A4", 595, 842, 18, 12, 18, 48};
    const QRectF printable = PrintableArea(uneven, false).adjusted(-1, -1, 1, 1);
    for (const char *turn : {"Plus90", "Minus90"}) {
        SCOPED_TRACE(turn);
        const QString queue = QString(turn).toLower();
        cups.AddPostScriptQueue(queue, uneven, turn);
        Application->PrintDialogResponder = [queue] { return TPrintDialogAnswer::Printer(queue); };
        Print({form->Panel246});  // annex B alone
        EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
        const QStringList jobs = cups.Received(queue, 1);
        ASSERT_EQ(jobs.size(), 1) << cups.Log();
        ASSERT_TRUE(jobs[0].endsWith(".ps")) << jobs[0].toStdString() << cups.Log();
        const QString received = workDir.filePath(queue + ".pdf");
        // Text as outlines: poppler warns at every glyph of the bitmap fonts the PostScript carries.
        RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -dNoOutputFonts -sDEVICE=pdfwrite -o '" + received.toStdString() +
                   "' '" + jobs[0].toStdString() + "'");
        const int pages = static_cast<int>(PageTexts(received).size());
        ASSERT_GT(pages, 0);
        int codes = 0;
        for (int page = 1; page <= pages; ++page) {
            const PdfInk ink = InkOf(received, page);
            EXPECT_EQ(ink.page, QSize(595, 842)) << "page " << page << ": the paper as the printer holds it";
            EXPECT_TRUE(printable.contains(QRectF(ink.ink)))
                << "page " << page << ": inked " << ink.ink.x() << "," << ink.ink.y() << " " << ink.ink.width() << "x"
                << ink.ink.height();
            const QImage image = qrtest::RenderPdfRegion(received, page, kCodeReadingDpi, 0, 0, 4000, 4000);
            std::vector<QRect> read;
            for (const qrtest::SymbolBox &symbol : qrtest::ZxingSymbolBoxes(image)) read.push_back(symbol.ink);
            codes += static_cast<int>(read.size());
            EXPECT_TRUE(codecheck::UnreadFinders(codecheck::FinderPatterns(image), read).empty())
                << "page " << page << ": a code that cannot be read";
        }
        EXPECT_GT(codes, 0);
    }
}

// A print refused by the printer chosen and saved, at the officer's "Yes", as a PDF file through
// the dialog the officer sees: the dialog stands on the file with the program's name, and "Print"
// writes the files and sends nothing to any printer, whether the refusing printer is the default
// or not. On the printer first, the file the dialog offers is the program's too; the next print
// opens on the file.
TEST_F(PrinterDay, ARefusedPrintSavedAsAFileGoesToTheProgramsFileThroughTheShownDialog) {
    cups.AddQueue("refusing", 18, 36);
    cups.Admin("cupsreject refusing");
    Application->PrintDialogResponder = nullptr;
    Application->ModalBoxResponder = nullptr;
    for (const char *defaultQueue : {"laser", "refusing"}) {
        SCOPED_TRACE(defaultQueue);
        cups.Admin(std::string("lpadmin -d ") + defaultQueue);
        for (const QString &file : {ProgramsFile(), ProgramsFile("-2")}) QFile::remove(file);
        QString fileOnTheFirst, destinationAfterYes, fileAfterYes;
        bool fileEditable = false;
        ShownDialogs shown([&](QPrintDialog &dialog, int times) {
            QComboBox *destinations = Destinations(dialog);
            if (times == 1) {
                destinations->setCurrentIndex(destinations->findText(FileDestination()));
                fileOnTheFirst = OutputFileField(dialog)->text();
                destinations->setCurrentIndex(destinations->findText("refusing"));
                return QDialogButtonBox::Ok;
            }
            if (times > 2) return QDialogButtonBox::Cancel;
            destinationAfterYes = destinations->currentText();
            fileAfterYes = OutputFileField(dialog)->text();
            fileEditable = OutputFileField(dialog)->isEnabled();
            return QDialogButtonBox::Ok;
        });
        shown.answer = QMessageBox::Yes;
        PrintEverything();
        EXPECT_EQ(fileOnTheFirst, ProgramsFile());
        ASSERT_EQ(shown.questions.size(), 1) << shown.questions.join("\n---\n").toStdString();
        EXPECT_TRUE(shown.questions[0].contains("Nie wydrukowano")) << shown.questions[0].toStdString();
        EXPECT_EQ(shown.printDialogs, 2);
        EXPECT_EQ(destinationAfterYes, FileDestination());
        EXPECT_EQ(fileAfterYes, ProgramsFile());
        EXPECT_TRUE(fileEditable);
        EXPECT_EQ(PagesWith(PageTexts(ProgramsFile("-2")), "ŚWIADECTWO LEGALIZACJI PONOWNEJ"), 1);
        EXPECT_TRUE(form->PrintedFilesLabel->Caption().contains(ProgramsFile("-2")));
        for (const char *queue : {"laser", "refusing"}) EXPECT_TRUE(cups.Received(queue, 0).isEmpty()) << queue;
    }

    QString destinationNext;
    ShownDialogs next([&](QPrintDialog &dialog, int) {
        destinationNext = Destinations(dialog)->currentText();
        return QDialogButtonBox::Cancel;
    });
    PrintEverything();
    EXPECT_EQ(destinationNext, FileDestination()) << "the last print went to a file";
}

// A PDF file that a full disk cut short is no print: the officer is told which documents and why,
// nothing cut short is left, and the same documents are offered as a file again.
TEST_F(PrinterDay, AFileNotWrittenWholeIsToldAndItsDocumentsOfferedAgain) {
    TinyDisk disk;
    if (!disk.Error().isEmpty()) GTEST_SKIP() << disk.Error().toStdString();
    const QString full = disk.FilePath("print.pdf"), fullPortrait = disk.FilePath("print-2.pdf");
    dialogs = 0;
    Application->PrintDialogResponder = [&]() -> std::optional<TPrintDialogAnswer> {
        return ++dialogs == 1 ? full : PdfName(printRun);
    };
    PrintEverything();
    ASSERT_EQ(boxes.size(), 1u);
    const QString text = boxes[0].text;
    for (const QString &told : {QString("Nie wydrukowano"), QString("brak miejsca na dysku"), QString("pliku PDF")})
        EXPECT_TRUE(text.contains(told)) << told.toStdString() << " in " << text.toStdString();
    EXPECT_TRUE(text.contains(full) || text.contains(fullPortrait)) << text.toStdString();
    EXPECT_EQ(dialogs, 2);
    // What stayed on the full disk was written whole.
    for (const QString &file : {full, fullPortrait}) {
        if (QFile::exists(file)) EXPECT_FALSE(PageTexts(file).empty()) << file.toStdString();
    }
    EXPECT_FALSE(QFile::exists(fullPortrait)) << "the certificate's job cannot fit";
    EXPECT_EQ(PagesWith(Printed(printRun), "ŚWIADECTWO LEGALIZACJI PONOWNEJ"), 1);
    EXPECT_FALSE(form->PrintedFilesLabel->Caption().contains(disk.FilePath(""))) << form->PrintedFilesLabel->Caption().toStdString();
}

// A print whose second file cannot be made (a link stands under its name), through the dialog the
// officer sees: the documents not printed are offered again as a file this print did not write,
// never its first file, and the file this print wrote is neither offered nor replaced when the
// officer types it, by its name, through a linked folder or spelt otherwise: annex B's file still
// holds annex B, and the end line names every file written once.
TEST_F(PrinterDay, APrintNeverOffersOrReplacesAFileItWrote) {
    ASSERT_TRUE(QDir(workDir.path()).mkdir("other"));
    ASSERT_TRUE(QFile::link(workDir.path(), workDir.filePath("linked")));
    const QString name = QFileInfo(ProgramsFile()).fileName();
    const QStringList firstFileTyped = {ProgramsFile(), workDir.filePath("linked/" + name),
                                        workDir.path() + "/other/../" + name};
    ASSERT_TRUE(QFile::link(ProgramsFile("-2") + ".elsewhere", ProgramsFile("-2")));
    Application->PrintDialogResponder = nullptr;
    Application->ModalBoxResponder = nullptr;
    QString offeredAgain;
    ShownDialogs shown([&](QPrintDialog &dialog, int times) {
        if (times == 1) {
            ChooseFile(dialog, ProgramsFile());
            return QDialogButtonBox::Ok;
        }
        if (times == 2) offeredAgain = OutputFileField(dialog)->text();
        // Each way of typing the first file is refused, the dialog staying open; then the file offered.
        const int typed = times - 2;
        if (typed > firstFileTyped.size()) return QDialogButtonBox::Cancel;
        OutputFileField(dialog)->setText(typed < firstFileTyped.size() ? firstFileTyped[typed] : offeredAgain);
        return QDialogButtonBox::Ok;
    });
    shown.answer = QMessageBox::Yes;
    PrintEverything();
    EXPECT_NE(offeredAgain, ProgramsFile());
    EXPECT_NE(offeredAgain, ProgramsFile("-2"));
    EXPECT_EQ(shown.printDialogs, 2 + firstFileTyped.size());
    // Asked whether to print over what stands under the second file's name, told what was not
    // printed, told that the first file is this print's: never asked to replace it.
    const QString questions = shown.questions.join("\n---\n");
    EXPECT_EQ(shown.questions.filter("Nie wydrukowano").size(), 1) << questions.toStdString();
    EXPECT_EQ(shown.questions.filter("Ten wydruk zapisał już").size(), firstFileTyped.size()) << questions.toStdString();
    EXPECT_TRUE(shown.questions.filter("zastąpić").isEmpty()) << questions.toStdString();
    const std::vector<std::string> first = PageTexts(ProgramsFile());
    EXPECT_EQ(PagesWith(first, "Wyznaczenie błędów wskazań"), static_cast<int>(first.size())) << "annex B kept";
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(PagesWith(PageTexts(offeredAgain), "ŚWIADECTWO LEGALIZACJI PONOWNEJ"), 1);
    EXPECT_EQ(form->PrintedFilesLabel->Caption().toStdString(),
              ("Zapisano: " + ProgramsFile() + ", " + offeredAgain).toStdString());
}

// A folder under the name typed, or under the name of a later job's file, is named as a folder and
// never offered for replacement: the dialog stays open and the folder stays as it was.
TEST_F(PrinterDay, AFolderUnderAFilesNameIsCalledAFolderAndNeverReplaced) {
    for (const char *suffix : {"", "-2"}) ASSERT_TRUE(QDir().mkpath(ProgramsFile(suffix) + "/kept"));
    const QString secondOnly = workDir.filePath("second.pdf");
    ASSERT_TRUE(QDir().mkpath(workDir.filePath("second-2.pdf")));
    Application->PrintDialogResponder = nullptr;
    Application->ModalBoxResponder = nullptr;
    ShownDialogs shown([&](QPrintDialog &dialog, int times) {
        if (times > 2) return QDialogButtonBox::Cancel;
        ChooseFile(dialog, times == 1 ? ProgramsFile() : secondOnly);
        return QDialogButtonBox::Ok;
    });
    shown.answer = QMessageBox::Yes;
    PrintEverything();
    EXPECT_EQ(shown.printDialogs, 3);
    ASSERT_EQ(shown.questions.size(), 2) << shown.questions.join("\n---\n").toStdString();
    EXPECT_TRUE(shown.questions[0].contains("foldery") && shown.questions[0].contains(ProgramsFile()) &&
                shown.questions[0].contains(ProgramsFile("-2")))
        << shown.questions[0].toStdString();
    EXPECT_TRUE(shown.questions[1].contains("jest folder:") && shown.questions[1].contains(workDir.filePath("second-2.pdf")))
        << shown.questions[1].toStdString();
    for (const QString &question : shown.questions) EXPECT_FALSE(question.contains("zastąpić")) << question.toStdString();
    for (const char *suffix : {"", "-2"}) EXPECT_TRUE(QFileInfo(ProgramsFile(suffix) + "/kept").isDir()) << suffix;
    EXPECT_FALSE(QFile::exists(secondOnly));
    EXPECT_EQ(form->PrintedFilesLabel->Caption().toStdString(), "");
}

// Two of the run's files under names that reach one file on the disk (the portrait documents' name
// a hard link to annex B's) are told as one file before anything is written, never offered for
// replacement: the portrait documents would write over annex B. The dialog stays open and the file
// stays as it was.
TEST_F(PrinterDay, TwoNamesOfOneFileAreToldAsOneFileAndNeverWrittenOver) {
    {
        QFile kept(ProgramsFile());
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("kept");
    }
    ASSERT_EQ(::link(QFile::encodeName(ProgramsFile()).constData(), QFile::encodeName(ProgramsFile("-2")).constData()), 0);
    Application->PrintDialogResponder = nullptr;
    Application->ModalBoxResponder = nullptr;
    ShownDialogs shown([&](QPrintDialog &dialog, int times) {
        if (times > 1) return QDialogButtonBox::Cancel;
        ChooseFile(dialog, ProgramsFile());
        return QDialogButtonBox::Ok;
    });
    shown.answer = QMessageBox::Yes;
    PrintEverything();
    EXPECT_EQ(shown.printDialogs, 2);
    ASSERT_EQ(shown.questions.size(), 1) << shown.questions.join("\n---\n").toStdString();
    EXPECT_TRUE(shown.questions[0].contains("jest jeden plik") && shown.questions[0].contains(ProgramsFile()) &&
                shown.questions[0].contains(ProgramsFile("-2")))
        << shown.questions[0].toStdString();
    EXPECT_FALSE(shown.questions[0].contains("zastąpić")) << shown.questions[0].toStdString();
    QFile kept(ProgramsFile());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "kept");
    EXPECT_EQ(form->PrintedFilesLabel->Caption().toStdString(), "");
}

TEST_F(PrinterDay, EveryPageArrivesInOrderInsideThePrintableAreaWhateverWasPrintedBefore) {
    PrintEverythingOn("laser");
    ASSERT_EQ(cups.Received("laser", 2).size(), 2);
    PrintEverythingToAFile();
    PrintEverythingOn("laser");
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    EXPECT_EQ(form->PrintedFilesLabel->Caption(), "") << "no file written by a printer print";
    const QStringList jobs = cups.Received("laser", 4);
    ASSERT_EQ(jobs.size(), 4);

    // Landscape annex B, then the portrait documents: the file print's pages, word for word.
    const QString files[] = {PdfName(2), PortraitName(2)};
    for (int job = 0; job < 2; ++job) {
        const std::vector<std::string> printed = PageTexts(jobs[job]), filed = PageTexts(files[job]);
        ASSERT_EQ(printed.size(), filed.size()) << "job " << job + 1;
        EXPECT_EQ(WordsByPage(jobs[job]), WordsByPage(files[job])) << "job " << job + 1;
        for (int page = 1; page <= static_cast<int>(printed.size()); ++page) {
            const PdfInk ink = InkOf(jobs[job], page), fileInk = InkOf(files[job], page);
            EXPECT_EQ(ink.page, fileInk.page) << "job " << job + 1 << " page " << page << ": the same orientation";
            EXPECT_EQ(ink.page, job == 0 ? QSize(842, 595) : QSize(595, 842));
            // The sheet's long sides have 18 pt borders, its short sides 36 pt.
            const QRect printable = job == 0 ? QRect(36, 18, 842 - 72, 595 - 36) : QRect(18, 36, 595 - 36, 842 - 72);
            EXPECT_TRUE(printable.contains(ink.ink))
                << "job " << job + 1 << " page " << page << ": inked " << ink.ink.x() << "," << ink.ink.y() << " "
                << ink.ink.width() << "x" << ink.ink.height();
        }
    }
    // After the print to a file the printer prints as before it.
    for (int job = 0; job < 2; ++job)
        for (int page = 1; page <= static_cast<int>(PageTexts(jobs[job]).size()); ++page)
            EXPECT_EQ(InkOf(jobs[job + 2], page).ink, InkOf(jobs[job], page).ink) << "job " << job + 1 << " page " << page;

    // Each job named after its documents in the queue.
    const QStringList titles = cups.ReceivedTitles("laser", 4);
    EXPECT_TRUE(titles[0].startsWith("Kestrium-12345") && titles[0].contains("załącznik B")) << titles[0].toStdString();
    EXPECT_TRUE(titles[1].startsWith("Kestrium-12345") && titles[1].contains("świadectwo") &&
                !titles[1].contains("załącznik B"))
        << titles[1].toStdString();

    // The file print is the station user's own.
    for (const QString &file : files)
        EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                     QFile::WriteOther),
                  QFile::Permissions()) << file.toStdString();
}

// Each way a print does not reach the printer, the officer told which documents and why, and
// offered them as a PDF file.
TEST_F(PrinterDay, APrintThePrinterDoesNotTakeIsToldAndItsDocumentsOfferedAsAFile) {
    struct Case {
        const char *what;
        std::function<void(PrivateCups &)> meanwhile, undo;  // meanwhile: while the print dialog is open
        const char *reason;
        int answer;
    };
    const auto accept = [](PrivateCups &c) { c.Admin("cupsaccept laser"); };
    const auto remove = [](PrivateCups &c) { c.Admin("lpadmin -x laser"); };
    const auto addAgain = [](PrivateCups &c) { c.AddQueue("laser", 18, 36); };
    const Case cases[] = {
        {"queue refusing jobs", [](PrivateCups &c) { c.Admin("cupsreject -r 'out of toner' laser"); }, accept,
         "drukarka „laser” nie przyjmuje zadań (out of toner)", IDYES},
        {"queue refusing jobs, no reason given", [](PrivateCups &c) { c.Admin("cupsreject laser"); }, accept,
         "drukarka „laser” nie przyjmuje zadań", IDYES},
        {"queue removed", remove, addAgain, "nie ma drukarki „laser”", IDYES},
        {"queue removed, no file wanted", remove, addAgain, "nie ma drukarki „laser”", IDNO},
        {"spooler gone", [](PrivateCups &c) { c.Stop(); }, [](PrivateCups &) {}, "serwer wydruku nie odpowiada",
         IDYES},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        answer = c.answer;
        PrintEverythingOn("laser", [&] { c.meanwhile(cups); });
        ASSERT_EQ(boxes.size(), 1u);
        const QString text = boxes[0].text;
        EXPECT_EQ(boxes[0].flags & 0x0F, MB_YESNO);
        for (const char *told : {"Nie wydrukowano", "załącznik B", "protokół sprawdzenia", "świadectwo", "pliku PDF"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(told))) << told << " in " << text.toStdString();
        // The reason in Polish alone: nothing of the spooler's own words that only repeat it.
        EXPECT_TRUE(text.contains(QString("Przyczyna: %1.\n").arg(c.reason))) << text.toStdString();
        EXPECT_TRUE(cups.Received("laser", 0).isEmpty());
        if (c.answer == IDNO) {
            EXPECT_EQ(dialogs, 1);
            EXPECT_FALSE(QFile::exists(PdfName(printRun)));
            EXPECT_EQ(form->PrintedFilesLabel->Caption().toStdString(), "");
        } else {
            EXPECT_EQ(dialogs, 2) << "the print dialog again, the file offered";
            EXPECT_EQ(PagesWith(Printed(printRun), "ŚWIADECTWO LEGALIZACJI PONOWNEJ"), 1);
            EXPECT_TRUE(form->PrintedFilesLabel->Caption().contains(PortraitName(printRun)));
        }
        c.undo(cups);
    }
}

// A spooler that takes connections and never answers, met through the dialog the officer sees
// before "DRUKUJ", when a printer is chosen in it or its properties opened, or after one was
// chosen, at "Wydrukuj": the officer is told that the spooler does not answer, and "Tak" opens the
// dialog on the program's file, which the documents are saved to. Choosing the printer or opening
// its properties waits for the spooler once. A frozen window would never show the question.
TEST_F(PrinterDay, ASpoolerThatNeverAnswersIsToldAndTheFileOfferedAtEveryStep) {
    enum Step { BeforePrinting, ChoosingThePrinter, OpeningTheProperties, AfterChoosingThePrinter };
    const std::pair<Step, const char *> steps[] = {{BeforePrinting, "before DRUKUJ"},
                                                   {ChoosingThePrinter, "while a printer is chosen"},
                                                   {OpeningTheProperties, "while its properties open"},
                                                   {AfterChoosingThePrinter, "after a printer was chosen"}};
    Application->PrintDialogResponder = nullptr;
    Application->ModalBoxResponder = nullptr;
    for (const auto &[stepShown, what] : steps) {
        SCOPED_TRACE(what);
        const Step step = stepShown;  // clang 14 cannot capture a structured binding in the lambda below
        for (const QString &file : {ProgramsFile(), ProgramsFile("-2")}) QFile::remove(file);
        if (step == BeforePrinting) cups.Hang();
        QString lastDestination, lastFile;
        ShownDialogs shown([&](QPrintDialog &dialog, int times) {
            QComboBox *destinations = Destinations(dialog);
            lastDestination = destinations->currentText();
            lastFile = OutputFileField(dialog)->text();
            if (times > 1 || step == BeforePrinting) return times > 2 ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok;
            if (step == ChoosingThePrinter) cups.Hang();
            // The first letter typed into the focused list chooses the printer.
            destinations->setFocus();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, "l");
            QApplication::sendEvent(destinations, &press);
            EXPECT_EQ(destinations->currentText(), "laser");
            // One wait for the spooler while the printer is chosen or its properties open, not one
            // for each of the toolkit's questions about it.
            if (step == ChoosingThePrinter) EXPECT_EQ(cups.HungRequests(), 1);
            if (step == OpeningTheProperties) {
                cups.Hang();
                auto *properties = dialog.findChild<QPushButton *>("properties");
                EXPECT_NE(properties, nullptr);
                // The properties, if they open, are closed as soon as they show.
                QTimer closer;
                QObject::connect(&closer, &QTimer::timeout, [&dialog] {
                    QWidget *modal = QApplication::activeModalWidget();
                    if (modal != &dialog && qobject_cast<QMessageBox *>(modal) == nullptr)
                        if (auto *opened = qobject_cast<QDialog *>(modal)) opened->reject();
                });
                closer.start(20);
                if (properties != nullptr) QTest::mouseClick(properties, Qt::LeftButton);
                EXPECT_EQ(cups.HungRequests(), 1);
            }
            if (step == AfterChoosingThePrinter) cups.Hang();
            return QDialogButtonBox::Ok;
        });
        shown.answer = QMessageBox::Yes;
        PrintEverything();
        ASSERT_EQ(shown.questions.size(), 1) << shown.questions.join("\n---\n").toStdString();
        EXPECT_TRUE(shown.questions[0].contains("Serwer wydruku nie odpowiada")) << shown.questions[0].toStdString();
        EXPECT_EQ(shown.printDialogs, step == BeforePrinting ? 1 : 2);
        EXPECT_EQ(lastDestination, FileDestination());
        EXPECT_EQ(lastFile, ProgramsFile());
        EXPECT_EQ(PagesWith(PageTexts(ProgramsFile("-2")), "ŚWIADECTWO LEGALIZACJI PONOWNEJ"), 1);
        EXPECT_TRUE(form->PrintedFilesLabel->Caption().contains(ProgramsFile("-2")));
        cups.Resume();
    }
    EXPECT_TRUE(cups.Received("laser", 0).isEmpty());
}

// A stopped printer takes the jobs and holds them: the officer is told they wait in its queue, and
// why it was stopped when a reason was given.
TEST_F(PrinterDay, AStoppedPrinterIsNamedAndItsJobsWait) {
    const std::pair<const char *, const char *> stops[] = {
        {"cupsdisable -r 'paper jam' laser", "„laser” jest zatrzymana (paper jam): wydruk czeka"},
        {"cupsdisable laser", "„laser” jest zatrzymana: wydruk czeka"},
    };
    int received = 0;
    for (const auto &[stop, told] : stops) {
        SCOPED_TRACE(stop);
        boxes.clear();
        cups.Admin(stop);
        PrintEverythingOn("laser");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].flags & 0x0F, MB_YESNO);
        EXPECT_TRUE(boxes[0].text.contains(told)) << boxes[0].text.toStdString();
        EXPECT_EQ(dialogs, 1);
        cups.Admin("cupsenable laser");
        received += 2;
        EXPECT_EQ(cups.Received("laser", received).size(), received)
            << "the held jobs print once the printer is started";
    }
}

}  // namespace
