/*
 * Reads the texts typed into number, date and choice fields. Each reader trims spaces and tabs,
 * then gives back a kept text, "---" for no value, or a Polish refusal built around Quoted. A
 * number is reduced by PlainForm to a sign, digits and one separator, then converted and checked
 * against its NumberRange. The separator is read from FormatSettings at each call, so a text may
 * read differently under other settings. A date's shape is checked by fixed positions before any
 * part is converted.
 */
#include "platform/runtime/typed_value.h"

#include <cctype>

#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/polish_text.h"

namespace runtime {

namespace {

constexpr std::string_view kNoValue = "---";

// Only space and tab are blanks; a line break stays in the text, which then fails its form.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The cast keeps bytes above 127, such as those of UTF-8 letters, from reaching std::isdigit as
// negative values, which it does not accept.
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Quoted for a message: the text as typed, a long one cut.
std::string Quoted(std::string_view text) {
    constexpr size_t kShown = 40;
    return "„" + CutAtLetter(text, kShown) + "”";
}

// The range for a message: "od 0 do 999999,999" in the settings' separator.
std::string RangeText(const NumberRange &range) {
    // A whole range shows no decimals, a limited one shows its limit, and one with any shows
    // three. With three, 0 gives "0,000", which the stripping below turns into "0".
    const int digits = range.whole ? 0 : range.decimals >= 0 ? range.decimals : 3;
    auto number = [digits](long double value) {
        std::string text = FormatFixed(value, digits);
        // Trailing decimal zeros say nothing about the range.
        if (text.find(FormatSettings.DecimalSeparator) != std::string::npos) {
            while (text.back() == '0') text.pop_back();
            if (text.back() == FormatSettings.DecimalSeparator) text.pop_back();
        }
        return text;
    };
    return "od " + number(range.min) + " do " + number(range.max);
}

// The plain form "[-]digits[sep digits]" of a trimmed text, with the separator's ends filled in,
// and how many digits follow the separator; empty when the text is not of that form.
std::string PlainForm(std::string_view text, size_t &decimalCount) {
    std::string plain;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    std::string whole, decimals;
    while (i < text.size() && IsDigit(text[i])) whole += text[i++];
    if (i < text.size() && text[i] == FormatSettings.DecimalSeparator) {
        ++i;
        while (i < text.size() && IsDigit(text[i])) decimals += text[i++];
    }
    // Anything left after the digits (a second separator, an exponent, a blank inside) makes the
    // text no number, and so does having no digit at all: "-" and "1e5" both give an empty form.
    if (i != text.size() || (whole.empty() && decimals.empty())) return {};
    // ",5" becomes "0,5", "-,50" becomes "-0,50" with two decimals, and "1," has none, so it loses
    // its separator.
    plain += whole.empty() ? "0" : whole;
    decimalCount = decimals.size();
    if (decimalCount > 0) plain += FormatSettings.DecimalSeparator + decimals;
    return plain;
}

}  // namespace

bool IsNoValue(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    return trimmed.empty() || trimmed == kNoValue || trimmed == "," || trimmed == ".";
}

TypedNumber ReadTypedNumber(std::string_view text, const NumberRange &range) {
    TypedNumber read;
    if (IsNoValue(text)) {
        read.text = kNoValue;
        return read;
    }
    // From here every early return is a refusal; the checks run in this order, and the first one
    // failed gives the message.
    read.kind = TypedNumber::Refused;
    size_t decimals = 0;
    const std::string plain = PlainForm(Trimmed(text), decimals);
    long double value = 0;
    if (plain.empty() || plain.size() > 24 || !TryStrToFloat(plain, value)) {
        read.refusal = Quoted(text) + " nie jest liczbą (cyfry, separator dziesiętny „" +
                       std::string(1, FormatSettings.DecimalSeparator) + "”)";
        return read;
    }
    if (range.whole && decimals > 0) {
        read.refusal = Quoted(text) + " nie jest liczbą całkowitą";
        return read;
    }
    // Decimals are counted as typed, trailing zeros included: with at most 1 decimal, "1,50" is
    // refused.
    if (range.decimals >= 0 && decimals > static_cast<size_t>(range.decimals)) {
        read.refusal = Quoted(text) + " ma za dużo cyfr po separatorze dziesiętnym (najwyżej " +
                       std::to_string(range.decimals) + ")";
        return read;
    }
    if (value < range.min || value > range.max) {
        read.refusal = Quoted(text) + " jest poza zakresem " + RangeText(range);
        return read;
    }
    read.kind = TypedNumber::Value;
    read.value = value;
    read.text = plain;
    return read;
}

TypedDate ReadTypedDate(std::string_view text, bool withTime) {
    TypedDate read;
    if (IsNoValue(text)) {
        read.text = kNoValue;
        return read;
    }
    const std::string_view typed = Trimmed(text);
    auto digitsAt = [typed](size_t from, size_t count) {
        for (size_t i = from; i < from + count; ++i)
            if (i >= typed.size() || !IsDigit(typed[i])) return false;
        return true;
    };
    auto numberAt = [typed](size_t from, size_t count) { return std::stoi(std::string(typed.substr(from, count))); };
    // The time, where one may follow the day: HH:MM, or HH:MM:SS.
    const size_t size = typed.size();
    const bool time = withTime && (size == 16 || size == 19);
    // The length test comes first, so the direct reads at positions 4, 10 and 16 stay inside the
    // text.
    const bool shape = (size == 10 || time) && digitsAt(0, 4) && typed[4] == '-' && digitsAt(5, 2) &&
                       typed[7] == '-' && digitsAt(8, 2) &&
                       (!time || (typed[10] == ' ' && digitsAt(11, 2) && typed[13] == ':' && digitsAt(14, 2) &&
                                  (size == 16 || (typed[16] == ':' && digitsAt(17, 2)))));
    bool exists = false;
    if (shape) {
        try {
            // numberAt runs only after the shape holds, so std::stoi sees digits only. A day for
            // which EncodeDate gives no positive result, or throws EConvertError, does not exist.
            exists = numberAt(0, 4) >= 1900 && EncodeDate(numberAt(0, 4), numberAt(5, 2), numberAt(8, 2)) > 0 &&
                     (!time || (numberAt(11, 2) < 24 && numberAt(14, 2) < 60 && (size == 16 || numberAt(17, 2) < 60)));
        } catch (const EConvertError &) {
            exists = false;
        }
    }
    if (!exists) {
        read.refused = true;
        // A text of the wrong shape gets the form message, which names the time form only when a
        // time is allowed; a text of the right shape gets the calendar message.
        read.refusal = Quoted(text) + (!shape      ? withTime ? " nie jest datą w postaci RRRR-MM-DD lub RRRR-MM-DD GG:MM"
                                                              : " nie jest datą w postaci RRRR-MM-DD"
                                       : time     ? " nie jest dniem kalendarza i godziną doby"
                                                  : " nie jest dniem kalendarza");
        return read;
    }
    read.text = std::string(typed);
    return read;
}

TypedChoice ReadTypedChoice(std::string_view text, const std::vector<std::string> &choices) {
    TypedChoice read;
    const std::string_view typed = Trimmed(text);
    // The comparison is exact and case-sensitive; "---" means no value here only when it is one of
    // the choices.
    for (const std::string &choice : choices)
        if (typed == choice) {
            read.text = choice;
            return read;
        }
    read.refused = true;
    read.refusal = Quoted(text) + " nie jest żadną z wartości: ";
    for (size_t i = 0; i < choices.size(); ++i)
        read.refusal += (i == 0 ? "" : i + 1 == choices.size() ? " lub " : ", ") + ("„" + choices[i] + "”");
    return read;
}

}  // namespace runtime
