/*
 * Draws text on a page canvas: lines with style, colour and a right-aligned option, a centring
 * offset measured on a screen label, fully justified lines, and values shrunk or cut to fit a
 * width. JustifyLine splits the text with SplitWords, spreads spaces with WidenGaps, then draws
 * the first word and the rest separately so the leftover slack lands after the first word.
 * FitText, FittedTextOut and JustifyLine give the font size back before returning.
 */
#include "printing/page_text.h"

#include <QStringList>
#include <algorithm>

#include "printing/page_units.h"

void SetTextPrint(TCanvas &canvas, unsigned char flags, double x, double y, double size, TColor colour,
                  const QString &text, const QString &, int charUnit) {
    TFont &font = canvas.Font();
    const QString face = font.Name();
    const int oldSize = font.Size();
    if (flags & 1)
        font.SetStyle(fsBold);
    else if (flags & 2)
        font.SetStyle(fsItalic);
    font.SetSize(printing::TruncPixel(size));
    if (flags & 128) {
        // Integer division by 6, then widened to long long so the product cannot overflow int:
        // size 12, 5 characters, charUnit 10 gives 2*5*10=100, moving x left by 10.
        const long long estimate = static_cast<long long>(font.Size() / 6) * text.size() * charUnit;
        x -= static_cast<double>(estimate) * 0.1;
    }
    font.SetColor(colour);
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOut(printing::TruncPixel(x), printing::TruncPixel(y), text);
    font.SetColor(clBlack);
    font.SetName(face);
    font.SetSize(oldSize);
    font.SetStyle(0);
}

double SetCenter(TLabel &templab, const QString &text, int size) {
    templab.Font().SetSize(size);
    templab.SetCaption(text);
    // 0.0325 turns screen pixels into base lengths. A caption 246 pixels wide gives
    // (646-246)*0.5*0.0325 = 6.5.
    return (646 - templab.Width()) * 0.5 * 0.0325;
}

QString SetJustify(const QString &text, int size, int x, int rightMargin, TPrinter &printer, double y) {
    return printing::JustifyLine(*printer.Canvas(), printer.PageWidth(), text, size, x, rightMargin, y);
}

void SetPrintVerSoft(TCanvas &, int) {}

namespace printing {
namespace {

// Each space closes the word it ends; a text ending in a space has an empty last word.
QStringList SplitWords(const QString &text) {
    // Words keep their trailing space, so joining the list gives the text back. A leading space
    // becomes an empty first word holding that space.
    QStringList words{QString()};
    for (QChar c : text) {
        words.back() += c;
        if (c == ' ') words.append(QString());
    }
    return words;
}

// Widens the gaps between the words in turn until one more space would make the line wider than
// available; returns the slack left.
int WidenGaps(const TCanvas &canvas, QStringList &words, int available) {
    const qsizetype gaps = words.size() - 1;
    if (gaps == 0) return 0;
    // k stays below gaps, so the last word never gets a space.
    for (qsizetype k = 0;; k = (k + 1) % gaps) {
        const int width = canvas.TextWidth(words.join(QString()));
        if (width >= available) return 0;
        words[k] += ' ';
        const int widened = canvas.TextWidth(words.join(QString()));
        // A space that adds no width would never end the widening.
        if (widened > available || widened <= width) {
            words[k].chop(1);
            return available - width;
        }
    }
}

}  // namespace

QString JustifyLine(TCanvas &canvas, int pageWidth, const QString &text, int size, int x, int rightMargin,
                    double y) {
    if (text.isEmpty() || pageWidth <= 0) return QString();
    // May be zero or negative for wide margins; WidenGaps then returns at once, since any width is
    // at least that.
    const long long available = static_cast<long long>(pageWidth) - x - rightMargin;
    TFont &font = canvas.Font();
    const int oldSize = font.Size();
    font.SetSize(size);
    QStringList words = SplitWords(text);
    int slack = WidenGaps(canvas, words, TruncPixel(available));
    const int top = TruncPixel(y);
    canvas.TextOut(x, top, words.front());
    // The rest starts after the first word, including its added spaces, plus the slack.
    slack += canvas.TextWidth(words.front());
    words.removeFirst();
    const QString rest = words.join(QString());
    if (!rest.isEmpty()) canvas.TextOut(x + slack, top, rest);
    font.SetSize(oldSize);
    return rest;
}

FittedText FitText(TCanvas &canvas, const QString &text, int size, int width) {
    constexpr int kSmallest = 6;
    const int saved = canvas.Font().Size();
    FittedText fitted{text, size};
    canvas.Font().SetSize(size);
    // The ascent at the requested size; its difference from the shrunk ascent is the drop that
    // keeps the baselines level.
    const int ascent = canvas.TextAscent();
    while (fitted.size > kSmallest && canvas.TextWidth(text) > width) canvas.Font().SetSize(--fitted.size);
    fitted.drop = ascent - canvas.TextAscent();
    if (canvas.TextWidth(text) > width) {
        QString kept = text;
        // Cuts at least one character. Where even one character does not fit, only the ellipsis is
        // left.
        do kept.chop(1);
        while (!kept.isEmpty() && canvas.TextWidth(kept + u'…') > width);
        fitted.text = kept + u'…';
    }
    canvas.Font().SetSize(saved);
    return fitted;
}

void FittedTextOut(TCanvas &canvas, int x, int y, int right, const QString &text) {
    TFont &font = canvas.Font();
    const int size = font.Size();
    // Subtracting one blank's width leaves a gap before right.
    const FittedText fitted = FitText(canvas, text, size, right - x - canvas.TextWidth(" "));
    font.SetSize(fitted.size);
    canvas.TextOut(x, y + fitted.drop, fitted.text);
    font.SetSize(size);
}

}  // namespace printing

int AfterLabel(const TCanvas &canvas, int labelX, const QString &label, int x) {
    return std::max(x, labelX + canvas.TextWidth(label + ' '));
}
