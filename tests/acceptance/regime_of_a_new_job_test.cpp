// A new job is tested under the regime a fresh program shows, whatever regime the job before it was
// tested under: the ZT regime, and the calculation mode it sets, stay with the run that gave them.
#include <string>

#include "tests/acceptance/job_comparison.h"

namespace {

class RegimeOfANewJob : public JobComparison {
protected:
    // The target done after `history` (nothing: in a fresh program), and what its job shows and keeps.
    // With `reloaded` the history's job is saved, the program started again and the job loaded; with
    // `autoLegOff` the officer begins the target's job by "Ust." and "Leg.".
    ShownAndKept After(const char *history, int target, bool reloaded, bool autoLegOff) {
        FreshFolder();
        Start();
        if (history != nullptr) Play(history);
        if (history != nullptr && reloaded) {
            Save();
            Start();
            Load("12345");
        }
        if (autoLegOff) {
            Click(form->Panel392);  // AUTO-Leg
            Click(form->Panel163);  // Ust.
            Click(form->Panel162);  // Leg.
        }
        DoTarget(target);
        return ShownAndKeptJob();
    }
};

// Meter 12345's run after its own ZT job, read or loaded (the run begins a new job, or the officer's
// "Ust." and "Leg." with "AUTO-Leg" off), and an own-family job typed after
// "Ust.", "Leg." and its family's button, following a ZT readout that left the other family shown;
// and a ZT run after that readout: no tariff value of the readout before stays with it.
TEST_F(RegimeOfANewJob, AfterAZtJobIsTheFreshPrograms) {
    struct Case {
        const char *history;
        int target;  // of jobcompare::kTargets
        bool reloaded, autoLegOff;
    };
    const Case cases[] = {
        {"own_family_zt_job.txt", 0, false, false},
        {"own_family_zt_job.txt", 0, false, true},
        {"own_family_zt_job.txt", 0, true, true},
        {"own_family_zt.txt", 3, false, false},
        {"own_family_zt.txt", 1, false, false},
    };
    for (const Case &c : cases) {
        const ShownAndKept fresh = After(nullptr, c.target, false, c.autoLegOff);
        const ShownAndKept after = After(c.history, c.target, c.reloaded, c.autoLegOff);
        const std::string history = std::string(jobcompare::kTargets[c.target].name) + " after " + c.history +
                                    (c.reloaded ? " saved and loaded" : "") + (c.autoLegOff ? " with AUTO-Leg off" : "");
        ExpectSameJob(fresh, after, history);
    }
}

}  // namespace
