// The inspection checklist's verdict.
#include <gtest/gtest.h>

#include "tariffchange/change_record.h"

namespace {

TEST(ChangeRecord, FailedItemsAreTheDisagreementsAndTheDefects) {
    // The first 13 items pass on true and items 14 to 16 pass on false, so this array of defaults
    // fails nothing.
    std::array<bool, 16> yes{};
    for (int i = 0; i < 13; ++i) yes[static_cast<size_t>(i)] = true;
    EXPECT_EQ(tariffchange::FailedInspectionItems(yes), "") << "the defaults pass";
    yes[1] = false;   // item 2 disagrees
    yes[15] = true;   // item 16: a damaged mark
    EXPECT_EQ(tariffchange::FailedInspectionItems(yes), "2,16");
    // The exact opposite of the defaults fails every item, listed in ascending order with commas
    // and no spaces.
    std::array<bool, 16> inverted{};
    for (int i = 13; i < 16; ++i) inverted[static_cast<size_t>(i)] = true;
    EXPECT_EQ(tariffchange::FailedInspectionItems(inverted), "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
}

TEST(ChangeRecord, TheFailedItemsReason) {
    // An empty list gives no reason text at all.
    EXPECT_EQ(tariffchange::ChecklistReason(""), "");
    EXPECT_EQ(tariffchange::ChecklistReason("2,16"), "OGLĘDZINY ZEWNĘTRZNE: poz. 2,16");
}

}  // namespace
