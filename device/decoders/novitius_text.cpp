/*
 * Decodes NOVITIUS text messages. The NovitiusLines constructor splits the bytes into CR-ended
 * lines, and each Get function reads fixed line indices into its result struct. A missing line
 * reads as an empty string, so a short message gives empty fields instead of failing. A tariff
 * number outside 1..8 yields nothing, and a trip tariff outside 0..7 falls back to 0.
 */
#include "device/decoders/novitius_text.h"

#include "platform/runtime/numbers.h"

namespace decoders {

namespace {

constexpr int kNovitiusTariffs = 8;
constexpr int kTripTariffs = 8;  // 0..7

// Only the two listed type designations give a preset. Any other text, including an empty line,
// gives nothing.
std::optional<ModelPreset> PresetOf(const std::string &typeDesignation) {
    if (typeDesignation == "Taxi e") return ModelPreset{"1.03", "A481", "PL 16 001/MI-007"};
    if (typeDesignation == "Txe") return ModelPreset{"1.00", "7FA7", "PL 20 001/MI-007"};
    return std::nullopt;
}

std::optional<std::string> CalculationSystem(const std::string &line) {
    // Lines "0" and "1" give S, and "2" and "3" give D. Anything else leaves Edit12 unset, so the
    // edit keeps its text.
    if (line == "0" || line == "1") return "S";
    if (line == "2" || line == "3") return "D";
    return std::nullopt;
}

// The line's number times 0.001 in binary32, 3 decimals; nothing when it is no number.
std::optional<std::string> Thousandths(const std::string &line) {
    const std::optional<long double> value = TextToNumber(line);
    if (!value) return std::nullopt;
    // The value is narrowed to float before and after the multiplication. For example, "1500"
    // becomes 1.5, written with three decimals.
    return FormatValue(static_cast<float>(static_cast<float>(*value) * 0.001F), 3);
}

}  // namespace

NovitiusLines::NovitiusLines(Bytes text) {
    std::string pending;
    for (uint8_t c : text) {
        // A line is stored only when its CR arrives. Whatever remains in pending at the end is
        // discarded.
        if (c == '\r') {
            lines_.push_back(std::move(pending));
            pending.clear();
        } else {
            // Each '.' is replaced here, so every stored line already uses the user's decimal
            // separator.
            pending += c == '.' ? FormatSettings.DecimalSeparator : static_cast<char>(c);
        }
    }
}

const std::string &NovitiusLines::operator[](size_t index) const {
    // A static empty string is returned for any index past the end, so callers can index freely
    // without checking size().
    static const std::string empty;
    return index < lines_.size() ? lines_[index] : empty;
}

NovitiusIdentity GetDataNovitius(Bytes text) {
    const NovitiusLines lines(text);
    NovitiusIdentity id;
    id.OplP = lines[1];
    id.JT = lines[2];
    id.Jdopl = lines[3];
    id.Edit107 = lines[5];
    id.Edit110 = lines[7];
    id.Edit20 = lines[9];
    id.Preset = PresetOf(lines[9]);
    id.Edit21 = lines[10];
    // Only the exact text "0" is replaced. Any other line is shown as it came.
    id.Edit25 = lines[11] == "0" ? "OSTATNIA AKTYWNA" : lines[11];
    id.Edit12 = CalculationSystem(lines[15]);
    return id;
}

std::optional<NovitiusTariff> GetTaryfyNovitius(Bytes text, int tariff) {
    // The range is checked before the text is split, so an invalid tariff costs no parsing.
    if (tariff < 1 || tariff > kNovitiusTariffs) return std::nullopt;
    const NovitiusLines lines(text);
    NovitiusTariff t;
    t.Tariff = tariff;
    t.OplD = lines[3];
    t.OplC = lines[4];
    t.Enabled = lines[5] != "0";
    t.Cps = Thousandths(lines[7]);
    t.Dps = Thousandths(lines[8]);
    return t;
}

NovitiusTrip GetKursNovitius(Bytes text) {
    const NovitiusLines lines(text);
    const std::optional<int32_t> tariff = TextToInt(lines[2]);
    NovitiusTrip trip;
    // A line that is not a number, or is outside 0..7, gives tariff 0. For example, "9" or "x"
    // both give 0.
    trip.Tariff = tariff && *tariff >= 0 && *tariff < kTripTariffs ? *tariff : 0;
    trip.TripTime = lines[4];
    return trip;
}

}  // namespace decoders
