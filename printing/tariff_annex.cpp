/*
 * Draws the two forms of the certificate's tariff-layout annex, and prepares the data and the
 * placement of the own family's codes. AnnexPage wraps the canvas for one page: it sets the pen
 * and font when constructed, resets them when destroyed, and converts units to pixels with the
 * widened unit. Head, Block, Single, AcrossRow and Tail advance a shared cursor as they draw rows,
 * so each form calls Head first and Tail last. The code-data functions build text from the job and
 * convert it to code page 1250.
 */
#include "printing/tariff_annex.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/runtime/cp1250.h"
#include "printing/check_protocol.h"
#include "printing/page_lines.h"
#include "printing/page_text.h"
#include "printing/page_units.h"
#include "printing/table_row.h"

namespace printing {

QString TariffAnnexJob::Text(const QString &name) const {
    const auto it = texts.find(name);
    // A name absent from the map reads as an empty string, and nothing is inserted, so a const job
    // can be queried.
    return it == texts.end() ? QString() : it->second;
}

namespace {

QString Money(const std::string &value) { return QString::fromStdString(value) + " zł"; }

class AnnexPage {
public:
    AnnexPage(TCanvas &canvas, int m, const TariffAnnexJob &job)
        : canvas_(canvas),
          m_(m),
          u_(WidenedUnit(m)),
          right_(21.0 * m - 1.8 * u_),
          job_(job),
          savedSize_(canvas.Font().Size()),
          savedFace_(canvas.Font().Name()) {
        canvas_.Pen().SetColor(clBlack);
        canvas_.Pen().SetWidth(m / 50);
        canvas_.Font().SetSize(11);
        canvas_.Font().SetName(kFace);
    }
    ~AnnexPage() {
        canvas_.Font().SetName(savedFace_);
        canvas_.Font().SetSize(savedSize_);
        canvas_.Pen().SetWidth(m_ / 50);
    }

    int Unit() const { return u_; }

    void Text(double x, double y, int size, const QString &text, bool bold = false, TColor colour = clBlack) {
        SetTextPrint(canvas_, bold ? 1 : 0, x * u_, y * u_, size, colour, text, kFace, u_);
    }
    // A line of 11 points from x to the table's right edge, set smaller or cut where it is wider.
    void Line(double x, double y, const QString &text) {
        // The width available runs from x to the right edge in pixels. FitText's drop is divided
        // by u to bring it back into layout units before it is added to y.
        const FittedText fitted = FitText(canvas_, text, 11, TruncPixel(right_) - ToPixels(x, u_));
        Text(x, y + static_cast<double>(fitted.drop) / u_, fitted.size, fitted.text);
    }
    // A rule from x1 (units) to the table's right edge.
    void Rule(double y, double x1) { DrawHorizLineW(canvas_, 1, y * u_, x1 * u_, right_, clBlack); }
    void Vertical(double x, double y1, double y2) {
        DrawVertLine(ToPixels(x, u_), ToPixels(y1, u_), ToPixels(y2, u_), canvas_);
    }
    void RightEdge(double y1, double y2) {
        DrawVertLine(TruncPixel(right_), ToPixels(y1, u_), ToPixels(y2, u_), canvas_);
    }

    // Title, header line, the VIN line and the table's top line (at 3.5).
    void Head() {
        Text(3.6, 1.0, 11, "ZAŁĄCZNIK DO ŚWIADECTWA LEGALIZACJI PONOWNEJ TAKSOMETRU", true);
        const bool change = job_.changeProcedure;
        Line(5.3, 2.0, "z dnia " + job_.Text(change ? "Edit510" : "Edit102") + " , o znaku wniosku " +
                           job_.Text(change ? "Edit508" : "Edit35"));
        Line(1.8, 3.0,
             "Taksometr zainstalowany w taksówce o numerze VIN " + job_.Text("Edit7") +
                 " posiada następujący układ taryf:");
        Rule(kTop, 1.8);
    }

    struct Row {
        QString label, value;
        bool active = true;
    };

    // The rows of one block from the cursor; inactive rows only when they are listed, white on black. Then
    // the block's full-width line and its name beside the rows. Returns whether a row was listed.
    bool Block(const QString &name, const std::vector<Row> &rows) {
        // The block's first row line is kept so that the block's name can be placed beside its
        // rows.
        const double start = cursor;
        int listed = 0;
        for (const Row &row : rows) {
            // Unless the job lists inactive rows, those rows are skipped entirely: they are not
            // counted and take no space.
            if (!row.active && !job_.listInactive) continue;
            ++listed;
            if (!row.active)
                DrawRectBlack(ToPixels(cursor, u_), ToPixels(9.9, u_), ToPixels(cursor + 0.4, u_),
                              ToPixels(8.1, u_), canvas_);
            const RowText texts[] = {{8.2, row.label, row.active ? kLabel : kInactiveLabel, kBlockRowSize},
                                     {13.5, row.value, kLabel, kBlockRowSize}};
            // Labels stand at 8.2 and values at 13.5. Each row's rule starts at the 7.0 vertical,
            // and the cursor moves 0.4 down per row.
            cursor = TableRow(cursor, 0.4, texts, 7.0, kBlockRowLift);
        }
        Rule(cursor, 1.8);
        // The middle is also read by DrawTariffAnnexMid, which sets its no-active-layouts notice
        // relative to it.
        middle = (cursor + start) / 2;
        // The name of a block of one row is set like that row: at 12 points it would not fit in it.
        if (listed == 1 && !name.isEmpty()) Text(2.05, start - kBlockRowLift, kBlockRowSize, name);
        if (listed > 1 && !name.isEmpty()) Text(2.05, middle - 0.3, 12, name);
        // A block whose rows were all skipped still draws its closing rule. The return value lets
        // the caller react to the empty block.
        return listed > 0;
    }

    // One row of a single value across the table: cursor += 0.1, the label and value, cursor += 0.5, a line.
    void Single(const QString &label, const QString &value, int valueSize) {
        // The 0.1 gap above the texts makes each single row 0.6 units tall in all.
        cursor = AcrossRow(cursor + 0.1, label, value, valueSize);
    }
    // A row across the table: its label and value (none when `shown` is false), the line 0.5 below
    // them from 1.8. Returns the line.
    double AcrossRow(double y, const QString &label, const QString &value, int valueSize, bool shown = true) {
        const RowText texts[] = {{2.05, label, kLabel, 12},
                                 {12.6, value, kLabel, static_cast<double>(valueSize)}};
        // With shown false, an empty span is drawn, so only the rule appears, but the row still
        // takes its 0.5 height.
        return TableRow(y, 0.5, std::span(texts, shown ? 2 : 0), 1.8);
    }

    // The note on inactive tariffs, the table's outer verticals and the closing lines.
    double Tail() {
        if (job_.listInactive) {
            // The note takes 0.9 units in all and ends with a line drawn across the whole table
            // width.
            cursor += 0.1;
            Text(1.9, cursor, 8, "UWAGA.", true);
            cursor += 0.4;
            Text(3.6, cursor, 8,
                 "Taryfy nieaktywne (wyłączone) w okresie ważności świadectwa legalizacji ponownej są "
                 "zapisane "
                 "białą czcionką na czarnym tle.");
            cursor += 0.4;
            DrawHorizLine(ToPixels(cursor, u_), ToPixels(1.8, u_), TruncPixel(right_), canvas_);
        }
        // The outer verticals run from the table top to the final cursor, so they can be drawn
        // only once every row is placed.
        Vertical(1.8, kTop, cursor);
        RightEdge(kTop, cursor);
        cursor += 0.4;
        if (job_.changeProcedure) {
            Text(1.8, cursor, 10, "Znak wniosku dotyczącego zmiany układu taryf: " + job_.Text("Edit35"));
            cursor += 0.7;
            Text(1.8, cursor, 10, "Data zmiany układu taryf: " + job_.Text("Edit102"));
            cursor += 0.7;
        }
        Text(1.8, cursor, 10, "Data sporządzenia załącznika: " + job_.printDate + " r.");
        // The 0.5 below the date line gives the y that both forms return.
        return cursor + 0.5;
    }

    // Texts of the rows: black, or white on the black band of an inactive row.
    static constexpr int kLabel = 0, kInactiveLabel = 1;
    // The rows of a block are 0.4 high: their texts are set a size below the table's 11 points and
    // raised a little off the row's line, so that capitals and descenders both keep clear of the rules.
    static constexpr int kBlockRowSize = 10;
    static constexpr double kBlockRowLift = 0.012;
    // A row of the table: its texts at y (raised by `lift`), the rule `height` below y from x1 to the
    // right edge.
    double TableRow(double y, double height, std::span<const RowText> texts, double ruleFrom, double lift = 0) {
        return DrawTableRow(
            y, height, texts,
            [&](const RowText &cell, double at) {
                // The size is truncated to int, and every size this page sets is a whole number.
                Text(cell.x, at - lift, static_cast<int>(cell.size), cell.text, false,
                     cell.style == kInactiveLabel ? clWhite : clBlack);
            },
            [&](double at) { Rule(at, ruleFrom); });
    }

    static constexpr double kTop = 3.5;
    double cursor = kTop;
    double middle = 0;

private:
    TCanvas &canvas_;
    int m_;
    int u_;
    double right_;
    const TariffAnnexJob &job_;
    int savedSize_;
    QString savedFace_;
};

QString SlotLabel(const TariffAnnexJob &job, int slot) {
    // Slots come four to a group. For example, slot 6 takes the letter of group 1 and is numbered
    // 6 % 4 + 1 = 3.
    const std::uint8_t letter = job.letters[slot / 4];
    if (letter == 0) return "---";
    return "Taryfa " + QString(QChar(letter)) + QString::number(slot % 4 + 1);
}

QString GroupLabel(const TariffAnnexJob &job, int group) {
    const std::uint8_t letter = job.letters[group];
    // A group without a letter reads "---", except in the change procedure, where the word alone
    // is printed.
    if (letter == 0) return job.changeProcedure ? "Taryfa " : "---";
    return "Taryfa " + QString(QChar(letter));
}

bool GroupActive(const TariffAnnexJob &job, int group) {
    // A group is active when any of its four slots is active; for example, group 2 covers slots 8
    // to 11.
    for (int slot = 4 * group; slot < 4 * group + 4; ++slot)
        if (job.active[slot] != 0) return true;
    return false;
}

}  // namespace

double DrawTariffAnnex(TCanvas &canvas, int m, const TariffAnnexJob &job) {
    AnnexPage page(canvas, m, job);
    page.Head();
    page.Text(2.05, 3.6, 12, "Opłata początkowa");
    page.Text(12.6, 3.6, 12, Money(job.params[0][0]));
    // The initial fee row is set by hand at 3.6 and closed at 4.2, 0.7 below the table top.
    page.cursor = 4.2;
    page.Rule(page.cursor, 1.8);
    const double blockTop = page.cursor;
    // Parameter rows 1 and 2 give the two blocks. Each block lists tariffs 1 to 8 of the first
    // layout, marked by their enabled flags.
    for (const auto &[row, name] : {std::pair{1, "Opłata za 1 kilometr drogi"}, {2, "Opłata za 1 godzinę postoju"}}) {
        std::vector<AnnexPage::Row> rows;
        for (int n = 1; n <= 8; ++n)
            rows.push_back({"Taryfa " + QString::number(n), Money(job.params[row][n - 1]), job.enabled[n - 1] != 0});
        page.Block(name, rows);
    }
    // This vertical spans only the two eight-row blocks, starting from the line at 4.2.
    page.Vertical(10.8, blockTop, page.cursor);
    page.Single("Wartość jednostki taryfowej", Money(job.groupUnits[0][0]), 11);
    // Depending on the approval regime, the second single row shows either the fee calculation
    // mode or the constant C.
    if (job.approvalRegime != 0)
        page.Single("Tryb obliczania opłaty", job.Text("Edit12"), 12);
    else
        page.Single("Wartość stałej C", QString::fromStdString(job.groupUnits[1][0]), 11);
    page.Single("Wartość jednostki dopłaty", Money(job.groupUnits[2][0]), 11);
    page.Vertical(7.0, AnnexPage::kTop, page.cursor);
    return page.Tail();
}

double DrawTariffAnnexMid(TCanvas &canvas, int m, const TariffAnnexJob &job) {
    AnnexPage page(canvas, m, job);
    page.Head();
    // Gives one row per group of four slots, labelled by the group's letter and active when any of
    // its slots is active. The value function picks the figure for group g.
    const auto groupRows = [&](const std::function<std::string(int)> &value) {
        std::vector<AnnexPage::Row> rows;
        for (int g = 0; g < 4; ++g) rows.push_back({GroupLabel(job, g), Money(value(g)), GroupActive(job, g)});
        return rows;
    };
    const auto slotRows = [&](int paramRow) {
        std::vector<AnnexPage::Row> rows;
        for (int s = 0; s < 16; ++s) rows.push_back({SlotLabel(job, s), Money(job.params[paramRow][s]), job.active[s] != 0});
        return rows;
    };
    // A group's initial fee is read from its first slot, params[0][4g].
    page.Block("Opłata początkowa", groupRows([&](int g) { return job.params[0][4 * g]; }));
    page.Rule(page.cursor, 1.8);
    page.Block("Opłata za 1 kilometr drogi", slotRows(1));
    page.Vertical(7.0, AnnexPage::kTop, page.cursor);
    page.Vertical(10.8, AnnexPage::kTop, page.cursor);
    page.Block("Opłata za 1 godzinę postoju", slotRows(2));
    const bool unitsListed =
        page.Block("Wartość jednostki taryfowej", groupRows([&](int g) { return job.groupUnits[0][g]; }));
    page.Vertical(10.8, AnnexPage::kTop, page.cursor);
    // When no unit row was listed, the mode row is drawn without its texts, so only its rule and
    // height remain.
    page.cursor = page.AcrossRow(page.cursor, "Tryb obliczania opłaty", job.Text("Edit12"), 12, unitsListed);
    // This marks where the surcharge block begins, so the 10.8 vertical below stands only beside
    // that block.
    const double lastStart = page.cursor;
    // With no surcharge row listed, the column vertical is left out and a notice is set near the
    // block's middle instead.
    if (page.Block("Wartość jednostki dopłaty", groupRows([&](int g) { return job.jdoplaty[4 * g]; })))
        page.Vertical(7.0, AnnexPage::kTop, page.cursor);
    else
        page.Text(2.05, page.middle - 0.5, 10, "Brak aktywnych układów!");
    page.Vertical(10.8, lastStart, page.cursor);
    return page.Tail();
}

std::string TariffCodeData(const TariffAnnexJob &job) {
    // Lists tariffs T1 to T8 of one parameter row, writing "---" for a disabled tariff.
    const auto lines = [&](int row) {
        std::string text;
        for (int k = 1; k <= 8; ++k)
            text += "T" + std::to_string(k) + ":" + (job.enabled[k - 1] != 0 ? job.params[row][k - 1] : "---") + "\n";
        return text;
    };
    // Parameter rows 3 and 4 appear only in the code data; neither form in this file draws them.
    const std::string data = "\nOplata poczatkowa:" + job.params[0][0] + "\nOplata za 1 kilometr drogi:\n" +
                             lines(1) + "Oplata za 1 godzine postoju:\n" + lines(2) +
                             "Wartosc jednostki taryfowej:" + job.groupUnits[0][0] +
                             "\nWartosc jednostki doplaty:" + job.jdoplaty[0] + "\nStala taryf C:" +
                             job.groupUnits[1][0] + "\nOdcinek poczatkowy drogi:\n" + lines(3) +
                             "Okres poczatkowy czasu:\n" + lines(4);
    return Utf8ToCp1250(data);
}

std::string IdentityCodeData(const TariffAnnexJob &job) {
    const QStringList lines{
        "Nr:" + job.Text("Edit21"),
        "Data prod.:" + job.Text("Edit22"),
        "Nr cert.:" + job.Text("Edit23"),
        "Ozn. typu:" + job.Text("Edit20"),
        "Stała k:" + job.Text("Edit107"),
        "System obl.:" + job.Text("Edit12"),
        "Rozm. opon kół napędowych:" + JobTyreSize(job.meterFamily, [&job](const QString &name) { return job.Text(name); }),
        "Marka poj.:" + job.Text("Edit38"),
        "Zlec.:" + job.Text("Edit35"),
        "Data:" + job.Text("Edit102"),
        "VIN:" + job.Text("Edit7"),
        "Nr rej.:" + job.Text("Edit110"),
        "Wyk.:" + job.Text("Edit10"),
        "Nr USB:" + job.Text("Edit15"),
    };
    // The lines are joined with CR LF, and the UTF-8 text is converted to code page 1250.
    return Utf8ToCp1250(lines.join("\r\n").toStdString());
}

std::vector<SymbolPlace> PlaceCodeRow(const std::vector<int> &modules, int left, int top, int module,
                                      int pageWidth, int pageHeight, int margin, int rise, int fieldBottom,
                                      int fieldRight) {
    constexpr int kQuiet = 4, kGap = 10;
    // Each bound is the tighter of the sheet border less the margin and the code's field.
    const int right = std::min(pageWidth - margin, fieldRight),
              bottom = std::min(pageHeight - margin, fieldBottom);
    // The row rises once, by the whole rise, if any code at the requested module would pass the
    // bottom, quiet zone included.
    const bool reachesBelow = std::any_of(modules.begin(), modules.end(), [&](int n) {
        return top + (n + kQuiet) * std::max(1, module) > bottom;
    });
    if (reachesBelow) top -= rise;
    std::vector<int> sizes;
    for (const int n : modules)
        sizes.push_back(std::clamp((bottom - top) / std::max(1, n + kQuiet), 1, std::max(1, module)));
    const auto rowWidth = [&] {
        int width = 0;
        for (size_t i = 0; i < modules.size(); ++i)
            width += modules[i] * sizes[i] + (i + 1 < modules.size() ? kGap * sizes[i] : kQuiet * sizes[i]);
        return width;
    };
    std::vector<SymbolPlace> places;
    if (modules.empty()) return places;
    for (;;) {
        // The row starts at the requested left, or further left if it would pass the right edge.
        // It never starts closer to the margin than the first code's quiet zone.
        const int from = std::max(margin + kQuiet * sizes.front(), std::min(left, right - rowWidth()));
        const auto largest = std::max_element(sizes.begin(), sizes.end());
        // Every round lowers one module size, so the loop ends once the row fits or the largest
        // module is already 1.
        if (from + rowWidth() <= right || *largest == 1) {
            left = from;
            break;
        }
        // Only the largest module shrinks in each round, by one pixel, and the start is then
        // recomputed for the narrower row.
        --*largest;
    }
    for (size_t i = 0; i < modules.size(); ++i) {
        places.push_back({left, top, sizes[i]});
        // Each code steps right by its modules plus the ten-module gap, both measured in its own
        // module size.
        left += (modules[i] + kGap) * sizes[i];
    }
    return places;
}

}  // namespace printing
