/*
 * Implements the drawing the annex B pages share: lookups of the job's texts and memo lines, the
 * vehicle-constant check, and AnnexCanvas, which turns base units into pixels by the unit m.
 * AnnexCanvas takes the canvas's font size as the base S0 and a pen of m / 40 when built, and
 * restores font, colour and pen when destroyed, so one lives for a page's whole drawing. TextLine
 * keeps the end pixel of what its line drew last and pushes each later text behind it; the
 * settings block uses one for each of its seven rows. DrawAnnexTitle, DrawOffice and
 * DrawSettingsBlock draw the common parts and end in the base font.
 */
#include "printing/annex_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "platform/runtime/numbers.h"
#include "printing/check_protocol.h"
#include "printing/page_lines.h"
#include "printing/page_text.h"
#include "printing/page_units.h"

namespace printing {

VehicleConstantCheck CheckVehicleConstant(std::int32_t w, const std::string &stationConstantSlot0,
                                          const QString &meterConstantK) {
    VehicleConstantCheck check;
    check.w = w;
    check.wKnown = w != 0;
    // A zero w falls back to the station constant of slot 0; any text that converts, even "0",
    // makes w known.
    if (w == 0) {
        bool ok = false;
        const int st = QString::fromStdString(stationConstantSlot0).trimmed().toInt(&ok);
        if (ok) {
            check.w = st;
            check.wKnown = true;
        }
    }
    bool ok = false;
    const int k = meterConstantK.trimmed().toInt(&ok);
    // Without a usable k or a known w there is no accuracy, and the result carries only w.
    if (!ok || k == 0 || !check.wKnown) return check;
    // E.g. w = 1010 and k = 1000 give 1.0, still within; w = 1011 gives 1.1, out of tolerance,
    // since both bounds are strict.
    const float accuracy = static_cast<float>(check.w - k) / static_cast<float>(k) * 100.0f;
    check.accuracy = accuracy;
    check.outOfTolerance = accuracy > 1.0f || accuracy < -1.0f;
    return check;
}

QString AnnexJob::Text(const QString &name) const {
    const auto it = texts.find(name);
    return it == texts.end() ? QString() : it->second;
}

QString AnnexJob::MemoLine(const QString &memo, int line) const {
    const auto it = memos.find(memo);
    // A memo that is missing or has fewer lines reads as an empty line.
    if (it == memos.end() || line >= it->second.size()) return {};
    return it->second[line];
}

QString FromStore(const std::string &text) { return QString::fromStdString(text); }

AnnexCanvas::AnnexCanvas(TCanvas &canvas, int m)
    : canvas_(canvas), u_(m), s0_(canvas.Font().Size()), pen_(m / 40) {
    canvas_.Pen().SetColor(clBlack);
    canvas_.Pen().SetWidth(pen_);
    canvas_.Brush().SetStyle(bsClear);
}

// Restores the base size, regular style, black text and the thin black pen, whatever the page left
// set.
AnnexCanvas::~AnnexCanvas() {
    canvas_.Font().SetSize(s0_);
    canvas_.Font().SetStyle(0);
    canvas_.Font().SetColor(clBlack);
    canvas_.Pen().SetColor(clBlack);
    canvas_.Pen().SetWidth(pen_);
}

int AnnexCanvas::Px(double units) const { return ToPixels(units, u_); }

void AnnexCanvas::Text(double x, double y, const QString &text) { canvas_.TextOut(Px(x), Px(y), text); }

void AnnexCanvas::Bold(double x, double y, const QString &text) {
    canvas_.Font().SetStyle(fsBold);
    Text(x, y, text);
}

void AnnexCanvas::Regular(double x, double y, const QString &text) {
    canvas_.Font().SetStyle(0);
    Text(x, y, text);
}

void AnnexCanvas::Fitted(double x, double y, double right, const QString &text, bool bold) {
    canvas_.Font().SetStyle(bold ? TFontStyles(fsBold) : TFontStyles(0));
    FittedTextOut(canvas_, Px(x), Px(y), Px(right), text);
}

// The label is measured in the canvas's current font, so callers set the style before calling.
double AnnexCanvas::After(double labelX, const QString &label, double x) const {
    return NotBefore(AfterLabel(canvas_, Px(labelX), label, Px(x)), x);
}

double AnnexCanvas::NotBefore(int from, double x) const {
    // E.g. u = 100 and from = 537: x = 5.2 gives pixel 520, before from, so 5.375 is returned,
    // whose Px is 537 again.
    if (Px(x) >= from) return x;
    return (from + 0.5) / u_;  // truncates back to that pixel
}

int AnnexCanvas::BlankAfterLast() const {
    // The pen position left by the last text output plus one blank, measured in the font set now,
    // which may differ from that text's.
    return canvas_.PenPos().X + canvas_.TextWidth(" ");
}

void TextLine::Text(double x, const QString &text) {
    // An empty text leaves end_ where it was, so the next text still aligns against the one
    // before.
    if (text.isEmpty()) return;
    // end_ starts at 0, so a line's first text stands at its own x.
    page_.Text(page_.NotBefore(end_, x), y_, text);
    end_ = page_.BlankAfterLast();
}

void TextLine::Fitted(double x, double right, const QString &text, bool bold) {
    if (text.isEmpty()) return;
    page_.Fitted(page_.NotBefore(end_, x), y_, right, text, bold);
    end_ = page_.BlankAfterLast();
}

void TextLine::Regular(double x, const QString &text) {
    // The face is set before Text, so the blank measured after the text is in the same face.
    page_.Canvas().Font().SetStyle(0);
    Text(x, text);
}

void TextLine::Bold(double x, const QString &text) {
    page_.Canvas().Font().SetStyle(fsBold);
    Text(x, text);
}

void AnnexCanvas::Size(int size) {
    canvas_.Font().SetSize(size);
}

void AnnexCanvas::Scaled(double factor) {
    // Truncated, e.g. S0 = 10 and 0.9 give 9.
    Size(static_cast<int>(s0_ * factor));
}

void AnnexCanvas::BaseFont() {
    Size(s0_);
    canvas_.Font().SetStyle(0);
}

void AnnexCanvas::HRule(double y, double x1, double x2) { DrawHorizLine(Px(y), Px(x1), Px(x2), canvas_); }

void AnnexCanvas::VRule(double x, double y1, double y2) { DrawVertLine(Px(x), Px(y1), Px(y2), canvas_); }

void AnnexCanvas::ThickVRule(double x, double y1, double y2) {
    // The pen is doubled for this rule only and set back to the base width.
    canvas_.Pen().SetWidth(2 * pen_);
    VRule(x, y1, y2);
    canvas_.Pen().SetWidth(pen_);
}

void AnnexCanvas::Frame(double x1, double y1, double x2, double y2) {
    canvas_.Pen().SetWidth(2 * pen_);
    // The corners go to DrawRect in the order y1, x2, y2, x1.
    DrawRect(Px(y1), Px(x2), Px(y2), Px(x1), canvas_);
    canvas_.Pen().SetWidth(pen_);
}

void AnnexCanvas::Fill(double x1, double y1, double x2, double y2, TColor colour) {
    // The pen takes the fill's colour for DrawRectBlack and goes back to black after.
    canvas_.Pen().SetColor(colour);
    DrawRectBlack(Px(y1), Px(x2), Px(y2), Px(x1), canvas_);
    canvas_.Pen().SetColor(clBlack);
}

void AnnexCanvas::Marked(double x, double y, const QString &text, bool colourPrint, double boxLeft, double boxTop,
                         double boxRight, double boxBottom) {
    if (colourPrint) {
        canvas_.Font().SetColor(clRed);
    } else {
        // Without colour printing, a black box first, then white text over it.
        Fill(boxLeft, boxTop, boxRight, boxBottom, clBlack);
        canvas_.Font().SetColor(clWhite);
    }
    Text(x, y, text);
    // The text colour goes back to black for whatever is drawn next.
    canvas_.Font().SetColor(clBlack);
}

void DrawAnnexTitle(AnnexCanvas &page, const AnnexJob &job, int pages, int pageNumber) {
    // ZT adds " elektronicznego" to the title.
    page.Bold(10.9, 1.3,
              QString("Załącznik B - Wyznaczenie błędów wskazań taksometru") +
                  (job.approvalRegime == 0 ? " elektronicznego" : ""));
    page.Regular(0.9, 1.3, "pieczęć urzędu");
    page.Regular(22.1, 1.3, "DATA");
    // E.g. "STRONA:  2/3" for the second of three pages.
    page.Regular(25.1, 1.5, "STRONA:  " + QString::number(pageNumber) + "/" + QString::number(pages));
    page.Regular(21.7, 1.7, job.date);
    page.Bold(12.9, 1.7, job.vehicleResults != 0 ? "zainstalowanego w pojeździe." : "niezainstalowanego w pojeździe.");
    page.BaseFont();
}

bool DrawOffice(AnnexCanvas &page, const AnnexJob &job, double firstY, double secondY, double aloneY,
                double right) {
    const QString branch = job.Text("Edit482");
    const QString office = "OKRĘGOWY URZĄD MIAR " + job.Text("Edit473");
    // A branch of "---" counts as none.
    const bool twoLines = !branch.isEmpty() && branch != "---";
    if (twoLines) {
        page.Fitted(0.9, firstY, right, office, true);
        page.Fitted(0.9, secondY, right, "WYDZIAŁ ZAMIEJSCOWY " + branch, true);
    } else {
        page.Fitted(0.9, aloneY, right, office, true);
    }
    // Fitted left bold set, so the base font comes back before returning.
    page.BaseFont();
    return twoLines;
}

void DrawSettingsBlock(AnnexCanvas &page, const AnnexJob &job, bool ownFamily, const SettingsLayout &layout) {
    const double title = layout.title;
    // With title 6.8 the rule is at 7.4, the frame runs from 6.5 to 10.4, and the rows stand at
    // 7.5 + 0.4 k, the last at 9.9.
    const double rule = title + 0.6;
    const double top = title - 0.3;
    const double bottom = rule + 3.0;
    page.Regular(15.0, title, "USTAWIENIA TAKSOMETRU");
    page.Regular(22.1, title, "STANOWISKO POMIAROWE");
    // The maker's place ends at the rule before the settings' title.
    TextLine maker(page, title);
    maker.Regular(0.9, "PRODUCENT:");
    const QString second = job.MemoLine("Memo3", 1);
    // Memo3's two lines are joined by ", " when the second is not empty, ending at 13.9.
    maker.BoldFitted(3.0, 13.9, job.MemoLine("Memo3", 0) + (second.isEmpty() ? "" : ", " + second));
    page.HRule(rule, 0.8, 29.2);

    // With ten or more tested slots Edit8 is split: its first 29 characters go on row 3 and the
    // rest, from index 30, on row 4. This moves the USB device and Label155 down a row.
    const bool many = job.testedSlots >= 10;
    const QString tested = job.Text("Edit8");
    const QString usb = job.Text("Edit14") + " nr." + job.Text("Edit15");
    const QString interfaceId = job.Text("Label155");
    const auto row = [&](int k) { return rule + 0.1 + 0.4 * k; };
    // A long label or value pushes what follows it in its row to the right instead of running into it.
    std::array<TextLine, 7> rows{TextLine(page, row(0)), TextLine(page, row(1)), TextLine(page, row(2)),
                                 TextLine(page, row(3)), TextLine(page, row(4)), TextLine(page, row(5)),
                                 TextLine(page, row(6))};
    // A value's place ends at the column's rule, or where the next label of its column starts.
    const auto cell = [&](int k, double labelX, const QString &label, double valueX, const QString &value,
                          std::optional<double> nextLabel = std::nullopt) {
        rows[k].Regular(labelX, label);
        constexpr double kColumnEnds[] = {7.8, 13.9, 19.9, 29.2};
        // Without nextLabel the value ends at the first column end past valueX, e.g. 10.4 ends at
        // 13.9. upper_bound searches only the first three ends, so a value past 19.9, such as
        // 24.2, gets 29.2.
        rows[k].BoldFitted(
            valueX,
            nextLabel.value_or(*std::upper_bound(std::begin(kColumnEnds), std::end(kColumnEnds) - 1, valueX)),
            value);
    };

    // Row 0.
    if (ownFamily) {
        cell(0, 0.9, "Oznaczenie typu:", 3.3, "TIVAR");
        // A smaller "2" after TIVAR, in the bold the value left set, at trunc(0.8 S0); Size then
        // restores the base size but not the style.
        page.Scaled(0.8);
        rows[0].Text(4.4, "2");
        page.Size(page.BaseSize());
        cell(0, 7.9, "Nr boczny:", 10.4, job.nrBoczny);
    } else {
        cell(0, 0.9, "Oznaczenie typu:", 3.3, job.Text("Edit20"));
    }
    cell(0, 14.0, "Cena umowna:", 16.7, YesNo(job.contractPrice));
    cell(0, 20.1, "Przyrząd:", 24.2, job.Text("Edit27"));
    // Row 1.
    cell(1, 0.9, "Nr.Taksometru:", 3.3, job.Text("Edit21"));
    cell(1, 7.9, "Nr. Rejestracyjny:", 10.4, job.Text("Edit110"));
    cell(1, 14.0, "Udzielanie rabatu:", 16.7, YesNo(job.discount));
    cell(1, 20.1, "Numer S/N:", 24.2, job.Text("Edit28"));
    // Row 2.
    cell(2, 0.9, "Data produkcji:", 3.3, job.Text("Edit22"));
    const QString joined = JobTyreSize(job.meterFamily, [&job](const QString &name) { return job.Text(name); });
    // Family 0 prints the joined size as it is; any other family passes it through TyreSizeText.
    const QString tyre = job.meterFamily == 0 ? joined : TyreSizeText(joined);
    cell(2, 7.9, "Rozmiar opon:", layout.tyreValue, tyre);
    cell(2, 14.0, "Taryfa startowa:", 16.7, job.Text("Edit109"));
    cell(2, 20.1, "Tryb obliczania opłaty:", 24.2, job.approvalRegime == 1 ? job.Text("Edit108") : "S");
    // Row 3.
    cell(3, 0.9, "Wersja programu:", 3.3, job.Text("Edit24"), 4.6);
    cell(3, 4.6, "Suma kontr.", 6.2, job.Text("Edit434"));
    // The wheel circumference appears only when more than one turn was counted: c in mm over 1000,
    // e.g. 1950 gives 1.950.
    if (job.liczniki[0] > 1)
        cell(3, 7.9, "Obwód toczny koła [m]:", 11.9,
             QString::fromStdString(FormatFixed(job.liczniki[1] * 0.001L, 3)));
    cell(3, 14.0, "Taryfa w kasie:", 16.7, job.Text("Edit25"));
    // With fewer slots the last character of Edit8 is dropped.
    cell(3, 20.1, "SPRAWDZANE TARYFY:", 24.2, many ? tested.left(29) : tested.left(tested.size() - 1));
    // Row 4.
    if (job.approvalRegime == 1)
        cell(4, 0.9, "Nr certyfikatu badania typu:", layout.certificateValueMid, job.Text("Edit23"));
    else
        cell(4, 0.9, "Nr certyfikatu zatwierdzenia typu:", layout.certificateValueZt, job.Text("Edit23"));
    cell(4, 7.9, "VIN:", 10.4, job.Text("Edit7"));
    if (ownFamily) cell(4, 14.0, "Wybór taryfy w stanie WOLNY:", 18.5, YesNo(job.tivarOptions[0] != 0));
    if (many)
        cell(4, 20.1, "", 24.2, tested.mid(30));
    else
        cell(4, 20.1, "Urządzenie USB:", 24.2, usb);
    // Row 5: an italic k in the gap of the label.
    rows[5].Regular(0.9, "Stała      [imp/km]:");
    // The k goes straight onto the page in italic, inside the label's gap, without moving row 5's
    // end; the Bold that follows replaces the italic.
    page.Canvas().Font().SetStyle(fsItalic);
    page.Text(1.7, row(5), "k");
    rows[5].Bold(3.4, job.Text("Edit107"));
    rows[5].Regular(layout.makeLabel, "Marka poj.:");
    if (ownFamily) cell(5, 14.0, "Zmiana taryfy podczas kursu:", 18.5, YesNo(job.tivarOptions[1] != 0));
    if (many)
        cell(5, 20.1, "Urządzenie USB:", 24.2, usb);
    else
        cell(5, 20.1, "", 24.2, interfaceId);
    // Row 6.
    cell(6, 0.9, "System obliczeń:", 3.3, job.approvalRegime == 1 ? job.Text("Edit12") : "S");
    // An empty label draws nothing, so the Edit38 value starts at 7.9 and ends at 13.9.
    cell(6, 7.9, "", 7.9, job.Text("Edit38"));
    if (ownFamily) cell(6, 14.0, "Taksometr fiskalny:", 16.7, job.trybFiskalny);
    if (many && layout.interfaceOnLastRow) cell(6, 20.1, "", 24.2, interfaceId);
    page.BaseFont();

    // The first column's rule starts at the rule under the titles; the next two run from the
    // frame's top through the titles' row.
    page.VRule(7.8, rule, bottom);
    page.VRule(13.9, top, bottom);
    page.VRule(19.9, top, bottom);
    page.Frame(0.8, top, 29.2, bottom);
}

}  // namespace printing
