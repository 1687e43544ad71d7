/*
 * Checks how single texts are placed on a page through a recording canvas set to Times New Roman
 * at 10 points in black, so each restored value shows up as a logged change back to 10 or black.
 * SetTextPrint turns its flags into a style, truncates position and size and hands the font back.
 * SetCenter is compared with a label's own measurement, and FitText is checked for shrinking then
 * cutting a value that overflows its place.
 */
#include "printing/page_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/gui_test_support.h"
#include "platform/gui/recording_canvas.h"

namespace {

using Calls = std::vector<std::string>;
using ::testing::ElementsAreArray;

class SetTextPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui::EnsureQtApplication();
        canvas.Font().SetName("Times New Roman");
        canvas.Font().SetSize(10);
        canvas.Font().SetColor(clBlack);
        canvas.ClearCalls();
    }

    // The style set before the text was drawn, or "unchanged" when the canvas style was kept.
    std::string StyleAtText() const {
        // Keeps the last style change logged before the first TextOut; 11 is the length of the
        // "Font.Style=" prefix. A log without any TextOut gives "no text", so a missing draw fails
        // the comparison.
        std::string style = "unchanged";
        for (const std::string &call : canvas.Calls()) {
            if (call.starts_with("TextOut")) return style;
            if (call.starts_with("Font.Style=")) style = call.substr(11);
        }
        return "no text";
    }

    gui::RecordingCanvas canvas;
};

TEST_F(SetTextPrintTest, RightAlignedBoldValueAndTheFontGivenBack) {
    // Bit 7 moves the text left by (12 div 6) x 5 characters x 100 x 0.1 = 100 pixels.
    SetTextPrint(canvas, 129, 1000.7, 200.9, 12.9, clWhite, "12,50", "Times New Roman", 100);
    // Flags 129 are bit 7 and bit 0 (bold); position and size truncate first, so x is 1000 - 100 =
    // 900, y 200 and size 12. Colour, size and style go back to the canvas's values, while the
    // clear brush stays set.
    EXPECT_THAT(canvas.Calls(),
                ElementsAreArray(Calls{"Font.Style=[fsBold]", "Font.Size=12", "Font.Color=0xFFFFFF",
                                       "Brush.Style=bsClear", "TextOut(900, 200, \"12,50\")",
                                       "Font.Color=0x000000", "Font.Size=10", "Font.Style=[]"}));
    EXPECT_EQ(canvas.Font().Name(), "Times New Roman");
    EXPECT_EQ(canvas.Brush().Style(), bsClear);
}

TEST_F(SetTextPrintTest, FlagsChooseOneStyleOrKeepTheCanvasStyle) {
    struct Case {
        unsigned char flags;
        TFontStyles canvasStyle;
        std::string drawnStyle;
    };
    // Bold wins when bits 0 and 1 are both set (flags 3), and bold or italic replaces the canvas
    // style rather than adding to it; flags 0 and 128 set no style, so the text takes the canvas's
    // own. Whatever the flags, the style is empty afterwards.
    for (const Case &c :
         {Case{1, fsItalic, "[fsBold]"}, Case{3, 0, "[fsBold]"}, Case{2, fsBold, "[fsItalic]"},
          Case{0, fsStrikeOut, "unchanged"}, Case{128, fsBold | fsItalic, "unchanged"}}) {
        SCOPED_TRACE(int(c.flags));
        canvas.Font().SetStyle(c.canvasStyle);
        canvas.ClearCalls();
        SetTextPrint(canvas, c.flags, 10, 10, 10, clBlack, "Tekst", "", 50);
        EXPECT_EQ(StyleAtText(), c.drawnStyle);
        EXPECT_EQ(canvas.Font().Style(), 0u);
    }
}

TEST_F(SetTextPrintTest, FlagsZeroAfterAnEarlierLineDrawsWithoutStyle) {
    SetTextPrint(canvas, 1, 10, 10, 10, clBlack, "Pogrubiony", "", 50);
    // The bold line left the style empty, so the plain line needs no style call and only its size
    // changes and comes back.
    canvas.ClearCalls();
    SetTextPrint(canvas, 0, 10, 60, 8, clBlack, "Zwykły", "", 50);
    EXPECT_THAT(canvas.Calls(),
                ElementsAreArray(Calls{"Font.Size=8", "TextOut(10, 60, \"Zwykły\")", "Font.Size=10"}));
}

TEST(SetCenterTest, OffsetFollowsTheLabelsMeasurementOfTheText) {
    gui::EnsureQtApplication();
    TLabel templab(nullptr);
    templab.Font().SetName("Times New Roman");
    TLabel measure(nullptr);
    measure.Font().SetName("Times New Roman");
    for (const auto &[text, size] :
         {std::pair<QString, int>{"ŚWIADECTWO LEGALIZACJI PONOWNEJ", 16}, {"Nr", 10}, {"", 12}}) {
        SCOPED_TRACE(text.toStdString());
        measure.Font().SetSize(size);
        measure.SetCaption(text);
        ASSERT_GT(measure.Width(), 0);
        // For example, a measured width of 446 gives (646 - 446) x 0.5 x 0.0325 = 3.25; even the
        // empty text is asserted to measure wider than 0.
        EXPECT_DOUBLE_EQ(SetCenter(templab, text, size), (646 - measure.Width()) * 0.5 * 0.0325);
        EXPECT_EQ(templab.Caption(), text);
        EXPECT_EQ(templab.Font().Size(), size);
    }
    // A longer text at the same size stands further left.
    EXPECT_LT(SetCenter(templab, "ŚWIADECTWO LEGALIZACJI", 14), SetCenter(templab, "ŚWIADECTWO", 14));
}

// A value wider than its place is set smaller, not below 6 points, on the baseline it has at its
// size, and beyond that cut with "…"; whatever it becomes fits its place, and the canvas keeps its
// size.
TEST_F(SetTextPrintTest, ValueWiderThanItsPlaceIsSetSmallerThenCut) {
    const QString value = "WZ/ŻÓŁW/2025/WZ/ŻÓŁW/2025/WZ/ŻÓŁW/2025/WZ/ŻÓŁW/2025/WZ/ŻÓŁW/2025/WZ/ŻÓŁ";
    canvas.Font().SetSize(12);
    const int width12 = canvas.TextWidth(value);
    canvas.Font().SetSize(6);
    const int width6 = canvas.TextWidth(value);
    canvas.Font().SetSize(10);
    struct Case {
        const char *name;
        int width;
        bool smaller, cut;
    };
    for (const Case &c : {Case{"fits", width12, false, false}, Case{"a little too wide", width12 * 9 / 10, true, false},
                          Case{"fits at 6 points", width6, true, false}, Case{"too wide at 6 points", width6 / 2, true, true},
                          Case{"no room", 0, true, true}}) {
        SCOPED_TRACE(c.name);
        // Places step down from the value's width at 12 points: 90 % of it shrinks the text, the
        // width at 6 points still needs no cut, half of that forces 6 points and a cut, and 0
        // skips the width check below.
        const printing::FittedText fitted = printing::FitText(canvas, value, 12, c.width);
        EXPECT_EQ(fitted.size < 12, c.smaller);
        EXPECT_GE(fitted.size, 6);
        EXPECT_EQ(fitted.text != value, c.cut);
        if (c.cut) {
            EXPECT_EQ(fitted.size, 6);
            EXPECT_TRUE(fitted.text.endsWith(u'…'));
            EXPECT_TRUE(value.startsWith(fitted.text.chopped(1)));
        }
        EXPECT_EQ(canvas.Font().Size(), 10);
        canvas.Font().SetSize(12);
        const int baseline = canvas.TextAscent();
        canvas.Font().SetSize(fitted.size);
        if (c.width > 0) {
            EXPECT_LE(canvas.TextWidth(fitted.text), c.width);
        }
        // drop moves a smaller text down so its baseline meets the 12-point one: an ascent of 11
        // at 12 points and 8 at the fitted size would give a drop of 3.
        EXPECT_EQ(fitted.drop + canvas.TextAscent(), baseline) << "a smaller text keeps the baseline";
        canvas.Font().SetSize(10);
    }
}

TEST(SetPrintVerSoftTest, DrawsNothing) {
    gui::EnsureQtApplication();
    gui::RecordingCanvas canvas;
    SetPrintVerSoft(canvas, 236);
    EXPECT_TRUE(canvas.Calls().empty());
}

}  // namespace
