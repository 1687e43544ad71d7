/*
 * Draws the first page of annex B for either meter family. The page has a header with applicant,
 * remarks, inspector, verdict and order, then the shared settings block, then the tariff parameter
 * table with its notes. FirstPage holds one AnnexCanvas for the whole draw, so the canvas's font
 * and pen go back to their base state when the temporary in DrawFirstPage ends. Draw must run
 * Header, the settings block, Table and Notes in that order, each continuing down the page below
 * the one before. Table walks a cursor y_ down the rows and records the tops of rows 3, 5 and 7,
 * which the separators drawn at its end start from.
 */
#include "printing/annex_first_page.h"

#include <algorithm>
#include <functional>

#include "evaluation/derived_params.h"
#include "platform/runtime/numbers.h"
#include "printing/page_units.h"

namespace printing {

using namespace evaluation;

namespace {

// y of the table's top edge. The frame, the name separator and the group separators that span the
// whole table start here, and the cursor y_ begins here.
constexpr double kTableTop = 11.0;

// The geometry that differs between the two families' tariff tables.
struct TableLayout {
    // 16 for the own family, 8 for the other; columns / 4 is the number of tariff groups, 4 or 2.
    int columns;                          // slot columns
    double firstColumn, columnWidth;      // x(c) = first + width c
    std::array<double, 3> nameOffsets;    // of rows 0, 1, 2; the others 0.1
    double symbolOffset;                  // from the name
    // x of the rule between symbols and values, and of the rule between names and symbols. Rows 0
    // to 2 have no symbol, so their heads run to the first.
    double nameSeparator, symbolSeparator;
    double singleValue;                   // x of the one value of rows 19 to 21
    double scale;                         // font size of the table, times S0
};

// Own family: X(c) = 6.3 + 1.45 c, so a group of four columns spans 5.8, and the table is drawn at
// trunc(0.9 S0).
const TableLayout kOwnTable{16, 6.3, 1.45, {2.3, 2.0, 1.8}, 3.6, 6.1, 4.4, 16.3, 0.9};
// Other family: X(c) = 7.6 + 2.8 c, so a group of four spans 11.2, drawn at the base size.
const TableLayout kNovitiusTable{8, 7.6, 2.8, {2.5, 2.2, 1.9}, 4.1, 6.8, 4.9, 17.6, 1.0};

// Draws one page; the cursor and the row tops are state of a single draw, and page_ restores the
// canvas when the object ends.
class FirstPage {
public:
    FirstPage(TCanvas &canvas, int m, const AnnexJob &job, bool ownFamily)
        : page_(canvas, m), job_(job), s_(*job.stores), own_(ownFamily), table_(ownFamily ? kOwnTable : kNovitiusTable) {}

    void Draw(int pages, int pageNumber) {
        Header(pages, pageNumber);
        SettingsLayout layout;
        layout.title = 6.8;
        layout.certificateValueMid = 4.7;
        layout.certificateValueZt = own_ ? 4.7 : 5.5;
        layout.makeLabel = own_ ? 8.0 : 7.9;
        layout.tyreValue = own_ ? 9.9 : 10.1;
        layout.interfaceOnLastRow = !own_;
        DrawSettingsBlock(page_, job_, own_, layout);
        // The section title at trunc(1.2 S0), e.g. 12 for a base of 10; BaseFont then drops the
        // bold before the table's scale is set.
        page_.Scaled(1.2);
        page_.Bold(12.3, 10.6, "PARAMETRY TARYF");
        page_.BaseFont();
        // Table and Notes both draw in this size; Names changes the style, never the size.
        page_.Scaled(table_.scale);
        Table();
        Notes();
        page_.BaseFont();
    }

private:
    void Header(int pages, int pageNumber) {
        DrawAnnexTitle(page_, job_, pages, pageNumber);
        page_.VRule(21.1, 1.2, 2.1);
        page_.VRule(24.8, 1.2, 2.1);
        page_.HRule(2.1, 9.2, kLandscapeRight);
        page_.Regular(9.3, 2.2, "ZGŁASZAJĄCY:");
        // Regular set the face in which After measures "UWAGI:". The first remarks line therefore
        // starts one blank behind the label wherever the label reaches past 19.3 (own) or 19.6.
        page_.Regular(18.3, 2.2, "UWAGI:");
        // The remarks end at the frame, the applicant at the rule before the remarks.
        page_.Fitted(page_.After(18.3, "UWAGI:", own_ ? 19.3 : 19.6), 2.2, kLandscapeRight, job_.MemoLine("Memo1", 0),
                     false);
        page_.Fitted(19.6, 2.6, kLandscapeRight, job_.MemoLine("Memo1", 1), false);
        page_.Fitted(19.6, 3.0, kLandscapeRight, job_.MemoLine("Memo1", 2), false);
        page_.Fitted(9.3, 2.6, 18.2, job_.MemoLine("Memo5", 0), false);
        page_.Fitted(9.3, 3.0, 18.2, job_.MemoLine("Memo5", 1), false);
        page_.HRule(3.4, 9.2, kLandscapeRight);
        page_.Regular(9.3, 3.5, "Osoba przeprowadzająca sprawdzenie");
        page_.Regular(14.6, 3.5, "Stanowisko służbowe");
        page_.Fitted(9.3, 3.9, 14.6, job_.Text("Edit10"), true);
        page_.Fitted(14.6, 3.9, 18.2, job_.Text("Edit9"), true);
        page_.Regular(18.5, 3.7, "WYNIK SPRAWDZENIA TAKSOMETRU:");
        page_.Bold(24.3, 3.7, job_.verdictNegative ? " NEGATYWNY" : " POZYTYWNY");
        page_.Regular(18.5, 4.1, "Decyzję podjął:");
        // Office lines at 4.1 and 4.5, or one at 4.5 without a branch, each ending at the rule at
        // 9.2; DrawOffice returns the font to base.
        DrawOffice(page_, job_, 4.1, 4.5, 4.5, 9.2);
        page_.Regular(9.3, 4.35, "PODPIS");
        page_.Regular(18.5, 4.5, "PODPIS");
        // Memo4 is set a quarter smaller with integer division, e.g. 9 for a base of 12, and the
        // base font comes back before the order rows.
        page_.Size(page_.BaseSize() - page_.BaseSize() / 4);
        page_.Fitted(0.9, 4.95, 9.2, job_.MemoLine("Memo4", 0), false);
        page_.Fitted(0.9, 5.25, 9.2, job_.MemoLine("Memo4", 1), false);
        page_.BaseFont();
        // The order's two rows stand high enough for a descender of the date's row to clear the
        // frame's heavy bottom rule.
        page_.HRule(5.65, 0.8, 9.2);
        page_.Regular(0.9, 5.72, "Zlecenie Nr: ");
        page_.Fitted(2.6, 5.72, 9.2, job_.Text("Edit35"), false);
        page_.Regular(0.9, 6.02, "z dnia:");
        // The date must be the last text drawn before the applicant's third line, whose start is
        // taken from the pen position this Fitted leaves.
        page_.Fitted(2.6, 6.02, 7.9, job_.Text("Edit102"), false);
        // The applicant's third line follows the date, a blank after it, and ends before the rule.
        page_.Fitted(std::min(7.9, page_.NotBefore(page_.BlankAfterLast(), 2.6)), 6.02, 9.2,
                     job_.MemoLine("Memo5", 2), false);
        // The frame comes last with the doubled pen, so it covers the ends of the inner rules
        // drawn before it.
        page_.VRule(9.2, 1.2, 6.5);
        page_.VRule(18.2, 2.1, 6.5);
        page_.Frame(0.8, 1.2, kLandscapeRight, 6.5);
    }

    // x of slot column c, e.g. X(5) = 6.3 + 1.45 x 5 = 13.55 in the own table.
    double X(int c) const { return table_.firstColumn + table_.columnWidth * c; }

    // The name and symbol of a row at the cursor, in the table's regular font.
    void Names(int r, const QString &name, const QString &symbol) {
        // Rows 0 to 2 take their own indent, e.g. 0.8 + 2.0 = 2.8 for row 1 of the own table;
        // every later row starts at 0.9.
        const double x = 0.8 + (r < 3 ? table_.nameOffsets[r] : 0.1);
        // Each stays inside its column's rules: the heads of rows 0 to 2 span both columns.
        page_.Fitted(x, y_ + 0.1, r < 3 ? table_.nameSeparator : table_.symbolSeparator, name, false);
        if (!symbol.isEmpty()) page_.Fitted(x + table_.symbolOffset, y_ + 0.1, table_.nameSeparator, symbol, false);
        // The values drawn after the names come out bold; Table sets the style back to regular
        // after its last row.
        page_.Canvas().Font().SetStyle(fsBold);
    }
    void Value(double x, const QString &text) { page_.Text(x, y_ + 0.1, text); }
    // shift moves every value right of X(c), as 0.2 for the own family's tariff names in row 0.
    void PerColumn(const std::function<QString(int)> &value, double shift = 0) {
        for (int c = 0; c < table_.columns; ++c) Value(X(c) + shift, value(c));
    }
    void AcrossRule() { page_.HRule(y_, 0.8, kLandscapeRight); }

    // Group g's period is the pair of stored dates at 2g and 2g + 1, judged against the job's
    // today and reference dates.
    bool GroupActive(int g) const {
        return PeriodActive(FromStore(job_.validityDates[2 * g]), FromStore(job_.validityDates[2 * g + 1]), job_.today,
                            job_.reference);
    }

    // The road base in metres from n wheel turns of c mm, three decimals, e.g. n = 2 and c = 1950
    // give 3.900; "---" when c is 0. The product is taken in long double, so a large n x c cannot
    // overflow int32.
    QString RoadBase() const {
        const std::int32_t n = job_.liczniki[0], c = job_.liczniki[1];
        if (c == 0) return "---";
        const long double metres = (n == 1 ? c : static_cast<long double>(n) * c) / 1000.0L;
        return QString::fromStdString(FormatFixed(metres, 3));
    }

    // The column separators from their tops down to `bottom`.
    void ColumnSeparators(double bottom) {
        // Own family: 15 rules at 7.5 + 1.45 c between the 16 columns. Those at c = 3, 7 and 11
        // (11.85, 17.65, 23.45) divide the groups and run from the table's top; the others start
        // at row 5, where per-slot values begin.
        if (own_) {
            for (int c = 0; c < 15; ++c) page_.VRule(7.5 + 1.45 * c, c % 4 == 3 ? kTableTop : row5Top_, bottom);
        } else {
            // Other family: 7 rules at 9.6 + 2.8 c; the one at c = 3 (18.0) divides the two groups
            // from the top, the others start at row 7.
            for (int c = 0; c < 7; ++c) page_.VRule(9.6 + 2.8 * c, c == 3 ? kTableTop : row7Top_, bottom);
        }
    }

    void Table() {
        const bool zt = job_.approvalRegime == 0;
        const bool vehicle = job_.vehicleResults != 0;
        const bool systemD = job_.Text("Edit108") == "D";
        // The other family prints every group as active, so only the enabled flags decide its row
        // 1.
        std::array<bool, 4> active{true, true, true, true};
        if (own_)
            for (int g = 0; g < 4; ++g) active[g] = GroupActive(g);
        // y_ is the top of the current row; each value is drawn 0.1 below it and each row moves it
        // on by its height.
        y_ = kTableTop;
        // Set when the vehicle rows end the column separators early, so the final pass does not
        // draw them again down to the bottom.
        double separatorTop = 0;
        bool separatorsDrawn = false;

        // Row 0: the tariffs' names.
        Names(0, "TARYFA", "");
        if (own_) {
            PerColumn(
                [&](int c) {
                    // A group's page code letter heads its four columns, numbered 1 to 4; column
                    // 6, for instance, shows group 1's letter and 3. A zero code shows "---".
                    const std::uint8_t letter = job_.pageCode[c / 4];
                    return letter == 0 ? QString("---") : QString(QChar(letter)) + QString::number(c % 4 + 1);
                },
                0.2);
        } else {
            PerColumn([](int c) { return QString::number(c + 1); });
        }
        y_ += 0.4;
        // Row 1: enabled, on grey unless "TAK".
        Names(1, "Taryfa włączona", "");
        for (int c = 0; c < table_.columns; ++c) {
            QString text;
            // Without a page code the group's columns show "---", which also gets the grey fill
            // because it is not "TAK".
            if (own_ && job_.pageCode[c / 4] == 0)
                text = "---";
            else
                text = s_.TariffEnabledFlags[c] != 0 && active[c / 4] ? "TAK" : "NIE";
            if (text != "TAK") {
                // The grey box is 0.3 high and sits right of X(c) in the own table and around X(c)
                // in the other, where Value puts the text.
                if (own_)
                    page_.Fill(X(c), y_ + 0.1, X(c) + 0.75, y_ + 0.4, 0xC0C0C0);
                else
                    page_.Fill(X(c) - 0.3, y_ + 0.1, X(c) + 0.4, y_ + 0.4, 0xC0C0C0);
            }
            Value(X(c) + (own_ ? 0.15 : -0.2), text);
        }
        y_ += 0.4;
        // Row 2: the groups' validity (own family), an empty row of 0.3 otherwise.
        if (own_) {
            Names(2, "Układ taryf aktywny", "");
            for (int g = 0; g < 4; ++g) {
                // Each group spans four columns, 5.8 wide, from 6.3 + 5.8 g; "---" and "NIE" stand
                // at offsets 2.465 and 2.7, the wider period further left.
                const double x = 6.3 + 5.8 * g;
                const QString start = FromStore(job_.validityDates[2 * g]);
                if (start == "---")
                    Value(x + 2.465, "---");
                else if (!active[g])
                    Value(x + 2.7, "NIE");
                else
                    Value(x + 0.7, "od " + start + " do " + FromStore(job_.validityDates[2 * g + 1]));
            }
            y_ += 0.5;
        } else {
            y_ += 0.3;
        }
        // x of a group-level value: own groups at 2.465 into their 5.8 span, other groups at 12.36
        // + 11.2 g.
        const auto groupX = [&](int g) { return own_ ? 6.3 + 5.8 * g + 2.465 : 12.36 + 11.2 * g; };
        // Row 3: the tariff constant (ZT) or the maximum surcharge (MID, own family only).
        if (zt || own_) {
            // row3Top_ is where the symbol separator starts, since rows 0 to 2 carry no symbol.
            row3Top_ = y_;
            AcrossRule();
            Names(3, zt ? "Stała taryf C" : "Max. Dopłaty", zt ? "STC" : "MxDpł.[zł]");
            // columns / 4 groups: 4 in the own table, 2 in the other.
            for (int g = 0; g < table_.columns / 4; ++g)
                Value(groupX(g), FromStore(zt ? s_.TariffGroupUnits[kSTC][g] : job_.maxSurcharge[g]));
            y_ += 0.4;
        } else {
            row3Top_ = y_;  // the NOVITIUS MID table starts its rule and separator at row 4
            AcrossRule();
        }
        // Row 4: the tariff unit.
        Names(4, "Jednostka taryfowa", "JT [zł]");
        for (int g = 0; g < table_.columns / 4; ++g) Value(groupX(g), FromStore(s_.TariffGroupUnits[kJT][g]));
        y_ += own_ ? 0.5 : 0.4;
        // Row 5: the surcharge unit, per slot (own family) or per group.
        row5Top_ = y_;
        if (own_) AcrossRule();
        Names(5, "Jednostka dopłaty", "JDOPŁ [zł]");
        if (own_)
            PerColumn([&](int c) { return FromStore(s_.TariffJdoplaty[c]); });
        else
            for (int g = 0; g < 2; ++g) Value(groupX(g), FromStore(s_.TariffGroupUnits[kJDOPL][g]));
        y_ += 0.4;
        // Row 6: the initial fee, per slot, or per group from slots 0 and 1.
        Names(6, "Opłata początkowa", "Opł P [zł]");
        if (own_)
            PerColumn([&](int c) { return FromStore(s_.TariffParams[kOplP][c]); });
        else
            for (int g = 0; g < 2; ++g) Value(groupX(g), FromStore(s_.TariffParams[kOplP][g]));
        y_ += own_ ? 0.4 : 0.5;
        // Rows 7 to 14.
        row7Top_ = y_;
        if (!own_) AcrossRule();
        static const std::array<std::array<const char *, 2>, 8> kParamRows{{
            {"Opłata za 1 km", "Opł D [zł/km]"},
            {"Opłata za 1 h", "Opł C [zł/h]"},
            {"Odcinek początkowy drogi", "Dps [m]"},
            {"Okres początkowy czasu", "Cps [s]"},
            {"Prędkość gr. dla odc. początk.", "Vgp [km/h]"},
            {"Prędkość gr. dla odc. kolejnych", "Vgn [km/h]"},
            {"Następne odcinki drogi", "Dns [m]"},
            {"Następne okresy czasu", "Cns [s ]"},
        }};
        for (int i = 0; i < 8; ++i) {
            Names(7 + i, kParamRows[i][0], kParamRows[i][1]);
            PerColumn([&](int c) {
                // Rows 7 to 10 read the four stores from kOplD onwards in that order, so the
                // labels above follow it. Rows 11 to 14 take entries 0 to 3 of the slot's speed
                // rows for the approval regime.
                return FromStore(i < 4 ? s_.TariffParams[kOplD + i][c]
                                       : SlotSpeedRows(s_, c, job_.approvalRegime)[i - 4]);
            });
            y_ += 0.4;
        }
        if (vehicle) y_ += 0.1;
        // Rows 15 to 18, calculation mode D only.
        if (systemD) {
            static const std::array<std::array<const char *, 2>, 4> kDRows{{
                {"Odcinek drogi początk.", "DpsD [m]"},
                {"Odcinki drogi kolejne", "DnsD [m]"},
                {"Okres czasu początk.", "CpsD [s]"},
                {"Okresy czasu kolejne", "CnsD [s]"},
            }};
            for (int i = 0; i < 4; ++i) {
                Names(15 + i, kDRows[i][0], kDRows[i][1]);
                PerColumn([&](int c) { return FromStore(s_.TariffDParams[i][c]); });
                y_ += 0.4;
            }
        }
        // Row 19: the set speed, or the road base measured in the vehicle.
        if (vehicle) {
            Names(19, "Baza drogowa", "Bd [m]");
            Value(table_.singleValue, RoadBase());
            // The vehicle rows hold one value each at singleValue. The column separators stop at
            // this row's top, and the rule closes the per-slot part.
            separatorTop = y_;
            ColumnSeparators(separatorTop);
            separatorsDrawn = true;
            AcrossRule();
        } else {
            Names(19, "Prędkość zadana w pomiarach", "Vj[km/h]");
            PerColumn([&](int c) {
                // A slot whose bit is set in layoutChangeTestMask shows "---", e.g. mask 0b101
                // blanks columns 0 and 2.
                return (job_.layoutChangeTestMask >> c) & 1U ? QString("---") : FromStore(s_.TariffParams[kVset][c]);
            });
        }
        y_ += 0.4;
        // Row 20: the station constant per slot, or the vehicle constant w.
        if (vehicle) {
            Names(20, "Współczynnik \"w\" pojazdu", "[imp/km]");
            // w is printed whenever CheckVehicleConstant knew it, from the job or from St of slot
            // 0.
            Value(table_.singleValue,
                  job_.constantCheck.wKnown ? QString::number(job_.constantCheck.w) : QString("---"));
        } else {
            Names(20, "Stała „St” stanowiska", "[imp/km]");
            PerColumn([&](int c) {
                const QString stored = FromStore(s_.StalaStTaryf[c]);
                // With calculation relative to k, each slot that has a station constant shows the
                // k of Edit107 instead; a "---" stays.
                return job_.calcRelativeToK != 0 && stored != "---" ? job_.Text("Edit107") : stored;
            });
        }
        y_ += 0.4;
        // Row 21: the setting accuracy of k, in the vehicle only.
        if (vehicle) {
            Names(21, "Dokładność ustawienia „k”", "[%]");
            const auto &accuracy = job_.constantCheck.accuracy;
            const QString text = accuracy ? QString::fromStdString(FormatFixed(*accuracy, 2)) : QString("---");
            const double x = table_.singleValue;
            // Beyond -1.0 .. 1.0 % the value is marked: red, or white on a black box from x - 0.1
            // to x + 1.1 over the row's 0.5.
            if (job_.constantCheck.outOfTolerance)
                page_.Marked(x, y_ + 0.1, text, job_.colourPrint, x - 0.1, y_, x + 1.1, y_ + 0.5);
            else
                Value(x, text);
            y_ += 0.4;
        }
        // Row 22: the distance in the hired-off position, ZT only.
        if (zt) {
            Names(22, "Odcinek w poz. WOLNY Opw", "[km]");
            PerColumn([&](int c) { return FromStore(s_.TariffParams[kOpw][c]); });
            y_ += 0.4;
        }
        // Drops the bold that the last Names left set.
        page_.Canvas().Font().SetStyle(0);

        // A margin of 0.2 under the last row before the frame closes the table.
        y_ += 0.2;
        page_.Frame(0.8, kTableTop, kLandscapeRight, y_);
        page_.VRule(table_.nameSeparator, kTableTop, y_);
        // The symbol rule starts at row 3, where the symbol column begins.
        page_.VRule(table_.symbolSeparator, row3Top_, y_);
        if (!separatorsDrawn) ColumnSeparators(y_);
    }

    void Notes() {
        const double y2 = y_ + 0.2;
        double accuracyX = own_ ? 9.6 : 10.7;
        // Only MID prints the accuracy label, and the accuracy text then starts a blank behind it
        // wherever the label reaches past the default. Under ZT the text starts at 9.6 or 10.7.
        if (job_.approvalRegime == 1) {
            const QString label = own_ ? "DOKŁADNOŚĆ GENERATORA WEWNĘTRZNEGO IMPULSÓW CZASU:"
                                       : "DOKŁADNOŚĆ GENERATORA WEWNĘTRZNEGO IMPULSÓW CZASU: ";
            page_.Regular(0.8, y2, label);
            accuracyX = page_.After(0.8, label, accuracyX);
        }
        page_.Bold(14.3, y2, "UWAGA.");
        // Edit437 and Label132 joined by a blank, bold, ending before "UWAGA.".
        page_.Fitted(accuracyX, y2, 14.3, job_.Text("Edit437") + " " + job_.Text("Label132"), true);
        page_.Regular(
            14.3, y2 + 0.4,
            "Taryfy nieaktywne (wyłączone) w okresie ważności świadectwa legalizacji ponownej są zapisane "
            "na szarym tle.");
    }

    AnnexCanvas page_;
    const AnnexJob &job_;
    const EvaluationState &s_;
    bool own_;
    const TableLayout &table_;
    double y_ = kTableTop;
    double row3Top_ = kTableTop, row5Top_ = kTableTop, row7Top_ = kTableTop;
};

}  // namespace

// m is the pixels per base unit handed to AnnexCanvas; pages and page give the header's
// "page/pages".
void DrawFirstPage(TCanvas &canvas, int m, const AnnexJob &job, int pages, int page, bool ownFamily) {
    FirstPage(canvas, m, job, ownFamily).Draw(pages, page);
}

}  // namespace printing
