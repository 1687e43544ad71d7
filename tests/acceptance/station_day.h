#pragma once
// The station's window shown in a folder of its own, started again in the same folder when asked,
// driven only as the officer and the devices drive it: clicks where a panel is shown, keys through the
// window system to the focused field, the simulator's bytes on the virtual clock, the print dialog
// answered with a file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/d2xx/frames.h"
#include "platform/d2xx/sim_control.h"
#include "platform/d2xx/sim_scenario.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/numbers.h"
#include "tests/acceptance/code_check.h"
#include "tests/acceptance/print_readings.h"
#include "tests/acceptance/shown_job.h"
#include "tests/barcode/component/qr_image_oracles.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/screen_clicks.h"
#include "tests/barcode/component/qr_image_oracles.h"
#include "tests/platform/gui/gui_test_support.h"
#include "tests/printing/overprint_check.h"

inline bool Has(const std::string &text, std::string_view what) {
    return text.find(what) != std::string::npos;
}
// A number as the window writes it: the decimal commas of `text` turned into the user's separator.
inline std::string Num(std::string text) {
    std::replace(text.begin(), text.end(), ',', FormatSettings.DecimalSeparator);
    return text;
}
inline int PagesWith(const std::vector<std::string> &pages, const char *what) {
    return static_cast<int>(
        std::count_if(pages.begin(), pages.end(), [what](const std::string &p) { return Has(p, what); }));
}

// The locale the suite runs under, as its environment names it.
inline std::string LocaleName() {
    for (const char *variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char *name = std::getenv(variable);
        if (name != nullptr && *name != '\0') return name;
    }
    return "C";
}

class StationDay : public MainWindowTest {
protected:
    // 2025-03-03 10:05 UTC: a morning inside the validity of the simulator meters' tariff layouts.
    static constexpr int64_t kMorning = 1740996300000;

    void SetUp() override {
        // The suite runs under the locale of its environment, as the program does.
        savedFormats = FormatSettings;
        LoadFormatSettingsFromLocale();
        LoadDateTimeFormatsFromLocale();
        runtime::UseVirtualClock(kMorning);
        sim_reset();
        sim_set_clock(Clock, Sleep);
        sim_set_wall_clock(WallClock);
        Application->ModalBoxResponder = [this](const TModalBox &box) {
            boxes.push_back(box);
            return IDOK;
        };
        Application->PrintDialogResponder = [this] { return std::optional<QString>(PdfName(printRun)); };
    }
    void TearDown() override {
        form.reset();
        ExpectCleanPaper();
        KeepPrints();
        sim_reset();
        sim_set_clock(nullptr, nullptr);
        sim_set_wall_clock(nullptr);
        Application->ModalBoxResponder = nullptr;
        Application->PrintDialogResponder = nullptr;
        runtime::UseRealClock();
        FormatSettings = savedFormats;
        MainWindowTest::TearDown();
    }

    // The decimal separator the run is registered for (STATION_DECIMAL_SEPARATOR): a number the
    // window shows and one a page prints carry it, so a run meant for a comma cannot pass on a
    // point. `printed` is a number in its comma form. No check where the run names none.
    void ExpectTheRunsSeparator(const QString &shown, const std::string &page, const std::string &printed) const {
        const char *wanted = std::getenv("STATION_DECIMAL_SEPARATOR");
        if (wanted == nullptr || *wanted == '\0') return;
        EXPECT_EQ(FormatSettings.DecimalSeparator, *wanted) << "under " << LocaleName();
        EXPECT_TRUE(shown.contains(QChar(*wanted))) << "the screen shows " << shown.toStdString();
        std::string number = printed;
        std::replace(number.begin(), number.end(), ',', *wanted);
        EXPECT_TRUE(Has(page, number)) << "the page does not print " << number << ":\n" << page;
    }

    // Starts the program (again) in the test's folder with the simulator as its device library,
    // an interface and a meter plugged in, and waits until both are found.
    TForm1 &Start(int width = 638, int height = 458) {
        form.reset();
        sim_reset();
        sim_set_clock(Clock, Sleep);
        interface = sim_add_device(SIM_KIND_INTERFACE);
        meter = sim_add_device(SIM_KIND_METER);
        const std::string id = "QM0001K001";
        sim_set_identification(interface, reinterpret_cast<const std::uint8_t *>(id.data()), id.size());
        sim_set_version(interface, reinterpret_cast<const std::uint8_t *>(interfaceVersion.data()),
                        interfaceVersion.size());
        TForm1 &w = Create(width, height);
        w.DeviceLibraryName = d2xx::kSimulatorLibraryName;
        w.Show();
        gui::AdvanceTime(1300);
        return w;
    }

    // A click where the officer sees the control, and the time a queued command takes to run. Nothing
    // is brought on screen for it: a control that the shown screens do not show fails the test.
    void Click(TControl *control) {
        ClickOnScreen(*form, control);
        gui::AdvanceTime(200);
    }
    // Keys as a keyboard or a scanner types them, into the field the window has focused: the field the
    // officer clicked, which must be `control`. Every line break is one Enter key.
    void Type(TControl *control, const QString &text, bool selectAllFirst = true) {
        EXPECT_EQ(FocusedControlOf(*form), control)
            << "keys typed for " << control->Name().toStdString() << " go to "
            << (FocusedControlOf(*form) == nullptr ? "no field" : FocusedControlOf(*form)->Name().toStdString());
        if (selectAllFirst) PressKey(*form, Qt::Key_A, Qt::ControlModifier);
        TypeKeys(*form, text);
    }

    // A scenario of the simulator, each step pushed when its time comes; the window runs on after.
    void Play(const char *name) {
        std::ifstream file(std::string(STATION_SCENARIO_DIR) + "/" + name, std::ios::binary);
        PlayText({std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()});
    }
    // The same for the items of a scenario given as its text.
    void PlayText(const std::string &text) {
        std::vector<d2xx::ScenarioStep> steps;
        std::string error;
        ASSERT_TRUE(d2xx::ParseScenario(text, runtime::WallClockMs(), steps, error)) << error;
        std::uint64_t played = 0;
        for (const d2xx::ScenarioStep &step : steps) {
            gui::AdvanceTime(static_cast<int>(step.at - played));
            played = step.at;
            sim_push(step.meter ? meter : interface, step.bytes.data(), step.bytes.size());
        }
        gui::AdvanceTime(1000);
    }

    // "CZYTAJ PLIK" on a capture of the interface's bytes of a scenario given as its text, the open
    // dialog choosing the capture (or cancelled), and the capture read to its end.
    void ReadCapture(const std::string &scenario, bool chosen = true) {
        std::vector<d2xx::ScenarioStep> steps;
        std::string error;
        ASSERT_TRUE(d2xx::ParseScenario(scenario, runtime::WallClockMs(), steps, error)) << error;
        const QString name = workDir.filePath("capture.bin");
        QFile capture(name);
        ASSERT_TRUE(capture.open(QIODevice::WriteOnly));
        for (const d2xx::ScenarioStep &step : steps)
            if (!step.meter)
                capture.write(reinterpret_cast<const char *>(step.bytes.data()), static_cast<qint64>(step.bytes.size()));
        capture.close();
        Application->FileDialogResponder = [name, chosen](TOpenDialog &dialog) {
            dialog.SetFileName(name);
            return chosen;
        };
        Click(form->Panel235);  // CZYTAJ PLIK
        Application->FileDialogResponder = nullptr;
        for (int i = 0; i < 600 && form->Timer8->Enabled(); ++i) gui::AdvanceTime(100);
        gui::AdvanceTime(1000);
    }

    // The files a print run writes: the landscape job, then the portrait job beside it.
    QString PdfName(int run) const { return workDir.filePath(QString("print%1.pdf").arg(run)); }
    QString PortraitName(int run) const { return workDir.filePath(QString("print%1-2.pdf").arg(run)); }

    // Opens the print options, sets the tick boxes to `wanted` where they can be ticked, prints.
    void Print(std::initializer_list<TPanel *> wanted) {
        const std::vector<TPanel *> ticks = PrintTicks();
        printedTicks.clear();
        for (TPanel *tick : ticks)
            printedTicks.push_back(std::find(wanted.begin(), wanted.end(), tick) != wanted.end());
        PrintTicked();
    }
    // Prints with the tick boxes of the last print.
    void PrintTicked() {
        ++printRun;
        Click(form->Panel33);  // DRUKUJ
        EXPECT_TRUE(form->Panel7->Visible());
        const std::vector<TPanel *> ticks = PrintTicks();
        for (size_t i = 0; i < ticks.size(); ++i) {
            TPanel *tick = ticks[i];
            if (tick->Visible() && tick->Enabled() && (tick->Color() == clBlack) != printedTicks[i])
                Click(tick);
        }
        Click(form->Panel251);  // DRUKUJ on the options screen
        ExpectCodesSayWhatTheirPagesSay(printRun);
    }

    // Every code of a print run read off its page rendered as a scanner sees it, at a resolution
    // that resolves the densest code's modules, and held line by line against what that page prints
    // and, for what it does not print, the job's record. A code that cannot be read fails: its
    // finder patterns, found without the reader, lie outside every code the reader read.
    void ExpectCodesSayWhatTheirPagesSay(int run) {
        ExpectCodesSayWhatTheirPagesSay(run, PrintedCodes(run), Printed(run), form->CollectJob());
    }
    // The same for the pages of a print run as rendered at the reading resolution and as laid out.
    void ExpectCodesSayWhatTheirPagesSay(int run, const std::vector<QImage> &images,
                                         const std::vector<std::string> &pages, const storage::JobRecord &record) {
        std::vector<printread::PageCodes> codes;
        for (const QImage &image : images) codes.push_back(printread::ReadCodes(image));
        ExpectCodesSayWhatTheirPagesSay(run, codes, pages, record);
    }
    void ExpectCodesSayWhatTheirPagesSay(int run, const std::vector<printread::PageCodes> &codes,
                                         const std::vector<std::string> &pages, const storage::JobRecord &record) {
        ASSERT_EQ(codes.size(), pages.size());
        for (size_t page = 0; page < pages.size(); ++page) {
            std::string unread;
            for (const QPointF &centre : codes[page].unreadFinders)
                unread += " (" + std::to_string(std::lround(centre.x() * 25.4 / kCodeReadingDpi)) + ", " +
                          std::to_string(std::lround(centre.y() * 25.4 / kCodeReadingDpi)) + ")";
            if (!unread.empty())
                ADD_FAILURE() << "print " << run << ", page " << page + 1
                              << ": a code that cannot be read, finder patterns at [mm from the top left]" << unread;
            for (const std::string &code : codes[page].codes) {
                ++codesChecked;
                EXPECT_EQ(codecheck::CodeFaults(code, pages[page], record), "")
                    << "print " << run << ", page " << page + 1 << ":\n" << code;
            }
        }
    }
    // The codes of every page of a print run, read at the reading resolution: the landscape job's
    // pages, then the portrait job's.
    std::vector<printread::PageCodes> PrintedCodes(int run) const {
        std::vector<printread::PageCodes> codes = printread::CodesOfPages(PdfName(run), workDir.path());
        const std::vector<printread::PageCodes> portrait = printread::CodesOfPages(PortraitName(run), workDir.path());
        codes.insert(codes.end(), portrait.begin(), portrait.end());
        return codes;
    }

    std::vector<TPanel *> PrintTicks() const {
        return {form->Panel246, form->Panel247, form->Panel405, form->Panel248,
                form->Panel249, form->Panel250, form->Panel283};
    }

    // ZAPISZ BD, then ZAPISZ on the save screen.
    void Save() {
        Click(form->Panel35);
        ASSERT_TRUE(form->Panel150->Visible());
        Click(form->Panel151);
        EXPECT_FALSE(form->Panel150->Visible());
    }
    void PrintEverything() {
        Print({form->Panel246, form->Panel247, form->Panel405, form->Panel248, form->Panel249, form->Panel250,
               form->Panel283});
    }
    // The pages of a print run: the landscape job's, then the portrait job's.
    std::vector<std::string> Printed(int run) const {
        std::vector<std::string> pages = PageTexts(PdfName(run));
        const std::vector<std::string> portrait = PageTexts(PortraitName(run));
        pages.insert(pages.end(), portrait.begin(), portrait.end());
        return pages;
    }

    // The text of every page of a printed file, one entry a page.
    static std::vector<std::string> PageTexts(const QString &file) { return printread::PageTexts(file); }
    // The page rendered at 200 dpi, as a scanner sees it; the name of the picture.
    QString RenderPage(const QString &file, int page) const {
        const std::string png = workDir.filePath(QString("page%1").arg(page)).toStdString();
        RunCommand("pdftoppm -r 200 -png -singlefile -f " + std::to_string(page) + " -l " +
                   std::to_string(page) + " '" + file.toStdString() + "' '" + png + "'");
        return QString::fromStdString(png + ".png");
    }
    // The texts of the QR codes the page shows, as zbar reads them off the rendering.
    std::string QrCodesOn(const QString &file, int page) const {
        return RunCommand("zbarimg --quiet --raw '" + RenderPage(file, page).toStdString() + "' 2>/dev/null");
    }

    // Every page of the job as the officer opens it by its tab, and the results and the counters of
    // every tariff that can be chosen, time and distance.
    ShownJob LookThroughJob() {
        TForm1 &w = *form;
        ShownJob shown;
        for (const auto &[tab, page] :
             {std::pair{w.Panel159, "results-"}, std::pair{w.Panel160, "counters-"}}) {
            if (!tab->Widget()->isVisible()) continue;
            Click(tab);
            LookAtEveryTariffAndTest(page, shown);
        }
        const std::pair<TPanel *, const char *> tabs[] = {
            {w.Panel156, "parameters"}, {w.Panel157, "tariffs-1"}, {w.Panel158, "tariffs-2"},
            {w.Panel161, "seals"}, {w.Panel9, "inspection"}};
        for (const auto &[tab, name] : tabs) {
            if (!tab->Widget()->isVisible()) continue;
            Click(tab);
            AddShown(w, name, shown);
        }
        return shown;
    }

    // The open page for each tariff that can be chosen on it, in each test that can be chosen.
    void LookAtEveryTariffAndTest(const std::string &page, ShownJob &shown) {
        TForm1 &w = *form;
        for (size_t t = 0; t < w.TariffSelPanels.size(); ++t) {
            TPanel *tariff = w.TariffSelPanels[t];
            if (!tariff->Widget()->isVisible() || !tariff->Enabled()) continue;
            Click(tariff);
            const std::string name = page + std::to_string(t);
            if (!w.Panel126->Widget()->isVisible()) AddShown(w, name, shown);  // one test only
            for (const auto &[test, which] :
                 {std::pair{w.Panel126, "-time"}, std::pair{w.Panel127, "-distance"}}) {
                if (!test->Widget()->isVisible()) continue;
                Click(test);
                AddShown(w, name + which, shown);
            }
        }
    }

    // Every code on every page of a printed file, with its quiet zone of four modules, lies at least
    // 5 mm inside the sheet, as the file renders at 300 dpi; gives how many codes were found.
    int ExpectCodesInsideTheSheet(const QString &file) const {
        constexpr double kDpi = 300, kBorder = 5 / 25.4 * kDpi;
        const int pages = static_cast<int>(PageTexts(file).size());
        int codes = 0;
        for (int page = 1; page <= pages; ++page) {
            const QImage sheet = qrtest::RenderPdfRegion(file, page, static_cast<int>(kDpi), 0, 0, 4000, 4000);
            for (const qrtest::SymbolBox &symbol : qrtest::ZxingSymbolBoxes(sheet)) {
                ++codes;
                const double quiet = 4 * symbol.module;
                const double clear[] = {symbol.ink.left() - quiet, symbol.ink.top() - quiet,
                                        sheet.width() - 1 - symbol.ink.right() - quiet,
                                        sheet.height() - 1 - symbol.ink.bottom() - quiet};
                for (const double side : clear)
                    EXPECT_GE(side, kBorder - 1) << file.toStdString() << " page " << page << ": a code "
                                                 << symbol.ink.width() << " px wide at (" << symbol.ink.left()
                                                 << ", " << symbol.ink.top() << ")";
            }
        }
        return codes;
    }

    static constexpr int kCodeReadingDpi = printread::kCodeReadingDpi;

    // Every page of a print run rendered at `dpi`: equal renderings draw the same codes, module for
    // module. The reading resolution renders in grey without smoothing, as a scanner sees the paper.
    std::vector<QImage> RenderedPages(int run, int dpi = 100) const {
        std::vector<QImage> pages;
        const bool reading = dpi == kCodeReadingDpi;
        const QString pattern = QString(reading ? "render%1*.pgm" : "render%1*.png").arg(run);
        for (const QString &file : {PdfName(run), PortraitName(run)}) {
            if (!QFile::exists(file)) continue;
            const QString prefix = workDir.filePath(QString("render%1").arg(run));
            for (const QString &old : QDir(workDir.path()).entryList({QString("render%1*").arg(run)}))
                QFile::remove(workDir.filePath(old));
            RunCommand("pdftoppm -r " + std::to_string(dpi) + (reading ? " -gray -aa no -aaVector no '" : " -png '") +
                       file.toStdString() + "' '" + prefix.toStdString() + "'");
            for (const QString &image : QDir(workDir.path()).entryList({pattern}, QDir::Files, QDir::Name))
                pages.emplace_back(workDir.filePath(image));
        }
        return pages;
    }

    // A saved job of the folder loaded: the last one listed under its number, on whichever page of
    // the list it stands (">" while a page is full, then "<" back to it).
    void Load(const QString &serial) {
        TForm1 &w = *form;
        Click(w.Panel36);  // CZYTAJ BD
        ASSERT_TRUE(w.Panel38->Visible());
        Click(w.Edit466);
        Type(w.Edit466, serial);
        Click(w.Panel238);  // Q
        int row = -1, page = 0, rowPage = 0;
        for (;; ++page) {
            for (int r = 0; r < 20; ++r)
                if (w.JobRowPanels[r]->Widget()->isVisible() && w.JobListLabels[2 * 20 + r]->Caption() == serial) {
                    row = r;
                    rowPage = page;
                }
            if (w.JobListLabels[19]->Caption() == "---") break;  // a page not full is the last
            const QString first = w.JobListLabels[0]->Caption();  // the row number, counted on by a page
            Click(w.Panel148);  // >
            if (w.JobListLabels[0]->Caption() == first) break;
        }
        for (; page > rowPage; --page) Click(w.Panel147);  // <
        ASSERT_GE(row, 0) << "no saved job " << serial.toStdString();
        Click(w.JobRowPanels[row]);
        ASSERT_FALSE(w.Panel38->Visible());
    }

    // After the job's save and print: the program started again in its folder finds the job by the
    // meter's serial number, loads the last one saved and shows every page as `before` showed it;
    // printed again, every page reads as the last print did, text for text and code for code.
    void ExpectReloadAndReprintEqual(const ShownJob &before, const QString &serial) {
        const int firstRun = printRun;
        const std::vector<std::string> firstPages = Printed(firstRun);
        const std::vector<QImage> firstRendering = RenderedPages(firstRun);
        ASSERT_FALSE(firstPages.empty());
        TForm1 &w = Start();
        ASSERT_EQ(w.Edit21->Text(), "---") << "a fresh start shows no job";
        ASSERT_NO_FATAL_FAILURE(Load(serial));
        EXPECT_EQ(ShownDifferences(before, LookThroughJob()), "") << "the reloaded job shows what was saved";
        PrintTicked();
        const std::vector<std::string> again = Printed(printRun);
        ASSERT_EQ(again.size(), firstPages.size());
        for (size_t page = 0; page < again.size(); ++page)
            EXPECT_EQ(again[page], firstPages[page]) << "page " << page + 1;
        const std::vector<QImage> rendering = RenderedPages(printRun);
        ASSERT_EQ(rendering.size(), firstRendering.size());
        for (size_t page = 0; page < rendering.size(); ++page)
            EXPECT_TRUE(rendering[page] == firstRendering[page])
                << "page " << page + 1 << " draws differently";
    }

    // The files the test printed, by name.
    QStringList PrintedFiles() const {
        return QDir(workDir.path()).entryList({"print*.pdf"}, QDir::Files, QDir::Name);
    }

    // No word of any printed page lies on another or leaves its page, and no rule, band or dotted
    // line is drawn across the ink of a word. The files are rendered together, once; those the test
    // checked itself are left out.
    void ExpectCleanPaper() const {
        std::vector<std::string> files;
        for (const QString &name : PrintedFiles())
            if (!paperChecked.contains(workDir.filePath(name))) files.push_back(workDir.filePath(name).toStdString());
        const std::vector<std::string> faults = printread::PaperFaults(files);
        for (size_t f = 0; f < files.size(); ++f) EXPECT_EQ(faults[f], "") << files[f];
    }

    // The job as it is shown, saved, printed whole, then reloaded and reprinted equal.
    void SavePrintEverythingAndReload(const QString &serial) {
        const ShownJob shown = LookThroughJob();
        Save();
        PrintEverything();
        ExpectReloadAndReprintEqual(shown, serial);
    }

    // With STATION_PRINTS naming a folder, every file the test printed goes there, named after the test.
    void KeepPrints() const {
        const char *folder = std::getenv("STATION_PRINTS");
        if (folder == nullptr || *folder == '\0') return;
        QDir().mkpath(folder);
        const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The locale names the files too: a run under another locale keeps its own.
        const QString prefix = QString("%1.%2.%3-")
                                   .arg(QString::fromStdString(LocaleName()), test->test_suite_name(), test->name())
                                   .replace('/', '_');
        for (const QString &name : PrintedFiles()) {
            const QString kept = QDir(folder).filePath(prefix + name);
            QFile::remove(kept);
            QFile::copy(workDir.filePath(name), kept);
        }
    }

    TFormatSettings savedFormats;
    std::vector<TModalBox> boxes;
    std::string interfaceVersion = "V1.04.02";  // what the interface plugged in at the next Start tells
    std::vector<bool> printedTicks;  // the tick boxes of the last print, in the order of PrintTicks
    int interface = -1, meter = -1;
    int printRun = 0;
    int codesChecked = 0;  // the codes read off the prints and held against their pages
    QStringList paperChecked;  // printed files the test has checked as the paper check does

private:
    static std::uint64_t Clock() { return static_cast<std::uint64_t>(runtime::NowMs()); }
    static std::uint64_t WallClock() { return static_cast<std::uint64_t>(runtime::WallClockMs()); }
    static void Sleep(std::uint32_t ms) { runtime::SleepMs(ms); }
};
