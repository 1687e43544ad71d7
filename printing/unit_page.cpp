/*
 * Implements UnitPage. Texts go to SetTextPrint with x and y multiplied by u, and rules go through
 * Px, which truncates to whole pixels. The constructor stores the canvas font's face and size
 * before setting its own, and the destructor writes them back. The canvas therefore keeps the
 * page's font only while the UnitPage lives.
 */
#include "printing/unit_page.h"

#include <algorithm>

#include "printing/page_lines.h"
#include "printing/page_text.h"
#include "printing/page_units.h"

namespace printing {

UnitPage::UnitPage(TCanvas &canvas, int m, int u)
    : canvas_(canvas), m_(m), u_(u), face_(canvas.Font().Name()), size_(canvas.Font().Size()) {
    canvas_.Pen().SetColor(clBlack);
    // The pen width is m div 50; for example, m 100 gives 2, and any m below 50 gives 0.
    canvas_.Pen().SetWidth(m_ / 50);
    canvas_.Font().SetName("Times New Roman");
    canvas_.Font().SetSize(11);
}

UnitPage::~UnitPage() {
    canvas_.Font().SetName(face_);
    canvas_.Font().SetSize(size_);
    // The destructor sets the same pen width as the constructor; the pen's earlier width is not
    // stored.
    canvas_.Pen().SetWidth(m_ / 50);
}

int UnitPage::Px(long double units) const {
    return ToPixels(units, u_);
}

int UnitPage::FromRight(long double units) const {
    // For example, TextRight at m 100 and u 105 is 2100 - 84 = 2016.
    return TruncPixel(21.0L * m_ - units * u_);
}

void UnitPage::Text(unsigned char flags, long double x, long double y, double size, const QString &text) {
    SetTextPrint(canvas_, flags, static_cast<double>(x * u_), static_cast<double>(y * u_), size, clBlack,
                 text, QString(), u_);
}

void UnitPage::Fitted(unsigned char flags, long double x, long double y, double size, int right,
                      const QString &text) {
    // Flag 128 (aligned on its end) skips fitting, since the text's start is not at x.
    if (flags & 128) {
        Text(flags, x, y, size, text);
        return;
    }
    TFont &font = canvas_.Font();
    const TFontStyles style = font.Style();
    // The font style is set to bold or regular only while FitText measures, so the widths match
    // the drawn style. The old style is restored before Text sets the style through its flags.
    font.SetStyle(flags & 1 ? TFontStyles(fsBold) : TFontStyles(0));
    const FittedText fitted =
        FitText(canvas_, text, TruncPixel(size), right - Px(x) - canvas_.TextWidth(" "));
    font.SetStyle(style);
    // fitted.drop is in pixels and is divided by u to give units, so a text set smaller can be
    // moved down.
    Text(flags, x, y + static_cast<long double>(fitted.drop) / u_, fitted.size, fitted.text);
}

double UnitPage::Row(double y, double height, std::span<const RowText> texts, int x1, int x2,
                     int widthFactor) {
    // A fitted cell ends at the nearest x to its right among the row's texts, or at TextRight. For
    // example, the serial number at 10.1 in the header ends at Px(14.0).
    const auto placeEnd = [&](const RowText &cell) {
        int right = TextRight();
        for (const RowText &other : texts)
            if (other.x > cell.x) right = std::min(right, Px(other.x));
        return right;
    };
    return DrawTableRow(
        y, height, texts,
        [&](const RowText &cell, double at) {
            if (cell.fitted)
                Fitted(static_cast<unsigned char>(cell.style), cell.x, at, cell.size, placeEnd(cell),
                       cell.text);
            else
                Text(static_cast<unsigned char>(cell.style), cell.x, at, cell.size, cell.text);
        },
        [&](double at) {
            // Line passes a width factor of 0, which draws no rule.
            if (widthFactor != 0) HorizRule(at, x1, x2, widthFactor);
        });
}

void UnitPage::HorizRule(long double y, int x1, int x2, int widthFactor) {
    DrawHorizLineW(canvas_, widthFactor, Px(y), x1, x2, clBlack);
}

void UnitPage::VertRule(int x, long double y1, long double y2, int widthFactor) {
    DrawVertLineW(canvas_, widthFactor, x, Px(y1), Px(y2), clBlack);
}

}  // namespace printing
