/*
 * Converts the two option flags to and from stored text, one character each: '1' when set, '0'
 * otherwise, missing characters unset.
 */
#include "storage/option_flags.h"

namespace storage {

std::string OptionFlagsText(const OptionFlags &flags) {
    std::string text;
    for (const std::uint8_t flag : flags) text += flag != 0 ? '1' : '0';
    return text;
}

OptionFlags ReadOptionFlags(std::string_view text) {
    OptionFlags flags{};
    for (size_t i = 0; i < flags.size() && i < text.size(); ++i) flags[i] = text[i] == '1' ? 1 : 0;
    return flags;
}

}  // namespace storage
