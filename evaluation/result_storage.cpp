/*
 * Moves a measuring run's received point results into a slot's grid rows and row column, and tells
 * which tests of a slot count as measured. RowsFromPairs and StoreReceivedPoints reset every entry
 * they copy to kNone, so AnyReceived, which scans the same first 2 * kMeasuringRows pairs, finds
 * nothing left afterwards.
 */
#include "evaluation/result_storage.h"

#include <algorithm>

#include "evaluation/cell_text.h"
#include "evaluation/checked_number.h"
#include "platform/runtime/numbers.h"

namespace evaluation {

namespace {

const std::string kNone(kMissing);

// A point count raised by the row offset, as an integer; a count that is not one stays as it is.
std::string Count(const std::string &count, int offset) {
    try {
        // Widened to long long before the offset is added, so "7" with offset 1 gives "8". A text
        // that IntValue rejects with StepFailed comes back unchanged.
        return IntToStr(static_cast<long long>(IntValue(count)) + offset);
    } catch (const StepFailed &) {
        return count;
    }
}

}  // namespace

GridRows RowsFromPairs(Array<std::string, 2 * kGridRows> &pairs, bool ownFamily, bool groupWithoutInitial) {
    GridRows rows;
    // The shift applies only to an own-family meter, so a NOVITIUS table, with offset 0, is copied
    // pair for pair.
    const int offset = ownFamily && groupWithoutInitial ? 1 : 0;
    if (offset == 1) {
        rows.Nom[0] = FormatFixed(0, 3);
        rows.Units[0] = IntToStr(1);
    }
    for (int row = offset; row < kMeasuringRows; ++row) {
        rows.Nom[row] = pairs[2 * (row - offset)];
        const std::string &count = pairs[2 * (row - offset) + 1];
        rows.Units[row] = ownFamily ? Count(count, offset) : count;
    }
    // With offset 1 the loop put pair 8 into row 9. A present tenth pair (index 9) replaces it and
    // gets its count raised by one.
    const std::string &tenth = pairs[2 * (kMeasuringRows - 1)];
    if (offset == 1 && !IsMissing(tenth)) {
        rows.Nom[kMeasuringRows - 1] = tenth;
        rows.Units[kMeasuringRows - 1] = Count(pairs[2 * (kMeasuringRows - 1) + 1], 1);
    }
    for (int pair = 0; pair < kMeasuringRows; ++pair) pairs[2 * pair] = pairs[2 * pair + 1] = kNone;
    return rows;
}

bool AnyReceived(const Array<std::string, 2 * kGridRows> &pairs) {
    return std::any_of(pairs.begin(), pairs.begin() + 2 * kMeasuringRows,
                       [](const std::string &text) { return !IsMissing(text); });
}

void StoreReceivedPoints(Array<std::string, kGridRows> &column, Array<std::string, kGridRows> &received,
                         bool groupWithoutInitial) {
    const int offset = groupWithoutInitial ? 1 : 0;
    if (offset == 1) column[0] = FormatFixed(0.001, 3);
    for (int point = 0; point < kMeasuringRows; ++point) {
        column[point + offset] = received[point];
        received[point] = kNone;
    }
    if (offset == 1) column[kMeasuringRows - 1] = column[kMeasuringRows];
    received[0] = kNone;
}

uint32_t VehicleResultsMask(uint32_t mask, uint8_t interfaceStatus, uint8_t resultsSystem, int slot) {
    // slot must lie in 0..31 for the shift to be defined; slot 3 gives bit 0x8.
    const uint32_t bit = 1U << slot;
    if ((interfaceStatus & 0x10) != 0) return mask | bit;
    if (resultsSystem != 0) return mask & ~bit;
    return mask;
}

bool TestMeasured(const EvaluationState &state, int slot, int test) {
    return CellNumber(state.FareRowStore[test == kTimeTest ? kTimeNom : kDistanceNom][slot][0], false)
        .has_value();
}

bool SlotTested(const EvaluationState &state, int slot) {
    return TestMeasured(state, slot, kTimeTest) || TestMeasured(state, slot, kDistanceTest);
}

}  // namespace evaluation
