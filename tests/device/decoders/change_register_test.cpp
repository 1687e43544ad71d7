// The dates of the meter's change register.
#include "device/decoders/change_register.h"

#include <gtest/gtest.h>

namespace decoders {
namespace {

TEST(ChangeRegister, RegisterDatesAreDecodedPairByPairAndNeverReadPastTheField) {
    const struct {
        const char *field, *shown;
    } cases[] = {
        {"324012112233", "2023-04-21 11:22:33"},
        {"FFFFFFFFFFFF", "---"},         // an entry that never changed
        {"FFFFFFFFFF", "20-FF-FF FF:FF:FF"},  // not the mark: decoded like any text
        {"3240", "20-- :23:04"},          // short: the pieces it has
        {"", "20-- ::"},
        // Not digits at all: no character is judged, the text is only rearranged.
        {"9x13zz7y6y5y", "20x9-31-zz y7:y6:y5"},
    };
    for (const auto &c : cases) EXPECT_EQ(DecodeCzasZmiany(c.field), c.shown) << c.field;
}

}  // namespace
}  // namespace decoders
