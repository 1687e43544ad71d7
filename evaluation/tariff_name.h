#pragma once
// The own family names a tariff by its page's letter and its place on the page (A1..A4). A button
// of a page without a known letter reads "---"; a tested tariff is always named, there by its place
// alone, because "---" on the tested list and the documents means "no value".
#include <cstdint>
#include <string>

namespace evaluation {

inline bool KnownPageLetter(std::uint8_t letter) {
    return letter == 'A' || letter == 'C' || letter == 'E' || letter == 'H' || letter == 'F';
}

// The caption of a tariff's button.
inline std::string OwnTariffName(std::uint8_t pageLetter, int place) {
    return KnownPageLetter(pageLetter) ? std::string(1, static_cast<char>(pageLetter)) + std::to_string(place)
                                       : std::string("---");
}

// The name of a tested tariff on the tested list and the documents.
inline std::string OwnTestedTariffName(std::uint8_t pageLetter, int place) {
    return KnownPageLetter(pageLetter) ? OwnTariffName(pageLetter, place) : std::to_string(place);
}

}  // namespace evaluation
