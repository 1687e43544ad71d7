/*
 * Checks the protocol page drawn by DrawCheckProtocol by reading back what a recording canvas
 * logged, each call as a string such as TextOut(x, y, "text") or Font.Style=[fsBold]. The
 * fixture's Draw replaces the canvas, sets the row font and draws. Texts and Where parse the
 * TextOut entries of that latest canvas, so they are meaningful only after a Draw. Positions are
 * checked in protocol units of 236 pixels: a value in units is multiplied by 236 and truncated,
 * e.g. 4.5 units lands at 1062. The last test draws on a canvas subclass that also keeps text
 * cells and black horizontal lines, to prove that no line crosses a text.
 */
#include "printing/check_protocol.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "platform/gui/gui_test_support.h"
#include "platform/gui/recording_canvas.h"

namespace {

using Calls = std::vector<std::string>;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Not;

constexpr int kPageWidth = 4958;        // A4 portrait at 600 dpi
// Integer division gives 236, since 4958 / 21 is 236.1. Expected coordinates are fractions of this
// unit truncated, e.g. 2.2 units is 519 and 0.8 units is 188.
constexpr int kProtocolUnit = kPageWidth / 21;  // 236

// Where returns this default, (-1, -1), when no TextOut drew the text.
struct Placed {
    int x = -1, y = -1;
};

class CheckProtocolTest : public ::testing::Test {
protected:
    // Runs before each test, ahead of any canvas made in it.
    void SetUp() override { gui::EnsureQtApplication(); }

    // Each call destroys the previous canvas, so a Calls reference from an earlier Draw must not
    // be used after the next one. ClearCalls drops the entries logged by the font setup, so the
    // list begins with the protocol's own calls, as FirstRowsDrawExactly expects.
    const Calls &Draw(const printing::CheckProtocolData &data) {
        canvas = std::make_unique<gui::RecordingCanvas>();
        canvas->Font().SetName("Times New Roman");
        canvas->Font().SetSize(9);
        canvas->ClearCalls();
        printing::DrawCheckProtocol(*canvas, kProtocolUnit, kPageWidth, data);
        return canvas->Calls();
    }

    // The texts drawn, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        // Compiled once. The greedy group runs to the last quote before the closing parenthesis,
        // so a text containing quotes is captured whole.
        static const std::regex textOut(R"re(TextOut\(-?\d+, -?\d+, "(.*)"\))re");
        std::smatch match;
        for (const std::string &call : canvas->Calls())
            if (std::regex_match(call, match, textOut)) texts.push_back(match[1]);
        return texts;
    }

    // Where the first text equal to text was drawn.
    Placed Where(const std::string &text) const {
        // Coordinates may be negative. The loop returns the first match in drawing order, so a
        // text drawn twice reports its first position.
        static const std::regex textOut(R"re(TextOut\((-?\d+), (-?\d+), "(.*)"\))re");
        std::smatch match;
        for (const std::string &call : canvas->Calls())
            if (std::regex_match(call, match, textOut) && match[3] == text)
                return {std::stoi(match[1]), std::stoi(match[2])};
        return {};
    }

    // Null until Draw or a test assigns it; Texts and Where dereference it.
    std::unique_ptr<gui::RecordingCanvas> canvas;
};

// Compares the first 13 logged calls entry by entry, so any change in the setup order or in the
// styling of the title rows fails here.
TEST_F(CheckProtocolTest, FirstRowsDrawExactly) {
    const Calls &calls = Draw({});
    const std::string title =
        "Protokół sprawdzenia przy legalizacji ponownej taksometrów wprowadzonych do obrotu lub";
    // Setting up, row 0 (nothing), rows 1 and 2 (bold titles at 4.5 and 7.4 units).
    const Calls start{"Pen.Width=4", "Brush.Style=bsClear", "Font.Color=0x000000", "Font.Style=[fsBold]",
                      "TextOut(1062, 330, \"" + title + "\")", "Font.Style=[]", "Font.Style=[fsBold]",
                      "TextOut(1746, 401, \"użytkowania po dokonaniu oceny zgodności\")", "Font.Style=[]",
                      // Row 3 at 2.2 units: white bold text on a band from 0.8 to 6.2 units.
                      "Font.Color=0xFFFFFF", "Font.Style=[fsBold]", "MoveTo(188, 519)", "LineTo(1463, 519)"};
    // Guards the slice below, which would otherwise read past the end of a shorter list.
    ASSERT_GT(calls.size(), start.size());
    EXPECT_THAT(Calls(calls.begin(), calls.begin() + start.size()), ElementsAreArray(start));
    // The band covers rows 519 to 637 (2.7 units) inclusive, then the row's frame and its text.
    const auto afterBand = std::find(calls.begin(), calls.end(), "LineTo(1463, 637)");
    ASSERT_NE(afterBand, calls.end());
    // The band is drawn as one MoveTo/LineTo pair per pixel row. Its first LineTo is entry 12 of
    // start, and 118 more rows add 236 entries, so the bottom row's LineTo sits at index 13 - 1 +
    // 2 * 118 = 248.
    EXPECT_EQ(afterBand - calls.begin(), static_cast<long>(start.size()) - 1 + 2 * (637 - 519));
    // The six calls after the band are a closed rectangle spanning the row from 188 to 4767, then
    // the label at x 259, which is 1.1 units.
    EXPECT_THAT(Calls(afterBand + 1, afterBand + 7),
                ElementsAreArray(Calls{"MoveTo(188, 519)", "LineTo(4767, 519)", "LineTo(4767, 637)",
                                       "LineTo(188, 637)", "LineTo(188, 519)",
                                       "TextOut(259, 542, \"Nr wniosku / Nr dziennika zgłoszeń:\")"}));
}

// The state checked after drawing is size 9, no style, black font and pen, and a clear brush.
TEST_F(CheckProtocolTest, EndsWithTheCanvasAsItWas) {
    Draw({});
    EXPECT_EQ(canvas->Font().Size(), 9);
    EXPECT_EQ(canvas->Font().Style(), 0u);
    EXPECT_EQ(canvas->Font().Color(), clBlack);
    EXPECT_EQ(canvas->Pen().Color(), clBlack);
    EXPECT_EQ(canvas->Brush().Style(), bsClear);
}

// Called directly with a unit and page width of zero, not through Draw, so not even the opening
// pen or font calls may be logged.
TEST_F(CheckProtocolTest, PrinterWithoutWidthDrawsNothing) {
    canvas = std::make_unique<gui::RecordingCanvas>();
    printing::DrawCheckProtocol(*canvas, 0, 0, {});
    EXPECT_TRUE(canvas->Calls().empty());
}

// Edit12's value is printed padded by a space on each side. With zt set, the title wording and its
// indents change (the first line moves from 4.5 to 3.5 units), and the mark printed becomes " S "
// although Edit12 still holds "D".
TEST_F(CheckProtocolTest, RegimeWording) {
    printing::CheckProtocolData data;
    data.edits["Edit12"] = "D";
    Draw(data);
    EXPECT_THAT(Texts(), Contains("Nr certyfikatu badania typu:"));
    EXPECT_THAT(Texts(), Contains(" D "));
    EXPECT_EQ(
        Where("Protokół sprawdzenia przy legalizacji ponownej taksometrów wprowadzonych do obrotu lub").x,
        1062);

    data.zt = true;
    Draw(data);
    const std::string title =
        "Protokół sprawdzenia przy legalizacji ponownej taksometrów elektronicznych  wprowadzonych do obrotu "
        "lub";
    EXPECT_EQ(Where(title).x, 826);                                 // 3.5 units
    EXPECT_EQ(Where("użytkowania po zatwierdzeniu typu").x, 1982);  // 8.4 units
    EXPECT_THAT(Texts(), Contains("Dane identyfikujące przyrząd pomiarowy - Taksometr elektroniczny:"));
    EXPECT_THAT(Texts(), Contains("Nr certyfikatu zatwierdzenia typu"));
    EXPECT_THAT(Texts(), Contains(" S "));
    EXPECT_THAT(Texts(), Not(Contains(" D ")));
}

// Bit 0 of verdictStatus turns the inspection result negative and bit 1 the measurement result;
// the final answer is TAK only when neither bit is set.
TEST_F(CheckProtocolTest, VerdictWords) {
    struct Case {
        std::uint8_t status;
        const char *inspection, *measurement, *answer;
    };
    for (const Case &c :
         {Case{0, "pozytywny", "pozytywny", "TAK"}, Case{1, "negatywny", "pozytywny", "NIE"},
          Case{2, "pozytywny", "negatywny", "NIE"}, Case{3, "negatywny", "negatywny", "NIE"}}) {
        printing::CheckProtocolData data;
        data.verdictStatus = c.status;
        Draw(data);
        const std::vector<std::string> texts = Texts();
        // Labels and results alternate after this heading, so the results sit at offsets 1, 3 and
        // 5.
        const auto first = std::find(texts.begin(), texts.end(), "Oględziny zewnętrzne -");
        ASSERT_LT(first + 4, texts.end());
        EXPECT_EQ(first[1], c.inspection) << int(c.status);
        EXPECT_EQ(first[3], c.measurement) << int(c.status);
        EXPECT_EQ(first[5], c.answer) << int(c.status);
    }
}

// A trailing P, T or O is replaced by the driven axle's wording. A size without one, and the empty
// string, pass through unchanged, and a lone letter yields the wording alone.
TEST_F(CheckProtocolTest, TyreSizeSpellsOutTheDrivenAxle) {
    struct Case {
        const char *tyre, *printed;
    };
    for (const Case &c :
         {Case{"195/65R15P", "195/65R15-napęd na przód"}, Case{"195/65R15T", "195/65R15-napęd na tył"},
          Case{"195/65R15O", "195/65R15-napęd 4x4"}, Case{"195/65R15", "195/65R15"}, Case{"", ""},
          Case{"P", "-napęd na przód"}})
        EXPECT_EQ(printing::TyreSizeText(c.tyre), QString(c.printed)) << c.tyre;

    printing::CheckProtocolData data;
    // Family 0 builds the size from three fields, 205, 55 and 16T, into 205/55R16T before spelling
    // out the axle. Edit486 holds a whole size, which is what family 1 prints.
    data.edits = {{"Edit111", "205"}, {"Edit457", "55"}, {"Edit458", "16T"}, {"Edit486", "175/70R14O"}};
    Draw(data);
    EXPECT_THAT(Texts(), Contains(" 205/55R16-napęd na tył "));
    data.meterFamily = 1;
    Draw(data);
    EXPECT_THAT(Texts(), Contains(" 175/70R14-napęd 4x4 "));
}

// Family 0 prints Edit20 padded. Family 1 prints a fixed type name at 5.8 units, where 5.8 * 236 =
// 1368.8 is truncated to 1368.
TEST_F(CheckProtocolTest, TypeLineOfEachFamily) {
    printing::CheckProtocolData data;
    data.edits["Edit20"] = "N-1";
    Draw(data);
    EXPECT_THAT(Texts(), Contains(" N-1 "));

    data.meterFamily = 1;
    Draw(data);
    const Placed type = Where(" TIVAR ");
    ASSERT_EQ(type.x, 1368);  // 5.8 units
    const Calls &calls = canvas->Calls();
    // Matched by the full call string with the found y, to get its position in the log. The "2"
    // after it is expected at 1368 + 259 = 1627, 259 being 1.1 units truncated.
    const auto at =
        std::find(calls.begin(), calls.end(), "TextOut(1368, " + std::to_string(type.y) + ", \" TIVAR \")");
    ASSERT_NE(at, calls.end());
    // A smaller bold "2" 1.1 units further on; the row's bold size 9 back afterwards.
    EXPECT_THAT(Calls(at + 1, at + 4),
                ElementsAreArray(Calls{"Font.Size=7", "TextOut(1627, " + std::to_string(type.y) + ", \"2\")",
                                       "Font.Size=9"}));
}

// With userApplies set, the two roles other than the user are struck out and the user's role is
// plain.
TEST_F(CheckProtocolTest, ApplicantRolesNotApplyingAreStruckOut) {
    printing::CheckProtocolData data;
    data.userApplies = true;
    Draw(data);
    const Calls &calls = canvas->Calls();
    // The last style set before the text is drawn.
    auto styleOf = [&](const std::string &text) {
        // Finds the first call containing the text in quotes, then walks backwards to the nearest
        // Font.Style entry before it.
        const auto at = std::find_if(calls.begin(), calls.end(), [&](const std::string &c) {
            return c.find("\"" + text + "\"") != std::string::npos;
        });
        EXPECT_NE(at, calls.end()) << text;
        return *std::find_if(std::make_reverse_iterator(at), calls.rend(),
                             [](const std::string &c) { return c.rfind("Font.Style=", 0) == 0; });
    };
    EXPECT_EQ(styleOf("Wykonawca naprawy*"), "Font.Style=[fsStrikeOut]");
    EXPECT_EQ(styleOf("Instalator*"), "Font.Style=[fsStrikeOut]");
    EXPECT_EQ(styleOf("Użytkownik przyrządu pomiarowego*"), "Font.Style=[]");
}

TEST_F(CheckProtocolTest, ScopeLines) {
    printing::CheckProtocolData data;
    data.memos["Memo10"] = {"Sprawdzenie obejmowało oględziny zewnętrzne taksometru",
                            "oraz wyznaczenie błędów", "wskazań", "w zakresie czasu i drogi", "piąta linia"};
    Draw(data);
    // Lines 0 and 1 justified between 2.2 units from either edge: the first word at 2.2 units,
    // the rest ending less than a space before the right margin.
    const int left = 519, right = kPageWidth - 519;
    const std::vector<std::string> texts = Texts();
    // A spread line's first piece starts with its first word and a space; the piece logged next is
    // measured to find where the line ends.
    for (const char *first : {"Sprawdzenie ", "oraz "}) {
        const auto at = std::find_if(texts.begin(), texts.end(),
                                     [&](const std::string &t) { return t.rfind(first, 0) == 0; });
        ASSERT_LT(at + 1, texts.end()) << first;
        EXPECT_EQ(Where(*at).x, left);
        // Fixes the size the end is measured at, whatever the canvas font holds after drawing.
        canvas->Font().SetSize(9);
        const int end = Where(at[1]).x + canvas->TextWidth(QString::fromStdString(at[1]));
        EXPECT_LE(end, right) << first;
        // Ending within one space width of the margin shows the words were spread rather than left
        // in place.
        EXPECT_GT(end, right - canvas->TextWidth(" ")) << first;
    }
    // A one-word line and line 3 as they stand; lines after the fourth not at all.
    EXPECT_EQ(Where("wskazań").x, left);
    EXPECT_EQ(Where("w zakresie czasu i drogi").x, left);
    EXPECT_THAT(Texts(), Not(Contains("piąta linia")));
    // The heading's y with all four lines present, the reference for the shortened memos below.
    const int full = Where("Wyniki sprawdzenia:").y;

    // The memo's last line as it stands.
    data.memos["Memo10"] = {"Sprawdzenie obejmowało oględziny"};
    Draw(data);
    EXPECT_EQ(Where("Sprawdzenie obejmowało oględziny").x, left);

    // Empty lines 1 to 3 draw nothing and pull the rows below up by 0.4 units each,
    data.memos["Memo10"] = {"Sprawdzenie", "oraz", "", ""};
    Draw(data);
    // Two empty lines, 2 and 3, raise the heading by 2 * 0.4 * 236 = 188.8 pixels, checked to
    // within a pixel.
    EXPECT_NEAR(Where("Wyniki sprawdzenia:").y, full - 2 * 0.4 * kProtocolUnit, 1);
    // no further than keeps the band of the results (its text 0.1 units into it) clear below the
    // last line drawn.
    data.memos["Memo10"] = {"Sprawdzenie", "", "", ""};
    Draw(data);
    canvas->Font().SetSize(9);
    // The band starts 0.1 units (23.6 pixels) above the heading's text and must not begin above
    // the bottom of the first line's text, measured with "Ag" to include ascent and descent.
    EXPECT_GE(Where("Wyniki sprawdzenia:").y - 0.1 * kProtocolUnit, Where("Sprawdzenie").y + canvas->TextHeight("Ag"));
}

// Edit473 completes the office line and Edit482 adds a branch suffix after a comma. The date from
// Edit485 is printed only with printDate, at 9.1 units (2147.6 truncated).
TEST_F(CheckProtocolTest, OfficeLineAndProtocolDate) {
    printing::CheckProtocolData data;
    data.edits = {{"Edit473", "W KRAKOWIE"}, {"Edit485", "10.12.2026"}};
    Draw(data);
    EXPECT_THAT(Texts(), Contains(" DYREKTOR OKRĘGOWEGO URZĘDU MIAR W KRAKOWIE"));
    EXPECT_THAT(Texts(), Not(Contains(" 10.12.2026 ")));

    data.edits["Edit482"] = "W TARNOWIE";
    data.printDate = true;
    Draw(data);
    EXPECT_THAT(Texts(),
                Contains(" DYREKTOR OKRĘGOWEGO URZĘDU MIAR W KRAKOWIE, WYDZIAŁ ZAMIEJSCOWY W TARNOWIE"));
    EXPECT_EQ(Where(" 10.12.2026 ").x, 2147);  // 9.1 units
}

// Records the texts with their cells (top left to width and the face's height) and the lines with
// their pen colour, in drawing order.
class CellAndLineCanvas : public gui::RecordingCanvas {
public:
    // The cell's extents are measured with the font current when the text is drawn. white marks
    // text set in white, which stands on a band.
    struct Cell {
        std::string text;
        int left, top, right, bottom;
        bool white;
        size_t order;
    };
    // x1 is the smaller end and x2 the larger, whichever way the line was drawn.
    struct HorizontalLine {
        int y, x1, x2;
        size_t order;
    };
    std::vector<Cell> cells;
    std::vector<HorizontalLine> lines;  // black ones only

protected:
    // Records first, then forwards, so the base class still logs the call.
    void DoTextOut(TPoint at, const QString &text) override {
        cells.push_back({text.toStdString(), at.X, at.Y, at.X + TextWidth(text), at.Y + TextHeight(text),
                         Font().Color() == clWhite, order_++});
        RecordingCanvas::DoTextOut(at, text);
    }
    // Only horizontal lines in black are kept; vertical strokes and lines in other colours pass to
    // the base class alone.
    void DoLineTo(TPoint from, TPoint to) override {
        if (from.Y == to.Y && Pen().Color() == clBlack)
            lines.push_back({to.Y, std::min(from.X, to.X), std::max(from.X, to.X), order_++});
        RecordingCanvas::DoLineTo(from, to);
    }

private:
    // One counter for texts and lines, so their orders compare across both lists.
    size_t order_ = 0;
};

// No dotted rule, frame or band runs through a text's cell (its face's ascent and descent): the
// rules pass under the descenders, and a band continuing another starts below the white text set
// on the one above. A band drawn before its own white text is the text's ground.
TEST_F(CheckProtocolTest, NoLineRunsThroughAText) {
    printing::CheckProtocolData data;
    data.edits = {{"Edit473", "W KRAKOWIE"}, {"Edit21", "12345"}, {"Edit38", "SKODA OCTAVIA"}};
    data.memos = {{"Memo2", {"Gdańsk, ul. Długa 1", "pojazd"}}, {"Memo5", {"Jan Kowalski", "Gdynia"}}};
    // Uses its own canvas rather than Draw, so the fixture's canvas plays no part.
    CellAndLineCanvas page;
    page.Font().SetName("Times New Roman");
    page.Font().SetSize(9);
    printing::DrawCheckProtocol(page, kProtocolUnit, kPageWidth, data);
    ASSERT_FALSE(page.lines.empty());
    // Half a stroke plus one pixel of slack. A pen width of 4 gives 3, so a line counts as within
    // a cell if it lies within 3 pixels of the cell's top or bottom.
    const int half = page.Pen().Width() / 2 + 1;
    std::vector<std::string> crossed;
    for (const auto &cell : page.cells) {
        // All-blank texts have no ink to cross.
        if (cell.text.find_first_not_of(' ') == std::string::npos) continue;
        for (const auto &line : page.lines) {
            // For white text, a line drawn earlier is the band it stands on, not a crossing.
            if (cell.white && line.order < cell.order) continue;
            const bool across = line.x1 < cell.right && line.x2 > cell.left;
            const bool within = line.y + half > cell.top && line.y - half < cell.bottom;
            if (across && within) {
                crossed.push_back(cell.text + " at y " + std::to_string(line.y));
                // One report per cell is enough.
                break;
            }
        }
    }
    EXPECT_THAT(crossed, ::testing::IsEmpty());
}

}  // namespace
