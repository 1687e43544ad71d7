// The row of codes on the own family's tariff annex: codes that fit stand where they were meant
// to; others move left or get smaller modules, and every code keeps its quiet zone inside the
// sheet's clear border.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "printing/tariff_annex.h"

namespace {

constexpr int kWidth = 4961, kHeight = 7016;  // A4 portrait at 600 dpi
constexpr int kBorder = 119;                  // 5 mm at 600 dpi

// One placement scenario: the codes' sizes in modules, the requested top, module and clear margin,
// how far a code may rise, and where its field ends.
struct Case {
    const char *name;
    std::vector<int> modules;
    int top, module, margin;
    std::vector<printing::SymbolPlace> expected;  // empty: only the page's bounds are checked
    int rise = 0;
    int fieldBottom = kHeight;  // where the code's field ends
};

TEST(CodeRowTest, CodesStayWithinThePageAndApart) {
    // In the expected places each next code starts (modules + 10) modules after the one before: 25
    // gives 35, 45 gives 55, and 177 gives 187. Cases with no expected places get only the bounds
    // checks.
    const Case cases[] = {
        {"both fit", {25, 33}, 5566, 12, 0, {{508, 5566, 12}, {508 + 35 * 12, 5566, 12}}},
        {"the taller code reaches below", {25, 57}, 6400, 12, 0, {{508, 6400, 12}, {508 + 35 * 12, 6400, 10}}},
        {"too wide: the row moves left", {177, 177}, 500, 13, 0, {{177, 500, 13}, {177 + 187 * 13, 500, 13}}},
        {"too wide even at the left edge", {177, 177}, 500, 20, 0, {}},
        {"too low for any module", {25, 33}, 7010, 12, 0, {}},
        {"one code", {41}, 5566, 12, 0, {{508, 5566, 12}}},
        {"both fit inside the border", {25, 33}, 5566, 12, kBorder, {{508, 5566, 12}, {508 + 35 * 12, 5566, 12}}},
        {"the taller code reaches into the border", {25, 57}, 6400, 12, kBorder,
         {{508, 6400, 12}, {508 + 35 * 12, 6400, 8}}},
        {"too wide: the row stops at the border", {177, 177}, 500, 13, kBorder, {}},
        {"a long identity's code near the bottom", {177}, 6000, 12, kBorder, {}},
        {"a code that fits does not rise", {25, 33}, 5566, 12, kBorder, {{508, 5566, 12}, {508 + 35 * 12, 5566, 12}}, 24},
        {"a code reaching the border rises, then shrinks", {45, 177}, 6001, 12, kBorder,
         {{508, 5977, 12}, {508 + 55 * 12, 5977, 5}}, 24},
        {"a code taller than its field shrinks to end above it", {83}, 520, 12, kBorder, {{508, 520, 11}}, 0, 1500},
        {"a code that fits its field keeps its module", {25}, 520, 12, kBorder, {{508, 520, 12}}, 0, 1500},
    };
    for (const Case &c : cases) {
        // Names the case in every failure reported from this iteration.
        SCOPED_TRACE(c.name);
        const std::vector<printing::SymbolPlace> places =
            printing::PlaceCodeRow(c.modules, 508, c.top, c.module, kWidth, kHeight, c.margin, c.rise, c.fieldBottom);
        ASSERT_EQ(places.size(), c.modules.size());
        for (size_t i = 0; i < places.size(); ++i) {
            const printing::SymbolPlace &p = places[i];
            // A module may shrink, but it never grows or falls below 1.
            EXPECT_LE(p.module, c.module);
            EXPECT_GE(p.module, 1);
            if (!c.expected.empty()) {
                EXPECT_EQ(p.left, c.expected[i].left) << i;
                EXPECT_EQ(p.top, c.expected[i].top) << i;
                EXPECT_EQ(p.module, c.expected[i].module) << i;
            }
            // top - rise + modules + 4 is the code's bottom at module 1 with its 4-module quiet
            // zone. For example, 7010 + 25 + 4 = 7039 exceeds 7016, so the bounds checks are
            // skipped.
            if (c.top - c.rise + (c.modules[i] + 4) > kHeight - c.margin) continue;  // no module can fit below
            // The quiet zone is 4 modules on each side.
            const int side = c.modules[i] * p.module, quiet = 4 * p.module;
            EXPECT_GE(p.left - quiet, c.margin) << i;
            EXPECT_LE(p.left + side + quiet, kWidth - c.margin) << i;
            // The bottom must clear both the border and the code's field, whichever is higher.
            EXPECT_LE(p.top + side + quiet, std::min(kHeight - c.margin, c.fieldBottom)) << i;
            // A code never stands higher than rise allows.
            EXPECT_GE(p.top, c.top - c.rise) << i;
            if (i + 1 < places.size()) {
                // The next code begins only after this one's quiet zone.
                EXPECT_GE(places[i + 1].left, p.left + side + quiet) << i;
            }
        }
    }
}

TEST(CodeRowTest, NoCodesNoPlaces) {
    // An empty list gives no places, with rise and field bottom left at their defaults.
    EXPECT_TRUE(printing::PlaceCodeRow({}, 508, 5566, 12, kWidth, kHeight, kBorder).empty());
}

}  // namespace
