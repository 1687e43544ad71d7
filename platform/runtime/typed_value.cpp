#include "platform/runtime/typed_value.h"

#include <cctype>

#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/numbers.h"

namespace runtime {

namespace {

constexpr std::string_view kNoValue = "---";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Quoted for a message: the text as typed, a long one cut.
std::string Quoted(std::string_view text) {
    constexpr size_t kShown = 40;
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) shown += "…";
    return "„" + shown + "”";
}

// The range for a message: "od 0 do 999999,999" in the settings' separator.
std::string RangeText(const NumberRange &range) {
    const int digits = range.whole ? 0 : 3;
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

// The plain form "[-]digits[sep digits]" of a trimmed text, with the separator's ends filled in;
// empty when the text is not of that form.
std::string PlainForm(std::string_view text, bool &hasDecimals) {
    std::string plain;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    std::string whole, decimals;
    while (i < text.size() && IsDigit(text[i])) whole += text[i++];
    bool separator = false;
    if (i < text.size() && text[i] == FormatSettings.DecimalSeparator) {
        separator = true;
        ++i;
        while (i < text.size() && IsDigit(text[i])) decimals += text[i++];
    }
    if (i != text.size() || (whole.empty() && decimals.empty())) return {};
    plain += whole.empty() ? "0" : whole;
    hasDecimals = separator && !decimals.empty();
    if (hasDecimals) plain += FormatSettings.DecimalSeparator + decimals;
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
    read.kind = TypedNumber::Refused;
    bool hasDecimals = false;
    const std::string plain = PlainForm(Trimmed(text), hasDecimals);
    long double value = 0;
    if (plain.empty() || plain.size() > 24 || !TryStrToFloat(plain, value)) {
        read.refusal = Quoted(text) + " nie jest liczbą (cyfry, separator dziesiętny „" +
                       std::string(1, FormatSettings.DecimalSeparator) + "”)";
        return read;
    }
    if (range.whole && hasDecimals) {
        read.refusal = Quoted(text) + " nie jest liczbą całkowitą";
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

TypedDate ReadTypedDate(std::string_view text) {
    TypedDate read;
    if (IsNoValue(text)) {
        read.text = kNoValue;
        return read;
    }
    const std::string_view day = Trimmed(text);
    const bool shape = day.size() == 10 && day[4] == '-' && day[7] == '-' && IsDigit(day[0]) &&
                       IsDigit(day[1]) && IsDigit(day[2]) && IsDigit(day[3]) && IsDigit(day[5]) &&
                       IsDigit(day[6]) && IsDigit(day[8]) && IsDigit(day[9]);
    bool exists = false;
    if (shape) {
        const int year = std::stoi(std::string(day.substr(0, 4)));
        const int month = std::stoi(std::string(day.substr(5, 2)));
        const int dayOfMonth = std::stoi(std::string(day.substr(8, 2)));
        try {
            exists = year >= 1900 && EncodeDate(year, month, dayOfMonth) > 0;
        } catch (const EConvertError &) {
            exists = false;
        }
    }
    if (!exists) {
        read.refused = true;
        read.refusal = Quoted(text) + (shape ? " nie jest dniem kalendarza" : " nie jest datą w postaci RRRR-MM-DD");
        return read;
    }
    read.text = std::string(day);
    return read;
}

}  // namespace runtime
