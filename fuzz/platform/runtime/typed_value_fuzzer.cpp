// What the officer types into a field, on any text. The first byte picks the decimal separator, the
// field's range and whether a date takes a time; the rest is read as a number, a date and a choice.
// A value taken lies in its field's range and reads back to itself: the text the field then shows
// is taken again as the same value. A refusal always says why; "no value" shows as "---".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/numbers.h"
#include "platform/runtime/typed_value.h"

namespace {

// Ranges of the kinds the window's fields have: a count, money, a measure of three decimals, a
// signed deviation, and a number of any precision.
const runtime::NumberRange kRanges[] = {
    {0, 99, true, 0},
    {0, 999999.99L, false, 2},
    {0, 999999.999L, false, 3},
    {-100, 100, false, 1},
    {-1e9L, 1e9L, false, -1},
};

void CheckNumber(std::string_view text, const runtime::NumberRange &range) {
    const runtime::TypedNumber read = runtime::ReadTypedNumber(text, range);
    switch (read.kind) {
    case runtime::TypedNumber::NoValue:
        if (read.text != "---" || !runtime::IsNoValue(text)) std::abort();
        break;
    case runtime::TypedNumber::Refused:
        if (read.refusal.empty()) std::abort();
        break;
    case runtime::TypedNumber::Value: {
        if (read.value < range.min || read.value > range.max) std::abort();
        const runtime::TypedNumber again = runtime::ReadTypedNumber(read.text, range);
        if (again.kind != runtime::TypedNumber::Value || again.value != read.value || again.text != read.text)
            std::abort();
        break;
    }
    }
}

void CheckDate(std::string_view text, bool withTime) {
    const runtime::TypedDate read = runtime::ReadTypedDate(text, withTime);
    if (read.refused) {
        if (read.refusal.empty()) std::abort();
        return;
    }
    const runtime::TypedDate again = runtime::ReadTypedDate(read.text, withTime);
    if (again.refused || again.text != read.text) std::abort();
}

void CheckChoice(std::string_view text) {
    static const std::vector<std::string> kChoices = {"S", "D", "TAK", "NIE"};
    const runtime::TypedChoice read = runtime::ReadTypedChoice(text, kChoices);
    if (read.refused) {
        if (read.refusal.empty()) std::abort();
        return;
    }
    bool listed = false;
    for (const std::string &choice : kChoices) listed = listed || choice == read.text;
    if (!listed) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    FormatSettings.DecimalSeparator = (data[0] & 0x80) ? '.' : ',';
    const runtime::NumberRange &range = kRanges[(data[0] & 0x0F) % std::size(kRanges)];
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    CheckNumber(text, range);
    CheckDate(text, (data[0] & 0x40) != 0);
    CheckChoice(text);
    return 0;
}
