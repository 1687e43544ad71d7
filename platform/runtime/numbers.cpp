/*
 * Parses and prints numbers with the decimal separator of FormatSettings, which is defined here
 * and which LoadFormatSettingsFromLocale can set from the user's locale. The Try functions return
 * false on text they reject and leave the result untouched; StrToInt and StrToFloat throw
 * EConvertError quoting the text instead. FloatToStrF prints through a Decimal: ToDecimal takes 18
 * significant digits from snprintf, RoundDigits cuts them first to the precision and then to the
 * decimals, and the digits are laid out around the point or, when too large, in exponent form.
 */
#include "platform/runtime/numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <langinfo.h>
#include <locale.h>

#include "platform/runtime/errors.h"

TFormatSettings FormatSettings;

void LoadFormatSettingsFromLocale() {
    locale_t loc = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) return;
    const char *radix = nl_langinfo_l(RADIXCHAR, loc);
    // A radix of more than one byte, as a multibyte character is, does not fit the char setting
    // and leaves the separator as it was.
    if (radix != nullptr && radix[0] != '\0' && radix[1] == '\0') FormatSettings.DecimalSeparator = radix[0];
    freelocale(loc);
}

namespace {

[[noreturn]] void ThrowNotInteger(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' nie jest liczbą całkowitą");
}

[[noreturn]] void ThrowNotFloat(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' nie jest liczbą");
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool TryStrToInt(std::string_view text, int32_t &result) {
    // Only leading blanks are skipped; a trailing space makes the text invalid.
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    // A '$' or "0x" after the sign selects hexadecimal; a prefix with no digits after it is
    // rejected below.
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size()) return false;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        value = value * base + d;
        // Stopping once the value passes 2^32 keeps the int64 accumulator from overflowing on long
        // digit strings; 2^32 itself passes here and fails the range checks below.
        if (value > int64_t{1} << 32) return false;
    }
    // Unsigned hexadecimal up to 0xFFFFFFFF keeps its bit pattern: "$FFFFFFFF" gives -1 and
    // "$80000000" gives INT32_MIN, while "-$80000000" reaches INT32_MIN through the signed check.
    if (base == 16 && !negative && value <= 0xFFFFFFFFLL) {
        result = static_cast<int32_t>(static_cast<uint32_t>(value));
        return true;
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return false;
    result = static_cast<int32_t>(value);
    return true;
}

int32_t StrToInt(std::string_view text) {
    int32_t value = 0;
    if (!TryStrToInt(text, value)) ThrowNotInteger(text);
    return value;
}

bool TryStrToFloat(std::string_view text, long double &value) {
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    // Validate the shape: [sign] digits [sep digits] [(e|E) [sign] digits], at least one mantissa digit.
    std::string plain;
    plain.reserve(e - b);
    size_t i = b;
    if (i < e && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    size_t mantissaDigits = 0;
    while (i < e && std::isdigit(static_cast<unsigned char>(text[i]))) plain += text[i++], ++mantissaDigits;
    // Only the separator of FormatSettings is accepted, and it is rewritten to '.' because
    // std::from_chars reads '.' whatever the locale.
    if (i < e && text[i] == FormatSettings.DecimalSeparator) {
        plain += '.';
        ++i;
        while (i < e && std::isdigit(static_cast<unsigned char>(text[i]))) plain += text[i++], ++mantissaDigits;
    }
    // Digits on either side of the separator count together, so with a comma separator both "5,"
    // and ",5" pass, while "," or a sign alone does not.
    if (mantissaDigits == 0) return false;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        size_t expDigits = 0;
        while (i < e && std::isdigit(static_cast<unsigned char>(text[i]))) plain += text[i++], ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != e) return false;
    // std::from_chars does not take a leading '+', so it is skipped; plain is not empty here since
    // it holds at least one digit.
    const char *first = plain.data() + (plain[0] == '+' ? 1 : 0);
    long double parsed = 0;
    const auto [ptr, ec] = std::from_chars(first, plain.data() + plain.size(), parsed);
    // Text beyond the range of long double, such as "1e99999", makes from_chars report an error
    // and is rejected rather than read as infinity.
    if (ec != std::errc() || ptr != plain.data() + plain.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

long double StrToFloat(std::string_view text) {
    long double value = 0;
    if (!TryStrToFloat(text, value)) ThrowNotFloat(text);
    return value;
}

namespace {

// The decimal digits of |value| rounded to 18 significant digits (as the platform formatter
// keeps them), and the decimal exponent: value = 0.d1d2d3... x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal ToDecimal(long double value) {
    char buf[64];
    // %.17Le gives one digit before the point and 17 after, 18 in all; for 123.456 the digits are
    // "123456000000000000" and the exponent 2 + 1 = 3.
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(value));
    Decimal d;
    const char *p = buf;
    // The radix character is the C library's locale's (a comma once the application has taken the
    // user's locale): only the digits are kept.
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    d.exponent = std::atoi(p + 1) + 1;
    return d;
}

// Rounds the digit string to `keep` digits, half away from zero; a carry out of the first digit
// raises the exponent. keep may be 0 or negative (then the result is 0 or one unit).
void RoundDigits(Decimal &d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits = "0";
        return;
    }
    // Only the first dropped digit decides: "1996" kept to 3 digits turns the trailing 9s to 0 and
    // gives "200", and "99" kept to 1 carries out to "10" with the exponent one higher.
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (!up) return;
    int k = keep - 1;
    while (k >= 0 && d.digits[static_cast<size_t>(k)] == '9') d.digits[static_cast<size_t>(k--)] = '0';
    if (k >= 0) {
        ++d.digits[static_cast<size_t>(k)];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        ++d.exponent;
    }
}

bool AllZero(const std::string &digits) { return digits.find_first_not_of('0') == std::string::npos; }

std::string ExponentForm(const Decimal &d, bool negative) {
    std::string mantissa = d.digits;
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    std::string out = negative ? "-" : "";
    out += mantissa[0];
    if (mantissa.size() > 1) {
        out += FormatSettings.DecimalSeparator;
        out.append(mantissa, 1);
    }
    out += 'E';
    out += std::to_string(d.exponent - 1);
    return out;
}

}  // namespace

std::string FloatToStrF(long double value, int precision, int digits) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 18);
    const bool negative = std::signbit(value);
    Decimal d;
    if (value != 0) {
        d = ToDecimal(value);
        RoundDigits(d, precision);
        // An integer part longer than precision digits cannot be shown in fixed form: 1234567 with
        // precision 5 rounds to "12346" with exponent 7 and prints as 1,2346E6 with a comma
        // separator.
        if (d.exponent > precision) return ExponentForm(d, negative);
        // Keeps only the digits up to `digits` places after the point: 0.05 with 2 decimals has
        // exponent -1 and keeps 1 digit, "5"; 0.004 keeps 0 digits and ends empty.
        RoundDigits(d, d.exponent + digits);
    }
    // A result rounded away to nothing becomes the single digit 0 with exponent 1, so exactly one
    // integer digit is printed.
    if (d.digits.empty() || AllZero(d.digits)) d = Decimal{"0", 1};
    // Lay the digits out around the decimal point.
    std::string integer, fraction;
    for (int k = 0; k < d.exponent; ++k)
        integer += k < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(k)] : '0';
    if (integer.empty()) integer = "0";
    for (int k = 0; k < digits; ++k) {
        const int idx = d.exponent + k;
        fraction += (idx >= 0 && idx < static_cast<int>(d.digits.size())) ? d.digits[static_cast<size_t>(idx)] : '0';
    }
    // No minus sign is printed when the rounded digits are all zero, so -0.004 with 2 decimals
    // prints as 0.00.
    std::string out = (negative && !AllZero(d.digits)) ? "-" : "";
    out += integer;
    if (digits > 0) {
        out += FormatSettings.DecimalSeparator;
        out += fraction;
    }
    return out;
}

std::string IntToStr(long long value) { return std::to_string(value); }
