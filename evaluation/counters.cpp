/*
 * Evaluates one tariff's counter table for a time or distance test; EvaluateCounters builds a
 * CounterEvaluation and runs it once. Run fills the difference row (end minus start), then the
 * realised row from the test distance, the fare grid store and the tariff page, then the error
 * row. Each cell it stores goes to CounterStore by test, row, counter and slot, where the slot is
 * LayoutBase plus the tariff. The order is needed: the realised units and fees read the
 * beyond-grid values that Differences sets, TotalKilometres may rewrite the tariff's Opw before
 * PaidKilometres reads it, and Errors comes last because it blanks the realised cells whose
 * difference is missing.
 */
#include "evaluation/counters.h"

#include <cmath>

#include "evaluation/cell_text.h"
#include "evaluation/checked_number.h"
#include "evaluation/fare_grid.h"

namespace evaluation {

namespace {

class CounterEvaluation {
public:
    CounterEvaluation(EvaluationState &state, const EvaluationSwitches &switches, int tariff, bool timeTest,
                      const LastRows &lastRows, TariffPage &page, CounterScreen &counters)
        : state_(state),
          switches_(switches),
          slot_(switches.LayoutBase + tariff),
          test_(timeTest ? kTimeTest : kDistanceTest),
          timeTest_(timeTest),
          zt_(switches.ApprovalRegime == 0),
          lastRow_(timeTest ? lastRows.LastTimeRow : lastRows.LastDistanceRow),
          lastRows_(lastRows),
          anyRow_(timeTest ? lastRows.AnyTimeRow : lastRows.AnyDistanceRow),
          tariff_(page.Tariffs[tariff]),
          page_(page),
          rows_(counters.Cells),
          red_(counters.ErrorRed) {}

    void Run() {
        Differences();
        Kilometres();
        rows_[kRealised][2] = Guarded([&] { return RealisedUnits(); });
        rows_[kRealised][3] = Guarded([&] { return RealisedFees(); });
        // Counter 4's realised value is its difference.
        rows_[kRealised][4] = rows_[kDifference][4];
        // Counter 5 is missing when neither test has a row; otherwise it is 1 when this test has
        // one, else 0.
        rows_[kRealised][5] = !lastRows_.AnyTimeRow && !lastRows_.AnyDistanceRow ? std::string(kMissing)
                              : anyRow_                                          ? "1"
                                                                                 : "0";
        // Counter 6 is the sum of realised counters 3 and 4, which the lines above have already
        // set.
        rows_[kRealised][6] = Guarded([&] { return Fixed(Realised(3) + Realised(4), 2); });
        rows_[kRealised][7] = Guarded([&] { return SurchargeUnits(); });
        Errors();
    }

private:
    Ext Realised(int counter) const { return Value(rows_[kRealised][counter]); }
    const std::string &Difference(int counter) const { return rows_[kDifference][counter]; }
    void Store(int row, int counter) {
        state_.CounterStore[test_][row][counter][slot_] = rows_[row][counter];
    }

    void Differences() {
        for (int i = 0; i < kCounters; ++i) {
            rows_[kDifference][i] = Guarded([&] {
                const float d = Single(Value(rows_[kEnd][i]) - Value(rows_[kStart][i]));
                // A units difference above 63 is taken as beyond the grid. Counter 3 follows,
                // because the loop reaches i == 2 before i == 3: start 10, end 80 gives d 70, and
                // the fees difference then serves as the realised fees.
                if (i == 2 && d > 63.0f) unitsBeyondGrid_ = d;
                if (i == 3 && unitsBeyondGrid_ != 0) feesBeyondGrid_ = d;
                return Fixed(d, CounterDecimals[i]);
            });
            for (int row : {kStart, kEnd, kDifference}) Store(row, i);
        }
    }

    // The test distance is held in single precision: rounded when it is taken, and rounded again
    // after the distance in WOLNY is added to it.
    float TestDistanceKm() const {
        if (timeTest_) return 0;
        float km;
        // Order of sources: the slot's total distance in metres (2500 m gives 2.5 km), else 10 km
        // once the distance test is done, else the last distance point of the grid.
        if (state_.SlotTotalDistance[slot_] != 0) {
            km = Single(Ext(state_.SlotTotalDistance[slot_]) * 0.001L);
        } else if (switches_.DistanceTestDone) {
            km = 10;
        } else {
            // The last point read as the grid reads it: a cell without a measurement fails.
            const std::optional<long double> metres = CellNumber(
                state_.FareGridStore[kDistanceTest][kNom][slot_][lastRows_.LastDistanceRow], false);
            if (!metres) throw StepFailed{};
            km = Single(Ext(*metres) * 0.001L);
        }
        // Under zt_, Opw is added and rounded again: 2.5 km plus an Opw of 2.0 gives 4.5.
        if (zt_ && tariff_.Opw != kMissing) km = Single(Ext(km) + Value(tariff_.Opw));
        return km;
    }

    // Counters 0 and 1 (kilometres) form one guarded block.
    void Kilometres() {
        try {
            const float testKm = TestDistanceKm();
            // TotalKilometres runs first because it may rewrite tariff_.Opw, which PaidKilometres
            // reads.
            rows_[kRealised][0] = IsMissing(Difference(0)) ? std::string(kMissing) : TotalKilometres(testKm);
            rows_[kRealised][1] = IsMissing(Difference(1)) ? std::string(kMissing) : PaidKilometres(testKm);
        } catch (const StepFailed &) {
            // Any failure in either step leaves both kilometre counters missing.
            rows_[kRealised][0] = rows_[kRealised][1] = std::string(kMissing);
        }
    }

    // The realised value of a kilometre counter, replaced by its difference where the test
    // cannot know better.
    std::string WithDifferenceOverride(std::string realised, int counter) const {
        if (switches_.DistanceTestDone) realised = Difference(counter);
        if (timeTest_ && switches_.MeterFamily == 1) realised = Difference(counter);
        return realised;
    }

    std::string TotalKilometres(float testKm) {
        // A slot whose bit in ZmianaTestedMask is clear (bit 2 for slot 2) takes the test
        // distance, subject to the overrides.
        if (!(switches_.ZmianaTestedMask >> slot_ & 1)) return WithDifferenceOverride(Fixed(testKm, 2), 0);
        if (timeTest_) return switches_.MeterFamily == 1 ? Difference(0) : Fixed(testKm, 2);
        if (!switches_.CalcRelativeToK) {
            // Without CalcRelativeToK the free-running distance is a fixed 2, and Opw records it.
            tariff_.Opw = Fixed(2, 1);
            return Fixed(Ext(testKm) + 2, 2);
        }
        // The free-running distance of the layout change is two station constants' worth of k.
        Ext w;
        try {
            // With StationConstSt 1000 and a meter constant of 500, w is 4.0, and a test distance
            // of 3 gives 7.00.
            w = Ext(2) * Ext(switches_.StationConstSt) / Ext(IntValue(switches_.MeterConstantText));
        } catch (const StepFailed &) {
            // Opw is marked missing before the failure is passed up to Kilometres.
            tariff_.Opw = std::string(kMissing);
            throw;
        }
        tariff_.Opw = Fixed(w, 1);
        return Fixed(Ext(testKm) + w, 2);
    }

    std::string PaidKilometres(float testKm) const {
        Ext km = testKm;
        // The Opw taken off is the one on the tariff now, which TotalKilometres may just have
        // rewritten.
        if (!timeTest_ && zt_ && tariff_.Opw != kMissing) km = km - Value(tariff_.Opw);
        return WithDifferenceOverride(Fixed(km, 2), 1);
    }

    std::string RealisedUnits() const {
        if (!anyRow_) return std::string(kMissing);
        if (!timeTest_ && switches_.DistanceTestDone) {
            // Tariff 1's initial and following distances must read as numbers on this path.
            Value(page_.Tariffs[0].Dps);
            Value(page_.Tariffs[0].Dns);
            return Difference(2);
        }
        // Within the grid, the units come from the last row of the fare grid; beyond it, from the
        // truncated difference: 70.6 gives "70".
        if (unitsBeyondGrid_ == 0) return state_.FareGridStore[test_][kUnits][slot_][lastRow_];
        return Fixed(std::trunc(unitsBeyondGrid_), 0);
    }

    std::string RealisedFees() const {
        const std::string &lastFee = state_.FareGridStore[test_][kFeeMeter][slot_][lastRow_];
        if (OwnGroupWithoutInitialSegment(state_, switches_, slot_)) return Fixed(Value(lastFee), 2);
        if (feesBeyondGrid_ != 0) return Fixed(feesBeyondGrid_, 2);
        // The group's JT units are added, four slots to a group: slot 5 reads group 1.
        return Fixed(Value(lastFee) + Value(state_.TariffGroupUnits[kJT][slot_ / 4]), 2);
    }

    std::string SurchargeUnits() const {
        // Otherwise the surcharge difference is divided by the unit: 6.00 over 1.50 gives "4".
        if (IsZeroText(Difference(4)) || switches_.DistanceTestDone) return "0";
        // The surcharge unit of the first page serves every slot.
        return Fixed(Value(Difference(4)) / Value(page_.JDOPL[0]), 0);
    }

    void Errors() {
        // A missing difference forces a missing realised value before the errors are worked out.
        for (int i = 0; i < kCounters; ++i)
            if (Difference(i) == kMissing) rows_[kRealised][i] = std::string(kMissing);
        for (int i = 0; i < kCounters; ++i) {
            red_[i] = false;
            rows_[kError][i] = Guarded([&] { return Error(i); });
            Store(kRealised, i);
            Store(kError, i);
        }
    }

    std::string Error(int i) {
        const Ext difference = Value(Difference(i));
        const Ext realised = Realised(i);
        const float e = Single(difference - realised);
        uint8_t &flag = state_.CounterFailFlags[test_][slot_][CounterFlagIndex[i]];
        std::string text = Fixed(e, CounterDecimals[i]);
        // A zero error clears the counter's fail flag; counters 2 and up set the flag and turn
        // red; the kilometre counters only add a per cent figure.
        if (e == 0) {
            flag = 0;
        } else if (i >= 2) {
            flag = 1;
            red_[i] = true;
        } else {
            // Kilometre counters show their error in per cent too and never fail.
            const Ext percent =
                realised.value() != 0 ? Ext(e) / realised * 100 : (realised - difference) / difference * 100;
            text += "/" + Fixed(percent, 1) + "%";
        }
        return text;
    }

    EvaluationState &state_;
    const EvaluationSwitches &switches_;
    const int slot_;
    const int test_;
    const bool timeTest_;
    const bool zt_;
    const int lastRow_;
    const LastRows &lastRows_;
    const bool anyRow_;
    TariffColumn &tariff_;
    const TariffPage &page_;
    Array<std::string, kCounterRows, kCounters> &rows_;
    Array<bool, kCounters> &red_;
    // Both stay zero unless counter 2's difference exceeds 63.
    float unitsBeyondGrid_ = 0;
    float feesBeyondGrid_ = 0;
};

}  // namespace

void EvaluateCounters(EvaluationState &state, const EvaluationSwitches &switches, int tariff, bool timeTest,
                      const LastRows &lastRows, TariffPage &page, CounterScreen &counters) {
    CounterEvaluation(state, switches, tariff, timeTest, lastRows, page, counters).Run();
}

}  // namespace evaluation
