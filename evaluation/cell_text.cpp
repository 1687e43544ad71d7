#include "evaluation/cell_text.h"

namespace evaluation {

const runtime::NumberRange &CellRange(bool unitsColumn) {
    return unitsColumn ? kUnitsRange : kNominalRange;
}

std::optional<long double> CellNumber(std::string_view text, bool unitsColumn) {
    const runtime::TypedNumber read = runtime::ReadTypedNumber(text, CellRange(unitsColumn));
    if (read.kind != runtime::TypedNumber::Value) return std::nullopt;
    return read.value;
}

}  // namespace evaluation
