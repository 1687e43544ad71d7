/*
 * Checks the runtime's number conversions. FloatToStrF rounds to ten significant digits and then
 * to a fixed count of decimals. StrToFloat and StrToInt parse text and raise EConvertError when
 * they refuse it. Every test reads the shared FormatSettings.DecimalSeparator, so each sets it
 * first, and those that change it put ',' back. One test also swaps the C library's LC_NUMERIC and
 * restores it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/runtime/errors.h"
#include "platform/runtime/numbers.h"

namespace {

// One row of the rounding table: the value, the decimals asked for, and the exact text expected
// under a ',' separator.
struct FormatCase {
    long double value;
    int digits;
    const char *expected;
};

TEST(FloatToStrF, RoundsHalfAwayFromZeroFromTenSignificantDigits) {
    FormatSettings.DecimalSeparator = ',';
    // 1.5e15 has sixteen digits before the point, more than the ten of precision, so it comes out
    // in exponent form. -0.001 rounds to zero at two decimals and loses its sign. 12345678.9876
    // keeps ten significant digits, 12345678.99, and its third decimal is a padded 0.
    const FormatCase cases[] = {
        {0.125L, 2, "0,13"},
        {-0.125L, 2, "-0,13"},
        {2.5L, 0, "3"},
        {-2.5L, 0, "-3"},
        {-0.001L, 2, "0,00"},
        {-0.0L, 3, "0,000"},
        {0.0L, 0, "0"},
        {0.005L, 2, "0,01"},
        {0.004999L, 2, "0,00"},
        {9.995L, 2, "10,00"},  // held just below 9.995, but 18 digits round it to the tie
        {99.999L, 2, "100,00"},
        {static_cast<float>(12345) / 100.0f, 2, "123,45"},
        {static_cast<long double>(0.2f), 3, "0,200"},
        {1234567.891L, 3, "1234567,891"},  // ten significant digits
        {12345678.9876L, 3, "12345678,990"},  // ten significant digits, then padded
        {1.5e15L, 2, "1,5E15"},
        {123.0L, 0, "123"},
        {7.0L, 4, "7,0000"},
    };
    // The value is streamed as double only to name the failing row.
    for (const auto &c : cases) EXPECT_EQ(FloatToStrF(c.value, 10, c.digits), c.expected) << static_cast<double>(c.value);
}

TEST(FloatToStrF, PadsMissingDecimalsOfAPrecisionCut) {
    FormatSettings.DecimalSeparator = ',';
    // Ten significant digits leave two real decimals, 99; the other two of the four asked for are
    // zeros.
    EXPECT_EQ(FloatToStrF(12345678.9876L, 10, 4), "12345678,9900");
}

TEST(FloatToStrF, UsesTheDecimalSeparatorInForce) {
    FormatSettings.DecimalSeparator = '.';
    EXPECT_EQ(FloatToStrF(1.5L, 10, 2), "1.50");
    // Put back so later tests find the comma they assume.
    FormatSettings.DecimalSeparator = ',';
}

// The application takes the user's locale into the C library too, where a decimal comma changes what
// the library writes: the texts stay those of the separator in force.
TEST(FloatToStrF, DoesNotDependOnTheCLibrarysLocale) {
    // Copied into a string, since the pointer setlocale returns may be overwritten by the next
    // call.
    const std::string saved = setlocale(LC_NUMERIC, nullptr);
    // A failed setlocale leaves the locale unchanged, so a skip here has nothing to restore.
    if (setlocale(LC_NUMERIC, "pl_PL.UTF-8") == nullptr) GTEST_SKIP() << "no pl_PL.UTF-8 locale (scripts/deps.sh makes it)";
    for (const char separator : {',', '.'}) {
        FormatSettings.DecimalSeparator = separator;
        const std::string sep(1, separator);
        EXPECT_EQ(FloatToStrF(12345, 10, 0), "12345");
        // The same texts are expected under both separators while the C library runs under a comma
        // locale.
        EXPECT_EQ(FloatToStrF(180, 10, 3), "180" + sep + "000");
        EXPECT_EQ(FloatToStrF(0.125L, 10, 2), "0" + sep + "13");
        EXPECT_EQ(FloatToStrF(1.5e15L, 10, 2), "1" + sep + "5E15");
    }
    // Both settings are restored so later tests run under the locale and separator they expect.
    setlocale(LC_NUMERIC, saved.c_str());
    FormatSettings.DecimalSeparator = ',';
}

TEST(StrToFloat, AcceptsTheLocaleFormOnly) {
    FormatSettings.DecimalSeparator = ',';
    // Under ',' the parser takes outer blanks, an exponent, and a missing whole or fraction part.
    // A '.', a second separator, a bare ',' or an overflowing exponent raise.
    EXPECT_EQ(StrToFloat("1,25"), 1.25L);
    EXPECT_EQ(StrToFloat(" -3 "), -3.0L);
    EXPECT_EQ(StrToFloat("2,5E3"), 2500.0L);
    EXPECT_EQ(StrToFloat(",5"), 0.5L);
    EXPECT_EQ(StrToFloat("5,"), 5.0L);
    for (const char *bad : {"---", "", "1,2,3", "abc", "1.5", "1e", "+", ",", "1 2", "1e99999"})
        EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;
}

TEST(StrToInt, AcceptsDecimalAndHexWithinThirtyTwoBits) {
    // Leading blanks are taken but a trailing one is not ("12 " raises), unlike StrToFloat. The
    // '$' and "0x" prefixes read hex, and the range is exactly a 32-bit int's, so 2147483648
    // raises.
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt("  -17"), -17);
    EXPECT_EQ(StrToInt("$FF"), 255);
    EXPECT_EQ(StrToInt("0x10"), 16);
    EXPECT_EQ(StrToInt("2147483647"), 2147483647);
    EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
    for (const char *bad : {"---", "", "1,2,3", "abc", "2147483648", "12 ", "$", "1.0", "99999999999999999999"})
        EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
}

}  // namespace
