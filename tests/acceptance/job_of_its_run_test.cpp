// A run that begins a new job gives the job a fresh program gives it, whatever was read before: no
// tariff page of an earlier readout (of another meter or of the same meter's job before), and no
// layout-change procedure an earlier run went through.
#include <functional>
#include <sstream>
#include <string>
#include <variant>

#include "tests/acceptance/job_comparison.h"

namespace {

using jobcompare::Scenario;
using jobcompare::WithIdentity;

class JobOfItsRun : public JobComparison {
protected:
    // The run of a scenario (own_family_pass_one_run.txt: meter 12345) as a target begins, with
    // "AUTO-Leg" as asked, and what the job shows and keeps.
    ShownAndKept Run(bool autoLeg, const char *scenario = "own_family_pass_one_run.txt") {
        runtime::AdvanceVirtualClock(jobcompare::kTargetStart - runtime::WallClockMs());
        gui::AdvanceTime(200);
        if ((form->Panel392->Color() == clBlack) != autoLeg) Click(form->Panel392);  // AUTO-Leg
        Play(scenario);
        return ShownAndKeptJob();
    }
};

// The initial fees of the fourth page's tariffs (slots 12 to 15) as the job's record keeps them.
std::string FourthPageFees(TForm1 &w) {
    const storage::JobRecord record = w.CollectJob();
    std::istringstream fees(std::get<std::string>(record[storage::kGenData2].at(30)));
    std::string line, kept;
    for (int slot = 0; std::getline(fees, line); ++slot)
        if (slot >= 12) kept += line.substr(0, line.find('\r')) + " ";  // lines end in CR LF
    return kept;
}
const char *const kFourthPageFees = "12.00 13.00 14.00 15.00 ";
const char *const kNoFees = "--- --- --- --- ";

// An own-family job of four tariff pages (the fourth read after the run's totalisers), meter 12345
// or, given, another serial.
std::string FourPageJob(const char *serial) {
    return WithIdentity(Scenario("own_family_two_part.txt"), nullptr, serial) +
           Scenario("own_family_fourth_page.txt");
}

// The job of meter 12345's run equals the one of a fresh program after a job of four pages: another
// meter's, the same meter's before (a run that begins a new job), and another meter's with "AUTO-Leg"
// off (its identity begins the job).
TEST_F(JobOfItsRun, AnEarlierReadoutsTariffPagesStayWithNoLaterJob) {
    struct History {
        const char *name;
        const char *serial;  // of the earlier job's meter: nullptr the same meter as the target's
        bool autoLeg;
    };
    const History histories[] = {
        {"another meter's job", "54321", true},
        {"an earlier job of the same meter", nullptr, true},
        {"another meter's job, AUTO-Leg off", "54321", false},
    };
    for (const History &history : histories) {
        FreshFolder();
        Start();
        const ShownAndKept fresh = Run(history.autoLeg);
        FreshFolder();
        Start();
        PlayText(FourPageJob(history.serial));
        ASSERT_EQ(FourthPageFees(*form), kFourthPageFees) << "the fourth page read";
        const ShownAndKept after = Run(history.autoLeg);
        ExpectSameJob(fresh, after, std::string("after ") + history.name);
    }
}

// Meter 12345's two-part run stopped by "STOP" after a fifth of it with "AUTO-Leg" off, then its fourth
// tariff page read from a capture file ("CZYTAJ PLIK"): the file begins a new job, in which the run
// before names no tariff, so the page is read into it and completes no test of it; the program goes
// on with the job, which saves.
TEST_F(JobOfItsRun, AFourthPageReadFromAFileAfterAStoppedRunIsReadIntoTheJobShown) {
    Start();
    Click(form->Panel392);  // AUTO-Leg off
    const std::string run = Scenario("own_family_two_part.txt");
    const size_t fifth = run.find("kline 01 2E F7 01 \"U1");  // after the interface and the identity
    PlayText(run.substr(0, fifth));
    Click(form->ButtonPanels[22]);  // STOP
    PlayText(run.substr(fifth));
    // The points sent after "STOP" open the run bar again; seeing nothing more come, the officer stops it.
    if (form->ButtonPanels[22]->Widget()->isVisible()) Click(form->ButtonPanels[22]);
    ASSERT_EQ(form->TivarReadoutStage, 1) << "the run's results wait for the fourth page";

    ReadCapture(Scenario("own_family_fourth_page.txt"));
    TForm1 &w = *form;
    EXPECT_EQ(w.Panel158->Caption(), "Tar.--H") << "the fourth page's letter";
    EXPECT_EQ(FourthPageFees(w), kFourthPageFees);
    EXPECT_EQ(w.Edit21->Text(), "12345");
    EXPECT_EQ(w.Edit8->Text(), "") << "no tariff of the new job tested";
    Save();
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
}

// The page a run sends before its meter's identity is that run's: another meter's identity that
// follows forgets the tariffs of the job before, not it.
TEST_F(JobOfItsRun, APageOfTheRunBeforeTheIdentityStays) {
    Start();
    Click(form->Panel392);  // AUTO-Leg off: the runs make one job until another meter shows
    Play("own_family.txt");  // meter 12345, two tariff pages
    ASSERT_EQ(FourthPageFees(*form), kNoFees);
    const std::string scenario = WithIdentity(Scenario("own_family_pass_one_run.txt"), nullptr, "54321");
    const std::string fourthPage = Scenario("own_family_fourth_page.txt");
    // The fourth page first, then the whole run of meter 54321 (its pages 1 and 2).
    const size_t identity = scenario.find("kline 01 2E F7 01 \"U0");
    PlayText(scenario.substr(0, identity) + fourthPage.substr(0, fourthPage.find("kline 01 82")) +
             scenario.substr(identity));
    ASSERT_EQ(form->Edit21->Text(), "54321");
    EXPECT_EQ(FourthPageFees(*form), kFourthPageFees);
}

// The procedure ends with the run after it, which begins a job of its own: the identity, the maker,
// the calculation mode and the seals page of that job are those a fresh program shows, and so are
// its results after the officer looked at the procedure's tariff pages.
TEST_F(JobOfItsRun, ARunAfterALayoutChangeIsTheJobOfAFreshProgram) {
    struct Case {
        const char *serial;  // of the procedure's meter: nullptr the same meter as the target's
        const char *target;
        TPanel *TForm1::*page;  // a page the officer looked at during the procedure
    };
    const Case cases[] = {
        {"54321", "own_family_zt_job.txt", nullptr},
        {"54321", "own_family_pass_one_run.txt", nullptr},
        {nullptr, "own_family_pass_one_run.txt", nullptr},
        {nullptr, "novitius.txt", nullptr},
        {nullptr, "own_family_pass_one_run.txt", &TForm1::Panel157},  // Tar.1-4
        {"54321", "own_family_zt_job.txt", &TForm1::Panel158},          // Tar.5-8
        {nullptr, "novitius.txt", &TForm1::Panel157},
    };
    for (const Case &c : cases) {
        FreshFolder();
        Start();
        const ShownAndKept fresh = Run(true, c.target);
        FreshFolder();
        Start();
        PlayText(WithIdentity(Scenario("layout_change.txt"), nullptr, c.serial));
        ASSERT_EQ(form->Panel342->Color(), clWhite) << "the procedure under way";
        if (c.page != nullptr) Click((*form).*c.page);
        const ShownAndKept after = Run(true, c.target);
        const std::string history = std::string(c.target) + " after a layout change" +
                                    (c.serial ? " of another meter" : "") +
                                    (c.page ? " and a look at " + ((*form).*c.page)->Name().toStdString() : "");
        ExpectSameJob(fresh, after, history);
    }
}

// A procedure that began over an own-family job ends with the run after it in the same way: that
// run's job is the one a fresh program gives, also when it is a NOVITIUS meter's. The own-family job
// is one read before the procedure, or the saved procedure's own job loaded in the program started
// again, which shows the family it was saved in.
TEST_F(JobOfItsRun, ARunAfterALayoutChangeBegunOverAnOwnFamilyJobIsTheJobOfAFreshProgram) {
    const std::pair<const char *, std::function<void()>> histories[] = {
        {"an own-family job read, then a layout change",
         [this] {
             Play("own_family.txt");
             Play("layout_change.txt");
         }},
        {"a layout change saved, the program started again and the change loaded",
         [this] {
             Play("layout_change.txt");
             const QString serial = form->Edit21->Text();
             Save();
             Start();
             Load(serial);
         }},
    };
    for (const char *target : {"novitius.txt", "own_family_pass_one_run.txt"}) {
        FreshFolder();
        Start();
        const ShownAndKept fresh = Run(true, target);
        for (const auto &[name, history] : histories) {
            FreshFolder();
            Start();
            history();
            ASSERT_EQ(form->Panel342->Color(), clWhite) << "the procedure under way after " << name;
            ExpectSameJob(fresh, Run(true, target), std::string(target) + " after " + name);
        }
    }
}

// The description the officer typed for the same meter's job before ("OPIS") is that job's: the run
// that begins a new job shows and keeps what a fresh program does, after a readout and after the
// saved job loaded in the program started again alike.
TEST_F(JobOfItsRun, TheDescriptionOfTheJobBeforeStaysWithIt) {
    for (const bool reloaded : {false, true}) {
        SCOPED_TRACE(reloaded ? "the job before loaded" : "the job before read out");
        FreshFolder();
        Start();
        const ShownAndKept fresh = Run(true);
        FreshFolder();
        Start();
        Play("own_family_pass_one_run.txt");
        if (reloaded) {
            Save();
            Start();
            Load("12345");
        }
        Click(form->Panel156);  // Param.
        TypeInto(form->Edit11, "opis");
        ASSERT_EQ(form->Edit11->Text(), "opis");
        ExpectSameJob(fresh, Run(true), "a run after the description typed");
    }
}

// A course the meter at the stand ends while a loaded job is shown belongs to no run of the window:
// the loaded job shows and keeps what its record holds, a NOVITIUS job and another own-family
// meter's job alike.
TEST_F(JobOfItsRun, ACourseNeverJoinsALoadedJob) {
    const std::pair<std::string, const char *> jobs[] = {
        {Scenario("novitius.txt"), "ABC12345"},
        {WithIdentity(Scenario("own_family_pass_one_run.txt"), nullptr, "54321"), "54321"},
    };
    for (const auto &[job, serial] : jobs) {
        SCOPED_TRACE(serial);
        FreshFolder();
        Start();
        PlayText(job);
        Save();
        Start();
        Load(serial);
        const ShownAndKept loaded = ShownAndKeptJob();
        PlayText(jobcompare::CourseOnly(Scenario("own_family.txt")));
        ExpectSameJob(loaded, ShownAndKeptJob(), "a course over the loaded job");
    }
}

}  // namespace
