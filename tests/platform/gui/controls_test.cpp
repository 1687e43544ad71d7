/*
 * Checks the control wrappers against the Qt widgets behind them: each test sets properties on a
 * wrapper, then reads them back from the wrapper and from its widget. The `Controls` fixture
 * builds a form holding `outer`, `inner` inside it and `edit` inside `inner`. With three levels, a
 * test can hide, disable or refocus an ancestor and see the effect on `edit` while `edit`'s own
 * flags stay as written. Every control is built with the form as owner, so only the form sits in a
 * `unique_ptr`. The last two tests check painting: a tick-box panel, and the fixture-free
 * `ContrastRatio`.
 */
#include "platform/gui/controls.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QWidget>
#include <optional>

#include "gui_fixture.h"
#include "platform/runtime/errors.h"

namespace {

// Form, then `outer`, then `inner`, then `edit`; `edit`'s grandparent can be changed apart from
// its direct parent.
class Controls : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        form = CreateForm<TForm>();
        // Owner and parent are set apart: the constructor takes the owner, and `SetParent` places
        // the control inside another control.
        outer = new TPanel(form.get());
        outer->SetParent(form.get());
        inner = new TPanel(form.get());
        inner->SetParent(outer);
        edit = new TEdit(form.get());
        edit->SetParent(inner);
    }
    // Holds every control made here; the raw pointers below do not own what they point to.
    std::unique_ptr<TForm> form;
    TPanel *outer = nullptr;
    TPanel *inner = nullptr;
    TEdit *edit = nullptr;
};

}  // namespace

TEST_F(Controls, ColoursReadBackExactlyAsWrittenSystemColoursIncluded) {
    // Mixes system colours with plain ones; each is written to a panel, an edit and the edit's
    // font, and must read back unchanged.
    const TColor colours[] = {
        clInactiveCaptionText, clBtnFace, clBtnShadow, cl3DLight,
        clMoneyGreen,          clWhite,   clBlack,     static_cast<TColor>(0x80000013u)};
    for (TColor c : colours) {
        inner->SetColor(c);
        edit->SetColor(c);
        edit->Font().SetColor(c);
        EXPECT_EQ(inner->Color(), c);
        EXPECT_EQ(edit->Color(), c);
        EXPECT_EQ(edit->Font().Color(), c);
    }
    // The last array entry is the value left after the loop.
    EXPECT_EQ(inner->Color(), static_cast<TColor>(0x80000013u));
    // The system colour is resolved only for painting.
    EXPECT_EQ(edit->Widget()->palette().color(QPalette::Base), ToQColor(clInactiveCaptionText));
}

// `Visible` is the control's own flag, while `Showing` and the widget's `isVisible` also count its
// ancestors: hiding `outer`, two levels up, hides `edit`'s widget but leaves `Visible` true.
TEST_F(Controls, VisibleAndEnabledAreOwnFlagsWhileParentsStillHideAndDisable) {
    form->Show();
    EXPECT_TRUE(edit->Showing());
    outer->Hide();
    EXPECT_TRUE(edit->Visible());
    EXPECT_FALSE(edit->Showing());
    EXPECT_FALSE(edit->Widget()->isVisible());
    outer->Show();
    EXPECT_TRUE(edit->Widget()->isVisible());

    // Disabling `inner` leaves `Enabled` true but makes `EnabledInTree` and the widget false.
    inner->SetEnabled(false);
    EXPECT_TRUE(edit->Enabled());
    EXPECT_FALSE(edit->EnabledInTree());
    EXPECT_FALSE(edit->Widget()->isEnabled());
    // `edit` is disabled before `inner` is enabled again, so its widget stays disabled by its own
    // flag alone.
    edit->SetEnabled(false);
    inner->SetEnabled(true);
    EXPECT_FALSE(edit->Enabled());
    EXPECT_FALSE(edit->Widget()->isEnabled());
    form->Hide();
}

// Of the four `Click` calls only the first and the last reach `OnClick`: the second meets a
// disabled `edit`, and the third meets a disabled form two levels above `inner`. That gives 2.
TEST_F(Controls, ClicksAreNotDeliveredToDisabledControlsOrControlsOfDisabledParents) {
    int clicks = 0;
    edit->OnClick = [&](TObject *sender) {
        EXPECT_EQ(sender, edit);
        ++clicks;
    };
    edit->Click();
    edit->SetEnabled(false);
    edit->Click();
    edit->SetEnabled(true);
    form->SetEnabled(false);
    edit->Click();
    form->SetEnabled(true);
    edit->Click();
    EXPECT_EQ(clicks, 2);
}

// `other`, a sibling of `inner`, takes the focus first. `SetFocus` on the hidden `edit`, and then
// on the visible `edit` under a disabled `inner`, must leave the focus on `other`. Only with
// `inner` enabled again does the focus move, and `ActiveControl` follows it.
TEST_F(Controls, SetFocusIsANoOpOnHiddenOrDisabledControls) {
    auto *other = new TEdit(form.get());
    other->SetParent(outer);
    other->SetFocus();
    ASSERT_TRUE(other->Focused());
    edit->SetVisible(false);
    edit->SetFocus();
    inner->SetEnabled(false);
    edit->SetVisible(true);
    edit->SetFocus();
    EXPECT_TRUE(other->Focused());
    inner->SetEnabled(true);
    edit->SetFocus();
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(form->ActiveControl(), edit);
}

// A focused field hidden with its page keeps no focus, whether Qt finds another field for it (it takes
// that one) or not, in a window shown active or never activated.
TEST_F(Controls, AFieldHiddenWithItsPageLosesTheFocus) {
    // `other` is not under `inner`, so when `another` is true it stays visible and gives Qt a
    // field to move the focus to.
    auto *other = new TEdit(form.get());
    other->SetParent(outer);
    // Runs four rounds in the order (false,false), (false,true), (true,false), (true,true); the
    // form is never hidden again, so it stays shown once a round has shown it.
    for (const bool shown : {false, true})
        for (const bool another : {false, true}) {
            SCOPED_TRACE(testing::Message() << "window shown " << shown << ", another field " << another);
            if (shown) {
                form->Show();
                form->Widget()->activateWindow();
                // Activation arrives through the event loop, so events are pumped for up to 100
                // turns before the assert.
                for (int turn = 0; turn < 100 && !form->Widget()->isActiveWindow(); ++turn)
                    QCoreApplication::processEvents();
                ASSERT_TRUE(form->Widget()->isActiveWindow());
            }
            other->SetVisible(another);
            // The previous round hid `inner`, so each round shows it again before focusing `edit`.
            inner->SetVisible(true);
            edit->SetFocus();
            ASSERT_EQ(form->Widget()->focusWidget(), edit->Widget());
            inner->SetVisible(false);
            EXPECT_FALSE(edit->Focused());
            const QWidget *focus = form->Widget()->focusWidget();
            EXPECT_TRUE(focus == nullptr || focus->isVisible()) << "the focus stays on a hidden field";
        }
}

TEST_F(Controls, GeometryIsSettablePropertyByProperty) {
    inner->SetLeft(17);
    inner->SetTop(37);
    inner->SetWidth(638);
    inner->SetHeight(458);
    EXPECT_EQ(inner->Widget()->geometry(), QRect(17, 37, 638, 458));
    // Comparing the four values as one array reports all of them when any one differs.
    EXPECT_EQ((std::array{inner->Left(), inner->Top(), inner->Width(), inner->Height()}),
              (std::array{17, 37, 638, 458}));
}

TEST_F(Controls, PanelKeepsCaptionAndBevels) {
    inner->SetCaption("ND");
    inner->SetBevelOuter(bvLowered);
    inner->SetBevelWidth(2);
    EXPECT_EQ(inner->Caption(), "ND");
    // Pins the values read back: `bvLowered` as 1 and `bvRaised` as 2.
    EXPECT_EQ(inner->BevelOuter(), 1);
    inner->SetBevelOuter(bvRaised);
    EXPECT_EQ(inner->BevelOuter(), 2);
    EXPECT_EQ(inner->BevelWidth(), 2);
}

// An auto-sized label is as wide as its widest line and as high as its line count times the line
// height; "\r\n" splits the lines.
TEST_F(Controls, AutoSizedLabelMeasuresEveryCaptionLineAtOnce) {
    auto *label = new TLabel(form.get());
    label->SetParent(inner);
    label->Font().SetSize(10);
    const QFontMetrics metrics(label->Font().ToQFont());
    label->SetCaption("Pkt.1\r\nlonger second line");
    EXPECT_EQ(label->Width(), metrics.horizontalAdvance("longer second line"));
    EXPECT_EQ(label->Height(), 2 * metrics.height());
    const int before = label->Width();
    // The trailing blank is measured, so the width must grow.
    label->SetCaption("Pkt.1\r\nlonger second line ");  // one blank more is wider
    EXPECT_GT(label->Width(), before);
    label->SetCaption("");
    // An empty caption still measures as one line high.
    EXPECT_EQ(label->Height(), metrics.height());
}

// `label` takes 14 from `inner` while it has no size of its own. Once given 9, it keeps 9 when
// `inner` moves to 16, while `edit`, never given a size, follows to 16.
TEST_F(Controls, ChildrenTakeTheParentFontUntilTheyGetTheirOwn) {
    auto *label = new TLabel(form.get());
    label->SetParent(inner);
    inner->Font().SetSize(14);
    EXPECT_EQ(label->Font().Size(), 14);
    label->Font().SetSize(9);
    inner->Font().SetSize(16);
    EXPECT_EQ(label->Font().Size(), 9);
    EXPECT_EQ(edit->Font().Size(), 16);
}

// Three radios share `inner` and `elsewhere` sits in `outer`. Checking one in `inner` unchecks
// only its siblings there, whether through `Click` or `SetChecked`.
TEST_F(Controls, RadioButtonsAreExclusiveWithinTheirParent) {
    TRadioButton *radios[3];
    for (auto &r : radios) {
        r = new TRadioButton(form.get());
        r->SetParent(inner);
    }
    auto *elsewhere = new TRadioButton(form.get());
    elsewhere->SetParent(outer);
    elsewhere->SetChecked(true);
    int clicks = 0;
    radios[1]->OnClick = [&](TObject *) { ++clicks; };
    radios[0]->SetChecked(true);
    radios[1]->Click();
    EXPECT_FALSE(radios[0]->Checked());
    EXPECT_TRUE(radios[1]->Checked());
    EXPECT_TRUE(elsewhere->Checked());
    // Only `radios[1]` has a handler and only its `Click` counts; `SetChecked` on the other radios
    // does not touch `clicks`.
    EXPECT_EQ(clicks, 1);
    radios[2]->SetChecked(true);
    EXPECT_FALSE(radios[1]->Checked());
}

TEST_F(Controls, CheckBoxTogglesOnClickAndReportsChanges) {
    auto *box = new TCheckBox(form.get());
    box->SetParent(inner);
    int clicks = 0;
    box->OnClick = [&](TObject *) { ++clicks; };
    // `Click` turns the unticked box ticked. The expected 2 covers this call and the two
    // `SetChecked` calls, the first of which writes the state the box already holds.
    box->Click();
    EXPECT_TRUE(box->Checked());
    box->SetChecked(true);
    box->SetChecked(false);
    EXPECT_EQ(clicks, 2);
}

// `Cells` and `SetCells` take the column first. A cell out of range reads empty. `SetRow` ignores
// rows past the end and the heading row 0. Shrinking to 2 rows moves the selected row 3 to 1, the
// last row left.
TEST_F(Controls, StringGridCellsWidthsAndSelectedRow) {
    auto *grid = new TStringGrid(form.get());
    grid->SetParent(inner);
    grid->SetColCount(3);
    grid->SetRowCount(4);
    grid->SetCells(2, 3, "17");
    grid->SetColWidths(1, 200);
    grid->SetDefaultRowHeight(18);
    grid->SetRow(3);
    EXPECT_EQ(grid->Cells(2, 3), "17");
    EXPECT_EQ(grid->Cells(9, 9), "");
    EXPECT_EQ(grid->ColWidths(1), 200);
    EXPECT_EQ(grid->Row(), 3);
    grid->SetRow(7);  // outside: ignored
    grid->SetRow(0);  // heading: ignored
    EXPECT_EQ(grid->Row(), 3);
    grid->SetRowCount(2);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(Controls, ProgressBarPositionStaysWithinItsRange) {
    auto *bar = new TProgressBar(form.get());
    bar->SetParent(inner);
    // Pairs of value written and value read: 110 is held at 100 and -5 at 0.
    const std::pair<int, int> cases[] = {{50, 50}, {100, 100}, {110, 100}, {-5, 0}};
    for (auto [written, read] : cases) {
        bar->SetPosition(written);
        EXPECT_EQ(bar->Position(), read) << written;
    }
}

// `FindComponent` looks a name up among the form's components and gives `nullptr` for a name it
// does not hold.
TEST_F(Controls, OwnerDestroysItsComponentsAndNamesAreFound) {
    edit->SetName("Edit21");
    EXPECT_EQ(form->FindComponent("Edit21"), edit);
    EXPECT_EQ(form->FindComponent("Edit22"), nullptr);
    const int before = form->ComponentCount();
    delete inner;  // its child edit stays, owned by the form
    // Only `inner` leaves the count; `edit` loses its parent but stays a usable component of the
    // form.
    EXPECT_EQ(form->ComponentCount(), before - 1);
    EXPECT_EQ(edit->Parent(), nullptr);
    edit->SetText("still here");
    EXPECT_EQ(edit->Text(), "still here");
}

// A tick box shows its state and whether it can be changed: ticked a mark, white while it can be
// changed and grey while it cannot; unticked its face, grey while it cannot be changed.
TEST_F(Controls, ATickBoxShowsItsStateAndWhetherItCanBeChanged) {
    // `face` is the colour expected at the corner pixel (4,4); `mark` is the colour a tick must
    // show, or none for an unticked box.
    struct Case {
        TColor state;
        bool enabled;
        TColor face;
        std::optional<TColor> mark;
    };
    const Case cases[] = {
        {clBlack, true, clBlack, clWhite},
        {clBlack, false, clBlack, clGrayText},
        {clWhite, true, clWhite, std::nullopt},
        {clWhite, false, clGrayText, std::nullopt},
    };
    auto *box = new TPanel(form.get());
    box->SetParent(outer);
    // At 24 by 24 the centre pixel is (12,12), where a tick mark would lie.
    box->SetBounds(0, 0, 24, 24);
    box->SetTickBox(true);
    for (const Case &c : cases) {
        box->SetColor(c.state);
        box->SetEnabled(c.enabled);
        const QImage shown = box->Widget()->grab().toImage();
        const QRgb centre = shown.pixel(12, 12), corner = shown.pixel(4, 4);
        SCOPED_TRACE(testing::Message() << std::hex << c.state << (c.enabled ? " enabled" : " disabled"));
        EXPECT_EQ(corner, ToQColor(c.face).rgb()) << "the face";
        int marked = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                marked += c.mark && shown.pixel(x, y) == ToQColor(*c.mark).rgb() ? 1 : 0;
        if (c.mark)
            EXPECT_GT(marked, 10) << "the mark";
        else
            EXPECT_EQ(centre, ToQColor(c.face).rgb()) << "no mark";
    }
}

// Contrast ratios of colours as painted, system colours resolved.
TEST(ContrastRatio, OfColoursAsPainted) {
    struct Case {
        TColor a, b;
        double ratio;
    };
    // Black on white (21) and a colour on itself (1) are the two ends of the scale; the other
    // pairs are checked to within 0.01 and in both orders.
    const Case cases[] = {{clBlack, clWhite, 21.0},  {clWhite, clWhite, 1.0},   {clGreen, clBtnShadow, 1.30},
                          {clGreen, clWhite, 5.14},  {clGray, clBlack, 5.32},   {clRed, clBlack, 5.25},
                          {clGray, clGradientInactiveCaption, 4.67}};
    for (const Case &c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << std::hex << c.a << " on " << c.b;
        EXPECT_DOUBLE_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a));
    }
}
