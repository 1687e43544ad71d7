/*
 * Checks the mid-run counters read two ways, from the own family's 'U' record and from a NOVITIUS
 * reply split into CR lines, both turned into eight CounterTexts and the ChangeRegisters edits. It
 * then checks which start texts an end row keeps, and the plans PlanMidReadout and PlanPageReadout
 * draw from a readout's state: whether results are stored, which rows are written, and how the
 * pending flag and readout stage move.
 */
#include "device/decoders/mid_counters.h"

#include "decoder_fixture.h"

namespace decoders {
namespace {

using MidCounters = DecoderTest;

// Unpaid 5,60 km, paid 123,40 km, 12 trips, fares 250,00 and extras 10,50.
Record CountersRecord() {
    // Distances and trips decode as hex (0x230 is 560 hundredths, 0x3034 is 12340, 0x0C is 12)
    // while fares and extras decode as decimal digits, 25000 and 1050 hundredths.
    return std::move(Record('U', 36)
                         .Byte(1, 'R')
                         .Field(2, "000230")
                         .Field(8, "003034")
                         .Field(14, "00000C")
                         .Field(20, "00025000")
                         .Field(28, "00001050"));
}

std::vector<uint8_t> NovitiusCounters() {
    return ToBytes("x\r1000.5\r900.25\r4000\r3000.00\r120.50\r77\rx\r3120.50\rx\rx\rx\r15\r");
}

TEST_F(MidCounters, OwnFamilyReadout) {
    const auto counters = DecodeOwnFamilyCounters(CountersRecord());
    ASSERT_TRUE(counters);
    // Slot 0 is the sum 5,60 + 123,40 and slot 6 is 250,00 + 10,50.
    const CounterTexts expected = {"129,00", "123,40", "---", "250,00", "10,50", "12", "260,50", "---"};
    EXPECT_EQ(CountersOf(*counters), expected);
    const ChangeRegisters r = RegistersOf(*counters);
    EXPECT_EQ(r.Edit518, "5,60");
    EXPECT_EQ(r.Edit519, "123,40");
    EXPECT_EQ(r.Edit520, "129,00");
    EXPECT_EQ(r.Edit521, "12");
    EXPECT_EQ(r.Edit524, "260,50");
    EXPECT_FALSE(r.DistancesLocked);
    // A record cut after the trips: the sums that need the missing fields fail.
    const Record full = CountersRecord();
    // Twenty-two bytes end after the trips at offsets 14 to 19, so the total distance still adds
    // up but the fares and the fares-plus-extras sum have nothing to read.
    const CounterTexts cut = CountersOf(*DecodeOwnFamilyCounters(Bytes(full).first(22)));
    EXPECT_EQ(cut[0], "129,00");
    EXPECT_EQ(cut[3], "---");
    EXPECT_EQ(cut[6], "---");
    EXPECT_FALSE(DecodeOwnFamilyCounters(ToBytes("U1")));
}

TEST_F(MidCounters, NovitiusReadout) {
    const NovitiusLines lines(NovitiusCounters());
    const CounterTexts expected = {"1000,5", "900,25", "4000", "3000,00", "120,50", "77", "3120,50", "15"};
    EXPECT_EQ(CountersOf(lines), expected);
    ChangeRegisters r = RegistersOf(lines);
    // The unpaid distance is the total minus the paid one, 1000,5 - 900,25 = 100,25, and with it
    // computed the distances come locked.
    EXPECT_EQ(r.Edit518, "100,25");
    EXPECT_EQ(r.Edit520, "1000,5");
    EXPECT_EQ(r.Edit521, "77");
    EXPECT_EQ(r.Edit524, "3120,50");
    EXPECT_EQ(r.DistancesLocked, true);
    r = RegistersOf(NovitiusLines(ToBytes("x\rabc\r1\r")));
    EXPECT_EQ(r.Edit518, "---");
    EXPECT_EQ(r.DistancesLocked, false);  // the operator types the distances
    EXPECT_EQ(CountersOf(NovitiusLines({}))[7], "");
}

TEST_F(MidCounters, EndRowOfATimeTestKeepsTheStartDistances) {
    const CounterTexts readout = CountersOf(NovitiusLines(NovitiusCounters()));
    CounterTexts start;
    start.fill("s");
    const struct {
        bool novitius;
        uint8_t system;
        bool keepsStart;
    } cases[] = {{true, 0, true}, {true, 1, false}, {true, 2, false}, {false, 0, false}};
    for (const auto &c : cases) {
        // Only a NOVITIUS end row in system 0 keeps the start row's first two texts; other systems
        // and the own family take the readout's, and slot 2 comes from the readout in every case
        // here.
        const CounterTexts row = EndRow(readout, c.novitius, c.system, start);
        EXPECT_EQ(row[0], c.keepsStart ? "s" : readout[0]) << c.novitius << int(c.system);
        EXPECT_EQ(row[1], c.keepsStart ? "s" : readout[1]);
        EXPECT_EQ(row[2], readout[2]);
    }
}

TEST(MidReadoutPlanning, StartAndEndReadouts) {
    struct Case {
        const char *name;
        MidReadoutState state;
        bool store, startRow, endRow, closeRun, pickSlot;
        uint8_t pending, stage;
    };
    const auto own = [](uint8_t pending, uint8_t stage, uint8_t tariff, bool modeS, bool page4,
                        bool edit437) {
        return MidReadoutState{false, pending, stage, 0, tariff, modeS, page4, edit437};
    };
    const Case cases[] = {
        {"start, mode S", own(1, 0, 2, true, false, false), true, true, false, false, false, 0, 0},
        {"start, no tariff", own(1, 0, 0xFF, true, false, false), false, true, false, false, false, 0, 0},
        {"tariff out of range", own(1, 2, 8, true, false, false), false, true, false, false, false, 0, 2},
        {"mode D waits for page 4", own(1, 0, 2, false, false, false), false, true, false, false, false, 0,
         1},
        {"mode D, page 4 known", own(1, 0, 2, false, true, false), true, true, false, false, false, 0, 0},
        {"stage 2", own(1, 2, 2, false, false, false), true, true, false, false, false, 0, 2},
        {"stage 1 waits", own(1, 1, 2, false, false, false), false, true, false, false, false, 0, 1},
        {"end closes the run", own(0, 0, 2, true, false, true), true, false, true, true, false, 1, 0},
        {"end asks for the slot", own(0, 0, 0xFF, true, false, true), false, false, true, true, true, 1, 0},
        {"continuous: end and start", own(0, 0, 2, true, false, false), true, true, true, false, false, 0, 0},
        {"continuous at stage 1", own(0, 1, 2, false, false, false), false, false, true, false, false, 0, 1},
        {"NOVITIUS end", {true, 0, 2, 0, 0xFF, true, false, true}, false, false, true, true, false, 1, 0},
        {"NOVITIUS continuous",
         {true, 0, 1, 0, 3, false, false, false},
         false,
         true,
         true,
         false,
         false,
         0,
         0},
    };
    // In these cases a start readout stores results only with a tariff below 8 and either mode S,
    // a known fourth page or stage 2; mode D without the page moves the stage to 1. An end with
    // Edit437 set closes the run and sets the pending flag, asking for a slot when no tariff is
    // named, and no NOVITIUS state stores.
    for (const Case &c : cases) {
        const MidReadoutPlan plan = PlanMidReadout(c.state);
        EXPECT_EQ(plan.StoreResults, c.store) << c.name;
        EXPECT_EQ(plan.StartRow, c.startRow) << c.name;
        EXPECT_EQ(plan.EndRow, c.endRow) << c.name;
        EXPECT_EQ(plan.CloseRun, c.closeRun) << c.name;
        EXPECT_EQ(plan.PickSlot, c.pickSlot) << c.name;
        EXPECT_EQ(plan.MidReadoutPending, c.pending) << c.name;
        EXPECT_EQ(plan.TivarReadoutStage, c.stage) << c.name;
    }
}

// The fourth tariff page completes a readout that waits for it, and stores its results only in a
// tariff the run's test selection named: a selection naming none leaves every table as it is.
TEST(MidReadoutPlanning, TheFourthPageCompletesAWaitingReadout) {
    struct Case {
        const char *name;
        int page;
        uint8_t stage, tariff;
        bool completes, store;
    };
    const Case cases[] = {
        {"fourth page, tariff 2", 4, 1, 2, true, true},
        {"fourth page, the layout's last tariff", 4, 1, 7, true, true},
        {"fourth page, no tariff named (a job begun since)", 4, 1, 0xFF, true, false},
        {"fourth page, a tariff past the layout's eight", 4, 1, 8, true, false},
        {"third page", 3, 1, 2, false, false},
        {"no readout waits", 4, 0, 2, false, false},
        {"the readout completed before", 4, 2, 2, false, false},
    };
    // Only page 4 at stage 1 completes, and it stores for tariffs 2 and 7 but not for 8 or 0xFF.
    for (const Case &c : cases) {
        const PageReadoutPlan plan = PlanPageReadout(c.page, c.stage, c.tariff);
        EXPECT_EQ(plan.Completes, c.completes) << c.name;
        EXPECT_EQ(plan.StoreResults, c.store) << c.name;
    }
}

}  // namespace
}  // namespace decoders
