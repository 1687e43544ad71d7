// A job is saved while it is what its record holds. A course that ends after the save, or an option
// the record keeps changed after it, shows the job as not saved, and its print asks first; the print
// of a saved job not changed since equals its reprint after a reload, page for page.
#include "tests/acceptance/history_invariants.h"
#include "tests/acceptance/job_comparison.h"

namespace {

const std::string kSaved = "Zlecenie zapisane w bazie";
const std::string kChanged = "Zlecenie zmienione od zapisu – niezapisane";

class SavedJob : public StationDay {
protected:
    void SetUp() override {
        StationDay::SetUp();
        Application->ModalBoxResponder = [this](const TModalBox &box) {
            boxes.push_back(box);
            return answer;
        };
    }
    // The courses annex C of the last print gives.
    int CoursesPrinted() const {
        int courses = 0;
        for (const std::string &page : Printed(printRun))
            for (size_t at = page.find("Informacje o kursie"); at != std::string::npos;
                 at = page.find("Informacje o kursie", at + 1))
                ++courses;
        return courses;
    }
    // What the window says of the shown job's save.
    std::string Sign() const { return form->SavedJobLabel->Caption().toStdString(); }
    // The question a print asked before printing, or nothing.
    std::string PrintQuestion() const {
        for (const TModalBox &box : boxes)
            if (box.caption == "Drukowanie") return box.text.toStdString();
        return {};
    }

    int answer = IDNO;  // to every box
};

TEST_F(SavedJob, ACourseEndedAfterTheSaveShowsTheJobNotSavedAndItsPrintAsks) {
    TForm1 &w = Start();
    Play("own_family_pass_one_run.txt");  // meter 12345 passes; its meter ends a course after the run
    const std::string course = jobcompare::CourseOnly(jobcompare::Scenario("own_family.txt"));
    const size_t end = course.find("record \"E");
    ASSERT_NE(end, std::string::npos);
    PlayText(course.substr(0, end));  // the meter begins course 2
    EXPECT_NE(Sign(), kSaved) << "a job never saved";
    Save();
    EXPECT_EQ(Sign(), kSaved);

    PlayText(course.substr(end));  // course 2 ends
    EXPECT_EQ(Sign(), kChanged);
    Print({w.Panel405});  // ZAŁĄCZNIK C, "Nie" to the question
    EXPECT_TRUE(Has(PrintQuestion(), "kursy taksometru")) << PrintQuestion();
    EXPECT_TRUE(Has(PrintQuestion(), "ZAPISZ BD")) << PrintQuestion();
    EXPECT_TRUE(Printed(printRun).empty()) << "nothing printed before the officer says so";
    EXPECT_TRUE(w.Panel239->Visible()) << "back on the main screen, where the job is saved";

    boxes.clear();
    answer = IDYES;  // print anyway
    PrintTicked();
    EXPECT_NE(PrintQuestion(), "");
    EXPECT_EQ(CoursesPrinted(), 2);

    // Saved again, the job prints without a question what its reprint prints: both courses whole.
    const ShownJob shown = LookThroughJob();
    Save();
    EXPECT_EQ(Sign(), kSaved);
    boxes.clear();
    PrintTicked();
    EXPECT_EQ(PrintQuestion(), "");
    EXPECT_EQ(Sign(), kSaved) << "a print changes nothing of the job";
    EXPECT_EQ(CoursesPrinted(), 2);
    ExpectReloadAndReprintEqual(shown, "12345");
    EXPECT_EQ(Sign(), kSaved) << "a loaded job is its record";
    EXPECT_EQ(PrintQuestion(), "");
}

// The protocol's date is kept with the job only while its tick is on: the tick taken off after the
// save changes the job, and the print of the job saved so prints no date, as does its reprint.
TEST_F(SavedJob, TheProtocolDateTakenOffIsPrintedAsItsReprintPrintsIt) {
    TForm1 &w = Start();
    Play("own_family_pass_one_run.txt");
    ShownJob shown = LookThroughJob();
    // The job keeps no date while the tick is off, which the reloaded job shows.
    shown["seals/Edit485"] = "---";
    Save();

    Click(w.Panel33);   // DRUKUJ
    Click(w.Panel282);  // "Data sporządzenia protokołu" off
    Click(w.Panel251);  // DRUKUJ on the options screen; "Nie" to the question
    EXPECT_TRUE(Has(PrintQuestion(), "daty protokołu")) << PrintQuestion();
    ASSERT_TRUE(w.Panel239->Visible());
    EXPECT_EQ(Sign(), kChanged);

    Save();
    boxes.clear();
    Print({w.Panel247});  // the protocol
    EXPECT_EQ(PrintQuestion(), "");
    const std::vector<std::string> pages = Printed(printRun);
    ASSERT_EQ(PagesWith(pages, "Data sporządzenia protokołu:"), 1);
    ExpectReloadAndReprintEqual(shown, "12345");
}

// The station constant a run measured with ("Stała „St” stanowiska") is kept with the tested tariff: a
// look at another tariff, which shows that one's own St, leaves the job saved, and the job loaded holds
// what its record holds.
TEST_F(SavedJob, TheRunsStationConstantIsTheJobsWhicheverTariffIsShown) {
    for (const char *scenario : {"own_family_pass_one_run.txt", "own_family_zt_pass.txt"}) {
        SCOPED_TRACE(scenario);
        TForm1 &w = Start();
        PlayText(jobcompare::WithIdentity(jobcompare::Scenario(scenario), "61", nullptr));
        ASSERT_EQ(w.Edit29->Text(), "10000");
        Save();
        Click(w.Panel159);  // Wyniki
        Click(w.TariffSelPanels[7]);
        EXPECT_EQ(w.Edit29->Text(), "---");
        EXPECT_EQ(Sign(), kSaved);
        Start();
        ASSERT_NO_FATAL_FAILURE(Load("12345"));
        EXPECT_EQ(form->SavedRecord->at(storage::kGenData).at(24), storage::FieldValue(std::string("10000")));
        EXPECT_EQ(historyinvariants::UnchangedSavedJobFaults(*form), std::vector<std::string>{});
    }
}

}  // namespace
