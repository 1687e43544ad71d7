/*
 * Fills columns 2..9 of the ten measuring rows of one slot's grid for one test. GridComputation
 * binds the slot, test, mode and tariff texts once. Run then writes the cells in a fixed order,
 * because each formula parses the texts that earlier cells hold: taximeter fee, paid correct and
 * nominal, row 0's station fee and fee error, the other rows, the percentages, and last the paid
 * error. StoreTimeTestFees reruns the same computation on the time test's stored inputs.
 */
#include "evaluation/fare_grid.h"

#include "evaluation/cell_text.h"
#include "evaluation/checked_number.h"

namespace evaluation {

// Only MeterFamily 1 can qualify. The group is slot / 4, so slots 4..7 read TariffGroupFlag[1].
bool OwnGroupWithoutInitialSegment(const EvaluationState &state, const EvaluationSwitches &switches,
                                   int slot) {
    return switches.MeterFamily == 1 && state.TariffGroupFlag[slot / 4] == 0;
}

namespace {

class GridComputation {
public:
    GridComputation(EvaluationState &state, const EvaluationSwitches &switches, int tariff, bool timeTest,
                    const TariffPage &page, const DerivedSteps &steps, GridScreen &grid)
        : state_(state),
          switches_(switches),
          slot_(switches.LayoutBase + tariff),
          test_(timeTest ? kTimeTest : kDistanceTest),
          timeTest_(timeTest),
          modeS_(switches.ModeText == "S"),
          zt_(switches.RegimeCaption == "ZT"),
          ownNoInitial_(OwnGroupWithoutInitialSegment(state, switches, slot_)),
          oplP_(state.TariffParams[kOplP][slot_]),
          jt_(state.TariffGroupUnits[kJT][slot_ / 4]),
          t_(page.Tariffs[tariff]),
          steps_(steps),
          grid_(grid) {}

    void Run() {
        if (NomZeroMissing()) {
            NotMeasured();
            return;
        }
        FeeMeter();
        PaidCorrect();
        PaidNominal();
        FeeStationRowZero();
        // Row 0's fee error must exist before FeeStationRows, which reads it in mode S.
        Put(kFeeError, 0, Guarded([&] { return FixedSingle(Cell(kFeeStation, 0) - Cell(kFeeMeter, 0), 2); }));
        FeeStationRows();
        for (int i = 1; i < kMeasuringRows; ++i)
            Put(kFeeError, i,
                Guarded([&] { return FixedSingle(Cell(kFeeStation, i) - Cell(kFeeMeter, i), 2); }));
        FeePercent();
        for (int i = 0; i < kMeasuringRows; ++i)
            grid_.Cells[kPaidError][i] =
                Guarded([&] { return FixedSingle(Cell(kPaidCorrect, i) - Cell(kPaidNominal, i), 3); });
    }

private:
    const std::string &Text(int column, int row) const { return grid_.Cells[column][row]; }
    // The typed columns are read as the cell reads them; a cell without a measurement fails.
    static Ext Measured(const std::string &text, bool unitsColumn) {
        const std::optional<long double> number = CellNumber(text, unitsColumn);
        if (!number) throw StepFailed{};
        return *number;
    }
    Ext Cell(int column, int row) const {
        // NOM and N go through CellNumber, so an unreadable measured cell throws StepFailed. Every
        // other column is parsed from the text an earlier step wrote.
        if (column == kNom || column == kUnits) return Measured(Text(column, row), column == kUnits);
        return Value(Text(column, row));
    }
    Ext Units(int row) const { return Cell(kUnits, row); }
    static Ext Nominal(const std::string &text) { return Measured(text, false); }
    // OpłP and JT enter the arithmetic at single precision.
    Ext OplP() const { return Single(Value(oplP_)); }
    Ext JT() const { return Single(Value(jt_)); }
    bool NomZeroMissing() const { return !CellNumber(Text(kNom, 0), false); }
    // A cancelled row 0 makes FeeMeter and PaidNominal write kMissing there.
    bool RowZeroCancelled() const { return !CellNumber(Text(kUnits, 0), true) || NomZeroMissing(); }

    // Writes a cell to the screen and the test's store; in mode D the fee columns are shared with
    // the other test (the taximeter's fee when the mode text reads "D", the others unless it reads "S").
    void Put(GridColumn column, int row, std::string text) {
        state_.FareGridStore[test_][column][slot_][row] = text;
        // Example: with mode text D, all four fee columns reach both tests' stores. With any other
        // text but S, only the station, error and percent columns do.
        const bool shared = column == kFeeMeter ? switches_.ModeText == "D"
                                                : !modeS_ && (column == kFeeStation || column == kFeeError ||
                                                              column == kFeeErrorPct);
        if (shared) state_.FareGridStore[1 - test_][column][slot_][row] = text;
        grid_.Cells[column][row] = std::move(text);
    }

    // A test whose first point is not measured has no results in any row; in mode D the fee columns
    // the other test shares stay as that test left them.
    void NotMeasured() {
        for (int column = kFeeMeter; column < kGridColumns; ++column)
            for (int i = 0; i < kMeasuringRows; ++i) {
                grid_.Cells[column][i] = kMissing;
                // In the store, only this test's columns 2..7 are cleared; columns 8 and 9 keep
                // what they held.
                if (column <= kPaidNominal) state_.FareGridStore[test_][column][slot_][i] = kMissing;
            }
    }

    void FeeMeter() {
        std::string first = Guarded([&] { return Fixed(OplP(), 2); });
        if (RowZeroCancelled()) first = std::string(kMissing);
        Put(kFeeMeter, 0, std::move(first));
        for (int i = 1; i < kMeasuringRows; ++i)
            Put(kFeeMeter, i, Guarded([&] { return FixedSingle((Units(i) - 1) * JT() + OplP(), 2); }));
    }

    void PaidCorrect() {
        Put(kPaidCorrect, 0, Guarded([&] { return FixedSingle(Cell(kNom, 0), 3); }));
        for (int i = 1; i < kMeasuringRows; ++i) {
            Put(kPaidCorrect, i,
                Guarded([&] { return FixedSingle(zt_ ? Cell(kNom, i) - Cell(kNom, 0) : Cell(kNom, i), 3); }));
        }
    }

    Ext InitialStep() const {
        // A group without initial segment gives row 0 a zero nominal, which FeeStationRowZero
        // turns into OplP.
        if (ownNoInitial_) return 0;
        if (timeTest_) return modeS_ ? Value(t_.Cps) : Ext(ModeDStep(steps_.CpsD));
        return modeS_ ? Value(t_.Dps) : Ext(ModeDStep(steps_.DpsD));
    }

    // A mode-D initial step that failed to derive leaves row 0 without a nominal value.
    static float ModeDStep(const std::optional<float> &step) {
        if (!step) throw StepFailed{};
        return *step;
    }

    // With CzasX10 set, only time-test values are multiplied by 0.1; distance values are never
    // scaled.
    Ext Tenths(Ext value) const { return timeTest_ && switches_.CzasX10 ? value * 0.1L : value; }

    void PaidNominal() {
        std::string first = Guarded([&] { return FixedSingle(Tenths(InitialStep()), 3); });
        if (RowZeroCancelled()) first = std::string(kMissing);
        Put(kPaidNominal, 0, std::move(first));
        for (int i = 1; i < kMeasuringRows; ++i) {
            Put(kPaidNominal, i, Guarded([&] {
                    Ext value;
                    if (modeS_) {
                        value = (Units(i) - 1) * Value(timeTest_ ? t_.Cns : t_.Dns);
                    } else {
                        const Ext vgn = Value(t_.Vgn);
                        const Ext vset = Value(t_.Vset);
                        // Mode D weights each unit: time by Vgn / (Vgn + Vset), distance by Vset /
                        // (Vgn + Vset).
                        value = timeTest_ ? (Units(i) - 1) * (vgn * Value(t_.Cns)) / (vgn + vset)
                                          : (Units(i) - 1) * (Value(t_.Dns) * vset) / (vgn + vset);
                    }
                    value = Tenths(value);
                    // Outside ZT, rows count from the start, so row 0's nominal text is added.
                    // Example: a distance test in mode S with Dns 50, N 5 and Dps 50 gives 4 × 50
                    // + 50 = 250.000.
                    if (!zt_) value = value + Cell(kPaidNominal, 0);
                    return FixedSingle(value, 3);
                }));
        }
    }

    void FeeStationRowZero() {
        Put(kFeeStation, 0, Guarded([&] {
                const Ext z = Cell(kPaidNominal, 0);
                // A zero nominal is accepted only for a group without initial segment; otherwise
                // the step fails instead of dividing by zero.
                if (z.value() == 0) {
                    if (!ownNoInitial_) throw StepFailed{};
                    return FixedSingle(OplP(), 2);
                }
                if (ownNoInitial_) return FixedSingle(OplP(), 2);
                // Example: fee 8.00, correct 200 and nominal 190 give 8.00 × 200 / 190 = 8.42.
                if (modeS_) return FixedSingle(Cell(kFeeMeter, 0) * (Cell(kPaidCorrect, 0) / z), 2);
                return FixedSingle(
                    OplP() * (Nominal(state_.FareRowStore[kTimeNom][slot_][0]) / Value(t_.Cps) +
                              Nominal(state_.FareRowStore[kDistanceNom][slot_][0]) / Value(t_.Dps)),
                    2);
            }));
    }

    void FeeStationRows() {
        const auto &timeNom = state_.FareRowStore[kTimeNom][slot_];
        const auto &distNom = state_.FareRowStore[kDistanceNom][slot_];
        for (int i = 1; i < kMeasuringRows; ++i) {
            Put(kFeeStation, i, Guarded([&] {
                    if (modeS_) {
                        // Mode S starts from row 0's fee error plus OplP and scales the unit fees
                        // by the ratio of correct to nominal paid value.
                        return FixedSingle((Cell(kFeeError, 0) + OplP()) + (Units(i) - 1) * JT() *
                                                                               Cell(kPaidCorrect, i) /
                                                                               Cell(kPaidNominal, i),
                                           2);
                    }
                    return FixedSingle(
                        Cell(kFeeStation, 0) +
                            (Nominal(distNom[i]) - Nominal(distNom[0])) * Value(t_.OplD) * 0.001L +
                            (Nominal(timeNom[i]) - Nominal(timeNom[0])) * Value(t_.OplC) * (1.0L / 3600),
                        2);
                }));
        }
    }

    void FeePercent() {
        std::string first = Guarded([&] {
            // A zero OplP gives 0.000 instead of dividing by row 0's zero taximeter fee.
            if (Value(oplP_).value() == 0) return Fixed(0, 3);
            return FixedSingle(Cell(kFeeError, 0) / Cell(kFeeMeter, 0) * 100, 3);
        });
        if (NomZeroMissing()) first = std::string(kMissing);
        Put(kFeeErrorPct, 0, std::move(first));
        for (int i = 1; i < kMeasuringRows; ++i)
            Put(kFeeErrorPct, i,
                Guarded([&] { return FixedSingle(Cell(kFeeError, i) / Cell(kFeeMeter, i) * 100, 3); }));
    }

    EvaluationState &state_;
    const EvaluationSwitches &switches_;
    const int slot_;
    const int test_;
    const bool timeTest_;
    const bool modeS_;
    const bool zt_;
    const bool ownNoInitial_;
    // These name the stored slot and group texts, not the page's edits. All references live only
    // for the single Run that ComputeGrid makes.
    const std::string &oplP_;
    const std::string &jt_;
    const TariffColumn &t_;
    const DerivedSteps &steps_;
    GridScreen &grid_;
};

}  // namespace

void ComputeGrid(EvaluationState &state, const EvaluationSwitches &switches, int tariff, bool timeTest,
                 const TariffPage &page, const DerivedSteps &steps, GridScreen &grid) {
    GridComputation(state, switches, tariff, timeTest, page, steps, grid).Run();
}

void StoreTimeTestFees(EvaluationState &state, const EvaluationSwitches &switches, int tariff,
                       const TariffPage &page, const DerivedSteps &steps) {
    // In mode S, Put shares no fee columns between the tests, so there is nothing to refresh.
    if (switches.ModeText == "S") return;
    const int slot = switches.LayoutBase + tariff;
    // The scratch grid is dropped afterwards; Put leaves the results in both tests' stores.
    GridScreen timeGrid;
    for (int row = 0; row < kMeasuringRows; ++row) {
        // Only NOM and N are seeded, because Run reads no other input cells.
        timeGrid.Cells[kNom][row] = state.FareRowStore[kTimeNom][slot][row];
        timeGrid.Cells[kUnits][row] = state.FareGridStore[kTimeTest][kUnits][slot][row];
    }
    ComputeGrid(state, switches, tariff, true, page, steps, timeGrid);
}

}  // namespace evaluation
