// The passing demo's job printed on a printer of a spooler of the test's own, whose device keeps
// every job it receives: the pages as the file print gives them, inside the printer's printable
// area; a print that the printer or its spooler does not take told to the officer, with the same
// documents offered as a PDF file; a stopped printer named as such.
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <functional>

#include "tests/acceptance/station_day.h"
#include "tests/platform/gui/pdf_ink.h"
#include "tests/platform/gui/private_cups.h"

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

    PrivateCups cups;
    int answer = IDYES;
    int dialogs = 0;
};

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
        {"queue refusing jobs", [](PrivateCups &c) { c.Admin("cupsreject laser"); }, accept,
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
        for (const char *told : {"Nie wydrukowano", "załącznik B", "protokół sprawdzenia", "świadectwo", c.reason,
                                 "pliku PDF"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(told))) << told << " in " << text.toStdString();
        EXPECT_TRUE(cups.Received("laser", 0).isEmpty());
        if (c.answer == IDNO) {
            EXPECT_EQ(dialogs, 1);
            EXPECT_FALSE(QFile::exists(PdfName(printRun)));
            EXPECT_EQ(form->PrintedFilesLabel->Caption(), "");
        } else {
            EXPECT_EQ(dialogs, 2) << "the print dialog again, the file offered";
            EXPECT_EQ(PagesWith(Printed(printRun), "ŚWIADECTWO LEGALIZACJI PONOWNEJ"), 1);
            EXPECT_TRUE(form->PrintedFilesLabel->Caption().contains(PortraitName(printRun)));
        }
        c.undo(cups);
    }
}

// A stopped printer takes the jobs and holds them: the officer is told they wait in its queue.
TEST_F(PrinterDay, AStoppedPrinterIsNamedAndItsJobsWait) {
    cups.Admin("cupsdisable laser");
    PrintEverythingOn("laser");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].flags & 0x0F, MB_YESNO);
    EXPECT_TRUE(boxes[0].text.contains("„laser” jest zatrzymana")) << boxes[0].text.toStdString();
    EXPECT_EQ(dialogs, 1);
    cups.Admin("cupsenable laser");
    EXPECT_EQ(cups.Received("laser", 2).size(), 2) << "the held jobs print once the printer is started";
}

}  // namespace
