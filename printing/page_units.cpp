/*
 * Converts a printer's page width into the base length, the layout unit, the pen width and the
 * sheet margin, and turns layout positions into device pixels by multiplying in long double and
 * truncating with saturation.
 */
#include "printing/page_units.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace printing {

int BaseLength(int pageWidth, TPrinterOrientation orientation) {
    if (pageWidth <= 0) return 0;
    return pageWidth / (orientation == poLandscape ? 30 : 21);
}

int WidenedUnit(int m) {
    return m + m / 35;
}

int PagePenWidth(int m, TPrinterOrientation orientation) {
    return m / (orientation == poLandscape ? 40 : 50);
}

int SheetMargin(int pageWidth, TPrinterOrientation orientation) {
    constexpr int kMarginMm = 5;
    const int sheetMm = orientation == poLandscape ? 297 : 210;
    // This is a ceiling division, and a negative width counts as 0. A 2101-pixel portrait sheet
    // gives (10505 + 209) / 210 = 51 pixels.
    return (std::max(pageWidth, 0) * kMarginMm + sheetMm - 1) / sheetMm;
}

int TruncPixel(long double value) {
    if (std::isnan(value)) return 0;
    constexpr long double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    if (value <= kMin) return std::numeric_limits<int>::min();
    if (value >= kMax) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

int ToPixels(long double units, int u) {
    return TruncPixel(units * u);
}

}  // namespace printing
