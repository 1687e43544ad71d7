/*
 * Checks how a print run is planned from the dialog's choices and the tested tariff slots: the
 * tests expect two jobs, a landscape one for annex B and a portrait one for the other documents,
 * and either may be empty. Pages renders a job as one short string, so each case compares a single
 * line of text.
 */
#include "printing/print_run_plan.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using printing::PageKind;
using printing::PlanPrintRun;
using printing::PrintChoices;

// A job's pages as "kind pages/page slot" words, with "*" for the second set and "B" for the base run.
std::string Pages(const printing::PlannedJob &job) {
    // Indexed by PageKind's numeric value, so this order has to follow that enumeration's order.
    static const char *const kNames[] = {"ZU", "B1T", "B1N",  "BR", "ZUP", "PROT",
                                         "C",  "A",   "CERT", "UT", "UTM"};
    std::ostringstream out;
    for (const printing::PlannedPage &page : job.pages) {
        // tellp() is 0 only before the first name, so names are separated by single spaces with
        // none leading.
        out << (out.tellp() > 0 ? " " : "") << kNames[static_cast<int>(page.kind)];
        // Page numbers appear only when pages is above 0, and the slot only when it is 0 or more.
        if (page.pages > 0) out << ' ' << page.page << '/' << page.pages;
        if (page.slot >= 0) out << " s" << page.slot;
        if (page.secondSet) out << '*';
        if (page.baseRun) out << 'B';
    }
    return out.str();
}

TEST(PrintRunPlanTest, TestedSlotsAscending) {
    std::array<bool, 16> marked{};
    // Marked out of order to show the result comes back ascending.
    marked[12] = marked[2] = marked[9] = true;
    EXPECT_EQ(printing::TestedSlots(marked), (std::vector<int>{2, 9, 12}));
}

TEST(PrintRunPlanTest, LandscapeAnnexBJobs) {
    struct Case {
        const char *name;
        PrintChoices choices;
        std::vector<int> tested;
        std::string landscape;
    };
    PrintChoices tivar;
    tivar.annexB = true;
    tivar.meterFamily = 1;
    PrintChoices novitius = tivar;
    novitius.meterFamily = 0;
    PrintChoices change = tivar;
    change.changeProcedureOn = true;
    PrintChoices relative = tivar;
    relative.relativeToK = true;
    PrintChoices relativeTwoSets = relative;
    relativeTwoSets.secondSetOnBase = true;
    PrintChoices none;
    // Family 1 starts with B1T (family 0 with B1N) and each tested slot adds a BR page, so three
    // slots give four pages. The change procedure prints one ZU page whatever is tested; relative
    // to k prints only the first slot's page though the count covers both, and a second set
    // repeats the pages with its last one marked as the base run.
    const Case cases[] = {
        {"slots in order, N+1 pages", tivar, {2, 9, 12}, "B1T 1/4 BR 2/4 s2 BR 3/4 s9 BR 4/4 s12"},
        {"other family", novitius, {0}, "B1N 1/2 BR 2/2 s0"},
        {"no tested slot", tivar, {}, "B1T 1/1"},
        {"change procedure", change, {2, 9}, "ZU 1/1"},
        {"relative to k", relative, {3, 5}, "B1T 1/3 BR 2/3 s3"},
        {"relative to k, second set", relativeTwoSets, {3, 5}, "B1T 1/3 BR 2/3 s3 B1T 1/3* BR 2/3 s3*B"},
        {"relative to k, no slot", relativeTwoSets, {}, "B1T 1/1"},
        {"not chosen", none, {2}, ""},
    };
    for (const Case &c : cases) {
        const auto jobs = PlanPrintRun(c.choices, c.tested);
        // Two jobs come back even when nothing is chosen; the landscape one is then empty.
        ASSERT_EQ(jobs.size(), 2u) << c.name;
        EXPECT_EQ(jobs[0].orientation, poLandscape) << c.name;
        EXPECT_EQ(Pages(jobs[0]), c.landscape) << c.name;
    }
}

TEST(PrintRunPlanTest, PortraitDocumentsInTheirFixedOrder) {
    PrintChoices all;
    all.protocol = all.courseAnnex = all.inspectionAnnex = all.certificate = all.tariffAnnex = true;
    all.meterFamily = 1;
    all.verdictPositive = true;
    auto jobs = PlanPrintRun(all, {1});
    EXPECT_EQ(jobs[1].orientation, poPortrait);
    // Annex B is not chosen, so the landscape job is empty.
    EXPECT_EQ(Pages(jobs[1]), "PROT C A CERT UTM");
    EXPECT_EQ(Pages(jobs[0]), "");

    all.changeProcedureOn = true;
    all.meterFamily = 0;
    // The change procedure puts ZUP in the protocol's place and family 0 gives UT instead of UTM;
    // the certificate drops out although it is still ticked.
    EXPECT_EQ(Pages(PlanPrintRun(all, {1})[1]), "ZUP C A UT");

    PrintChoices courseAndCertificate;
    courseAndCertificate.courseAnnex = courseAndCertificate.certificate = true;
    courseAndCertificate.verdictPositive = true;
    EXPECT_EQ(Pages(PlanPrintRun(courseAndCertificate, {})[1]), "C CERT");
}

// Whatever the tick boxes say, the certificate and its tariff-layout annex are printed only for a job
// whose verdict is positive (a negative job and one with nothing measured alike); the change
// procedure prints its tariff-layout annex and never a certificate.
TEST(PrintRunPlanTest, TheJobsVerdictDecidesTheCertificateAndItsAnnex) {
    struct Case {
        const char *name;
        bool positive, changeProcedure;
        std::string portrait;
    };
    const Case cases[] = {
        {"positive", true, false, "PROT CERT UTM"},
        {"not positive", false, false, "PROT"},
        {"change procedure", true, true, "ZUP UTM"},
    };
    for (const Case &c : cases) {
        PrintChoices ticked;
        ticked.protocol = ticked.certificate = ticked.tariffAnnex = true;
        ticked.meterFamily = 1;
        ticked.verdictPositive = c.positive;
        ticked.changeProcedureOn = c.changeProcedure;
        EXPECT_EQ(Pages(PlanPrintRun(ticked, {0})[1]), c.portrait) << c.name;
        EXPECT_EQ(printing::PrintsCertificate(ticked), c.portrait.find("CERT") != std::string::npos) << c.name;
        EXPECT_EQ(printing::PrintsTariffAnnex(ticked), c.portrait.find("UTM") != std::string::npos) << c.name;
    }
}

}  // namespace
