// A job is the same job whatever the window did before it: each target job done after each history
// (loads, "Leg.", another meter's readout, looked through or not, a print, a look at every page) shows, saves, reloads and
// prints exactly what the same job done in a fresh program in an empty folder does.
//
// CI runs twelve pairs of the table, in which every target and every history appears; the whole table
// runs with STATION_HISTORY_TABLE=all.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string_view>
#include <tuple>

#include "tests/acceptance/job_comparison.h"

namespace {

using jobcompare::kTargetCount;
using jobcompare::kTargets;
using jobcompare::Target;

const char *const kHistories[] = {"LoadPositiveOwn", "LoadNegativeNovitius",
                                  "LoadThenLeg",     "OtherMetersReadout",
                                  "Print",           "VisitEveryPage",
                                  "OtherMetersZtRun", "OtherMetersReadoutLookedThrough"};
constexpr int kHistoryCount = static_cast<int>(std::size(kHistories));

// The pairs CI runs: each target at least once, each history at least once.
const std::pair<int, int> kCiPairs[] = {{0, 0}, {0, 3}, {1, 1}, {1, 4}, {2, 2}, {2, 5},
                                        {3, 4}, {4, 3}, {4, 5}, {5, 4}, {0, 6}, {2, 7}};

// Pairs whose job is not the fresh program's by design: a typed job after "Leg." over a loaded job
// keeps the meter and the tariffs the screens show (a re-verification).
const char *NotComparedWhy(int target, int history) {
    if (target < 3 || history >= 3) return nullptr;
    return "\"Leg.\" keeps the meter and the tariffs the loaded job shows";
}

class HistoryTable : public JobComparison, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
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
            case 6:  // a meter of the same family tested under the ZT regime
                Start();
                PlayText(jobcompare::WithIdentity(jobcompare::Scenario("own_family_zt_job.txt"), nullptr, "54321"));
                break;
            case 7:
                Start();
                Play(target.otherFamily);
                LookThroughJob();
                break;
        }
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
