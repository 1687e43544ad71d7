// The one-page protocol of the tariff-layout change procedure, drawn from the window's controls.
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "app/form1.h"
#include "app/none_text.h"
#include "platform/gui/bitmap.h"
#include "printing/check_protocol.h"
#include "printing/page_lines.h"
#include "printing/page_text.h"
#include "printing/page_units.h"
#include "printing/table_row.h"
#include "printing/window/inspection_caption.h"

namespace {

// A value's dotted line stands this far below the top of its text, under the descenders, as on
// the rest of the page.
constexpr double kDottedBelow = 0.4;
// A line of text in a row of 0.4 between two rules stands this much above the row's top: its
// ascenders and descenders then keep the same clearance from the rule above and the rule below.
constexpr double kRowLineRaise = 0.03;
// A typed value, set a point smaller, stands this much below the top of its row, its glyphs centred.
constexpr double kValueDrop = 0.025;

// Positions are in units of m from the page's top-left corner.
class ChangeProtocol {
public:
    // dot_ is a tenth of m, truncated; for example, m 100 gives 10. It is passed to
    // DrawHorizLineBr for every dotted rule.
    ChangeProtocol(TCanvas &canvas, int m) : canvas_(canvas), m_(m), dot_(static_cast<int>(std::trunc(0.1 * m))) {}

    // Positions here are in units of m itself, with no widened unit.
    int Px(double units) const { return printing::ToPixels(static_cast<long double>(units), m_); }
    void Style(TFontStyles style) { canvas_.Font().SetStyle(style); }
    // Every call sets the style, so a text without a style argument is drawn plain even after a
    // bold or italic one.
    void Text(double x, double y, const QString &text, TFontStyles style = 0) {
        Style(style);
        canvas_.TextOut(Px(x), Px(y), text);
    }
    // A line of text alone in a row of 0.4 whose top is `y`, clear of the rules above and below it.
    void RowLine(double x, double y, const QString &text) { Text(x, y - kRowLineRaise, text); }
    // A value in its row of 0.4 whose top is `y`, up to a blank before `right`: a point smaller than
    // the text around it and a little lower, so that a capital's accent and a descender keep clear of
    // the rules above and below the row; set smaller still or cut where it is wider.
    void Value(double x, double y, double right, const QString &text, TFontStyles style = 0) {
        Style(style);
        TFont &font = canvas_.Font();
        // The size is one point less only for this value; for example, body size 12 draws the
        // value at 11 and then goes back to 12.
        const int size = font.Size();
        font.SetSize(size - 1);
        printing::FittedTextOut(canvas_, Px(x), Px(y + kValueDrop), Px(right), text);
        font.SetSize(size);
    }
    // A black bar with its white bold label.
    void Bar(double x1, double x2, double y1, double y2, double tx, double ty, const QString &text) {
        ::DrawRectBlack(Px(y1), Px(x2), Px(y2), Px(x1), canvas_);
        // The font colour goes back to black after the label, so the texts after a bar are black.
        canvas_.Font().SetColor(clWhite);
        Text(tx, ty, text, fsBold);
        canvas_.Font().SetColor(clBlack);
    }
    void Frame(double x1, double x2, double y1, double y2) { ::DrawRect(Px(y1), Px(x2), Px(y2), Px(x1), canvas_); }
    void HLine(double y, double x1, double x2) { ::DrawHorizLine(Px(y), Px(x1), Px(x2), canvas_); }
    void VLine(double x, double y1, double y2) { ::DrawVertLine(Px(x), Px(y1), Px(y2), canvas_); }
    void Dotted(double y, double x1, double x2) { ::DrawHorizLineBr(Px(y), Px(x1), Px(x2), canvas_, dot_, 1); }

    TCanvas &canvas_;
    int m_, dot_;
};

// QStringList::value returns an empty string for a missing line, so a short memo prints empty
// parts instead of failing.
QString Line(TMemo *memo, int line) { return memo->Lines().Lines().value(line); }

}  // namespace

void TForm1::SetPrintTivarProtZU(TCanvas &canvas, int m) {
    ChangeProtocol p(canvas, m);
    canvas.Pen().SetColor(clBlack);
    canvas.Pen().SetWidth(m / 40);
    canvas.Pen().SetWidth(1);
    // A clear brush keeps text from painting a background over bars and rules.
    canvas.Brush().SetStyle(bsClear);
    const int s0 = canvas.Font().Size();
    canvas.Font().SetName(QStringLiteral("Times New Roman"));
    canvas.Font().SetColor(clBlack);
    // The three sizes scale the canvas's starting size; for example, s0 10 gives 14, 12 and 8. s0
    // is written back at the end.
    const int titleSize = static_cast<int>(std::trunc(1.4 * s0));
    const int bodySize = static_cast<int>(std::trunc(1.2 * s0));
    const int smallSize = static_cast<int>(std::trunc(0.8 * s0));

    canvas.Font().SetSize(titleSize);
    p.Text(2.7, 1.2, QStringLiteral("Protokół sprawdzenia taksometru, wprowadzonego do obrotu lub użytkowania po dokonaniu"),
           fsBold);
    p.Text(3.7, 1.7, QStringLiteral("oceny zgodności, podczas legalizacji ponownej w zakresie zmiany układów taryf "),
           fsBold);
    canvas.Font().SetSize(bodySize);

    // The bar holds its whole label, the colon too, at any printer's face; the value follows it.
    const QString orderLabel = QStringLiteral("Nr wniosku / Nr dziennika zgłoszeń:");
    p.Style(fsBold);
    // The bar ends at 6.5 or later, far enough for the label and a blank. For example, a 600-pixel
    // label plus a 30-pixel blank at m 100 ends it at 1.2 + 6.3 = 7.5.
    const double orderBarEnd = std::max(6.5, 1.2 + (canvas.TextWidth(orderLabel) + canvas.TextWidth(" ")) / double(m));
    p.Bar(1, orderBarEnd, 2.2, 2.6, 1.2, 2.2, orderLabel);
    p.Value(orderBarEnd + 0.7, 2.2, 20, Edit35->Text());
    p.Frame(1, 20, 2.2, 2.6);

    p.Bar(1, 20, 2.7, 3.1, 1.2, 2.7,
          QStringLiteral("Dane identyfikujące organ administracji miar przeprowadzający sprawdzenie:"));
    QString office = QStringLiteral(" DYREKTOR OKRĘGOWEGO URZĘDU MIAR ") + Edit473->Text();
    // The branch part is added only when Edit482 has text.
    if (!Edit482->Text().isEmpty()) office += QStringLiteral(", WYDZIAŁ ZAMIEJSCOWY ") + Edit482->Text();
    p.Value(1.3, 3.3, 19.9, office);
    p.Dotted(3.7, 1.3, 19.9);
    p.Value(1.3, 3.9, 19.9, " " + Line(Memo4, 0) + ", " + Line(Memo4, 1) + " ");
    p.Dotted(4.3, 1.3, 19.9);
    p.Frame(1, 20, 2.7, 4.4);

    p.Bar(1, 20, 4.5, 4.9, 1.2, 4.5, QStringLiteral("Dane identyfikujące osobę przeprowadzającą sprawdzenie:"));
    p.Value(1.3, 5.1, 19.9, Edit10->Text() + ", " + Edit9->Text());
    p.Dotted(5.5, 1.3, 19.9);
    p.Text(7.6, 5.5, QStringLiteral("(imię i nazwisko oraz stanowisko służbowe)"), fsItalic);
    p.Frame(1, 20, 4.5, 5.9);

    p.Bar(1, 4.5, 6.0, 6.4, 1.2, 6.0, QStringLiteral("Wnioskodawca:"));
    p.Value(4.8, 6.0, 19.9, Line(Memo5, 0));
    p.Dotted(6.4, 4.5, 19.9);
    p.Value(4.8, 6.45, 19.9, Line(Memo5, 1));
    p.Dotted(6.9, 4.5, 19.9);
    p.Text(5.6, 6.9, QStringLiteral("(imię i nazwisko oraz miejsce zamieszkania albo nazwa i adres siedziby)"), fsItalic);
    // A role whose panel is black prints plain; the others print struck out.
    const auto role = [](TPanel *panel) { return panel->Color() == clBlack ? TFontStyles{0} : TFontStyles{fsStrikeOut}; };
    p.Text(1.5, 7.4, QStringLiteral("Wykonawca naprawy"), role(Panel232));
    p.Text(7.2, 7.4, QStringLiteral("Instalator"), role(Panel233));
    p.Text(13.2, 7.4, QStringLiteral("Użytkownik przyrządu pomiarowego"), role(Panel234));
    p.HLine(7.4, 1, 20);
    p.VLine(5, 7.4, 7.8);
    p.VLine(11.2, 7.4, 7.8);
    p.Frame(1, 20, 6.0, 7.8);

    p.Bar(1, 20, 7.9, 8.3, 1.2, 7.9, QStringLiteral("Miejsce przeprowadzenia sprawdzenia:"));
    p.Value(1.3, 8.4, 19.9, Line(Memo2, 0));
    p.Dotted(8.8, 1.3, 19.9);
    p.Value(1.3, 8.9, 19.9, Line(Memo2, 1));
    p.Dotted(9.3, 1.3, 19.9);
    p.Frame(1, 20, 7.9, 9.4);

    p.Bar(1, 6.7, 9.5, 9.9, 1.2, 9.5, QStringLiteral("Termin przeprowadzenia sprawdzenia:"));
    p.Text(7.2, 9.5, QStringLiteral("Data od:"));
    p.Value(9.7, 9.5, 13.4, Edit483->Text());
    p.Dotted(10.0, 8.6, 13.2);
    p.Text(13.4, 9.5, QStringLiteral("do:"));
    p.Value(15.4, 9.5, 20, Edit484->Text());
    p.Dotted(10.0, 14, 19.9);
    p.Frame(1, 20, 9.5, 10.1);

    p.Bar(1, 20, 10.2, 10.6, 1.2, 10.2, QStringLiteral("Zakres przeprowadzonego sprawdzenia:"));
    p.Text(1.2, 10.6, QStringLiteral("Rozporządzenie Ministra Gospodarki z dnia 27 grudnia 2007 r. w sprawie wymagań, "
                                     "którym powinny odpowiadać  taksometry"));
    p.Text(1.2, 11.0, QStringLiteral("oraz szczegółowego zakresu sprawdzeń wykonywanych podczas prawnej kontroli "
                                     "metrologicznej tych przyrządów pomiarowych"));
    p.Text(1.2, 11.4, QStringLiteral("(Dz. U. z 2019 r., poz. 1173)."));
    p.Frame(1, 20, 10.2, 11.8);

    // The checklist.
    p.Bar(2, 20, 11.9, 12.3, 7.2, 11.9, QStringLiteral("Czy stan faktyczny jest zgodny ze świadectwem legalizacji?"));
    p.Bar(2, 20, 12.34, 12.74, 9.2, 12.34, QStringLiteral("Przyrząd pomiarowy - Taksometr:"));
    struct Row {
        const char *label;
        QString value;
        double valueX;
        TPanel *answer;
        double dottedFrom;
    };
    const Row rows[] = {
        {"Numer fabryczny:", Edit21->Text(), 8.6, Panel347, 4.7},
        {"Nazwa lub znak producenta:", Line(Memo3, 0) + ", " + Line(Memo3, 1), 6.6, Panel348, 6.0},
        {"Oznaczenie typu:", MeterFamily == 0 ? Edit20->Text() : QStringLiteral("TIVAR"), 8.6, Panel349, 4.6},
        {"Data produkcji:", Edit22->Text(), 8.6, Panel350, 4.4},
        {"Nr certyfikatu badania typu:", Edit23->Text(), 8.6, Panel354, 6.1},
        {"Numer wersji oprogramowania:", Edit24->Text(), 8.6, Panel355, 6.6},
        {"Wartość nominalna sumy kontrolnej:", Edit434->Text(), 8.6, Panel355, 7.2},
    };
    // A row of the checklist: label, value and answer, the dotted rule below them up to the answers'
    // column and the full rule under the answer. The value ends before the answers' column.
    const auto answerRow = [&p](double y, const QString &label, const QString &value, double valueX,
                                TPanel *answer, double dottedFrom) {
        // The value is fitted to end at 17.2, the left edge of the answers' column.
        const printing::RowText texts[] = {
            {2.2, label}, {valueX, value, 0, 0, true}, {18.2, answer->Caption()}};
        printing::DrawTableRow(
            y, kDottedBelow, texts,
            [&p](const printing::RowText &cell, double at) {
                if (cell.fitted)
                    p.Value(cell.x, at, 17.2, cell.text);
                else
                    p.Text(cell.x, at, cell.text);
            },
            [&p, dottedFrom](double at) {
                // The dotted rule under the label and value stops at 17.2, where a full rule
                // closes the answer's cell.
                p.Dotted(at, dottedFrom, 17.2);
                p.HLine(at, 17.2, 20);
            });
    };
    for (int r = 0; r < 7; ++r) {
        const Row &row = rows[r];
        // Row r stands at 12.74 + 0.4r, so the seven rows end at 15.54, where the next bar starts.
        const double y = 12.74 + 0.4 * r;
        answerRow(y, QString::fromUtf8(row.label), row.value, row.valueX, row.answer, row.dottedFrom);
        if (r == 2 && MeterFamily != 0) {
            canvas.Font().SetSize(smallSize);
            p.Text(9.7, y, QStringLiteral("2"));
            canvas.Font().SetSize(bodySize);
        }
    }
    p.Frame(17.2, 20, 12.74, 12.74 + 7 * kDottedBelow);

    // Additional elements: one row per filled edit, or one "---" row.
    p.Bar(2, 20, 15.54, 15.94, 8.7, 15.54, QStringLiteral("Elementy lub urządzenia dodatkowe:"));
    double y = 15.54;
    int k = 0;
    double firstRow = 0;
    // Only filled edits that are not kNone get a row. The rows follow the bar at 15.94, 16.34 and
    // so on, and y ends at the last row's top.
    for (TEdit *element : ExtraDeviceEdits) {
        const QString text = element->Text();
        if (text.isEmpty() || text == kNone) continue;
        y += 0.4;
        // firstRow is where the answers' vertical line starts.
        if (k == 0) firstRow = y;
        ++k;
        p.Value(2.2, y, 17.2, text);
        p.Dotted(y + kDottedBelow, 2.2, 17.2);
    }
    // With no devices, a single kNone row takes the place of the list, with its answer beside it.
    if (k == 0) {
        y += 0.4;
        firstRow = y;
        p.Text(2.2, y, kNone);
        p.Text(18.2, y, Panel357->Caption());
        p.Dotted(y + kDottedBelow, 2.2, 17.2);
    } else {
        // The single answer stands at the middle of the k rows; for example, with rows at 15.94,
        // 16.34 and 16.74 it stands at 16.34.
        p.Text(18.2, y - (k - 1) * 0.2, Panel357->Caption());
    }
    p.VLine(17.2, firstRow, y + kDottedBelow);
    p.HLine(y + kDottedBelow, 17.2, 20);

    // Y is the top of the last device row. Every block below is placed from it, so the page grows
    // with the number of devices.
    const double Y = y;
    p.Bar(2, 20, Y + 0.45, Y + 0.85, 9.8, Y + 0.45, QStringLiteral("Miejsce zainstalowania:"));
    answerRow(Y + 0.85, QStringLiteral("Marka pojazdu:"), Edit38->Text(), 8.6, Panel358, 4.5);
    answerRow(Y + 1.25, QStringLiteral("Nr VIN pojazdu:"), Edit7->Text(), 8.6, Panel359, 4.6);
    const QString tyre = printing::JobTyreSize(MeterFamily, [this](const QString &name) { return ControlText(name.toStdString()); });
    answerRow(Y + 1.65, QStringLiteral("Rozmiar opon kół napędowych taksówki:"), printing::TyreSizeText(tyre), 8.6,
              Panel360, 7.9);
    answerRow(Y + 2.05, QStringLiteral("Stała"), Edit107->Text(), 8.6, Panel361, 6.5);
    // The italic k is placed inside the label's line, between "Stała" and the rest of the label.
    p.Text(3.1, Y + 2.05, QStringLiteral("k"), fsItalic);
    p.Text(3.4, Y + 2.05, QStringLiteral("taksometru: [imp/km]"));
    answerRow(Y + 2.45, QStringLiteral("Nr rejestracyjny pojazdu:"), Edit110->Text(), 8.6, Panel362, 5.8);
    p.Bar(2, 17.2, Y + 2.85, Y + 3.25, 2.2, Y + 2.85, QStringLiteral("Czy przyrząd pomiarowy jest uszkodzony?"));
    p.Text(18.2, Y + 2.85, Panel363->Caption());
    p.HLine(Y + 3.25, 17.2, 20);
    p.Bar(2, 17.2, Y + 3.30, Y + 3.70, 2.2, Y + 3.30,
          QStringLiteral("Czy upłynął okres ważności legalizacji przyrządu pomiarowego?"));
    p.Text(18.2, Y + 3.30, Panel364->Caption());
    p.HLine(Y + 3.70, 17.2, 20);
    p.Bar(2, 17.2, Y + 3.75, Y + 4.15, 2.2, Y + 3.75,
          QStringLiteral("Czy którakolwiek z cech zabezpieczających umieszczonych w miejscach wymienionych "));
    // The question spans two bars, and its one answer stands between them at Y + 3.95.
    p.Text(18.2, Y + 3.95, Panel365->Caption());
    p.Bar(2, 17.2, Y + 4.15, Y + 4.55, 2.2, Y + 4.15,
          QStringLiteral("w świadectwie legalizacji przyrządu pomiarowego jest uszkodzona albo zniszczona?"));
    p.HLine(Y + 4.55, 17.2, 20);

    // E is the bottom of the checklist. The black stripe covers the left column from 1 to 1.95,
    // from 11.9 down to E.
    const double E = Y + 4.55;
    ::DrawRectBlack(p.Px(11.9), p.Px(1.95), p.Px(E), p.Px(1), canvas);
    p.VLine(20, 11.9, E);
    p.VLine(2, 11.9, E);
    p.VLine(17.2, firstRow, E);
    if (Image3->Picture().Graphic() == nullptr) {
        // The caption is drawn once, the first time a protocol needs it.
        TBitmap caption;
        caption.SetImage(printing::InspectionCaption());
        Image3->Picture().SetGraphic(&caption);
    }
    // The caption's top follows the device count. With one device, Y is 15.94 and E is 20.49, so
    // the caption runs from 20.49 - 0.4 - 6.09 = 14.0 to 17.8.
    const double captionTop = E - 0.4 - (k + 20) * 0.29;
    canvas.StretchDraw({p.Px(1.3), p.Px(captionTop), p.Px(2.0), p.Px(captionTop + 3.8)}, *Image3->Picture().Graphic());

    // The tariff change and the verdict.
    p.Bar(1, 20, E + 0.1, E + 0.5, 1.2, E + 0.1, QStringLiteral("Sprawdzenie zmiany opłat lub układu taryf taksometru:"));
    p.RowLine(1.2, E + 0.5,
              QStringLiteral("W trakcie czynności usunięto cechę zabezpieczająca na obudowie taksometru, w "
                             "liczbie sztuk - 1"));
    p.HLine(E + 0.9, 1, 20);
    const QString mode = Edit12->Text();
    // When Panel356 reads "NIE", the mode before is taken as the other mode: "S" gives "D", and
    // any other text gives "S". Otherwise the mode before equals the current one.
    const QString modeBefore = Panel356->Caption() != QStringLiteral("NIE") ? mode
                               : mode == QStringLiteral("S")                ? QStringLiteral("D")
                                                                            : QStringLiteral("S");
    p.Text(1.2, E + 0.9, QStringLiteral("Ustawiony tryb obliczania przed zmianą:"));
    p.Value(9.2, E + 0.9, 13.2, modeBefore, fsBold);
    p.Text(13.2, E + 0.9, QStringLiteral("po zmianie:"));
    p.Value(17.2, E + 0.9, 20, mode, fsBold);
    p.Dotted(E + 1.3, 7.2, 12.8);
    p.Dotted(E + 1.3, 15.2, 20);
    p.HLine(E + 1.4, 1, 20);
    p.RowLine(1.2, E + 1.4,
              QStringLiteral("Wydruk układów taryf z taksometru przed i po zmianie zawiera załącznik A do "
                             "niniejszego protokołu"));
    p.Frame(1, 20, E + 0.1, E + 1.8);
    p.Bar(1, 20, E + 1.9, E + 2.3, 1.2, E + 1.9,
          QStringLiteral("Przyrząd pomiarowy spełnia wymagania w zakresie przeprowadzonego sprawdzenia:"));
    // GetStatusOgledzinZU true means the device fails, printed as "NIE".
    p.Text(10, E + 2.3, GetStatusOgledzinZU() ? QStringLiteral("NIE") : QStringLiteral("TAK"));
    p.Frame(1, 20, E + 1.9, E + 2.7);
    p.RowLine(
        1.2, E + 2.8,
        QStringLiteral(
            "W wyniku dokonania czynności nałożono cechę zabezpieczająca na obudowie taksometru, w liczbie "
            "sztuk - 1."));
    p.Frame(1, 20, E + 2.8, E + 3.2);
    p.Bar(1, 6, E + 3.3, E + 3.7, 1.2, E + 3.3, QStringLiteral("Data sporządzenia protokołu:"));
    // A kept date of kNone leaves the field blank, but the dotted line is still drawn.
    if (const QString date = ProtocolDateKept(); date != kNone) p.Value(7.2, E + 3.3, 20, date);
    p.Dotted(E + 3.7, 6.2, 20);
    p.Frame(1, 20, E + 3.3, E + 4.1);
    // The signature line stands at a fixed 27.5, whatever the device count.
    p.Dotted(27.5, 12, 20);
    p.Text(13, 27.6, QStringLiteral("(podpis osoby przeprowadzającej sprawdzenie)"), fsItalic);
    // The style goes back to plain and the size to s0 when drawing ends.
    p.Style(0);
    canvas.Font().SetSize(s0);
}
