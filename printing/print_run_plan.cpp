/*
 * Turns the options screen's choices into the ordered pages of a print run. Annex B goes to the
 * landscape job, and the protocol, the annexes and the certificate documents go to the portrait
 * job. Each page is added only when it is chosen and the verdict allows it. TestedSlots supplies
 * the slot list that AnnexBPages numbers its pages from.
 */
#include "printing/print_run_plan.h"

#include <algorithm>

namespace printing {

std::vector<int> TestedSlots(const std::array<bool, 16> &marked) {
    std::vector<int> tested;
    for (int slot = 0; slot < 16; ++slot) {
        if (marked[slot]) tested.push_back(slot);
    }
    return tested;
}

namespace {

std::vector<PlannedPage> AnnexBPages(const PrintChoices &choices, const std::vector<int> &testedSlots) {
    // In the change procedure, annex B becomes the single change annex, numbered 1 of 1, whatever
    // slots were tested.
    if (choices.changeProcedureOn) return {{PageKind::ChangeAnnex, 1, 1}};
    // The count is one first page plus one results page per tested slot, so slots 2 and 5 give 3
    // pages. Relative to k, only one results page prints, but the count still includes every slot.
    const int pages = static_cast<int>(testedSlots.size()) + 1;
    const PageKind first =
        choices.meterFamily == 1 ? PageKind::AnnexBFirstTivar : PageKind::AnnexBFirstNovitius;
    std::vector<PlannedPage> run{{first, pages, 1}};
    if (!choices.relativeToK) {
        for (size_t i = 0; i < testedSlots.size(); ++i) {
            run.push_back({PageKind::AnnexBResults, pages, static_cast<int>(i) + 2, testedSlots[i]});
        }
        return run;
    }
    if (testedSlots.empty()) return run;
    const int slot = testedSlots.front();
    run.push_back({PageKind::AnnexBResults, pages, 2, slot});
    if (choices.secondSetOnBase) {
        // The second set repeats the first page and the first slot's results page, both flagged as
        // the second set. The results page is also flagged as the base run.
        run.push_back({first, pages, 1, -1, true});
        run.push_back({PageKind::AnnexBResults, pages, 2, slot, true, true});
    }
    return run;
}

std::vector<PlannedPage> PortraitPages(const PrintChoices &choices) {
    std::vector<PlannedPage> run;
    if (choices.protocol) {
        run.push_back({choices.changeProcedureOn ? PageKind::ChangeProtocol : PageKind::CheckProtocol});
    }
    if (choices.courseAnnex) run.push_back({PageKind::CourseAnnex});
    if (choices.inspectionAnnex) run.push_back({PageKind::InspectionAnnex});
    if (PrintsCertificate(choices)) run.push_back({PageKind::Certificate});
    if (PrintsTariffAnnex(choices)) {
        run.push_back({choices.meterFamily == 0 ? PageKind::TariffAnnex : PageKind::TariffAnnexMid});
    }
    return run;
}

}  // namespace

bool PrintsCertificate(const PrintChoices &choices) {
    return choices.certificate && choices.verdictPositive && !choices.changeProcedureOn;
}

bool PrintsTariffAnnex(const PrintChoices &choices) {
    return choices.tariffAnnex && choices.verdictPositive;
}

std::vector<PlannedJob> PlanPrintRun(const PrintChoices &choices, const std::vector<int> &testedSlots) {
    // The landscape job exists even when annex B is off. It then stays empty, and BegunJobs does
    // not count it.
    std::vector<PlannedJob> jobs{{poLandscape, {}}, {poPortrait, PortraitPages(choices)}};
    if (choices.annexB) jobs[0].pages = AnnexBPages(choices, testedSlots);
    return jobs;
}

int BegunJobs(const std::vector<PlannedJob> &jobs) {
    return static_cast<int>(
        std::count_if(jobs.begin(), jobs.end(), [](const PlannedJob &job) { return !job.pages.empty(); }));
}

}  // namespace printing
