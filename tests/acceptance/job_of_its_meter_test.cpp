// What a job prints and keeps as its meter's is that meter's: the option flags its identity sent, the
// courses it sent, and after a family button that family's fresh job, whatever was read, loaded or
// typed before.
#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <sstream>

#include "tests/acceptance/job_comparison.h"

namespace {

using jobcompare::Scenario;
using jobcompare::WithIdentity;

class JobOfItsMeter : public JobComparison {
protected:
    // The two option flags as the pages of annex B give them, "TAK/NIE" for the first set and the
    // second not; pages that disagree give each of their answers.
    std::string FlagsPrinted() {
        Print({form->Panel246});  // WYZNACZENIE BŁĘDÓW WSKAZAŃ TAKSOMETRU
        std::set<std::string> answers;
        for (const std::string &page : Printed(printRun)) {
            const std::string words = jobcompare::Words(page);
            const auto after = [&words](const std::string &label) {
                const size_t at = words.find(label);
                return at == std::string::npos ? std::string("?") : words.substr(at + label.size() + 1, 3);
            };
            if (Has(words, "Wybór taryfy w stanie WOLNY:"))
                answers.insert(after("Wybór taryfy w stanie WOLNY:") + "/" + after("Zmiana taryfy podczas kursu:"));
        }
        std::string text;
        for (const std::string &answer : answers) text += (text.empty() ? "" : " ") + answer;
        return text;
    }
    // The course annex as printed: a page for each course the job holds.
    std::vector<std::string> CoursePages() {
        Print({form->Panel405});  // ZAŁĄCZNIK C
        std::vector<std::string> pages;
        for (const std::string &page : Printed(printRun)) pages.push_back(jobcompare::Words(page));
        return pages;
    }
};

TEST_F(JobOfItsMeter, TheOptionFlagsArePrintedFromTheJobAndKeptWithIt) {
    TForm1 &w = Start();
    Play("own_family_pass_one_run.txt");  // meter 12345, neither flag set
    Save();
    PlayText(WithIdentity(Scenario("own_family_pass_one_run.txt"), "61", "54321"));
    EXPECT_EQ(FlagsPrinted(), "TAK/TAK") << "the meter read out";
    Save();
    Click(w.Panel163);  // Ust.
    Click(w.Panel162);  // Leg.
    TypeMeter(true);
    EXPECT_EQ(FlagsPrinted(), "NIE/NIE") << "a job typed after \"Leg.\" over the readout";
    Load("12345");
    EXPECT_EQ(FlagsPrinted(), "NIE/NIE") << "a loaded job of a meter without the flags";
    Click(w.Panel163);  // Ust.
    Click(w.Panel162);  // Leg.
    TypeMeter(true);
    EXPECT_EQ(FlagsPrinted(), "NIE/NIE") << "a job typed after \"Leg.\"";
    Start();
    Load("54321");
    EXPECT_EQ(FlagsPrinted(), "TAK/TAK") << "the job with the flags reloaded";
}

// A job keeps and prints the course of its own run, whatever the meter sent before: a course finished
// before the run that begins the job belongs to the job before, as a fresh program has none.
TEST_F(JobOfItsMeter, AJobKeepsOnlyTheCourseOfItsOwnRun) {
    struct CourseHistory {
        const char *name;
        std::function<void()> act;
    };
    const CourseHistory histories[] = {
        {"another meter's run, saved",
         [this] {
             PlayText(WithIdentity(Scenario("own_family.txt"), nullptr, "54321"));
             Save();
         }},
        {"an earlier run of the same meter", [this] { Play("own_family_pass_one_run.txt"); }},
        {"a course sent after a loaded job was taken up with \"Leg.\"",
         [this] {
             Play("own_family_pass_one_run.txt");
             Save();
             Start();
             Load("12345");
             Click(form->Panel163);  // Ust.
             Click(form->Panel162);  // Leg.
             PlayText(jobcompare::CourseOnly(Scenario("own_family.txt")));
         }},
    };
    Start();
    DoTarget(1);  // own_family_zt_job.txt: meter 12345's run and the one course after it
    const std::vector<std::string> fresh = CoursePages();
    ASSERT_EQ(PagesWith(fresh, "Informacje o kursie"), 1);
    for (const CourseHistory &history : histories) {
        FreshFolder();
        Start();
        history.act();
        DoTarget(1);
        EXPECT_EQ(CoursePages(), fresh) << "after " << history.name;
        Save();
        Start();
        Load("12345");
        EXPECT_EQ(CoursePages(), fresh) << "after " << history.name << ", the job reloaded";
    }
}

// A course the meter finished after its run stays with that run's job: the same meter's next run,
// which begins a job of its own, keeps only the course it ends with, as in a fresh program.
TEST_F(JobOfItsMeter, ACourseFinishedBeforeTheSameMetersNextRunStaysWithTheJobBefore) {
    Start();
    Play("own_family_pass_one_run.txt");  // meter 12345's run and the course after it
    const std::vector<std::string> fresh = CoursePages();
    ASSERT_EQ(PagesWith(fresh, "Informacje o kursie"), 1);
    Start();
    Play("own_family_pass_one_run.txt");
    PlayText(jobcompare::CourseOnly(Scenario("own_family.txt")));
    ASSERT_NE(CoursePages(), fresh) << "the second course joins the meter's job";
    Play("own_family_pass_one_run.txt");
    EXPECT_EQ(CoursePages(), fresh);
}

// A course the meter begins after one run and ends after the next, which begins a job of its own,
// is that job's course: it prints with the layout the meter ran it in, as a fresh program prints the
// course run after the run (the job's tariffs are another matter: the second run reads no tariff
// pages).
TEST_F(JobOfItsMeter, ACourseOpenAsTheRunBeginsIsThatJobsCourse) {
    const std::string scenario = Scenario("own_family_pass_one_run.txt");
    Start();
    PlayText(scenario);
    const std::string fresh = CoursePages().back();
    // The run, the course's first record, the run again, the course's other records.
    const size_t runFrom = scenario.find("kline 01 2E F5"), runTo = scenario.find("kline 01 82\n") + 12;
    const size_t rest = scenario.find("record \"K");
    FreshFolder();
    Start();
    PlayText(scenario.substr(0, rest) + scenario.substr(runFrom, runTo - runFrom) + scenario.substr(rest));
    const std::string pages = CoursePages().back();
    const size_t at = fresh.find("Wybrany UKŁAD TARYF");
    ASSERT_NE(at, std::string::npos);
    const std::string layout = fresh.substr(at, fresh.find('\n', at) + 1 - at);
    EXPECT_TRUE(Has(pages, layout)) << layout << "not in:\n" << pages;
}

// A course the meter began after one run and never ended, then the next run, which begins a job of
// its own, and a course begun after it: the course left open is none of the job's, which prints and
// keeps only its own course, as in a fresh program.
TEST_F(JobOfItsMeter, ACourseLeftOpenBeforeTheRunGivesWayToTheCourseBegunAfterIt) {
    const std::string scenario = Scenario("own_family_pass_one_run.txt");
    Start();
    PlayText(scenario);
    const std::vector<std::string> fresh = CoursePages();
    ASSERT_EQ(PagesWith(fresh, "Informacje o kursie"), 1);
    const auto courses = [this] { return std::get<std::string>(form->CollectJob()[storage::kGenData2].at(2)); };
    const std::string kept = courses();
    FreshFolder();
    Start();
    PlayText(scenario.substr(0, scenario.find("record \"K")));  // the run and the course's beginning
    PlayText(scenario);
    EXPECT_EQ(CoursePages(), fresh);
    EXPECT_EQ(courses(), kept);
}

// The items of a scenario before its first run: the interface and the meter's identity and tariffs.
std::string BeforeTheRun(const std::string &scenario) {
    std::istringstream in(scenario);
    std::string items;
    for (std::string line; std::getline(in, line) && line.rfind("kline 01 2E F5", 0) != 0;) items += line + "\n";
    return items;
}

// With "AUTO-Leg" off the runs of one meter make one job, but another meter of the same family read
// out while "Leg." is lit begins a job of its own: nothing of the first taxi's tests stays.
TEST_F(JobOfItsMeter, AnotherMeterOfTheFamilyBeginsItsOwnJobWithAutoLegOff) {
    const std::string identity =
        BeforeTheRun(WithIdentity(Scenario("own_family_pass_one_run.txt"), nullptr, "54321"));
    TForm1 &w = Start();
    PlayText(identity);
    const std::string fresh = w.Edit8->Text().toStdString();
    Start();
    Click(form->Panel392);  // AUTO-Leg off
    ASSERT_EQ(form->Panel392->Color(), clWhite);
    Play("own_family_pass_one_run.txt");
    ASSERT_EQ(form->Edit8->Text(), "A1,A2,");
    PlayText(identity);
    EXPECT_EQ(form->Edit8->Text().toStdString(), fresh) << "the tariffs tested";
    EXPECT_EQ(form->Edit21->Text(), "54321");
}

// What a new job shows of the meter comes from that job: an own-family ZT readout over a loaded MID
// job shows the model's type and certificate, and a job begun after a run shows no set speed of it.
TEST_F(JobOfItsMeter, ANewJobShowsNothingOfTheJobBefore) {
    TForm1 &fresh = Start();
    Play("own_family_zt_job.txt");
    const std::string type = fresh.Edit20->Text().toStdString(), certificate = fresh.Edit23->Text().toStdString();
    Start();
    Play("own_family_pass_one_run.txt");
    ASSERT_NE(form->Edit36->Text().toStdString(), "---") << "the run's set speed";
    Click(form->Panel163);  // Ust.
    Click(form->Panel162);  // Leg.
    EXPECT_EQ(form->Edit36->Text().toStdString(), "---") << "the set speed of a new job";
    Play("own_family_pass_one_run.txt");
    Save();
    Start();
    Load("12345");
    Play("own_family_zt_job.txt");
    EXPECT_EQ(form->Edit20->Text().toStdString(), type);
    EXPECT_EQ(form->Edit23->Text().toStdString(), certificate);
}

// An own-family run the interface accepts in the ZT regime, sent without the meter's identity and
// tariff pages (its records "U" other than the results "UR"), over an own-family job whose type and
// certificate were typed: the new job shows the model's type and certificate, as the family's button
// shows them, nothing of the job before.
TEST_F(JobOfItsMeter, AZtRunWithoutAnIdentityShowsTheModelsTypeAndCertificate) {
    TForm1 &fresh = Start();
    Click(fresh.Panel156);  // Param.
    Click(fresh.RadioButton1);
    const QString type = fresh.Edit20->Text(), certificate = fresh.Edit23->Text();
    std::istringstream in(Scenario("own_family_zt_job.txt"));
    std::string run;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("kline 01 2E F7 01 \"U", 0) != 0 || line.rfind("kline 01 2E F7 01 \"UR", 0) == 0)
            run += line + "\n";
    TForm1 &w = Start();
    DoTarget(3);  // OwnTypedAfterLeg
    TypeInto(w.Edit20, "TYP 9");
    ASSERT_NE(w.Edit23->Text(), certificate);
    PlayText(run);
    ASSERT_EQ(w.Panel13->Caption(), "ZT");
    EXPECT_EQ(w.Edit20->Text(), type);
    EXPECT_EQ(w.Edit23->Text(), certificate);
}

// The maker, type and type-approval certificate the officer types for meter 12345 after one of its
// runs stay for the same meter's next MID run, a re-verification, whatever regime the run before was
// tested under, whole or stopped: annex B, the protocol and the certificate print them as after a MID
// run (the family's documents print the model's type), and the record keeps them.
TEST_F(JobOfItsMeter, TheOfficersMeterTextsStayForTheSameMetersNextRun) {
    const std::string zt = Scenario("own_family_zt_job.txt");
    const std::pair<const char *, std::string> before[] = {
        {"a MID run", Scenario("own_family_pass_one_run.txt")},
        {"a ZT run", zt},
        {"a ZT run stopped", jobcompare::CutShort(zt, 60)}};
    const QString maker = "Fabryka Taksometrów\nul. Krótka 1, 00-950 Warszawa";
    const QString type = "TX 9", certificate = "ZT 9/2025";
    std::vector<int> printedAfterMid;
    for (const auto &[name, run] : before) {
        SCOPED_TRACE(name);
        FreshFolder();
        TForm1 &w = Start();
        PlayText(run);
        if (w.ButtonPanels[22]->Widget()->isVisible()) Click(w.ButtonPanels[22]);  // STOP
        Click(w.Panel156);  // Param.
        TypeInto(w.Edit20, type);
        TypeInto(w.Edit23, certificate);
        Click(w.Memo3);
        Type(w.Memo3, maker);
        Play("own_family_pass_one_run.txt");
        Print({w.Panel246, w.Panel247, w.Panel249});  // annex B, the protocol, the certificate
        const std::vector<std::string> pages = Printed(printRun);
        std::vector<int> printed;
        for (const QString &text : {certificate, maker.section('\n', 0, 0)})
            printed.push_back(PagesWith(pages, text.toStdString().c_str()));
        if (printedAfterMid.empty()) {
            printedAfterMid = printed;
            ASSERT_EQ(std::count(printed.begin(), printed.end(), 0), 0) << "the texts after a MID run";
        }
        EXPECT_EQ(printed, printedAfterMid) << "pages that print the certificate and the maker";
        Save();
        TForm1 &again = Start();
        Load("12345");
        EXPECT_EQ(again.Edit20->Text().toStdString(), type.toStdString());
        EXPECT_EQ(again.Edit23->Text().toStdString(), certificate.toStdString());
        EXPECT_EQ(again.Memo3->Lines().Lines().join('\n').toStdString(), maker.toStdString());
    }
}

// The station's constant "St" a run of one meter ran with is that job's: the next job, begun by
// "Leg." and typed, or by another meter's readout, shows and prints there what a fresh program does.
TEST_F(JobOfItsMeter, TheStationsConstantOfARunStaysWithItsJob) {
    const auto constantShownAndPrinted = [this] {
        TForm1 &w = *form;
        Click(w.Panel159);  // Wyniki
        std::string row;
        Print({w.Panel246});  // WYZNACZENIE BŁĘDÓW WSKAZAŃ TAKSOMETRU
        for (const std::string &page : Printed(printRun)) {
            const std::string words = jobcompare::Words(page);
            const size_t at = words.find("Stała „St” stanowiska [imp/km] ");
            if (at != std::string::npos) row = words.substr(at, words.find('\n', at) - at);
        }
        return w.Edit29->Text().toStdString() + " | " + row;
    };
    const std::string zt = WithIdentity(Scenario("own_family_zt.txt"), nullptr, "54321");
    Start();
    PlayText(zt);
    ASSERT_FALSE(Has(constantShownAndPrinted(), "--- |")) << "the run's constant";
    Click(form->Panel163);  // Ust.
    Click(form->Panel162);  // Leg.
    Click(form->Panel156);  // Param.
    Click(form->RadioButton1);  // an own-family meter typed
    TypeMeter(true);
    const std::string afterLeg = constantShownAndPrinted();
    EXPECT_TRUE(afterLeg.rfind("--- | Stała „St” stanowiska [imp/km] ---", 0) == 0 &&
                std::none_of(afterLeg.begin(), afterLeg.end(), [](char c) { return std::isdigit(c) != 0; }))
        << "after \"Leg.\": " << afterLeg;
    Start();
    Play("novitius.txt");
    const std::string fresh = constantShownAndPrinted();
    Start();
    PlayText(zt);
    Play("novitius.txt");
    EXPECT_EQ(constantShownAndPrinted(), fresh) << "after another meter's readout";
}

}  // namespace
