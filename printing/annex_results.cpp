/*
 * Draws the results page of one tariff slot in page units, which an AnnexCanvas turns into pixels
 * for scale m. ResultsCodeData and the three code-place functions serve the QR symbol that
 * DrawResultsPage leaves out. That symbol sits in the field this page's rules close: kCodeFieldTop
 * above, kSettingsTop below, kCodeField on the left and the frame on the right. DrawResultsPage
 * builds a ResultsPage, whose Draw runs the identification block, the shared settings block, the
 * results table and, when printBaseRun is 0, the counters table. systemS_, set when Edit108 reads
 * "S", switches both tables between a split time-and-distance layout and the single layout of
 * system D. The table's text fitting and its ruling both take their columns from ColumnRules.
 */
#include "printing/annex_results.h"

#include <algorithm>
#include <array>
#include <vector>

#include "evaluation/derived_params.h"
#include "evaluation/tariff_name.h"
#include "platform/runtime/cp1250.h"
#include "platform/runtime/numbers.h"
#include "printing/page_text.h"
#include "printing/page_units.h"

namespace printing {

using namespace evaluation;

std::string ResultsCodeData(const AnnexJob &job) {
    // Six labelled lines joined by CR LF, with no break after the last; the whole text is
    // converted from UTF-8 to code page 1250 bytes in one step.
    const QString data = "Nr:" + job.Text("Edit21") + "\r\nZlec.:" + job.Text("Edit35") + "\r\nData:" +
                         job.Text("Edit102") + "\r\nVIN:" + job.Text("Edit7") + "\r\nWyk.:" + job.Text("Edit10") +
                         "\r\nNr USB:" + job.Text("Edit15");
    return Utf8ToCp1250(data.toStdString());
}

// The settings block's title line, and its top rule 0.3 above it: the code's field ends there.
constexpr double kSettingsTitle = 5.5, kSettingsTop = kSettingsTitle - 0.3;
// The rules that close the stamp's field on the right and the code's field on the left, the rule
// above the code's field, and the frame on the right.
constexpr double kStampField = 9.2, kCodeField = 24.8, kCodeFieldTop = 2.1;

namespace {

// Half the width of the frame's doubled pen (see AnnexCanvas), the part of a rule inside a field.
int HalfFramePen(int m) {
    // Integer division, so m = 200 gives 5 pixels and any m below 40 gives 0.
    return m / 40;
}

}  // namespace

// The code keeps its quiet zone of four modules clear of the rule above it.
SymbolPlace ResultsCodePlace(int m) {
    // One module is m / 20 pixels. For m = 200 the module is 10, and the symbol's top lies 5 + 40
    // = 45 pixels below the rule's centre line, leaving four modules clear under the rule's inner
    // half.
    const int module = m / 20;
    return {ToPixels(25.8, m), ToPixels(kCodeFieldTop, m) + HalfFramePen(m) + 4 * module, module};
}
int ResultsCodeBottom(int m) {
    // The inner edge of the settings block's top rule, so the field ends where that rule's ink
    // starts.
    return ToPixels(kSettingsTop, m) - HalfFramePen(m);
}
int ResultsCodeRight(int m) {
    // Likewise the inner edge of the frame's right side.
    return ToPixels(kLandscapeRight, m) - HalfFramePen(m);
}

namespace {

constexpr double kStepD = (30 - 2 * 0.8 - 0.5) / 14;  // the column step of system D

// Holds what one page needs, all fixed at construction: an AnnexCanvas bound to the canvas and
// scale, the job, the evaluation state reached through job.stores, the slot and the system flag.
// Each section ends by returning to the base font, so the next one starts from it.
class ResultsPage {
public:
    // job.stores is dereferenced here, so it must point to the evaluation state, which then has to
    // outlive the page.
    ResultsPage(TCanvas &canvas, int m, const AnnexJob &job, int slot)
        : page_(canvas, m), job_(job), s_(*job.stores), slot_(slot), systemS_(job.Text("Edit108") == "S") {}

    void Draw(int pages, int pageNumber) {
        Identification(pages, pageNumber);
        // The title sits at kSettingsTitle, whose top rule at kSettingsTop closes the QR code's
        // field (ResultsCodeBottom); the other layout fields keep their constructed values.
        SettingsLayout layout;
        layout.title = kSettingsTitle;
        layout.certificateValueMid = 4.5;
        layout.certificateValueZt = 5.5;
        layout.makeLabel = 7.9;
        layout.tyreValue = 9.9;
        DrawSettingsBlock(page_, job_, job_.meterFamily == 1, layout);
        Results();
        if (job_.printBaseRun == 0) Counters();
    }

private:
    // A tariff parameter of this slot: TariffParams holds one row per parameter with one entry per
    // slot.
    QString Param(int row) const { return FromStore(s_.TariffParams[row][slot_]); }
    // Speed rows come from SlotSpeedRows, chosen for the slot and the approval regime.
    QString Speed(int row) const { return FromStore(SlotSpeedRows(s_, slot_, job_.approvalRegime)[row]); }
    // Four slots share a group: slots 0 to 3 are group 0, and slot 6 is group 1. Group-wide values
    // (TariffGroupUnits, maxSurcharge, pageCode) are indexed by it.
    int Group() const { return slot_ / 4; }

    void Identification(int pages, int pageNumber) {
        DrawAnnexTitle(page_, job_, pages, pageNumber);
        // Horizontal rules are drawn as the texts go down; the vertical rules of the stamp and
        // code fields and the outer frame come last.
        page_.VRule(21.1, 1.2, 2.1);
        page_.HRule(kCodeFieldTop, kStampField, kLandscapeRight);
        page_.Regular(9.3, 2.2, "ZGŁASZAJĄCY:");
        page_.Regular(24.9, 2.2, "KOD");
        // The applicant ends at the code's field, the office and the station's address at the stamp's.
        page_.Fitted(13.3, 2.4, kCodeField, job_.MemoLine("Memo5", 0), true);
        page_.Fitted(13.3, 2.7, kCodeField, job_.MemoLine("Memo5", 1), true);
        // One office line stands above the rule that closes the stamp's field.
        const bool branch = DrawOffice(page_, job_, 2.9, 3.2, 2.9, kStampField);
        // With an office branch line the rule starts at the stamp's field, leaving that line's
        // place open; otherwise it runs from the frame's left side to the code's field.
        page_.HRule(3.3, branch ? kStampField : 0.8, kCodeField);
        // The two Memo4 lines are set at three quarters of the base size: a base of 12 gives 9.
        page_.Size(page_.BaseSize() - page_.BaseSize() / 4);
        page_.Fitted(0.9, 3.65, kStampField, job_.MemoLine("Memo4", 0), false);
        page_.Fitted(0.9, 3.95, kStampField, job_.MemoLine("Memo4", 1), false);
        page_.BaseFont();
        ParameterGrid();
        Heading();
        page_.HRule(4.25, 0.8, 9.2);
        page_.Regular(0.9, 4.3, "Zlecenie Nr:");
        page_.Fitted(2.6, 4.3, 9.2, job_.Text("Edit35"), true);
        page_.Regular(0.9, 4.6, "z dnia:");
        page_.Fitted(2.6, 4.6, 9.2, job_.Text("Edit102"), true);
        page_.BaseFont();
        // The code field's rule stops at kSettingsTop, and the stamp field's rule at the frame's
        // foot at 5.2.
        page_.VRule(kStampField, 1.2, 5.2);
        page_.VRule(kCodeField, 1.2, kSettingsTop);
        page_.Frame(0.8, 1.2, kLandscapeRight, 5.2);
    }

    void ParameterGrid() {
        // Three columns 4.0 units apart, each with a label and its value 2.0 to the right: column
        // 2 sets its label at 21.1 and its value at 23.1. Rows run 0.4 apart from 3.4 to 4.6.
        const auto cell = [&](double y, int column, const QString &label, const QString &value) {
            page_.Regular(13.1 + 4.0 * column, y, label);
            page_.Bold(15.1 + 4.0 * column, y, value);
        };
        cell(3.4, 0, "JT [zł]", FromStore(s_.TariffGroupUnits[kJT][Group()]));
        if (job_.vehicleResults != 0) {
            // Bd is n times c thousandths, computed in long double so the product of two 32-bit
            // counts cannot overflow: n = 500 and c = 2 give 1.000. A zero c prints "---".
            const std::int32_t n = job_.liczniki[0], c = job_.liczniki[1];
            cell(3.4, 1, "Bd [m]",
                 c == 0 ? QString("---") : QString::fromStdString(FormatFixed(n * static_cast<long double>(c) * 0.001L, 3)));
        } else {
            // Bit slot_ of layoutChangeTestMask hides the set speed: for slot 3 and mask 0b1000
            // the cell reads "---".
            cell(3.4, 1, "Vj[km/h]", (job_.layoutChangeTestMask >> slot_) & 1U ? QString("---") : Param(kVset));
        }
        // Meter family 0 takes the surcharge unit of the slot's group; other families take a
        // per-slot value.
        cell(3.4, 2, "JDOPŁ [zł]",
             FromStore(job_.meterFamily == 0 ? s_.TariffGroupUnits[kJDOPL][Group()] : s_.TariffJdoplaty[slot_]));
        cell(3.8, 0, "Opł P [zł]", Param(kOplP));
        cell(3.8, 1, "Opł D [zł/km]", Param(kOplD));
        cell(3.8, 2, "Opł C [zł/h]", Param(kOplC));
        cell(4.2, 0, "Dps [m]", Param(kDps));
        cell(4.2, 1, "Cps [s]", Param(kCps));
        cell(4.2, 2, "Vgp [km/h]", Speed(kVgp));
        cell(4.6, 0, "Vgn [km/h]", Speed(kVgn));
        cell(4.6, 1, "Dns [m]", Speed(kDns));
        cell(4.6, 2, "Cns [s]", Speed(kCns));
        // Regime 0 shows STC; otherwise family 1 shows the group's maximum surcharge, and any
        // other family leaves this place empty.
        if (job_.approvalRegime == 0) {
            page_.Regular(9.5, 4.2, "STC");
            page_.Bold(10.3, 4.2, FromStore(s_.TariffGroupUnits[kSTC][Group()]));
        } else if (job_.meterFamily == 1) {
            page_.Regular(9.5, 4.2, "MxDpł.[zł]");
            page_.Bold(11.4, 4.2, FromStore(job_.maxSurcharge[Group()]));
        }
        page_.Regular(9.5, 4.6, "Opw[km]");
        page_.Bold(10.9, 4.6, Param(kOpw));
        page_.BaseFont();
    }

    void Heading() {
        // Family 0 names the tariff by its 1-based slot number. Other families call
        // OwnTestedTariffName with the group's page code and the slot's 1-based place in its
        // group, so slot 6 passes 3.
        const QString name = job_.meterFamily == 0 ? QString::number(slot_ + 1)
                                                   : QString::fromStdString(evaluation::OwnTestedTariffName(
                                                         job_.pageCode[Group()], slot_ - 4 * Group() + 1));
        page_.Scaled(1.3);
        page_.Bold(9.4, 3.5, "TARYFA " + name);
        page_.BaseFont();
    }

    // --- Results table ---
    const std::string &Grid(int test, int column, int row) const { return s_.FareGridStore[test][column][slot_][row]; }

    // The printed column (0..7) that a row's failure flags mark, or -1.
    static int MarkedColumn(const std::array<std::uint8_t, 2> &flags) {
        // When both flags are set, column 6 wins.
        if (flags[1] != 0) return 6;
        if (flags[0] != 0) return 7;
        return -1;
    }

    // A result in its column, which ends where the next column's value starts (placeEnd): set
    // smaller or cut where it is wider, so neighbouring numbers keep a blank between them.
    void Value(double x, double y, const std::string &text, bool marked, double cursor, double boxRight,
               double placeEnd) {
        TFont &font = page_.Canvas().Font();
        const int size = font.Size();
        const FittedText fitted =
            FitText(page_.Canvas(), FromStore(text), size, page_.Px(placeEnd) - page_.Px(x) - page_.Canvas().TextWidth(" "));
        font.SetSize(fitted.size);
        // A marked value's box starts just above its text, clear of the descenders of the row above.
        const double top = y + static_cast<double>(fitted.drop) / page_.Unit();
        if (marked)
            page_.Marked(x, top, fitted.text, job_.colourPrint, x - 0.1, y - 0.03, boxRight, cursor + 0.5);
        else
            page_.Text(x, top, fitted.text);
        // Restoring the size keeps a shrunken value from carrying its size into the next one.
        font.SetSize(size);
    }

    // A row's count at x and its nominal value at nomX, or one blank after a count that reaches it,
    // each in its own column and before placeEnd, where the row's next value starts (the count keeps
    // half the place at most): set smaller where wider, and cut beyond that.
    void CountAndNominal(double x, double nomX, double placeEnd, double y, const std::string &count,
                         const std::string &nominal) {
        page_.Fitted(x, y, InColumn(x, (x + placeEnd) / 2), FromStore(count), true);
        const double from = page_.NotBefore(page_.BlankAfterLast(), nomX);
        page_.Fitted(from, y, InColumn(from, placeEnd), FromStore(nominal), true);
    }

    // Where a value starting at x ends: at placeEnd, or before that at the first column rule after x.
    double InColumn(double x, double placeEnd) const {
        // Rules are compared in pixels, so a rule on x's own pixel does not end the place. In
        // system S, InColumn(3.0, 4.55) meets the rule at 4.4 (1.3 + 2 × 1.55) and returns 4.4.
        for (const ColumnRule &rule : ColumnRules(kStepD))
            if (page_.Px(rule.x) > page_.Px(x)) placeEnd = std::min(placeEnd, rule.x);
        return placeEnd;
    }

    void Results() {
        const double s = kStepD;
        if (systemS_) {
            page_.Scaled(1.2);
            // The set speed is testSpeedPercent per cent of testSpeedValue, ten times larger with
            // czasX10: 50 × 40 × 0.01 gives 20.00, or 200.00 with czasX10.
            const float vj = job_.testSpeedPercent[slot_] * job_.testSpeedValue[slot_] * 0.01f * (job_.czasX10 ? 10 : 1);
            // The heading with the set speed has lower-case letters and brackets, which at the larger
            // size would reach the table's frame below: it is set at the base size, within the time
            // test's half of the table.
            if (vj > 0 && job_.meterFamily == 1) {
                page_.BaseFont();
                page_.Fitted(3.6, 9.3, 15.05,
                             "OBLICZANIE OPŁATY Z CZASU ( Vj=" + QString::fromStdString(FormatFixed(vj, 2)) +
                                 "[km/h], zegar x1" + (job_.czasX10 ? "0" : "") + " )",
                             true);
                // The larger size comes back after the fitted heading for the distance half's
                // title.
                page_.Scaled(1.2);
            } else
                page_.Bold(5.0, 9.3, "OBLICZANIE OPŁATY Z CZASU");
            page_.Bold(19.3, 9.3, "OBLICZANIE OPŁATY Z DROGI");
            page_.BaseFont();
        }
        ColumnHeaders(s);
        if (systemS_) {
            // In system S the rule under the first header line is split, leaving open the gap
            // between the thick rules at 15.05 and 15.55.
            page_.HRule(10.6, 1.3, 15.05);
            page_.HRule(10.6, 15.55, kLandscapeRight);
        }
        page_.HRule(11.5, 1.3, kLandscapeRight);
        page_.HRule(12.0, 0.8, kLandscapeRight);

        // All measured values are bold; Value changes only their size.
        page_.Canvas().Font().SetStyle(fsBold);
        // a sets the nominal column's start at 0.8 + a: 1.4 in system S, 1.6 in system D.
        const double a = systemS_ ? 0.6 : 0.8;
        for (int r = 0; r < kMeasuringRows; ++r) {
            // Rows run 0.4 apart from the rule at 12.0, and text sits 0.1 below each row's top;
            // cursor also gives a marked value's box its row.
            const double cursor = 12.0 + 0.4 * r, y = cursor + 0.1;
            // The time test's count stands at 0.9 and its nominal at 0.8 + a. In system S the
            // place ends at 3.0, where the first time value starts; in system D it ends at the
            // next step, 0.8 + 0.8 + 0.3 + 1.993 ≈ 3.89.
            CountAndNominal(0.9, 0.8 + a, systemS_ ? 3.0 : 0.8 + a + 0.3 + s, y, Grid(kTimeTest, kUnits, r),
                            Grid(kTimeTest, kNom, r));
            const int timeMark = MarkedColumn(s_.TimeRowFailFlags[slot_][r]);
            const int distanceMark = MarkedColumn(s_.DistanceRowFailFlags[slot_][r]);
            if (systemS_) {
                const QString n = FromStore(Grid(kDistanceTest, kUnits, r));
                // A one-character count starts 0.1 further right.
                const double nX = n.size() == 1 ? 15.2 : 15.1;
                // The distance nominal starts at 0.8 + 0.6 + 0.3 + 13.95 = 15.65, and its place
                // ends at 17.25, where the first distance value starts.
                CountAndNominal(nX, 0.8 + a + 0.3 + 9 * 1.55, 3.3 + 9 * 1.55, y, Grid(kDistanceTest, kUnits, r),
                                Grid(kDistanceTest, kNom, r));
                for (int j = 0; j < 8; ++j) {
                    // Value columns are 1.55 apart: time values run from 3.0 to 13.85, distance
                    // values from 17.25 to 28.1. A time value's place never passes the thick rule
                    // at 15.05, and a distance value's never passes the frame. The eight values
                    // come from store columns 2 onwards.
                    const double tx = 3.0 + j * 1.55, dx = 3.3 + (j + 9) * 1.55;
                    Value(tx, y, Grid(kTimeTest, j + 2, r), j == timeMark, cursor, tx + 1.1,
                          InColumn(tx, std::min(tx + 1.55, 1.1 + 9 * 1.55)));
                    Value(dx, y, Grid(kDistanceTest, j + 2, r), j == distanceMark, cursor, dx + 1.1,
                          InColumn(dx, std::min(dx + 1.55, kLandscapeRight)));
                }
            } else {
                // In system D one nominal column serves distance, from about 3.89 up to the next
                // step at about 5.59.
                const double nomX = 0.8 + a + 0.3 + s;
                page_.Fitted(nomX, y, InColumn(nomX, 0.8 + a + 2 * s), FromStore(Grid(kDistanceTest, kNom, r)), true);
                for (int j = 0; j < 8; ++j) {
                    // Time values take steps 2 to 9, from about 5.59 to 19.54.
                    const double tx = 0.8 + a + (j + 2) * s;
                    Value(tx, y, Grid(kTimeTest, j + 2, r), j == timeMark, cursor, tx + 1.1, InColumn(tx, tx + s));
                }
                // Only distance values 4 to 7 are printed, at steps 10 to 13 (about 21.53 to
                // 27.51), right after the time test's eight.
                for (int j = 4; j < 8; ++j) {
                    const double dx = 0.8 + a + (j + 6) * s;
                    Value(dx, y, Grid(kDistanceTest, j + 2, r), j == distanceMark, cursor, dx + 1.1,
                          InColumn(dx, std::min(dx + s, kLandscapeRight)));
                }
            }
        }
        page_.BaseFont();

        // The frame and column rules are drawn after the values, down to 16.2.
        page_.Frame(0.8, 9.7, kLandscapeRight, 16.2);
        for (const ColumnRule &rule : ColumnRules(s)) {
            if (rule.thick)
                page_.ThickVRule(rule.x, rule.top, 16.2);
            else
                page_.VRule(rule.x, rule.top, 16.2);
        }
    }

    // A column rule of the results table, down to its foot.
    struct ColumnRule {
        double x = 0, top = 0;
        bool thick = false;
    };

    std::vector<ColumnRule> ColumnRules(double s) const {
        std::vector<ColumnRule> rules;
        if (systemS_) {
            for (int j = 0; j < 18; ++j) {
                // Columns are 1.55 apart; from the tenth on they move 0.3 to the right, past the
                // gap between the two halves.
                const double x = (j <= 8 ? 1.3 : 1.6) + j * 1.55;
                // These rules start under the first header line at 10.6, so a head in that line
                // spans the two columns they separate.
                const bool lower = j == 4 || j == 6 || j == 8 || j == 13 || j == 15 || j == 17;
                // The tenth rule stands at 15.55 and gets a second thick rule at 15.05; together
                // they close the time half and open the distance half.
                if (j == 9) {
                    rules.push_back({x, 9.7, true});
                    rules.push_back({1.1 + 9 * 1.55, 9.7, true});
                } else {
                    rules.push_back({x, lower ? 10.6 : 9.7, false});
                }
            }
        } else {
            // System D has fourteen rules from 1.3, one step apart; the odd ones start at 10.6,
            // under the spanning heads.
            for (int j = 0; j < 14; ++j) rules.push_back({1.3 + j * s, j % 2 == 1 ? 10.6 : 9.7, false});
        }
        return rules;
    }

    // A column head of the line at y between the rules that run through that line: one blank
    // after the rule on its left at least, set smaller or cut where it would reach the next one.
    void BetweenRules(TextLine &line, double x, double y, const QString &text, const std::vector<ColumnRule> &rules) {
        // The place starts as the whole width inside the frame. Only rules already running at y
        // narrow it, and the nearest rule on each side wins.
        double left = 0.8, right = kLandscapeRight;
        for (const ColumnRule &rule : rules) {
            if (rule.top > y) continue;
            // Compared in pixels: a rule and a text meant for the same place share their pixel.
            if (page_.Px(rule.x) <= page_.Px(x))
                left = std::max(left, rule.x);
            else
                right = std::min(right, rule.x);
        }
        // The text starts at x, or one blank after the left rule where x lies closer to that rule.
        line.Fitted(page_.NotBefore(page_.Px(left) + page_.Canvas().TextWidth(" "), x), right, text, false);
    }

    void ColumnHeaders(double s) {
        static const std::array<double, 3> kLineY{9.8, 10.2, 10.7};
        const std::vector<ColumnRule> rules = ColumnRules(s);
        if (systemS_) {
            static const std::array<std::array<const char *, 19>, 3> kTexts{{
                {"", "Wyniki", "OPŁATA", "OPŁATA", "BŁĄD OPŁATY", "", "CZAS PŁATNY [s]", "", "BŁĄD CZASU", "",
                 "Wyniki", "OPŁATA", "OPŁATA", "BŁĄD OPŁATY", "", "DROGA PŁATNA", "", "BŁĄD DROGI", ""},
                {"N", "pomiarów", "TAKSOMETR", "STANOWISKO", "", "", "POPRAWNY", "NOMINALNY", "", "N", "pomiarów",
                 "TAKSOMETR", "STANOWISKO", "", "", "POPRAWNA", "NOMINALNA", "", ""},
                {"", "CZAS [s]", "[zł]", "[zł]", "[zł]", "[%]", "[s]", "[s]", "[s]", "[%]", "DROGA[m]", "[zł]", "[zł]",
                 "[zł]", "[%]", "[m]", "[m]", "[m]", "[%]"},
            }};
            // Each offset is measured from the frame's left edge at 0.8; a zero offset goes with
            // an empty head.
            static const std::array<std::array<double, 19>, 3> kOffsets{{
                {0.1, 0.7, 2.3, 3.75, 5.7, 0, 8.4, 0, 12.0, 0, 15.0, 16.5, 18.0, 20.0, 0, 22.9, 0, 26.1, 0},
                {0.1, 0.6, 2.15, 3.6, 0, 0, 8.4, 9.9, 0, 14.4, 14.9, 16.4, 17.9, 0, 0, 22.7, 24.1, 0, 0},
                {0.5, 0.6, 2.6, 4.1, 5.7, 7.2, 8.6, 10.2, 12.0, 13.4, 14.8, 16.8, 18.3, 20.0, 21.5, 22.9, 24.6, 26.1,
                 27.5},
            }};
            for (int line = 0; line < 3; ++line) {
                TextLine header(page_, kLineY[line]);
                for (int col = 0; col < 19; ++col) {
                    // Second-line heads in columns 2, 3, 6, 7, 11, 12, 15 and 16 are set at 0.8 of
                    // the base size, and the third line's column 1 head at 0.9.
                    const bool small = line == 1 && (col == 2 || col == 3 || col == 6 || col == 7 || col == 11 ||
                                                     col == 12 || col == 15 || col == 16);
                    const bool time = line == 2 && col == 1;
                    page_.Scaled(small ? 0.8 : time ? 0.9 : 1.0);
                    BetweenRules(header, 0.8 + kOffsets[line][col], kLineY[line], kTexts[line][col], rules);
                }
            }
        } else {
            static const std::array<std::array<const char *, 15>, 3> kTexts{{
                {"", "Wyniki", "", "OPŁATA", "OPŁATA", "BŁĄD OPŁATY", "", "CZAS PŁATNY", "", "BŁĄD CZASU", "",
                 "DROGA PŁATNA", "", "BŁĄD DROGI", ""},
                {"N", "pomiarów", "", "TAKSOMETR", "STANOWISKO", "", "", "POPRAWNY", "NOMINALNY", "", "", "POPRAWNA",
                 "NOMINALNA", "", ""},
                {"", "CZAS [s]", "DROGA [m]", "[zł]", "[zł]", "[zł]", "[%]", "[s]", "[s]", "[s]", "[%]", "[m]", "[m]",
                 "[m]", "[%]"},
            }};
            static const std::array<std::array<double, 15>, 3> kOffsets{{
                {0.1, 1.8, 0.1, 0.5, 0.5, 1.2, 0.1, 1.3, 0.1, 1.1, 0.1, 0.8, 0, 1.1, 0.1},
                {0.1, 1.7, 0.1, 0.3, 0.2, 0.1, 0.1, 0.4, 0.4, 0.1, 0.1, 0.3, 0.3, 0.1, 0.1},
                {0.5, 0.6, 0.4, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8},
            }};
            for (int line = 0; line < 3; ++line) {
                TextLine header(page_, kLineY[line]);
                for (int col = 0; col < 15; ++col) {
                    const bool small = line == 1 && (col == 3 || col == 4 || col == 7 || col == 8 || col == 11 ||
                                                     col == 12);
                    page_.Scaled(small ? 0.9 : 1.0);
                    // Column 0 is placed from the frame's edge and the others from their step:
                    // column 1 of the first line lands at 1.993 + 1.8 - 0.8 ≈ 2.99.
                    const double x = col == 0 ? 0.8 + kOffsets[line][0] : col * s + kOffsets[line][col] - 0.8;
                    BetweenRules(header, x, kLineY[line], kTexts[line][col], rules);
                }
            }
        }
        page_.BaseFont();
    }

    // --- Counters table ---
    void Counters() {
        // kOrder maps a printed column to its store entry: column 4 shows entry 7, and columns 5
        // to 7 show entries 4 to 6.
        static constexpr std::array<int, 8> kOrder{0, 1, 2, 3, 7, 4, 5, 6};
        static const std::array<const char *, 10> kLabels{"",      "STAN",        "LICZNIKÓW",    "TAKSOMETRU",
                                                         "",      "Stan początkowy", "Stan końcowy", "Różnica",
                                                         "Realizacja w teście", "Błąd"};
        static const std::array<std::array<const char *, 8>, 4> kHeaders{{
            {"Suma", "Suma", "Suma", "Suma", "Suma", "Suma", "Liczba", "Suma opłat"},
            {"przejech.", "kilometrów", "jednostek", "opłat", "jednostek", "dopłat", "kursów", "i dopłat"},
            {"kilometrów", "płatnych", "taryfowych", "", "dopłat", "", "", ""},
            {"[km]", "[km]", "---", "[zł]", "---", "[zł]", "---", "[zł]"},
        }};
        static const std::array<std::array<double, 8>, 4> kHeaderOffsets{{
            {0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0},
            {0.2, 0.1, 0.1, 0.4, 0.1, 0.3, 0.3, 0.3},
            {0.1, 0.2, 0.1, 0, 0.2, 0, 0, 0},
            {0.5, 0.5, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6},
        }};
        const double top = 16.5;
        const double right = systemS_ ? kLandscapeRight : 16.4;
        const int groups = systemS_ ? 2 : 1;
        // Columns are 1.6 wide from 3.6; group 1's columns start at 16.4.
        const auto columnX = [](int group, int c) { return 3.6 + (c + 8 * group) * 1.6; };
        double y = top;
        double lineOneTop = top;
        std::array<double, 10> cursorOf{};
        // Row 0, the group titles, exists only in system S. Rows 1 to 4 are header lines, with
        // bold labels on rows 1 to 3. Rows 5 to 9 hold values from CounterStore row k - 5.
        for (int k = systemS_ ? 0 : 1; k < 10; ++k) {
            // A rule is drawn 0.1 further down before row 1 (system S only), row 4 and row 5. The
            // row 5 rule reaches the frame's left side; the others start at 3.5, where the columns
            // begin.
            if ((k == 1 && systemS_) || k == 4 || k == 5) {
                y += 0.1;
                page_.HRule(y, k == 5 ? 0.8 : 3.5, right);
                // In system S the thin vertical rules start at this rule, so they do not cross the
                // group titles.
                if (k == 1) lineOneTop = y;
            }
            cursorOf[k] = y;
            const double ty = y + 0.1;
            const double d = k == 1 ? 0.8 : k == 2 ? 0.5 : k == 3 ? 0.3 : 0.1;
            if (k >= 1 && k <= 3)
                page_.Bold(0.8 + d, ty, kLabels[k]);
            else
                page_.Regular(0.8 + d, ty, kLabels[k]);
            if (k == 0) {
                page_.Bold(8.8, ty, "Z CZASU");
                page_.Bold(21.8, ty, "Z DROGI");
            } else if (k <= 4) {
                page_.Canvas().Font().SetStyle(0);
                // Each head within its column, set smaller where it would reach the column's rule.
                for (int g = 0; g < groups; ++g)
                    for (int c = 0; c < 8; ++c)
                        page_.Fitted(columnX(g, c) + kHeaderOffsets[k - 1][c], ty,
                                     std::min(columnX(g, c + 1) - 0.1, right), kHeaders[k - 1][c], false);
            } else {
                page_.Canvas().Font().SetStyle(fsBold);
                for (int g = 0; g < groups; ++g) {
                    // System S reads test g for group g; system D shows the distance test's
                    // counters.
                    const int test = systemS_ ? g : kDistanceTest;
                    for (int c = 0; c < 8; ++c) {
                        const std::string &value = s_.CounterStore[test][k - 5][kOrder[c]][slot_];
                        const double x = columnX(g, c);
                        // Only the error row can be marked; in system D a column is marked when
                        // either test's flag for it is set.
                        const bool failed = k == 9 && (systemS_ ? s_.CounterFailFlags[test][slot_][c] != 0
                                                                : s_.CounterFailFlags[kTimeTest][slot_][c] != 0 ||
                                                                      s_.CounterFailFlags[kDistanceTest][slot_][c] != 0);
                        // The marked box ends 0.2 before the next column; the value's place ends
                        // at the next column or at the frame.
                        Value(x, ty, value, failed, y, columnX(g, c + 1) - 0.2, std::min(columnX(g, c + 1), kLandscapeRight));
                    }
                }
            }
            y += 0.4;
        }
        page_.BaseFont();
        // Starting from 16.5, the frame's foot ends at about 21.0 in system S and 20.5 in system
        // D.
        y += 0.2;
        for (int c = 0; c < 8 * groups; ++c) {
            const double x = 3.5 + c * 1.6;
            // Columns 0 and 8, where each group starts, get thick rules; system D draws only
            // column 0's.
            if (c == 0 || c == 8)
                page_.ThickVRule(x, top, y);
            else
                page_.VRule(x, systemS_ ? lineOneTop : top, y);
        }
        page_.Frame(0.8, top, right, y);

        // The system D formulas stand to the right of the counter frame, which ends at 16.4,
        // aligned with rows 6 to 9 through cursorOf.
        if (!systemS_) {
            static const std::array<std::array<const char *, 2>, 4> kFormulas{{
                {"Odcinek początkowy drogi:", "DpsD [m] = Dps [m] x Vj /(Vgp + Vj)"},
                {"Okres początkowy czasu:", "CpsD [s]  = Cps[s] x Vgp /(Vgp + Vj)"},
                {"Odcinki kolejne drogi:", "DnsD [m]  = Dns[m] x Vj  / (Vgn + Vj)"},
                {"Okresy  kolejne czasu:", "CnsD [s] = Cns[s] x Vgn /(Vgn + Vj)"},
            }};
            for (int i = 0; i < 4; ++i) {
                page_.Regular(19.2, cursorOf[6 + i] + 0.1, kFormulas[i][0]);
                page_.Bold(23.8, cursorOf[6 + i] + 0.1, kFormulas[i][1]);
            }
            page_.BaseFont();
            page_.HRule(cursorOf[6] + 0.05, 19.2, kLandscapeRight);
            page_.HRule(cursorOf[9] + 0.5, 19.2, kLandscapeRight);
        }
    }

    AnnexCanvas page_;
    const AnnexJob &job_;
    const EvaluationState &s_;
    int slot_;
    bool systemS_;
};

}  // namespace

void DrawResultsPage(TCanvas &canvas, int m, const AnnexJob &job, int pages, int page, int slot) {
    // The page object lives only for this call and draws everything in one Draw.
    ResultsPage(canvas, m, job, slot).Draw(pages, page);
}

}  // namespace printing
