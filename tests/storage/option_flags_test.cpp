#include "storage/option_flags.h"

#include <gtest/gtest.h>

TEST(OptionFlags, EachPairReadsBackAndAFieldWithoutFlagsReadsAsNoneSet) {
    for (const storage::OptionFlags flags : {storage::OptionFlags{0, 0}, storage::OptionFlags{1, 0},
                                             storage::OptionFlags{0, 1}, storage::OptionFlags{1, 1}})
        EXPECT_EQ(storage::ReadOptionFlags(storage::OptionFlagsText(flags)), flags);
    // A record saved before the flags were kept holds nothing in their field; a field cut short or
    // holding anything but '1' sets nothing.
    const std::pair<const char *, storage::OptionFlags> read[] = {
        {"", {0, 0}}, {"1", {1, 0}}, {"x1", {0, 1}}, {"---", {0, 0}}};
    for (const auto &[text, flags] : read) EXPECT_EQ(storage::ReadOptionFlags(text), flags) << text;
}
