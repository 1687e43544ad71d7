/*
 * Checks how text typed into number and date fields is read: ReadTypedNumber against a
 * NumberRange, and ReadTypedDate with or without a time of day. Each result says whether the text
 * gave a value, gave no value or was refused. It carries the form the field shows and, for a
 * refusal, a Polish message quoting the text. Number cases are written with ',' and rewritten by
 * InForce for each separator. Tests that change the global FormatSettings save and restore it
 * whole.
 */
#include "platform/runtime/typed_value.h"

#include <gtest/gtest.h>

#include "platform/runtime/numbers.h"

namespace runtime {
namespace {

// By position, a range gives its lowest and highest value, whether only whole numbers are taken,
// and, for kFee, the most digits allowed after the separator. For example, "1,5" under kCount is
// refused as not whole.
constexpr NumberRange kNominal{0, 999999.999L, false};
constexpr NumberRange kCount{0, 999999, true};
constexpr NumberRange kSigned{-100, 100, false};
// With two decimals, "7,55" is taken while "7,555" and even "7,550" are refused, so the typed
// digits are counted, not the value's.
constexpr NumberRange kFee{0, 999999.99L, false, 2};

struct NumberCase {
    const char *typed;  // with "," standing for the separator in force
    NumberRange range;
    TypedNumber::Kind kind;
    // Empty for a refused case, where only the refusal is checked.
    const char *kept;   // the form the field shows, "," again for the separator
};

// Under ',' the text comes back unchanged; under '.' "12,5" becomes "12.5".
std::string InForce(std::string text, char separator) {
    for (char &c : text)
        if (c == ',') c = separator;
    return text;
}

// Under either separator: what a number field takes and shows, what says "no value", and what it
// refuses; the separator not in force is refused like any other letter.
TEST(TypedNumber, TakesPlainNumbersOfTheSeparatorInForceWithinTheRange) {
    // Blanks, a lone separator and "---" give no value and show "---", while a lone "-" is
    // refused. Taken values are shown in a plain form, so "+7" shows "7", "1," shows "1" and ",5"
    // shows "0,5". Hex, exponents, inner blanks, letters, "inf" and "nan" are refused.
    const NumberCase cases[] = {
        {"", kNominal, TypedNumber::NoValue, "---"},
        {"   ", kNominal, TypedNumber::NoValue, "---"},
        {",", kNominal, TypedNumber::NoValue, "---"},
        {"---", kCount, TypedNumber::NoValue, "---"},
        {"12,5", kNominal, TypedNumber::Value, "12,5"},
        {" 7 ", kCount, TypedNumber::Value, "7"},
        {"+7", kCount, TypedNumber::Value, "7"},
        {"1,", kNominal, TypedNumber::Value, "1"},
        {",5", kNominal, TypedNumber::Value, "0,5"},
        {"999999,999", kNominal, TypedNumber::Value, "999999,999"},
        {"-0,5", kSigned, TypedNumber::Value, "-0,5"},
        {"0", kCount, TypedNumber::Value, "0"},
        {"abc", kNominal, TypedNumber::Refused, ""},
        {"0x10", kNominal, TypedNumber::Refused, ""},
        {"$10", kCount, TypedNumber::Refused, ""},
        {"1e3", kNominal, TypedNumber::Refused, ""},
        {"-5", kNominal, TypedNumber::Refused, ""},
        {"99999999999999999999", kNominal, TypedNumber::Refused, ""},
        {"1000000", kNominal, TypedNumber::Refused, ""},
        {"1,5", kCount, TypedNumber::Refused, ""},
        {"1 000", kNominal, TypedNumber::Refused, ""},
        {"0,00abc", kNominal, TypedNumber::Refused, ""},
        {"12,5,1", kNominal, TypedNumber::Refused, ""},
        {"-", kSigned, TypedNumber::Refused, ""},
        {"ąę", kNominal, TypedNumber::Refused, ""},
        {"inf", kNominal, TypedNumber::Refused, ""},
        {"nan", kNominal, TypedNumber::Refused, ""},
        {"7,55", kFee, TypedNumber::Value, "7,55"},
        {"7,555", kFee, TypedNumber::Refused, ""},
        {"7,550", kFee, TypedNumber::Refused, ""},
    };
    // Saved whole so the loop's separator changes end with the settings the test began with.
    const TFormatSettings saved = FormatSettings;
    for (const char separator : {'.', ','}) {
        FormatSettings.DecimalSeparator = separator;
        const char other = separator == '.' ? ',' : '.';
        for (const NumberCase &c : cases) {
            const std::string typed = InForce(c.typed, separator);
            const TypedNumber read = ReadTypedNumber(typed, c.range);
            EXPECT_EQ(read.kind, c.kind) << typed << " under " << separator;
            if (c.kind != TypedNumber::Refused) {
                EXPECT_EQ(read.text, InForce(c.kept, separator)) << typed;
            } else {
                // Every refusal quotes the typed text, so it holds the opening „.
                EXPECT_NE(read.refusal.find("„"), std::string::npos) << typed;
            }
        }
        // "12.5" under ',' and "12,5" under '.' are both refused.
        EXPECT_EQ(ReadTypedNumber(InForce("12,5", other), kNominal).kind, TypedNumber::Refused) << separator;
    }
    FormatSettings = saved;
}

TEST(TypedNumber, ARefusalSaysWhyInPolish) {
    const TFormatSettings saved = FormatSettings;
    FormatSettings.DecimalSeparator = ',';
    EXPECT_EQ(ReadTypedNumber("abc", kNominal).refusal, "„abc” nie jest liczbą (cyfry, separator dziesiętny „,”)");
    // The bounds in the message use the separator in force and the range's own decimals:
    // 999999,999 for kNominal, 999999,99 for kFee.
    EXPECT_EQ(ReadTypedNumber("-5", kNominal).refusal, "„-5” jest poza zakresem od 0 do 999999,999");
    EXPECT_EQ(ReadTypedNumber("1,5", kCount).refusal, "„1,5” nie jest liczbą całkowitą");
    EXPECT_EQ(ReadTypedNumber("7,555", kFee).refusal, "„7,555” ma za dużo cyfr po separatorze dziesiętnym (najwyżej 2)");
    EXPECT_EQ(ReadTypedNumber("1000000", kFee).refusal, "„1000000” jest poza zakresem od 0 do 999999,99");
    FormatSettings = saved;
}

// "2024-02-29" is taken in a leap year and "2025-02-29" refused. Month and day need two digits,
// year 0000 is refused, outer blanks are trimmed, and empty text or "---" gives "---" without a
// refusal.
TEST(TypedDate, TakesRealDaysInTheDocumentsForm) {
    struct Case {
        const char *typed;
        bool refused;
        const char *kept;
    };
    const Case cases[] = {
        {"2026-02-28", false, "2026-02-28"}, {" 2024-02-29 ", false, "2024-02-29"}, {"", false, "---"},
        {"---", false, "---"},                {"2026-02-30", true, ""},              {"2025-02-29", true, ""},
        {"31.13.2026", true, ""},             {"2026-13-01", true, ""},              {"2026-1-1", true, ""},
        {"abc", true, ""},                    {"xyz", true, ""},                     {"0000-01-01", true, ""},
    };
    for (const Case &c : cases) {
        const TypedDate read = ReadTypedDate(c.typed);
        EXPECT_EQ(read.refused, c.refused) << c.typed;
        if (!c.refused) {
            EXPECT_EQ(read.text, c.kept) << c.typed;
        }
    }
    // Text in the right form naming no real day gets the calendar message; text not in the form
    // gets the message naming RRRR-MM-DD.
    EXPECT_EQ(ReadTypedDate("2026-02-30").refusal, "„2026-02-30” nie jest dniem kalendarza");
    EXPECT_EQ(ReadTypedDate("abc").refusal, "„abc” nie jest datą w postaci RRRR-MM-DD");
}

// A day, or a day and a time of that day, as a course's start and a layout change are shown.
TEST(TypedDate, TakesADayAndATimeOfItWhereAskedFor) {
    // With true as the second argument, a time of hours and minutes, or with seconds, may follow
    // the day after one blank, and a day alone is still taken.
    EXPECT_EQ(ReadTypedDate("2024-05-17 10:30", true).text, "2024-05-17 10:30");
    EXPECT_EQ(ReadTypedDate(" 2024-05-17 00:00 ", true).text, "2024-05-17 00:00");
    EXPECT_EQ(ReadTypedDate("2024-05-17 10:30:59", true).text, "2024-05-17 10:30:59");
    EXPECT_EQ(ReadTypedDate("2024-05-17", true).text, "2024-05-17");
    EXPECT_EQ(ReadTypedDate("---", true).text, "---");
    // Hour 24, minute or second 60, a one-digit hour and a 'T' between day and time are all
    // refused.
    for (const char *refused : {"2026-02-30 10:00", "2026-02-28 25:61", "2026-02-28 24:00", "2026-02-28 10:60",
                                "2026-02-28 10:05:60", "2026-02-28 1:05", "2026-02-28T10:05", "abc"})
        EXPECT_TRUE(ReadTypedDate(refused, true).refused) << refused;
    // When times are allowed, a well-formed text with an impossible day or time gets a message
    // naming both day and time of day.
    EXPECT_EQ(ReadTypedDate("2026-02-30 25:61", true).refusal, "„2026-02-30 25:61” nie jest dniem kalendarza i godziną doby");
    EXPECT_EQ(ReadTypedDate("2026-02-28T10:05", true).refusal,
              "„2026-02-28T10:05” nie jest datą w postaci RRRR-MM-DD lub RRRR-MM-DD GG:MM");
    // Without the second argument, the same kind of text with a time is refused.
    EXPECT_TRUE(ReadTypedDate("2026-02-28 10:05").refused) << "a day field takes no time";
}

}  // namespace
}  // namespace runtime
