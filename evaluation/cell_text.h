#pragma once
// A result cell's text read the one way the screen, the evaluation, the record and a reload read
// it: a number of the cell's range, or "not measured" (empty, blanks, a lone separator, "---" and,
// while it is being typed, any text the cell will refuse).
#include <optional>
#include <string_view>

#include "platform/runtime/typed_value.h"

namespace evaluation {

// The nominal time [s] or distance [m] of a point, and its count of fee units.
inline constexpr runtime::NumberRange kNominalRange{0, 999999.999L, false};
inline constexpr runtime::NumberRange kUnitsRange{0, 999999, true};

// The range of the NOM cells (kNom) or the N cells (kUnits) of the grid.
const runtime::NumberRange &CellRange(bool unitsColumn);

// The cell's number, or nothing when the cell holds no measurement.
std::optional<long double> CellNumber(std::string_view text, bool unitsColumn);

}  // namespace evaluation
