/*
 * Turns the stored failure flags and the inspection checklist into the verdict. ComputeVerdict
 * resets VerdictStatus and sets the measurement bit when a measured test holds a row or counter
 * flag, when the meter-constant flag is set, or when nothing was tested. It adds the inspection
 * bit for any item marked "-" and builds the reason lines from the wording helpers. Through
 * TestMeasured, the flag scans skip every test whose first NOM cell holds no number.
 */
#include "evaluation/verdict.h"

#include <algorithm>

#include "evaluation/result_storage.h"

namespace evaluation {

namespace {

struct InspectionItem {
    const char *label;
    const char *group;  // nullptr for a single item
};

// One entry per checklist cell, in ItemMarks order: a label alone for a single item, or a letter
// under its group number.
constexpr Array<InspectionItem, kInspectionItems> kItems{{
    {"a", "1"},  {"b", "1"},  {"c", "1"},  {"d", "1"},     {"2", nullptr},  {"3", nullptr},  {"a", "4"},
    {"b", "4"},  {"a", "5"},  {"b", "5"},  {"c", "5"},     {"a", "6"},      {"b", "6"},      {"7", nullptr},
    {"a", "8"},  {"b", "8"},  {"c", "8"},  {"9", nullptr}, {"10", nullptr}, {"11", nullptr}, {"a", "12"},
    {"b", "12"}, {"c", "12"}, {"d", "12"}, {"e", "12"},    {"a", "13"},     {"b", "13"},     {"14", nullptr},
    {"a", "15"}, {"b", "15"}, {"c", "15"}, {"d", "15"},    {"e", "15"},     {"f", "15"},
}};

// Only a measured test gives a reason: the flags of a test whose first point was erased, or of
// a slot whose results were erased, stay behind in the stores.
bool AnyByteSet(const EvaluationState &state, const auto &flags, int test) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!TestMeasured(state, slot, test)) continue;
        // flags[slot] holds rows of bytes; any nonzero byte in any row of a measured slot decides.
        for (const auto &row : flags[slot])
            for (uint8_t byte : row)
                if (byte) return true;
    }
    return false;
}

bool AnyCounterFlag(const EvaluationState &state) {
    for (int test : {kTimeTest, kDistanceTest})
        for (int slot = 0; slot < kSlots; ++slot)
            if (TestMeasured(state, slot, test) &&
                std::any_of(state.CounterFailFlags[test][slot].begin(),
                            state.CounterFailFlags[test][slot].end(), [](uint8_t flag) { return flag != 0; }))
                return true;
    return false;
}

std::string Join(bool first, std::string_view firstText, std::string_view separator, bool second,
                 std::string_view secondText) {
    std::string line;
    if (first) line += firstText;
    // The separator appears only between two present texts, so Join(true, "x", ",", false, "y")
    // gives "x".
    if (first && second) line += separator;
    if (second) line += secondText;
    return line;
}

}  // namespace

std::string MeasurementReason(bool distance, bool time) {
    return Join(distance, "błąd pomiaru drogi", " , ", time, "błąd pomiaru czasu");
}

std::string CounterReason(bool counters, bool k) {
    return Join(counters, "błąd liczników", ",", k, "błąd ustawienia „k”");
}

std::string InspectionReason(std::string_view failedItems) {
    return "błąd oględzin " + std::string(failedItems);
}

std::string FailedItemsList(const Array<std::string, kInspectionItems> &marks) {
    std::string list;
    std::string_view namedGroup;
    // Marks "-" at 0, 2 and 13 give "(1a", then "c" under the already named group 1, then ",7",
    // ending as "(1ac,7)".
    for (int i = 0; i < kInspectionItems; ++i) {
        // Only "-" fails an item; "+", "ND" and any other caption are skipped.
        if (marks[i] != "-") continue;
        const bool first = list.empty();
        if (first) list += '(';
        const InspectionItem &item = kItems[i];
        if (item.group == nullptr) {
            if (!first) list += ",";
        } else if (item.group != namedGroup) {
            // The items of a group are adjacent, so the group is named at its first failed item.
            if (!first) list += ",";
            list += item.group;
            namedGroup = item.group;
        }
        list += item.label;
    }
    if (!list.empty()) list += ")";
    return list;
}

std::string NextInspectionMark(std::string_view mark) {
    if (mark == "+") return "-";
    if (mark == "-") return "ND";
    return "+";
}

VerdictView ComputeVerdict(EvaluationState &state, const VerdictControls &controls) {
    VerdictView view;
    // During the change procedure VerdictStatus is left as it was, Failed is false and the memo is
    // emptied.
    if (controls.ChangeModeOn) {
        view.ReasonLines = std::vector<std::string>{};
        return view;
    }
    state.VerdictStatus = 0;
    const bool time = AnyByteSet(state, state.TimeRowFailFlags, kTimeTest);
    const bool distance = AnyByteSet(state, state.DistanceRowFailFlags, kDistanceTest);
    const bool counters = !controls.VehicleResults && AnyCounterFlag(state);
    const bool k = state.OglErrFlag != 0;
    view.NoResultsLabelVisible = controls.TestedTariffsEmpty;
    bool any = time || distance || counters || k || controls.TestedTariffsEmpty;
    // After the reset only this bit and the inspection bit below can be set here.
    if (any) state.VerdictStatus = kVerdictMeasurement;

    const std::string list = FailedItemsList(controls.ItemMarks);
    const bool items = !list.empty();
    any = any || items;
    if (items) state.VerdictStatus |= kVerdictInspection;
    // With no working mode chosen ReasonLines stays empty, so Memo1 keeps its text while the
    // status and Failed still count the failed items.
    if (!controls.BothModeButtonsGrey) {
        // The measurement and counter lines are always present, possibly as empty strings, so the
        // inspection reason is always the third line.
        std::vector<std::string> lines{MeasurementReason(distance, time), CounterReason(counters, k)};
        if (items) lines.push_back(InspectionReason(list));
        view.ReasonLines = std::move(lines);
    }
    view.RegimeFontRed = any;
    view.Failed = any;
    return view;
}

}  // namespace evaluation
