#include "evaluation/fresh_job.h"

#include <gtest/gtest.h>

namespace evaluation {
namespace {

// A state with every member marked: strings "job", numbers 7.
EvaluationState Marked() {
    EvaluationState s;
    const auto mark = [](auto &nested, auto &self) -> void {
        for (auto &inner : nested) {
            if constexpr (std::is_same_v<std::decay_t<decltype(inner)>, std::string>)
                inner = "job";
            else if constexpr (std::is_arithmetic_v<std::decay_t<decltype(inner)>>)
                inner = 7;
            else
                self(inner, self);
        }
    };
    const auto all = [&](auto &...stores) { (mark(stores, mark), ...); };
    all(s.TariffParams, s.TariffGroupUnits, s.TariffJdoplaty, s.TariffDParams, s.TariffVgp, s.TariffEnabledFlags,
        s.TariffCheckFlags, s.TariffGroupFlag, s.StalaStTaryf, s.FareRowStore, s.FareGridStore, s.CounterStore,
        s.SlotTotalDistance, s.TimeRowFailFlags, s.DistanceRowFailFlags, s.CounterFailFlags, s.DeviceRowPairs,
        s.DeviceRowDistance, s.MidCounterStart, s.MidCounterEnd, s.ZtBlockEntries);
    s.OglErrFlag = s.VerdictStatus = s.UpdateEditBusy = s.ResultsSystem = s.ResultsAccepted = s.InterfaceStatus =
        s.ZtBlockCount = 7;
    return s;
}

// The tariff stores other than the parameter rows, which a new job keeps or drops together.
void ExpectTariffStoresOf(const EvaluationState &next, const EvaluationState &expected) {
    EXPECT_EQ(next.TariffGroupUnits, expected.TariffGroupUnits);
    EXPECT_EQ(next.TariffJdoplaty, expected.TariffJdoplaty);
    EXPECT_EQ(next.TariffDParams, expected.TariffDParams);
    EXPECT_EQ(next.TariffVgp, expected.TariffVgp);
    EXPECT_EQ(next.TariffEnabledFlags, expected.TariffEnabledFlags);
    EXPECT_EQ(next.TariffCheckFlags, expected.TariffCheckFlags);
}

// A new job keeps the tariffs the pages show and the interface's run in progress; everything
// measured or judged, the set speed of a test among them, is the fresh state's.
TEST(FreshJob, KeepsTheShownTariffsAndTheRunInProgressOnly) {
    EvaluationState fresh;
    fresh.TariffParams[kVset].fill("---");
    fresh.StalaStTaryf.fill("---");
    const EvaluationState job = Marked();
    const EvaluationState next = FreshJobEvaluation(fresh, job, true);

    for (int row : {kOplP, kOplD, kOplC, kDps, kCps, kOpw}) EXPECT_EQ(next.TariffParams[row], job.TariffParams[row]);
    EXPECT_EQ(next.TariffParams[kVset], fresh.TariffParams[kVset]);
    ExpectTariffStoresOf(next, job);
    EXPECT_EQ(next.ResultsAccepted, 7);
    EXPECT_EQ(next.ResultsSystem, 7);
    EXPECT_EQ(next.InterfaceStatus, 7);
    EXPECT_EQ(next.UpdateEditBusy, 7);

    EXPECT_EQ(next.TariffGroupFlag, fresh.TariffGroupFlag);
    EXPECT_EQ(next.StalaStTaryf, fresh.StalaStTaryf);
    EXPECT_EQ(next.FareRowStore, fresh.FareRowStore);
    EXPECT_EQ(next.FareGridStore, fresh.FareGridStore);
    EXPECT_EQ(next.CounterStore, fresh.CounterStore);
    EXPECT_EQ(next.SlotTotalDistance, fresh.SlotTotalDistance);
    EXPECT_EQ(next.TimeRowFailFlags, fresh.TimeRowFailFlags);
    EXPECT_EQ(next.DistanceRowFailFlags, fresh.DistanceRowFailFlags);
    EXPECT_EQ(next.CounterFailFlags, fresh.CounterFailFlags);
    EXPECT_EQ(next.DeviceRowPairs, fresh.DeviceRowPairs);
    EXPECT_EQ(next.DeviceRowDistance, fresh.DeviceRowDistance);
    EXPECT_EQ(next.MidCounterStart, fresh.MidCounterStart);
    EXPECT_EQ(next.MidCounterEnd, fresh.MidCounterEnd);
    EXPECT_EQ(next.ZtBlockEntries, fresh.ZtBlockEntries);
    EXPECT_EQ(next.OglErrFlag, 0);
    EXPECT_EQ(next.VerdictStatus, 0);
    EXPECT_EQ(next.ZtBlockCount, 0);
}

// A job of another meter, or of a run that begins a new job, starts with the fresh tariffs: the
// run in progress is still kept.
TEST(FreshJob, WithoutTheTariffsKeepsTheRunInProgressOnly) {
    EvaluationState fresh;
    fresh.TariffParams[kOplP].fill("---");
    fresh.TariffJdoplaty.fill("---");
    const EvaluationState next = FreshJobEvaluation(fresh, Marked(), false);
    EXPECT_EQ(next.TariffParams, fresh.TariffParams);
    ExpectTariffStoresOf(next, fresh);
    EXPECT_EQ(next.ResultsAccepted, 7);
    EXPECT_EQ(next.InterfaceStatus, 7);
    EXPECT_EQ(next.StalaStTaryf, fresh.StalaStTaryf);
}

}  // namespace
}  // namespace evaluation
