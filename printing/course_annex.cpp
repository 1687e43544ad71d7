/*
 * Prints an annex page of course blocks. There is one block for each course whose first value line
 * matches the first course's and is not "---". DrawCourseAnnex stacks the blocks down the page,
 * each starting 0.1 below where the previous one ended. A CourseBlock reads its course's values as
 * CRLF-separated lines picked by fixed index, plus two characters taken from the course header.
 * For each of its 24 rows it gathers texts into texts_ and passes them to UnitPage::Row with a
 * rule weight; only after all rows are done does it draw the column lines and the heavy side
 * frame.
 */
#include "printing/course_annex.h"

#include <QStringList>
#include <vector>

#include "platform/runtime/numbers.h"
#include "printing/page_text.h"
#include "printing/page_units.h"
#include "printing/unit_page.h"

namespace printing {
namespace {

constexpr double kPitch = 0.36;  // row pitch of a course block
constexpr int kRows = 24;
// RowTexts switches on this constant and Draw lowers the same row, so both stay in step through
// it.
constexpr int kHeadsRow = 9;  // "PARAMETRY OGÓLNE", "PARAMETRY TARYF"

// Default size for Text; the small "2" in row 2 uses 5 instead.
constexpr double kSize = 8;

// Rule weights by row: 0 none, 1 thin, 2 medium, 3 heavy.
constexpr int kRuleAtTop[kRows] = {0, 3, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 3};

// Example: count 3 with unit "0,50" gives "3 x 0,50"; the kNotGiven marker gives "---" whatever
// the unit.
QString CountText(std::uint32_t count, const QString &unit) {
    return count == kNotGiven ? QStringLiteral("---") : QString::number(count) + " x " + unit;
}

// The contract price, or "---" when it reads as exactly 0; a text that is not a number prints as it is.
QString ContractText(const QString &line) {
    long double value = 0;
    // The comparison is exact, so only a text that parses to exactly zero prints "---". A failed
    // parse or any non-zero value returns the original text, not the parsed number.
    if (TryStrToFloat(line.toStdString(), value) && value == 0) return QStringLiteral("---");
    return line;
}

class CourseBlock {
public:
    // The block keeps references to page, course and data, so all three must outlive it;
    // DrawCourseAnnex uses each block only within one pass of its loop.
    CourseBlock(UnitPage &page, const CourseColumn &course, const CourseAnnexData &data, double y0)
        : page_(page), data_(data), course_(course), y0_(y0) {
        // A course with fewer lines than an index asks for gets an empty string from Line, not an
        // error.
        lines_ = course.values.split("\r\n");
        // letter_ prefixes the tariff names such as A1 and is printed in row 8; system_ is printed
        // in row 3. Either is empty when its label is missing from the header.
        letter_ = HeaderCharacter(course.header, "Taryfa: ");
        system_ = HeaderCharacter(course.header, "System: ");
    }

    void Draw() {
        // Both edges stand 1.4 units in from the page sides; every row is bounded by them and they
        // carry the heavy side frame.
        const int left = page_.Px(1.4), right = page_.FromRight(1.4);
        for (int r = 0; r < kRows; ++r) {
            // texts_ is shared by all rows, so it must be cleared before RowTexts appends this
            // row's texts.
            texts_.clear();
            RowTexts(r);
            // The heads of the parameter blocks are capitals with accents right under a medium rule:
            // they stand a little lower, clear of it (they have no descenders to meet the rule below).
            const double drop = r == kHeadsRow ? 0.05 : 0;
            // The row moves down by drop but keeps its bottom at Row(r + 1), so row 9 starts 0.05
            // lower with height 0.31. The weight passed is the next row's top entry: the rule
            // between rows r and r + 1 goes with row r, and the last row gets 0.
            page_.Row(Row(r) + drop, kPitch - drop, texts_, left, right, r + 1 < kRows ? kRuleAtTop[r + 1] : 0);
        }
        // Vertical lines run from the top of one row to the top of another, so Vertical(15.6, 2,
        // 9, 1) covers rows 2 to 8. They are drawn after all rows.
        Vertical(15.6, 2, 9, 1);
        Vertical(6.7, 9, 15, 2);
        for (const double x : {5.4, 8.2, 12.0, 15.6, 17.4}) Vertical(x, 10, 15, 1);
        Vertical(12.0, 16, 21, 1);
        for (const double x : {6.1, 15.6}) Vertical(x, 16, 22, 1);
        // The side frame runs from Row(1) to Row(23), which are the heavy rules that kRuleAtTop
        // gives rows 1 and 23.
        page_.VertRule(left, Row(1), Row(23), 3);
        page_.VertRule(right, Row(1), Row(23), 3);
    }

    // End is y0 + 23 × 0.36 = y0 + 8.28; DrawCourseAnnex starts the next block 0.1 below it.
    double End() const { return Row(23); }

private:
    double Row(int r) const { return y0_ + kPitch * r; }
    // Any index past the last line yields an empty string.
    QString Line(int index) const { return index < lines_.size() ? lines_[index] : QString(); }
    // A text of the row being drawn.
    void Text(double x, unsigned char flags, const QString &text, double size = kSize) {
        texts_.push_back({x, text, flags, size});
    }
    void Vertical(double x, int fromRow, int toRow, int weight) {
        page_.VertRule(page_.Px(x), Row(fromRow), Row(toRow), weight);
    }

    // The texts of row r, gathered for the row's drawing.
    void RowTexts(int r) {
        // Value lines used are 0 for the taximeter number, 1 to 4 for the course data, 5 to 7 for
        // OP, JT and JD, 16 to 19 for the four tariff fees, 21 for the surcharge, 22 for the
        // rebate, 23 for the contract price and 26 for the total.
        switch (r) {
            case 0:
                Text(1.5, kBold, "KURS");
                break;
            case 1:
                Text(6.4, kBold, "Informacje o kursie. Parametry taryf. Obliczanie opłaty za kurs");
                break;
            case 2:
                Text(1.5, kRegular, "Typ i numer taksometru");
                Text(16.0, kBold, "TIVAR     nr. " + Line(0));
                // The "2" stands just after "TIVAR" at size 5, against the default 8.
                Text(17.05, kBold, "2", 5);
                break;
            case 3:
            case 4:
            case 5:
            case 6:
            case 7:
            case 8:
                InformationRow(r);
                break;
            case kHeadsRow:
                Text(2.4, kBold, "PARAMETRY OGÓLNE");
                Text(11.4, kBold, "PARAMETRY TARYF");
                break;
            case 10:
                Text(1.5, kBold, "R");
                Text(2.1, kRegular, "- zastosowany rabat [%]");
                Text(6.1, kBoldRight, Line(22));
                Text(6.9, kRegular, "TARYFA");
                Text(8.4, kRegular, "Odcinek początkowy drogi [m]");
                Text(12.2, kRegular, "Okres początkowy czasu [s]");
                Text(15.8, kRegular, "Opłata zł/km");
                Text(17.6, kRegular, "Opłata zł/h");
                break;
            case 11:
                GeneralRow(r, "CU", "- CENA UMOWNA [zł]", ContractText(Line(23)));
                break;
            case 12:
                GeneralRow(r, "OP", "- Opłata początkowa [zł]", Line(5));
                break;
            case 13:
                GeneralRow(r, "JT", "- Jednostka taryfowa [zł]", Line(6));
                break;
            case 14:
                GeneralRow(r, "JD", "- Jednostka dopłaty [zł]", Line(7));
                break;
            case 15:
                Text(8.7, kBold, "OBLICZANIE OPŁATY");
                break;
            case 16:
            case 17:
            case 18:
            case 19:
                // Rows 16 to 19 become tariffs 1 to 4.
                FeeRow(r - 15);
                break;
            case 20:
                Text(1.5, kBold, "DPŁ");
                Text(2.1, kRegular, "- DOPŁATA");
                Text(8.3, kRegular, "K X JD [zł]");
                Text(13.3, kRegular, CountText(course_.surchargeUnits, Line(7)));
                Text(17.1, kBoldRight, Line(21));
                Text(18.2, kRegular, "[zł]");
                break;
            case 21:
                Text(1.5, kBold, "OPŁATA CAŁKOWITA ZA KURS");
                Text(6.4, kBold, "CU / SUMA OPŁAT = (1 - 0,01 x R) x (OP+OT1+OT2+OT3+OT4+DPŁ)");
                Text(17.1, kBoldRight, ContractText(Line(23)) + "/" + Line(26));
                Text(18.2, kRegular, "[zł]");
                break;
            case 22:
                Text(1.5, kRegular,
                     "Gdzie: N1÷N4 - liczba jednostek taryfowych w taryfach A1÷A4,   K - liczba jednostek "
                     "dopłaty.");
                break;
            default:
                break;
        }
    }

    // Rows 3 to 8: what the course was, each value at its place behind the row's label.
    void InformationRow(int r) {
        struct Information {
            const char *label;
            double x;
            unsigned char flags;
        };
        static const Information kInformation[] = {
            {"Ustawiony w taksometrze sposób obliczenia opłaty [S/D]", 17.3, kBold},
            {"Początek kursu [data godzina]", 16.3, kBold},
            {"Koniec kursu [data godzina]", 16.3, kBold},
            {"Przejechany dystans Dk [km]", 17.5, kBoldRight},
            {"Czas trwania kursu Ck", 16.8, kBold},
            {"Wybrany UKŁAD TARYF w kursie [A, C, E, H]", 17.3, kBold},
        };
        const QString values[] = {system_, Line(1), Line(2), Line(4), Line(3), letter_};
        const Information &row = kInformation[r - 3];
        Text(1.5, kRegular, row.label);
        Text(row.x, row.flags, values[r - 3]);
    }

    // Rows 11 to 14: a general parameter on the left, tariff j + 1 of the course's layout on the right.
    void GeneralRow(int r, const char *symbol, const char *caption, const QString &value) {
        Text(1.5, kBold, symbol);
        Text(2.1, kRegular, caption);
        Text(6.2, kBoldRight, value);
        // j runs from 0 to 3 for rows 11 to 14. For example, row 13 in layout group 2 reads slot 4
        // × 2 + 2 = 10 of each 16-entry parameter array.
        const int j = r - 11;
        Text(7.3, kBold, letter_ + QString::number(j + 1));
        // A group above 3 has no slots, so all four parameter columns print "---".
        const bool noGroup = course_.tariffGroup > 3;
        const int slot = 4 * course_.tariffGroup + j;
        const auto param = [&](const std::array<QString, 16> &row) {
            return noGroup ? QStringLiteral("---") : row[static_cast<size_t>(slot)];
        };
        Text(10.2, kBoldRight, param(data_.initialDistance));
        Text(13.9, kBoldRight, param(data_.initialTime));
        Text(16.7, kBoldRight, param(data_.feePerKm));
        Text(18.4, kBoldRight, param(data_.feePerHour));
    }

    void FeeRow(int j) {
        const QString digit = QString::number(j);
        Text(1.5, kBold, "OT" + digit);
        Text(2.1, kRegular, "- opłata na taryfie");
        Text(8.3, kRegular, "N" + digit + " x JT [zł]");
        Text(4.4, kBold, letter_ + digit);
        Text(13.3, kRegular, CountText(course_.tariffUnits[static_cast<size_t>(j - 1)], Line(6)));
        Text(17.1, kBoldRight, Line(15 + j));
        Text(18.2, kRegular, "[zł]");
    }

    UnitPage &page_;
    const CourseAnnexData &data_;
    const CourseColumn &course_;
    double y0_;
    QStringList lines_;
    QString letter_, system_;
    std::vector<RowText> texts_;
};

QString FirstLine(const QString &values) {
    // Returns the whole string when it holds no CRLF.
    return values.section("\r\n", 0, 0);
}

}  // namespace

// Returns the one character right after the first occurrence of label. For example, header
// "System: D Taryfa: C" with "Taryfa: " gives "C". The result is empty when the label is missing
// or ends the header.
QString HeaderCharacter(const QString &header, const QString &label) {
    const qsizetype at = header.indexOf(label);
    if (at < 0) return QString();
    return header.mid(at + label.size(), 1);
}

void DrawCourseAnnex(TCanvas &canvas, int m, const CourseAnnexData &data) {
    // The page uses a widened unit derived from m, and every position below is in that unit.
    UnitPage page(canvas, m, WidenedUnit(m));
    page.Text(kRegular, 4.5, 0.8, 10,
              "Załącznik C. Sprawdzanie poprawności pracy interfejsów urządzeń zewnętrznych");
    double y = 1.0;
    // courses must hold at least one course. Its first line is the reference every block must
    // match, so if that line is "---" no block is drawn.
    const QString reference = FirstLine(data.courses[0].values);
    for (const CourseColumn &course : data.courses) {
        const QString number = FirstLine(course.values);
        if (number == "---" || number != reference) continue;
        // The first block starts at 1.1 and ends at 9.38, so the next starts at 9.48.
        CourseBlock block(page, course, data, y + 0.1);
        block.Draw();
        y = block.End();
    }
}

}  // namespace printing
