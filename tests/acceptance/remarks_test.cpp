// What the officer types into "UWAGI" stays there: the verdict's reasons are written above it, and
// the print, the saved job and the reprint after a reload all carry both.
#include "tests/acceptance/station_day.h"

namespace {

class OfficersRemarks : public StationDay {
protected:
    // The lines of "UWAGI", joined by "|".
    std::string Remarks() const { return form->Memo1->Lines().Lines().join('|').toStdString(); }
    static int Occurrences(const std::string &text, const std::string &what) {
        int count = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
        return count;
    }
};

TEST_F(OfficersRemarks, AnInspectionFaultDescribedInTheRemarksIsPrintedSavedAndReprinted) {
    TForm1 &w = Start();
    Click(w.Panel392);  // AUTO-Leg
    Play("own_family_pass.txt");
    ASSERT_TRUE(w.Memo1->Text().trimmed().isEmpty()) << "a passing job has no reason";

    // "Błąd oględzin" asks for the fault in "UWAGI"; its OK puts the cursor there.
    Click(w.Panel156);  // Param.
    Click(w.Panel278);
    ASSERT_TRUE(w.Panel279->Visible());
    Click(w.Panel280);  // OK
    const QString remark = QStringLiteral("pęknięta plomba\nna obudowie");
    Type(w.Memo1, remark);
    // An item of the checklist not met: its reason comes above the officer's lines.
    Click(w.Panel9);  // Ogl.
    Click(w.InspectionItemPanels[5]);
    const std::string remarks = "błąd oględzin (3)|pęknięta plomba|na obudowie";
    EXPECT_EQ(Remarks(), remarks);

    const ShownJob shown = LookThroughJob();
    Save();
    Print({w.Panel246, w.Panel247});
    EXPECT_EQ(Remarks(), remarks) << "the print keeps the remarks";
    const std::vector<std::string> pages = Printed(printRun);
    ASSERT_FALSE(pages.empty());
    for (const char *line : {"błąd oględzin (3)", "pęknięta plomba", "na obudowie"})
        EXPECT_TRUE(Has(pages[0], line)) << pages[0];
    ExpectReloadAndReprintEqual(shown, "12345");
    EXPECT_EQ(Remarks(), remarks) << "the reloaded job";
}

// A remark the officer types in the words of a reason is the officer's: a verdict worked out again,
// with a reason of its own and without, leaves it, and the print, the saved job and the reprint after
// a reload keep it.
TEST_F(OfficersRemarks, ARemarkInTheWordsOfAReasonIsKept) {
    TForm1 &w = Start();
    Click(w.Panel392);  // AUTO-Leg
    Play("own_family_pass.txt");
    ASSERT_TRUE(w.Memo1->Text().trimmed().isEmpty()) << "a passing job has no reason";
    Click(w.Panel156);  // Param.
    Click(w.Memo1);
    Type(w.Memo1, QStringLiteral("błąd pomiaru czasu"));
    Click(w.Panel9);  // Ogl.
    Click(w.InspectionItemPanels[5]);  // "-": the verdict's reason above the remark
    EXPECT_EQ(Remarks(), "błąd oględzin (3)|błąd pomiaru czasu");
    Click(w.InspectionItemPanels[5]);  // "ND"
    Click(w.InspectionItemPanels[5]);  // "+": the job passes again
    const std::string remarks = "błąd pomiaru czasu";
    EXPECT_EQ(Remarks(), remarks);

    const ShownJob shown = LookThroughJob();
    Save();
    Print({w.Panel246, w.Panel247});
    EXPECT_EQ(Remarks(), remarks) << "the print keeps the remark";
    const std::vector<std::string> pages = Printed(printRun);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(Has(pages[0], remarks)) << pages[0];
    ExpectReloadAndReprintEqual(shown, "12345");
    EXPECT_EQ(Remarks(), remarks) << "the reloaded job";
}

// A job saved with a reason in its remarks and loaded, then a layout change read from the meter and
// ended by the meter's next run: the new job's verdict gives the reason once, on the screen, in the
// record and on the protocol, as in a fresh program. The loaded job's reason does not go aside with
// the remarks as a line the officer typed.
TEST_F(OfficersRemarks, ALoadedJobsReasonIsNotKeptAsideAcrossALayoutChange) {
    Start();
    Play("own_family_zt_job.txt");
    ASSERT_EQ(Remarks(), "błąd liczników");
    Save();
    TForm1 &w = Start();
    Load("12345");
    ASSERT_EQ(Remarks(), "błąd liczników");
    Play("layout_change.txt");
    ASSERT_TRUE(TForm1::Lit(w.Panel342)) << "the interface began a layout change";
    Play("own_family_zt_job.txt");
    EXPECT_EQ(Remarks(), "błąd liczników");
    EXPECT_EQ(std::get<std::string>(w.CollectJob()[storage::kGenData].at(29)), "błąd liczników\r\n");
    Print({w.Panel246, w.Panel247});
    std::string printed;
    for (const std::string &page : Printed(printRun)) printed += page;
    EXPECT_EQ(Occurrences(printed, "błąd liczników"), 1);
}

}  // namespace
