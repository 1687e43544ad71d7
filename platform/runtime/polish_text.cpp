#include "platform/runtime/polish_text.h"

namespace runtime {

std::string CountOf(long long count, const PolishNoun &noun) {
    const long long tens = (count < 0 ? -count : count) % 100, units = tens % 10;
    const std::string_view form = count == 1                                            ? noun.one
                                  : units >= 2 && units <= 4 && (tens < 12 || tens > 14) ? noun.few
                                                                                         : noun.many;
    return std::to_string(count) + " " + std::string(form);
}

namespace {

// The length of the UTF-8 sequence that begins with `lead` (a stray byte counts as one).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

char32_t CodePointAt(std::string_view utf8, size_t at, size_t length) {
    char32_t cp = static_cast<unsigned char>(utf8[at]) & (length == 1 ? 0x7F : 0x3F >> (length - 1));
    for (size_t i = 1; i < length; ++i) cp = cp << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
    return cp;
}

// The combining diacritical marks' blocks: a mark belongs to the letter before it.
bool Combines(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
           (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE20 && cp <= 0xFE2F);
}

}  // namespace

std::string CutAtLetter(std::string_view utf8, size_t letters) {
    size_t at = 0, lastLetter = 0, taken = 0;
    while (at < utf8.size()) {
        const size_t length = std::min(SequenceLength(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
        const bool mark = Combines(CodePointAt(utf8, at, length));
        if (taken == letters) {
            // A cut before an accent would part it from its letter: the letter goes with it.
            if (!mark) break;
            return std::string(utf8.substr(0, lastLetter)) + "…";
        }
        if (!mark) lastLetter = at;
        ++taken;
        at += length;
    }
    return at < utf8.size() ? std::string(utf8.substr(0, at)) + "…" : std::string(utf8);
}

}  // namespace runtime
