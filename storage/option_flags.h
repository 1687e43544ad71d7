#pragma once
// The own-family meter's two option flags kept with a job (the tariff chosen in the free position,
// the tariff changed during a course), so that a reprint after a reload prints what the first print
// did. A text field the table holds free keeps them as two characters, '1' for a flag set.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace storage {

using OptionFlags = std::array<std::uint8_t, 2>;

std::string OptionFlagsText(const OptionFlags &flags);
// Both flags not set for a field that holds none (records saved before the flags were kept).
OptionFlags ReadOptionFlags(std::string_view text);

}  // namespace storage
