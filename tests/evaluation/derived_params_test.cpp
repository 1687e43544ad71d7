/*
 * Tests for deriving a tariff's following steps, initial steps, speeds and mode-D steps from the
 * fees on the tariff page. Each test starts from the fixture's state, switches and screen and
 * changes one input. It then runs DeriveTariffParams, or the fixture's Evaluate, for one tariff
 * index. Finally it reads the page texts, the stores in state and the returned DerivedSteps.
 * Results are texts with a comma and three decimals, or "---" where a value could not be derived;
 * a failed value turns every value computed from it into "---" too.
 */
#include "evaluation/derived_params.h"

#include "evaluation_fixture.h"

namespace evaluation::testing {
namespace {

using DerivedParams = EvaluationFixture;

// Vgn equals 3.6 × Dns / Cns = 3.6 × 500 / 100 = 18. The mode-D divisors add a set speed of 30 to
// a speed: 60 = Vgp 30 + 30 and 48 = Vgn 18 + 30.
TEST_F(DerivedParams, StepsAndSpeedsFromFees) {
    const DerivedSteps steps = DeriveTariffParams(state, switches, 0, screen.Page);
    const TariffColumn &t = screen.Page.Tariffs[0];
    EXPECT_EQ(t.Dns, "500,000");
    EXPECT_EQ(t.Cns, "100,000");
    EXPECT_EQ(t.Vgn, "18,000");
    EXPECT_EQ(t.Vgp, "30,000");  // 3.6 x 1000 / 120
    // The speed is also kept as a number in state; the second half of
    // MissingFeePerKilometrePropagates relies on that number surviving a failed derivation.
    EXPECT_FLOAT_EQ(state.TariffVgp[0], 30.0f);
    // Mode-D steps at 30 km/h: DpsD = 1000 x 30 / 60, CpsD = 120 x 30 / 60, DnsD = 500 x 30 / 48,
    // CnsD = 100 x 18 / 48.
    EXPECT_EQ(screen.Page.DpsD, "500,000");
    EXPECT_EQ(screen.Page.CpsD, "60,000");
    EXPECT_EQ(screen.Page.DnsD, "312,500");
    EXPECT_EQ(screen.Page.CnsD, "37,500");
    EXPECT_EQ(state.TariffDParams[kDpsD][0], "500,000");
    EXPECT_EQ(state.TariffDParams[kDnsD][0], "312,500");
    EXPECT_EQ(state.TariffDParams[kCpsD][0], "60,000");
    EXPECT_EQ(state.TariffDParams[kCnsD][0], "37,500");
    // The returned steps are optional; asserting first keeps the dereferences below from reading
    // an empty one.
    ASSERT_TRUE(steps.DpsD && steps.CpsD);
    EXPECT_FLOAT_EQ(*steps.DpsD, 500.0f);
    EXPECT_FLOAT_EQ(*steps.CpsD, 60.0f);
    // MID keeps Dps and Cps as entered and blanks the page's STC.
    EXPECT_EQ(t.Dps, "1000,000");
    EXPECT_EQ(t.Cps, "120,000");
    EXPECT_EQ(screen.Page.STC[0], "---");
}

TEST_F(DerivedParams, MissingFeePerKilometrePropagates) {
    // A stale stored speed: the first derivation below still has Dps and Cps, so it overwrites 7
    // with 30, which the later failed derivation must keep.
    state.TariffVgp[0] = 7.0f;
    // Without OplD, only the values built on it fail. Cns still comes from OplC, and DpsD from
    // Dps, Cps and the set speed.
    screen.Page.Tariffs[0].OplD = "";
    DeriveTariffParams(state, switches, 0, screen.Page);
    const TariffColumn &t = screen.Page.Tariffs[0];
    EXPECT_EQ(t.Dns, "---");
    EXPECT_EQ(t.Vgn, "---");
    EXPECT_EQ(screen.Page.DnsD, "---");
    EXPECT_EQ(screen.Page.CnsD, "---");
    EXPECT_EQ(t.Cns, "100,000");
    EXPECT_EQ(screen.Page.DpsD, "500,000");

    // A zero initial time: Vgp fails and keeps its stored number; the mode-D initial steps fail.
    screen.Page.Tariffs[0].Cps = "0";
    // Cps 0 makes Vgp = 3.6 × Dps / 0 fail, and with it DpsD and CpsD, whose divisor is Vgp plus
    // the set speed.
    const DerivedSteps steps = DeriveTariffParams(state, switches, 0, screen.Page);
    EXPECT_EQ(t.Vgp, "---");
    EXPECT_EQ(state.TariffVgp[0], 30.0f);
    EXPECT_FALSE(steps.DpsD);
    EXPECT_FALSE(steps.CpsD);
}

TEST_F(DerivedParams, ZtDerivesInitialStepsFromTariffConstant) {
    // Regime 0 computes the initial steps as STC times the following steps instead of keeping the
    // entered ones, and it leaves STC shown.
    switches.ApprovalRegime = 0;
    screen.Page.STC[0] = "2";
    DeriveTariffParams(state, switches, 0, screen.Page);
    const TariffColumn &t = screen.Page.Tariffs[0];
    EXPECT_EQ(t.Dps, "1000,000");  // 2 x 500
    EXPECT_EQ(t.Cps, "200,000");   // 2 x 100
    EXPECT_EQ(t.Vgp, "18,000");    // read from the texts just written
    EXPECT_EQ(screen.Page.STC[0], "2");
}

TEST_F(DerivedParams, SecondPageReadsItsGroupAndStc) {
    switches.ApprovalRegime = 0;
    // Base 8 moves tariff index 5 to slot 13 and group 13 / 4 = 3, while its STC is the page's
    // second one, index 5 / 4 = 1.
    switches.LayoutBase = 8;
    SetTariff(5, "4,00");                     // slot 13, group 3
    state.TariffGroupUnits[kJT][3] = "2,00";  // JT is read from the group's store
    screen.Page.STC[1] = "3";
    DeriveTariffParams(state, switches, 5, screen.Page);
    EXPECT_EQ(screen.Page.Tariffs[5].Dns, "1000,000");
    // 3 × the following step of 1000; that step reads JT 2,00 from group 3's store, not from the
    // page.
    EXPECT_EQ(screen.Page.Tariffs[5].Dps, "3000,000");
    EXPECT_EQ(state.TariffDParams[kDnsD][13], screen.Page.DnsD);
}

// Family 0 makes Evaluate copy tariff 1's initial fee to the other seven tariffs and to every
// slot's store. It also copies the first group's JT, STC and JDOPL to the page's second column and
// to group 1's store.
TEST_F(DerivedParams, EvaluationAlignsNovitiusTariffsAndShowsModeDPanelOnlyInModeD) {
    switches.MeterFamily = 0;
    screen.Page.JT[0] = "0,50";
    screen.Page.STC[0] = "4";
    screen.Page.JDOPL[0] = "2,00";
    screen.Page.Tariffs[0].OplP = "5,00";
    const EvaluationOutcome outcome = Evaluate(0, true);
    for (int t = 1; t < 8; ++t) EXPECT_EQ(screen.Page.Tariffs[t].OplP, "5,00");
    for (int slot = 1; slot < kSlots; ++slot) EXPECT_EQ(state.TariffParams[kOplP][slot], "5,00");
    EXPECT_EQ(screen.Page.JT[1], "0,50");
    EXPECT_EQ(screen.Page.STC[1], "4");
    EXPECT_EQ(screen.Page.JDOPL[1], "2,00");
    EXPECT_EQ(state.TariffGroupUnits[kJT][1], "0,50");
    EXPECT_EQ(state.TariffGroupUnits[kSTC][1], "4");
    EXPECT_EQ(state.TariffGroupUnits[kJDOPL][1], "2,00");
    EXPECT_EQ(state.TariffGroupUnits[kJT][2], "");  // only group 1 takes them over
    EXPECT_FALSE(outcome.ModeDPanelVisible);
    EXPECT_EQ(screen.Page.DpsD, "500,000");  // computed even while hidden
    // ModeText "D" is what makes the panel visible; its values are computed either way.
    switches.ModeText = "D";
    EXPECT_TRUE(Evaluate(0, true).ModeDPanelVisible);
}

// The speed rows a document reads from the stores equal those the tariff page shows for the slot, in
// both regimes; a slot without fees has none.
TEST_F(DerivedParams, SlotSpeedRowsFromTheStoresEqualThoseOnThePage) {
    // Base 8 puts tariff 3 on slot 11, whose group is 11 / 4 = 2.
    switches.LayoutBase = 8;
    SetTariff(3, "5,00");
    const TariffColumn &t = screen.Page.Tariffs[3];
    // shown[] is indexed by the row constants; each row's page text is copied into slot 11's
    // store, so the page and the stores read the same fees.
    for (int row : {kOplD, kOplC, kDps, kCps}) {
        const std::string *shown[] = {nullptr, &t.OplD, &t.OplC, &t.Dps, &t.Cps};
        state.TariffParams[row][11] = *shown[row];
    }
    // STC 2 goes both into group 2's store and onto the page, so that in regime 0 both paths
    // derive the same Dps.
    state.TariffGroupUnits[kSTC][2] = "2";
    for (const std::uint8_t regime : {1, 0}) {
        SCOPED_TRACE(regime);
        switches.ApprovalRegime = regime;
        screen.Page.STC[0] = "2";
        DeriveTariffParams(state, switches, 3, screen.Page);
        EXPECT_EQ(SlotSpeedRows(state, 11, regime), (std::array<std::string, 4>{t.Vgp, t.Vgn, t.Dns, t.Cns}));
    }
    EXPECT_EQ(t.Dps, "1000,000") << "ZT: twice the following step";
    const std::string none = "---";
    // Slot 12 has no fees in its store, so all four of its rows fail.
    EXPECT_EQ(SlotSpeedRows(state, 12, 1), (std::array<std::string, 4>{none, none, none, none}));
}

TEST_F(DerivedParams, NoSuchSlotChangesNothing) {
    // Base 9 with tariff 7 gives slot 16, and tariff indexes 8 and -1 lie outside the page's eight
    // columns. None of these calls may write a derived value.
    switches.LayoutBase = 9;
    Evaluate(7, true);
    switches.LayoutBase = 0;
    Evaluate(8, true);
    Evaluate(-1, false);
    EXPECT_EQ(screen.Page.Tariffs[7].Dns, "");
    EXPECT_EQ(screen.Page.Tariffs[0].Dns, "");
}

}  // namespace
}  // namespace evaluation::testing
