#pragma once
// What the officer types into a field of numbers or dates, read one way wherever it is read: a
// value of the field's kind, no value at all, or a text the field refuses.
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// The numbers a field can mean.
struct NumberRange {
    long double min = 0;
    long double max = 0;
    bool whole = false;  // a count: no decimal part
    int decimals = -1;   // the most digits after the separator; -1: any
};

// True for the texts that say "no value": empty, blanks, a lone decimal separator (either one)
// and "---".
bool IsNoValue(std::string_view text);

struct TypedNumber {
    enum Kind { NoValue, Value, Refused };
    Kind kind = NoValue;
    long double value = 0;
    // The form the field shows and the job keeps: "---" for no value, the number without the blanks
    // around it, a leading "+" or a separator at either end ("1," is "1", ",5" is "0,5").
    std::string text;
    // Why a refused text is refused, in Polish, to follow the field's name in a message.
    std::string refusal;
};

// A number as the officer types it: an optional sign, digits and at most one decimal separator of
// the settings in force, blanks around it allowed; no exponent, no hexadecimal, no blanks inside.
// A number outside the range, with decimals where the range is whole, or with more decimals than
// the range keeps, is refused.
TypedNumber ReadTypedNumber(std::string_view text, const NumberRange &range);

struct TypedDate {
    bool refused = false;
    std::string text;      // "---" for no value, else the day as typed
    std::string refusal;   // as for a number
};

// A day in the documents' form YYYY-MM-DD that exists in the calendar, or no value; `withTime`:
// the day may be followed by a blank and a time of that day, HH:MM or HH:MM:SS.
TypedDate ReadTypedDate(std::string_view text, bool withTime = false);

struct TypedChoice {
    bool refused = false;
    std::string text;     // the choice taken, without the blanks around it
    std::string refusal;  // as for a number
};

// One of `choices` exactly (blanks around it allowed), or a refusal that names them.
TypedChoice ReadTypedChoice(std::string_view text, const std::vector<std::string> &choices);

}  // namespace runtime
