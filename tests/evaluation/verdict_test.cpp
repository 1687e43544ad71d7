/*
 * Checks ComputeVerdict, FailedItemsList and NextInspectionMark against an EvaluationState and a
 * set of VerdictControls. The fixture starts every checklist item at "+". Each test sets result
 * cells, row and counter fail flags or the k flag in the state, then compares the view's Failed
 * flag, its reason lines and the VerdictStatus bits that the verdict writes back into the state.
 * Measurement reasons go on the first line (distance before time), counter and k reasons on the
 * second, and failed inspection items on a third. Change mode and greyed mode buttons leave parts
 * of the view unset, and the optional fields show this.
 */
#include "evaluation/verdict.h"

#include <gtest/gtest.h>

#include "evaluation/result_storage.h"
#include "platform/runtime/numbers.h"

namespace evaluation {
namespace {

class Verdict : public ::testing::Test {
protected:
    // Every item starts as a pass, so a case fails only the items it marks.
    void SetUp() override { controls.ItemMarks.fill("+"); }
    // The default "-" is the failing mark; "ND" and any other caption do not fail an item, as the
    // tests below show.
    void Mark(std::initializer_list<int> items, const char *mark = "-") {
        for (int i : items) controls.ItemMarks[i] = mark;
    }
    // Gives {"unset"} when ReasonLines has no value, so a memo the verdict leaves alone can never
    // match an expected list of lines.
    std::vector<std::string> Lines() const {
        return view.ReasonLines.value_or(std::vector<std::string>{"unset"});
    }
    // The view is replaced on each call, and ComputeVerdict also rewrites state.VerdictStatus, as
    // NothingFailed shows by starting it at 3.
    void Compute() { view = ComputeVerdict(state, controls); }

    EvaluationState state;
    VerdictControls controls;
    VerdictView view;
};

TEST_F(Verdict, NothingFailed) {
    // "ND" on items 19 and 29 to 32 fails nothing; with no flags set, the stale status 3 drops to
    // 0 and both reason lines are empty.
    Mark({19, 29, 30, 31, 32}, "ND");
    state.VerdictStatus = 3;
    Compute();
    EXPECT_FALSE(view.Failed);
    EXPECT_EQ(state.VerdictStatus, 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(view.RegimeFontRed, false);
    EXPECT_EQ(view.NoResultsLabelVisible, false);
}

TEST_F(Verdict, ReasonsForAMixOfFailures) {
    struct Case {
        bool time, distance, counter, k;
        std::vector<std::string> lines;
        std::initializer_list<int> items = {};
    };
    const Case cases[] = {
        {false, true, false, false, {"błąd pomiaru drogi", ""}},
        {true, false, false, false, {"błąd pomiaru czasu", ""}},
        {true, true, false, false, {"błąd pomiaru drogi , błąd pomiaru czasu", ""}},
        {false, false, true, true, {"", "błąd liczników,błąd ustawienia „k”"}},
        {false, false, false, true, {"", "błąd ustawienia „k”"}},
        {true,
         true,
         true,
         true,
         {"błąd pomiaru drogi , błąd pomiaru czasu", "błąd liczników,błąd ustawienia „k”"}},
        {false,
         true,
         false,
         true,
         {"błąd pomiaru drogi", "błąd ustawienia „k”", "błąd oględzin (1c,7)"},
         {2, 13}},
    };
    for (const Case &c : cases) {
        state = EvaluationState{};
        // Slots 15, 3 and 7 get a first NOM of "10" in both tests, so each flagged slot is
        // measured; without it the flags would give no reason.
        for (int slot : {15, 3, 7})  // both tests measured
            for (int test : {kTimeNom, kDistanceNom}) state.FareRowStore[test][slot][0] = "10";
        state.TimeRowFailFlags[15][9][1] = c.time;  // either byte of a pair counts
        state.DistanceRowFailFlags[3][0][0] = c.distance;
        // The counter flag sits in slot 7, which the loop above made measured.
        state.CounterFailFlags[1][7][4] = c.counter;
        state.OglErrFlag = c.k;
        controls.ItemMarks.fill("+");
        Mark(c.items);
        Compute();
        EXPECT_TRUE(view.Failed);
        // Any measurement, counter or k failure sets kVerdictMeasurement; the inspection bit is
        // added only when the case marks items.
        EXPECT_EQ(state.VerdictStatus, kVerdictMeasurement | (c.items.size() ? kVerdictInspection : 0));
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(view.RegimeFontRed, true);
    }
}

// With VehicleResults set, the counter flag of a measured distance slot fails nothing, yet the k
// flag still does and keeps its place on the second line.
TEST_F(Verdict, CounterFlagsIgnoredWithVehicleResults) {
    state.FareRowStore[kDistanceNom][0][0] = "100";
    state.CounterFailFlags[kDistanceTest][0][0] = 1;
    controls.VehicleResults = 1;
    Compute();
    EXPECT_FALSE(view.Failed);
    state.OglErrFlag = 1;
    Compute();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "błąd ustawienia „k”"}));
}

TEST_F(Verdict, FailedInspectionItemsAreListedByGroup) {
    struct Case {
        std::initializer_list<int> items;
        const char *list;
    };
    // Letters of one group merge: items 0 and 2 give "1a" and "1c", listed as "1ac"; item 13 alone
    // gives "7".
    const Case cases[] = {
        {{0, 2, 7, 13, 20, 24}, "(1ac,4b,7,12ae)"}, {{4, 17}, "(2,9)"}, {{29, 31}, "(15bd)"}, {{33}, "(15f)"},
        {{3, 4, 6, 27, 28}, "(1d,2,4a,14,15a)"},    {{}, ""},
    };
    for (const Case &c : cases) {
        controls.ItemMarks.fill("+");
        Mark(c.items);
        EXPECT_EQ(FailedItemsList(controls.ItemMarks), c.list);
    }
    // The loop's last case left every item at "+", so only 29 and 31 fail, and 30 ("ND") and 32
    // ("x") pass: "(15bd)" with the inspection bit alone.
    Mark({29, 31});
    controls.ItemMarks[30] = "ND";
    controls.ItemMarks[32] = "x";  // any other caption is a pass
    Compute();
    EXPECT_TRUE(view.Failed);
    EXPECT_EQ(state.VerdictStatus, kVerdictInspection);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "", "błąd oględzin (15bd)"}));
}

// Failure flags stay in the stores of a test whose first point was erased (by a blank, a lone
// separator, "---", or results cleared): a test is measured when its first point is, and only a
// measured test gives a reason, whichever of its rows or counters failed, whatever the slot's other
// test holds. A first point below zero is a value the interface gave: measured.
TEST_F(Verdict, OnlyAMeasuredTestGivesAReason) {
    // Built from FormatSettings.DecimalSeparator at run time, so it parses whatever separator is
    // current.
    const std::string number = "12" + std::string(1, FormatSettings.DecimalSeparator) + "5";
    struct Case {
        std::string time, distance;
        std::vector<std::string> reasons;
    };
    const std::string both = "błąd pomiaru drogi , błąd pomiaru czasu";
    std::vector<Case> cases;
    // Each of these first points leaves its test unmeasured, including "1000000", which SlotTested
    // rejects too.
    for (const char *erased : {"", " ", ",", ".", "---", "abc", "1e3", "1000000"}) {
        cases.push_back({erased, erased, {"", ""}});
        // Only the measured test gives its row reason, while either measured test brings in its
        // counter flag once.
        cases.push_back({erased, number, {"błąd pomiaru drogi", "błąd liczników"}});
        cases.push_back({number, erased, {"błąd pomiaru czasu", "błąd liczników"}});
    }
    cases.push_back({number, number, {both, "błąd liczników"}});
    // A first point below zero counts as measured, so the time test alone gives its reasons.
    cases.push_back({"-0" + std::string(1, FormatSettings.DecimalSeparator) + "012",
                     "---",
                     {"błąd pomiaru czasu", "błąd liczników"}});
    for (const Case &c : cases) {
        SCOPED_TRACE("time \"" + c.time + "\", distance \"" + c.distance + "\"");
        state = EvaluationState{};
        // Every cell starts as "---", so only the cells set below decide which test is measured.
        for (auto &column : state.FareRowStore)
            for (auto &slot : column) slot.fill("---");
        state.FareRowStore[kTimeNom][15][0] = c.time;
        state.FareRowStore[kDistanceNom][15][0] = c.distance;
        // Later points of both tests hold "200", which shows that only row 0 decides.
        state.FareRowStore[kTimeNom][15][3] = "200";  // later points kept
        state.FareRowStore[kDistanceNom][15][3] = "200";
        state.TimeRowFailFlags[15][3][0] = 1;
        state.DistanceRowFailFlags[15][0][1] = 1;
        state.CounterFailFlags[kTimeTest][15][2] = 1;
        state.CounterFailFlags[kDistanceTest][15][2] = 1;
        Compute();
        EXPECT_EQ(Lines(), c.reasons);
        // Failed follows the first line here because no k flag or inspection mark is set.
        EXPECT_EQ(view.Failed, c.reasons[0] != "");
    }
}

TEST_F(Verdict, NoTestedTariffs) {
    // An empty tested-tariff list fails the measurement and shows the no-results label, with no
    // reason text.
    controls.TestedTariffsEmpty = true;
    Compute();
    EXPECT_TRUE(view.Failed);
    EXPECT_EQ(view.NoResultsLabelVisible, true);
    EXPECT_EQ(state.VerdictStatus, kVerdictMeasurement);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", ""}));
}

TEST_F(Verdict, ChangeModeJudgesItself) {
    // In change mode the stored status 2 and the k flag are left alone; ReasonLines is set but
    // empty, and the font and label fields stay unset.
    state.VerdictStatus = 2;
    state.OglErrFlag = 1;
    controls.ChangeModeOn = true;
    Compute();
    EXPECT_FALSE(view.Failed);
    EXPECT_EQ(Lines(), std::vector<std::string>{});
    EXPECT_EQ(state.VerdictStatus, 2);
    EXPECT_FALSE(view.RegimeFontRed.has_value());
    EXPECT_FALSE(view.NoResultsLabelVisible.has_value());
}

TEST_F(Verdict, FailedItemStaysNegativeWithoutAWorkingMode) {
    // A job reloaded from the list: both mode buttons grey. The memo is left as it is, yet a "-"
    // item keeps the inspection bit so that every page prints a negative result.
    controls.BothModeButtonsGrey = true;
    state.FareRowStore[kDistanceNom][0][0] = "100";
    state.DistanceRowFailFlags[0][1][0] = 1;
    Mark({13});
    Compute();
    EXPECT_TRUE(view.Failed);
    EXPECT_FALSE(view.ReasonLines.has_value());
    // The distance row flag of the measured slot adds the measurement bit to the inspection bit
    // from item 13.
    EXPECT_EQ(state.VerdictStatus, kVerdictMeasurement | kVerdictInspection);
}

TEST(InspectionMark, CyclesThroughThreeMarks) {
    // Marks cycle "+", "-", "ND"; any other text, including an empty one, starts again at "+".
    EXPECT_EQ(NextInspectionMark("+"), "-");
    EXPECT_EQ(NextInspectionMark("-"), "ND");
    EXPECT_EQ(NextInspectionMark("ND"), "+");
    EXPECT_EQ(NextInspectionMark(""), "+");
    EXPECT_EQ(NextInspectionMark("?"), "+");
}

}  // namespace
}  // namespace evaluation
