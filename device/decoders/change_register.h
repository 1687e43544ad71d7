#pragma once
// The dates of the meter's change register.
#include <string>
#include <string_view>

namespace decoders {

// The 12-character date-time of a change-register entry (year, month, day, hour, minute, second,
// each pair stored low digit first) as "20YY-MM-DD hh:mm:ss"; "---" for twelve 'F' (never changed).
// A shorter field gives the pieces it has.
std::string DecodeCzasZmiany(std::string_view field);

}  // namespace decoders
