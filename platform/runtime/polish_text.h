#pragma once
// Texts for the officer's messages: a count with its noun in the Polish plural, and a long text
// cut for quoting at a whole letter.
#include <string>
#include <string_view>

namespace runtime {

// The noun's forms for 1, for 2-4 (22-24, ...) and for the other counts: {"znak", "znaki", "znaków"}.
struct PolishNoun {
    std::string_view one, few, many;
};

inline constexpr PolishNoun kLetterNoun{"znak", "znaki", "znaków"};

// "1 znak", "3 znaki", "5 znaków", "12 znaków", "22 znaki".
std::string CountOf(long long count, const PolishNoun &noun);

// The first `letters` letters of a UTF-8 text, followed by "…" when more followed: never a part of
// a letter's bytes, nor a letter parted from the accents that combine with it.
std::string CutAtLetter(std::string_view utf8, size_t letters);

}  // namespace runtime
