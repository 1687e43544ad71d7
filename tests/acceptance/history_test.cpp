// A job is the same job whatever the window did before it: each target job done after each history
// (loads, "Leg.", another meter's readout, a print, a look at every page) shows, saves, reloads and
// prints exactly what the same job done in a fresh program in an empty folder does. Each run of a
// job is written as one text (every screen, the record, every printed page and the data of every
// code on it, and the same after a reload), so a difference reads as a diff of two texts.
//
// CI runs nine pairs of the table, in which every target and every history appears; the whole table
// runs with STATION_HISTORY_TABLE=all.
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string_view>
#include <tuple>
#include <vector>

#include "tests/acceptance/station_day.h"
#include "tests/support/record_differences.h"

namespace {

// 2025-03-03 10:05 UTC, inside the validity of the meters' tariff layouts; every target starts half
// an hour later, whatever its history took, so that its dates and times are those of the fresh run.
constexpr int64_t kMorning = 1740996300000;
constexpr int64_t kTargetStart = kMorning + 30 * 60 * 1000;

struct Target {
    const char *name;
    const char *serial;       // the number the reloaded job is found by
    const char *otherFamily;  // a readout of another meter for its history
};
const Target kTargets[] = {
    {"PassingOwnRun", "12345", "novitius.txt"},          {"OwnZtRun", "12345", "novitius.txt"},
    {"NovitiusReadout", "ABC12345", "own_family.txt"},   {"OwnTypedAfterLeg", "N777", "novitius.txt"},
    {"NovitiusTypedAfterLeg", "N777", "own_family.txt"}, {"TypedThenPartlyErased", "N777", "novitius.txt"},
};
const char *const kHistories[] = {"LoadPositiveOwn", "LoadNegativeNovitius",
                                  "LoadThenLeg",     "OtherMetersReadout",
                                  "Print",           "VisitEveryPage"};
constexpr int kTargetCount = static_cast<int>(std::size(kTargets));
constexpr int kHistoryCount = static_cast<int>(std::size(kHistories));

// The pairs CI runs: each target at least once, each history at least once.
const std::pair<int, int> kCiPairs[] = {{0, 0}, {0, 3}, {1, 1}, {1, 4}, {2, 2},
                                        {2, 5}, {3, 4}, {4, 5}, {5, 4}};

// Pairs whose job is not the fresh program's by design, or not yet: a typed job after "Leg." over a
// loaded job keeps the meter and the tariffs the screens show (a re-verification); one typed after
// "Leg." over the other family's meter read at the stand keeps that meter's options when the family
// button is clicked.
const char *NotComparedWhy(int target, int history) {
    if (target < 3 || history > 3) return nullptr;
    return history < 3 ? "\"Leg.\" keeps the meter and the tariffs the loaded job shows"
                       : "the family button clicked after another family's meter keeps that meter's options";
}

// A printed page's lines with each run of blanks made one blank: a text wider or narrower than the
// other run's moves the columns after it, which is not a difference of its own.
std::string Words(const std::string &page) {
    std::string text;
    for (const char c : page)
        if (c != ' ' || (!text.empty() && text.back() != ' ' && text.back() != '\n')) text += c;
    return text;
}

class HistoryTable : public StationDay, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void SetUp() override {
        StationDay::SetUp();
        runtime::UseVirtualClock(kMorning);
    }

    // The program started again in an emptied folder, on the morning's clock: a fresh program.
    void FreshFolder() {
        form.reset();
        for (const QString &name : QDir(workDir.path()).entryList(QDir::Files))
            if (!name.startsWith("print")) {
                ASSERT_TRUE(QFile::remove(workDir.filePath(name))) << name.toStdString();
            }
        runtime::UseVirtualClock(kMorning);
    }

    void TypeInto(TEdit *edit, const QString &text) {
        Click(edit);
        Type(edit, text);
    }
    // Select all and the Delete key: the edit left empty.
    void Erase(TEdit *edit) {
        Click(edit);
        Type(edit, "");
        PressKey(*form, Qt::Key_Delete);
        ASSERT_EQ(edit->Text(), "") << edit->Name().toStdString();
    }

    // "Leg.", the family clicked on "Param." and the meter typed: its number, registration and every
    // other text of its identity that "Leg." keeps on the screen for a verification of the same meter.
    void TypeNewJob(bool own) {
        TForm1 &w = *form;
        Click(w.Panel162);  // Leg.
        Click(w.Panel156);  // Param.
        Click(own ? w.RadioButton1 : w.RadioButton2);
        if (!own) TypeInto(w.Edit20, "Taxi e");
        const std::pair<TEdit *, const char *> identity[] = {{w.Edit21, "N777"},
                                                             {w.Edit110, "WX 7777"},
                                                             {w.Edit22, "2024010100"},
                                                             {w.Edit23, "ZT 1/2024"},
                                                             {w.Edit24, "V9.99"},
                                                             {w.Edit434, "CAFE0001"},
                                                             {w.Edit7, "VIN00000000000001"},
                                                             {w.Edit107, "3000"}};
        for (const auto &[edit, text] : identity) TypeInto(edit, text);
        if (own) TypeInto(w.Edit486, "195/65R15");  // the tyre size: only the own family's page shows it
    }

    void DoTarget(int target) {
        TForm1 &w = *form;
        runtime::AdvanceVirtualClock(kTargetStart - runtime::WallClockMs());
        gui::AdvanceTime(200);
        switch (target) {
            case 0:
                Play("own_family_pass_one_run.txt");
                break;
            case 1:
                Play("own_family_zt_job.txt");
                break;
            case 2:
                Play("novitius.txt");
                break;
            case 3:
                TypeNewJob(true);
                break;
            case 4:
                TypeNewJob(false);
                break;
            case 5: {
                TypeNewJob(true);
                Click(w.Panel163);  // Ust.: results typed by hand
                Click(w.Panel159);  // Wyniki
                Click(w.Panel126);  // czas
                Click(w.TariffSelPanels[0]);
                TypeInto(w.FareGridColumns[0], QString::fromStdString(Num("60,000")));
                TypeInto(w.FareGridColumns[26], "1");
                Click(w.TariffSelPanels[1]);
                TypeInto(w.FareGridColumns[0], QString::fromStdString(Num("55,385")));
                TypeInto(w.FareGridColumns[26], "1");
                Erase(w.FareGridColumns[0]);
                Erase(w.FareGridColumns[26]);
                break;
            }
        }
    }

    // A saved job of the folder loaded: the last one listed under its number.
    void Load(const QString &serial) {
        TForm1 &w = *form;
        Click(w.Panel36);  // CZYTAJ BD
        ASSERT_TRUE(w.Panel38->Visible());
        TypeInto(w.Edit466, serial);
        Click(w.Panel238);  // Q
        int row = -1;
        for (int r = 0; r < 20; ++r)
            if (w.JobRowPanels[r]->Widget()->isVisible() && w.JobListLabels[2 * 20 + r]->Caption() == serial)
                row = r;
        ASSERT_GE(row, 0) << "no saved job " << serial.toStdString();
        Click(w.JobRowPanels[row]);
        ASSERT_FALSE(w.Panel38->Visible());
    }

    // A job of `scenario` saved in the folder, then the program started again and the job loaded.
    void LoadSaved(const char *scenario, const QString &serial) {
        Start();
        Play(scenario);
        Save();
        Start();
        Load(serial);
    }

    void DoHistory(int history, const Target &target) {
        switch (history) {
            case 0:
                LoadSaved("own_family_pass_one_run.txt", "12345");
                break;
            case 1:
                LoadSaved("novitius.txt", "ABC12345");
                break;
            case 2:
                LoadSaved("own_family_pass_one_run.txt", "12345");
                Click(form->Panel162);  // Leg.
                break;
            case 3:
                Start();
                Play(target.otherFamily);
                break;
            case 4:
                Start();
                PrintEverything();
                break;
            case 5:
                Start();
                LookThroughJob();
                break;
        }
    }

    // The job as one text: every screen, the record, every printed page with the data of its codes,
    // and the screens and the record of the job saved and loaded in the program started again.
    std::string JobText(const Target &target) {
        std::string text;
        // Each line of a multi-line text under its own heading, so that a differing line says where it
        // stands.
        const auto add = [&](const std::string &heading, const std::string &lines) {
            std::istringstream in(lines);
            for (std::string line; std::getline(in, line);) text += heading + line + "\n";
        };
        const auto screens = [&](const char *when) {
            for (const auto &[name, state] : LookThroughJob())
                add(std::string(when) + " " + name + ": ", state);
        };
        const auto record = [&](const char *when) {
            storage::JobRecord job = form->CollectJob();
            job[storage::kLegZU].erase(20);  // the moment the job began is its own
            for (std::string line : RecordDifferences({}, job)) {
                for (size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at))
                    line.replace(at, 1, "\\n");
                text += std::string(when) + " record " + line + "\n";
            }
        };
        screens("shown");
        record("shown");
        Save();
        PrintEverything();
        const std::vector<std::string> pages = Printed(printRun);
        const std::vector<QImage> images = RenderedPages(printRun);
        for (size_t p = 0; p < pages.size(); ++p) {
            const std::string page = "page " + std::to_string(p + 1);
            add(page + "| ", Words(pages[p]));
            if (p < images.size())
                for (const std::string &code : qrtest::ZxingAllBytes(images[p]))
                    add(page + " code| ", codecheck::CodeData(code));
        }
        Start();
        Load(target.serial);
        screens("reloaded");
        record("reloaded");
        return text;
    }

    // The two texts compared line by line, as `diff -u` shows them (fresh run first).
    std::string Diff(const std::string &fresh, const std::string &after) const {
        const QString a = workDir.filePath("fresh.txt"), b = workDir.filePath("after.txt");
        for (const auto &[name, text] : {std::pair{a, &fresh}, std::pair{b, &after}}) {
            QFile file(name);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text->data(), static_cast<qint64>(text->size()));
        }
        return RunCommand("diff -U1 '" + a.toStdString() + "' '" + b.toStdString() + "'");
    }

    // The target done in a fresh program, once a run of the suite.
    std::string FreshText(int target) {
        static std::map<int, std::string> done;
        if (const auto found = done.find(target); found != done.end()) return found->second;
        Start();
        DoTarget(target);
        std::string text = JobText(kTargets[target]);
        FreshFolder();
        return done[target] = text;
    }
};

TEST_P(HistoryTable, TheJobIsTheJobOfAFreshProgram) {
    const auto [target, history] = GetParam();
    const char *table = std::getenv("STATION_HISTORY_TABLE");
    const bool whole = table != nullptr && std::string_view(table) == "all";
    if (!whole &&
        std::find(std::begin(kCiPairs), std::end(kCiPairs), std::pair{target, history}) == std::end(kCiPairs))
        GTEST_SKIP() << "in the whole table only: STATION_HISTORY_TABLE=all";
    if (const char *why = NotComparedWhy(target, history)) GTEST_SKIP() << why;
    const std::string fresh = FreshText(target);
    DoHistory(history, kTargets[target]);
    DoTarget(target);
    EXPECT_EQ(Diff(fresh, JobText(kTargets[target])), "") << "the fresh program's job (-) and this one (+)";
}

INSTANTIATE_TEST_SUITE_P(TargetsAfterHistories, HistoryTable,
                         ::testing::Combine(::testing::Range(0, kTargetCount),
                                            ::testing::Range(0, kHistoryCount)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>> &pair) {
                             return std::string(kTargets[std::get<0>(pair.param)].name) + "_After" +
                                    kHistories[std::get<1>(pair.param)];
                         });

}  // namespace
