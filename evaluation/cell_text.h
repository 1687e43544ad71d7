#pragma once
// A result cell's text read the one way the screen, the evaluation, the record and a reload read
// it: a number, or "not measured" (empty, blanks, a lone separator, "---" and, while it is being
// typed, any text that is not a number of the cell's size).
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/typed_value.h"

namespace evaluation {

// The nominal time [s] or distance [m] of a point, and its count of fee units, as the officer may
// type them.
inline constexpr runtime::NumberRange kNominalRange{0, 999999.999L, false};
inline constexpr runtime::NumberRange kUnitsRange{0, 999999, true};

// The range the officer may type into the NOM cells (kNom) or the N cells (kUnits) of the grid.
const runtime::NumberRange &CellRange(bool unitsColumn);

// The cell's number, or nothing when the cell holds no measurement. A value the meter or the
// measuring interface gave is measured whatever its sign (a first point of "0 + error" may lie
// below zero), so the sign is not held to the typing range.
std::optional<long double> CellNumber(std::string_view text, bool unitsColumn);

// The cell's text as the stores keep it: its number in the form the cell shows, or "---".
std::string KeptCellText(std::string_view text, bool unitsColumn);

}  // namespace evaluation
