/*
 * Tests the conversions between UTF-8 and code page 1250. Polish letters map to fixed bytes and
 * back, every byte survives a round trip, and unmappable or malformed input becomes "?".
 * Utf8NotInCp1250 names the characters that have no byte.
 */
#include <gtest/gtest.h>

#include "platform/runtime/cp1250.h"

TEST(Cp1250, PolishLettersRoundTripWithTheirCodePageBytes) {
    const std::string polish = "ĄąĆćĘęŁłŃńÓóŚśŹźŻż";
    const std::string bytes = Utf8ToCp1250(polish);
    EXPECT_EQ(bytes, "\xA5\xB9\xC6\xE6\xCA\xEA\xA3\xB3\xD1\xF1\xD3\xF3\x8C\x9C\x8F\x9F\xAF\xBF");
    EXPECT_EQ(Cp1250ToUtf8(bytes), polish);
}

TEST(Cp1250, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(all)), all);
}

TEST(Cp1250, UnmappableAndMalformedInputBecomesQuestionMarks) {
    // "€" has a byte of its own, while "漢", the cut-off sequence after "x" and the lone byte each
    // become one "?".
    EXPECT_EQ(Utf8ToCp1250("a€b"), "a\x80" "b");
    EXPECT_EQ(Utf8ToCp1250("漢"), "?");
    EXPECT_EQ(Utf8ToCp1250("x\xC3"), "x?");
    EXPECT_EQ(Utf8ToCp1250("\xFF"), "?");
}

// The letters a text loses in the code page, each named once, whatever their length in UTF-8.
TEST(Cp1250, TheLettersWithoutAByteAreNamedOnce) {
    const std::pair<const char *, const char *> cases[] = {
        {"ZL/Жук/ñ/€/ő/ÿ/1", "Жукñÿ"}, {"Jan Müller-Łoś Ёлка", "Ёлка"}, {"Škoda Ž ő ŕ Ø", "Ø"},
        {"Plomba ∞ ∞ 😀", "∞😀"},        {"ĄąĆćĘęŁłŃńÓóŚśŹźŻż €", ""},
    };
    // Missing characters come out in order of first appearance, and each only once: the two "∞"
    // give one. Here "€" and "ő" count as present.
    for (const auto &[text, missing] : cases) EXPECT_EQ(Utf8NotInCp1250(text), missing) << text;
}
