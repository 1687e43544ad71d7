// A new job is tested under the regime a fresh program shows, whatever regime the job before it was
// tested under: the ZT regime, and the calculation mode it sets, stay with the run that gave them.
#include <string>
#include <vector>

#include "tests/acceptance/job_comparison.h"
#include "tests/support/record_differences.h"

namespace {

class RegimeOfANewJob : public JobComparison {
protected:
    struct Job {
        ShownJob screens;
        storage::JobRecord record;
    };
    // The target done after `history` (nothing: in a fresh program), and what its job shows and keeps.
    Job After(const char *history, int target) {
        FreshFolder();
        Start();
        if (history != nullptr) Play(history);
        DoTarget(target);
        Job job{LookThroughJob(), form->CollectJob()};
        job.record[storage::kLegZU].erase(20);  // the moment the job began is its own
        return job;
    }
};

// Meter 12345's run after its own ZT job (the run begins a new job), and an own-family job typed after
// "Ust.", "Leg." and its family's button, following a ZT readout that left the other family shown;
// and a ZT run after that readout: no tariff value of the readout before stays with it.
TEST_F(RegimeOfANewJob, AfterAZtJobIsTheFreshPrograms) {
    struct Case {
        const char *history;
        int target;  // of jobcompare::kTargets
    };
    const Case cases[] = {
        {"own_family_zt_job.txt", 0},
        {"own_family_zt.txt", 3},
        {"own_family_zt.txt", 1},
    };
    for (const Case &c : cases) {
        const Job fresh = After(nullptr, c.target);
        const Job after = After(c.history, c.target);
        const std::string history = std::string(jobcompare::kTargets[c.target].name) + " after " + c.history;
        EXPECT_EQ(ShownDifferences(fresh.screens, after.screens), "") << history;
        EXPECT_EQ(RecordDifferences(fresh.record, after.record), std::vector<std::string>{}) << history;
    }
}

}  // namespace
