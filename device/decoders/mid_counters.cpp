/*
 * Turns the totaliser readouts of both meter families into the eight counter texts of the counters
 * page and the seven registers of the change procedure, and plans what a readout does next. An
 * own-family record is first checked by its kind and then split into five fields. NOVITIUS text is
 * read line by line through NovitiusLines. PlanMidReadout and PlanPageReadout only read the state
 * values they are given and return flags, so the window decides when to call them and applies what
 * they return.
 */
#include "device/decoders/mid_counters.h"

#include "device/decoders/tivar_records.h"

namespace decoders {

namespace {

constexpr uint8_t kTestTariffs = 8;
constexpr uint8_t kNoTariff = 0xFF;
constexpr size_t kNovitiusCounterLines[kMidCounters] = {1, 2, 3, 4, 5, 6, 8, 12};

}  // namespace

std::optional<OwnFamilyCounters> DecodeOwnFamilyCounters(Bytes record) {
    // Any record not classified as totalisers yields nothing, so the fields below are only ever
    // read from a record with the expected layout.
    if (ClassifyTivarRecord(record, true) != TivarRecordKind::Totalisers) return std::nullopt;
    // The five fields fill OwnFamilyCounters in member order: unpaid, paid, trips, fares, extras.
    return OwnFamilyCounters{
        ReadField(record, {2, 6, kHexDigits, 100, 2}),
        ReadField(record, {8, 6, kHexDigits, 100, 2}),
        ReadField(record, {14, 6, kHexDigits, 1, 0}),
        ReadField(record, {20, 8, kDecimalDigits, 100, 2}),
        ReadField(record, {28, 8, kDecimalDigits, 100, 2}),
    };
}

CounterTexts CountersOf(const OwnFamilyCounters &c) {
    CounterTexts texts;
    // Every slot starts as kNoValue, and indices 2 and 7 are never assigned below, so they keep
    // it.
    texts.fill(std::string(kNoValue));
    // Counter 0 is all distance (paid plus unpaid). Counter 6 is fares plus extras.
    texts[0] = SumText(c.Paid, c.Unpaid);
    texts[1] = c.Paid;
    texts[3] = c.Fares;
    texts[4] = c.Extras;
    texts[5] = c.Trips;
    texts[6] = SumText(c.Fares, c.Extras);
    return texts;
}

CounterTexts CountersOf(const NovitiusLines &lines) {
    CounterTexts texts;
    for (size_t i = 0; i < kMidCounters; ++i) texts[i] = lines[kNovitiusCounterLines[i]];
    return texts;
}

CounterTexts EndRow(const CounterTexts &readout, bool novitius, uint8_t resultsSystem,
                    const CounterTexts &MidCounterStart) {
    CounterTexts row = readout;
    // Only a NOVITIUS readout with results system 0 takes counters 0 and 1 from the start row.
    // Every other counter, and every other case, copies the readout unchanged.
    if (novitius && resultsSystem == 0) {
        row[0] = MidCounterStart[0];
        row[1] = MidCounterStart[1];
    }
    return row;
}

ChangeRegisters RegistersOf(const OwnFamilyCounters &c) {
    return {c.Unpaid, c.Paid,   SumText(c.Paid, c.Unpaid),  c.Trips,
            c.Fares,  c.Extras, SumText(c.Fares, c.Extras), std::nullopt};
}

ChangeRegisters RegistersOf(const NovitiusLines &lines) {
    ChangeRegisters r{
        DifferenceText(lines[1], lines[2]), lines[2], lines[1], lines[6], lines[4], lines[5], lines[8], true};
    // When Edit518 holds kNoValue, DistancesLocked is false, which leaves the distance registers
    // open for typing.
    r.DistancesLocked = r.Edit518 != kNoValue;
    return r;
}

MidReadoutPlan PlanMidReadout(const MidReadoutState &s) {
    MidReadoutPlan plan;
    plan.TivarReadoutStage = s.TivarReadoutStage;
    // A NOVITIUS readout never stores results here and always returns to stage 0.
    if (s.Novitius) {
        plan.TivarReadoutStage = 0;
    } else if (s.TestTariffSel < kTestTariffs) {
        if (s.CalculationModeS) {
            plan.StoreResults = true;
            plan.TivarReadoutStage = 0;
        } else if (s.TivarReadoutStage == 0) {
            // Without the fourth page's code the results wait for that page.
            plan.StoreResults = s.FourthPageCoded;
            // Stage 1 marks results that wait for the fourth page. PlanPageReadout completes them
            // later.
            if (!s.FourthPageCoded) plan.TivarReadoutStage = 1;
        } else if (s.TivarReadoutStage == 2) {
            plan.StoreResults = true;
        }
    }
    // A pending start readout makes this readout the start row and ends the plan there.
    if (s.MidReadoutPending != 0) {
        plan.StartRow = true;
        return plan;
    }
    plan.EndRow = true;
    // With Edit437 enabled, the run is closed and a start readout is pending again. The slot
    // picker is shown only for an own-family meter with no tariff selected.
    if (s.Edit437Enabled) {
        plan.MidReadoutPending = 1;
        plan.CloseRun = true;
        plan.PickSlot = !s.Novitius && s.TestTariffSel == kNoTariff;
        return plan;
    }
    // Trace: own-family meter, tariff 3, not S mode, stage 0, fourth page uncoded, nothing
    // pending, Edit437 off. This gives StoreResults false, stage 1, EndRow true and StartRow
    // false.
    plan.StartRow = plan.TivarReadoutStage != 1;
    return plan;
}

PageReadoutPlan PlanPageReadout(int page, uint8_t tivarReadoutStage, uint8_t testTariffSel) {
    PageReadoutPlan plan;
    // Only page 4 completes a readout, and only while it waits in stage 1.
    plan.Completes = page == 4 && tivarReadoutStage == 1;
    // A selection of 0xFF completes the readout but stores nothing.
    plan.StoreResults = plan.Completes && testTariffSel < kTestTariffs;
    return plan;
}

}  // namespace decoders
