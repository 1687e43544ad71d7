/*
 * Checks the page measures derived from the printer's page width and the conversion of positions
 * to pixels, where products are taken in long double and truncated toward zero, results beyond
 * int's range clamp to its ends and NaN gives 0.
 */
#include "printing/page_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace printing {
namespace {

TEST(PageUnitsTest, BaseLengthUnitAndPenFollowThePageWidth) {
    struct Case {
        int pageWidth;
        TPrinterOrientation orientation;
        int m, widened, pen, margin;
    };
    // A4 at 600 dpi: 4958 px portrait, 7017 px landscape; the clear border of 5 mm at least 118 px.
    for (const Case &c : {Case{4958, poPortrait, 236, 242, 4, 119}, Case{7017, poLandscape, 233, 239, 5, 119},
                          Case{1000, poPortrait, 47, 48, 0, 24}, Case{20, poPortrait, 0, 0, 0, 1},
                          Case{0, poLandscape, 0, 0, 0, 0}, Case{-4958, poPortrait, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.pageWidth);
        // A page narrower than one unit gives a unit of 0 yet a margin of 1, and a width of 0 or
        // less gives 0 throughout.
        const int m = BaseLength(c.pageWidth, c.orientation);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(WidenedUnit(m), c.widened);
        EXPECT_EQ(PagePenWidth(m, c.orientation), c.pen);
        EXPECT_EQ(SheetMargin(c.pageWidth, c.orientation), c.margin);
    }
}

TEST(PageUnitsTest, PositionsAreMultipliedOutInExtendedPrecisionAndTruncated) {
    // 0.8 x 236 = 188.8, truncated to 188.
    EXPECT_EQ(ToPixels(0.8L, 236), 188);
    // 0.29 x 100 is 28.999... in double precision; extended precision gives 29.
    EXPECT_EQ(ToPixels(0.29L, 100), 29);
    EXPECT_EQ(ToPixels(0.57L, 100), 57);
    EXPECT_EQ(ToPixels(-0.55L, 10), -5);  // toward zero
    EXPECT_EQ(ToPixels(1.4L, 0), 0);
}

TEST(PageUnitsTest, TruncationSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(TruncPixel(12.99L), 12);
    EXPECT_EQ(TruncPixel(-12.99L), -12);
    // Values past int's range clamp to its ends, and infinity clamps like any large positive
    // value.
    EXPECT_EQ(TruncPixel(1e12L), std::numeric_limits<int>::max());
    EXPECT_EQ(TruncPixel(-1e12L), std::numeric_limits<int>::min());
    EXPECT_EQ(TruncPixel(std::nanl("")), 0);
    EXPECT_EQ(TruncPixel(std::numeric_limits<long double>::infinity()), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace printing
