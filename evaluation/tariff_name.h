#pragma once
// The own family names a tariff by its page's letter and its place on the page (A1..A4); a page
// without a known letter names its tariffs "---". The buttons, the tested list and the documents
// use the one name.
#include <cstdint>
#include <string>

namespace evaluation {

inline bool KnownPageLetter(std::uint8_t letter) {
    return letter == 'A' || letter == 'C' || letter == 'E' || letter == 'H' || letter == 'F';
}

inline std::string OwnTariffName(std::uint8_t pageLetter, int place) {
    return KnownPageLetter(pageLetter) ? std::string(1, static_cast<char>(pageLetter)) + std::to_string(place)
                                       : std::string("---");
}

}  // namespace evaluation
