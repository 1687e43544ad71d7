/*
 * Runs one evaluation of a tariff slot and test as a fixed chain. It resets that test's failure
 * flags, aligns a NOVITIUS layout, derives the parameters, fills the grid, finds the last rows,
 * judges them, evaluates the counters and checks the meter constant. Each step reads texts or
 * flags the earlier ones wrote, so the order must hold.
 */
#include "evaluation/fare_evaluation.h"

#include "evaluation/counters.h"
#include "evaluation/derived_params.h"
#include "evaluation/fare_grid.h"
#include "evaluation/meter_constant.h"
#include "evaluation/row_tolerance.h"

namespace evaluation {

namespace {

void ClearSlotFlags(EvaluationState &state, int slot, bool timeTest) {
    // Only the given test's flags are reset; the other test's row and counter flags keep their
    // earlier results.
    auto &rows = timeTest ? state.TimeRowFailFlags[slot] : state.DistanceRowFailFlags[slot];
    for (auto &pair : rows) pair = {0, 0};
    state.CounterFailFlags[timeTest ? kTimeTest : kDistanceTest][slot].fill(0);
}

// A NOVITIUS taximeter has one set of group values and one initial fee for all its tariffs.
void AlignNovitiusTariffs(EvaluationState &state, TariffPage &page) {
    // Only group 1 takes group 0's values, both on the page and in the store.
    page.JT[1] = page.JT[0];
    page.STC[1] = page.STC[0];
    page.JDOPL[1] = page.JDOPL[0];
    state.TariffGroupUnits[kJT][1] = page.JT[0];
    state.TariffGroupUnits[kSTC][1] = page.STC[0];
    state.TariffGroupUnits[kJDOPL][1] = page.JDOPL[0];
    const std::string &oplP = page.Tariffs[0].OplP;
    for (int t = 1; t < 8; ++t) page.Tariffs[t].OplP = oplP;
    // Every stored slot except 0 takes the OplP of the page's first tariff, whichever layout is
    // shown.
    for (int slot = 1; slot < kSlots; ++slot) state.TariffParams[kOplP][slot] = oplP;
}

}  // namespace

EvaluationOutcome EvaluateTariff(EvaluationState &state, const EvaluationSwitches &switches, int tariff,
                                 bool timeTest, EvaluationScreen &screen) {
    const int slot = switches.LayoutBase + tariff;
    // Example: LayoutBase 8 and tariff 3 give slot 11. An out-of-range slot returns the default
    // outcome, with the panel hidden and the meter constant unchanged.
    if (tariff < 0 || tariff > 7 || slot >= kSlots) return {};  // no such slot: nothing to evaluate
    ClearSlotFlags(state, slot, timeTest);
    if (switches.MeterFamily == 0) AlignNovitiusTariffs(state, screen.Page);
    EvaluationOutcome outcome;
    outcome.ModeDPanelVisible = switches.ModeText != "S";
    // This must run before ComputeGrid, which parses the page's Dns, Cns and Vgn texts and uses
    // the mode-D initial steps.
    const DerivedSteps steps = DeriveTariffParams(state, switches, tariff, screen.Page);
    ComputeGrid(state, switches, tariff, timeTest, screen.Page, steps, screen.Grid);
    const LastRows lastRows = FindLastRows(state, slot);
    JudgeRows(state, switches, slot, timeTest, lastRows, screen.Grid);
    EvaluateCounters(state, switches, tariff, timeTest, lastRows, screen.Page, screen.Counters);
    if (!timeTest) StoreTimeTestFees(state, switches, tariff, screen.Page, steps);
    outcome.MeterConstant = CheckMeterConstant(state, switches);
    return outcome;
}

}  // namespace evaluation
