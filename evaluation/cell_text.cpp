/*
 * Reads a result cell's text against ranges widened to either sign, so a measured value below zero
 * still counts as a number, while CellRange hands out the unsigned typing range. CellNumber
 * returns the number and KeptCellText the reader's text; any reading that is not a Value gives
 * nothing or kMissing.
 */
#include "evaluation/cell_text.h"

#include "evaluation/checked_number.h"

namespace evaluation {

namespace {

// The typing range widened to either sign.
constexpr runtime::NumberRange kNominalRead{-kNominalRange.max, kNominalRange.max, kNominalRange.whole};
constexpr runtime::NumberRange kUnitsRead{-kUnitsRange.max, kUnitsRange.max, kUnitsRange.whole};

runtime::TypedNumber Read(std::string_view text, bool unitsColumn) {
    return runtime::ReadTypedNumber(text, unitsColumn ? kUnitsRead : kNominalRead);
}

}  // namespace

const runtime::NumberRange &CellRange(bool unitsColumn) {
    return unitsColumn ? kUnitsRange : kNominalRange;
}

std::optional<long double> CellNumber(std::string_view text, bool unitsColumn) {
    const runtime::TypedNumber read = Read(text, unitsColumn);
    if (read.kind != runtime::TypedNumber::Value) return std::nullopt;
    return read.value;
}

std::string KeptCellText(std::string_view text, bool unitsColumn) {
    const runtime::TypedNumber read = Read(text, unitsColumn);
    return read.kind == runtime::TypedNumber::Value ? read.text : std::string(kMissing);
}

}  // namespace evaluation
