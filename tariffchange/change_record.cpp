/*
 * Turns the checklist's yes/no answers into the comma-separated numbers of the failed items, and
 * those numbers into the remarks line, so the verdict and the remark come from one list.
 */
#include "tariffchange/change_record.h"

namespace tariffchange {

std::string FailedInspectionItems(const std::array<bool, kInspectionItems> &yes) {
    std::string list;
    for (int item = 0; item < kInspectionItems; ++item) {
        const bool passes = item < kAgreementItems ? yes[static_cast<std::size_t>(item)]
                                                   : !yes[static_cast<std::size_t>(item)];
        if (passes) continue;
        // A comma goes only between numbers, so a single failed item gives "5" with none trailing.
        if (!list.empty()) list += ',';
        list += std::to_string(item + 1);
    }
    return list;
}

namespace {

constexpr std::string_view kChecklistReason = "OGLĘDZINY ZEWNĘTRZNE: poz. ";

}  // namespace

std::string ChecklistReason(std::string_view failedItems) {
    return failedItems.empty() ? std::string() : std::string(kChecklistReason) + std::string(failedItems);
}

}  // namespace tariffchange
