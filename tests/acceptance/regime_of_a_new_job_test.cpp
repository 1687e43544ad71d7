// A new job is tested under the regime a fresh program shows, whatever regime the job before it was
// tested under: the ZT regime, and the calculation mode it sets, stay with the run that gave them.
#include <sstream>
#include <string>

#include "tests/acceptance/job_comparison.h"

namespace {

class RegimeOfANewJob : public JobComparison {
protected:
    // The target done after `history` (nothing: in a fresh program). With `reloaded` the history's
    // job is saved, the program started again and the job loaded; with `autoLegOff` the officer
    // begins the target's job by "Ust." and "Leg.".
    void DoAfter(const char *history, int target, bool reloaded, bool autoLegOff) {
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
    }
    // The same, and what the target's job shows and keeps.
    ShownAndKept After(const char *history, int target, bool reloaded, bool autoLegOff) {
        DoAfter(history, target, reloaded, autoLegOff);
        return ShownAndKeptJob();
    }
};

// The rows of a job's pages (JobComparison::JobText) that print `label`.
std::string PrintedRows(const std::string &job, const std::string &label) {
    std::istringstream lines(job);
    std::string rows;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("page ", 0) == 0 && Has(line, label)) rows += line.substr(line.find("| ") + 2) + "\n";
    return rows;
}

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

// A job typed after "Ust.", "Leg." and the own family's button over meter 12345's own-family ZT job
// is the same job whether that job was read or saved, the program started again and the job loaded:
// "Leg." keeps the tariffs the screens show, their surcharge units among them, and no set speed a
// test ran at; so do every page, code and the record, before and after a reload, the calculation
// system among them: the station's, which the ZT job's save as the folder's first job leaves as a
// fresh job shows it.
TEST_F(RegimeOfANewJob, ATypedJobAfterAZtJobIsTheSameWhetherItWasReadOrLoaded) {
    std::string job[2];
    for (const bool reloaded : {false, true}) {
        DoAfter("own_family_zt_job.txt", 3, reloaded, false);
        job[reloaded ? 1 : 0] = JobText(jobcompare::kTargets[3]);
    }
    EXPECT_EQ(Diff(job[0], job[1]), "") << "after the ZT job read (-) and loaded (+)";
    EXPECT_TRUE(Has(job[1], "\nshown parameters/Edit12: S\n")) << "the system a fresh job shows";
    const std::string surcharge = PrintedRows(job[1], "Jednostka dopłaty JDOPŁ");
    EXPECT_TRUE(Has(surcharge, " " + Num("1,00") + " " + Num("1,00") + " ")) << surcharge;
    const std::string speed = PrintedRows(job[0], "Prędkość zadana w pomiarach");
    ASSERT_FALSE(speed.empty());
    EXPECT_EQ(speed.find_first_of("0123456789"), std::string::npos) << speed;
}

}  // namespace
