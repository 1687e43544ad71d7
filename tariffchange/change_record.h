#pragma once
// The verdict of the tariff-layout change procedure's inspection checklist.
#include <array>
#include <string>
#include <string_view>

namespace tariffchange {

inline constexpr int kInspectionItems = 16;
// Items 1..13 ask whether the data agree (pass on "TAK"); 14..16 ask about a defect (pass on "NIE").
inline constexpr int kAgreementItems = 13;

// The numbers of the failed checklist items, "2,16"; empty when every item passes. `yes[i]` tells
// whether item i + 1 is answered "TAK".
std::string FailedInspectionItems(const std::array<bool, kInspectionItems> &yes);

// The remarks' line of the failed items ("OGLĘDZINY ZEWNĘTRZNE: poz. 2,16"), empty for none.
std::string ChecklistReason(std::string_view failedItems);

}  // namespace tariffchange
