#include "platform/runtime/polish_text.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

TEST(PolishText, CountsTakeTheNounsPluralForm) {
    const std::pair<long long, const char *> cases[] = {
        {0, "0 znaków"},    {1, "1 znak"},      {2, "2 znaki"},     {3, "3 znaki"},     {4, "4 znaki"},
        {5, "5 znaków"},    {11, "11 znaków"},  {12, "12 znaków"},  {14, "14 znaków"},  {21, "21 znaków"},
        {22, "22 znaki"},   {24, "24 znaki"},   {25, "25 znaków"},  {60, "60 znaków"},  {101, "101 znaków"},
        {102, "102 znaki"}, {112, "112 znaków"}, {1000, "1000 znaków"}};
    for (const auto &[count, text] : cases) EXPECT_EQ(CountOf(count, kLetterNoun), text) << count;
}

// A text cut for quoting keeps whole letters: Polish letters of two bytes, a letter of four, and a
// letter with the accents that follow it, which go or stay together.
TEST(PolishText, ATextIsCutAtAWholeLetter) {
    const struct {
        const char *text;
        size_t letters;
        const char *cut;
    } cases[] = {
        {"abc", 3, "abc"},
        {"abcd", 3, "abc…"},
        {"ąęśćż", 3, "ąęś…"},
        {"ąęś", 3, "ąęś"},
        {"a𝄞b", 2, "a𝄞…"},
        {"abe\u0301x", 3, "ab…"},        // "é" as "e" and its accent: both cut
        {"abe\u0301x", 4, "abe\u0301…"},  // both kept
        {"", 3, ""},
    };
    for (const auto &c : cases) EXPECT_EQ(CutAtLetter(c.text, c.letters), c.cut) << c.text << " " << c.letters;
    // 40 letters of two bytes each: the cut falls between letters, not at byte 40.
    std::string polish;
    for (int i = 0; i < 45; ++i) polish += "ą";
    const std::string cut = CutAtLetter(polish, 40);
    EXPECT_EQ(cut.substr(0, 80), polish.substr(0, 80));
    EXPECT_EQ(cut.substr(80), "…");
}

}  // namespace
}  // namespace runtime
