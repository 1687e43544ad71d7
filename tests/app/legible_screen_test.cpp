// What the officer reads and types on the main screen: the reasons of a negative verdict in sight,
// the "not met" mark as large as the "met" one, and a field showing "---" replaced by what is typed.
#include <QImage>
#include <QLineEdit>

#include "tests/app/screen_clicks.h"
#include "tests/app/shell_fixture.h"

namespace {

using LegibleScreenTest = ShellTest;

// The width of what is drawn in the colour `ink` on the control.
int InkWidth(TControl *control, TColor ink) {
    const QImage shown = control->Widget()->grab().toImage();
    const QRgb wanted = QColor(ToQColor(ink)).rgb();
    int left = shown.width(), right = -1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) == wanted) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right - left + 1;
}

TEST_F(LegibleScreenTest, AnItemNotMetShowsItsReasonInTheRemarksAndAMarkAsWideAsTheMetOne) {
    TForm1 &w = Create(1366, 768);
    w.Show();
    Press(w.Panel9);  // Ogl.
    TPanel *item = w.InspectionItemPanels[5];
    ASSERT_EQ(item->Caption(), "+");
    const int plus = InkWidth(item, item->Font().Color());
    ClickOnScreen(w, item);
    ASSERT_EQ(item->Caption(), "-");
    EXPECT_GE(InkWidth(item, item->Font().Color()), plus * 4 / 5) << "the plus is " << plus << " wide";

    // The reason stands on the memo's first line, which the memo shows.
    const QStringList reasons = w.Memo1->Lines().Lines();
    ASSERT_EQ(reasons.size(), 1);
    ASSERT_TRUE(reasons[0].startsWith("błąd oględzin")) << reasons.join('|').toStdString();
    EXPECT_EQ(w.Memo1->TopLine(), 0);
    ClickOnScreen(w, item);  // ND: no reason left
    EXPECT_EQ(w.Memo1->Text(), "");
}

// Focus by Tab and by a click: the "---" selected whole, so a typed value replaces it; a field
// with a value keeps the cursor where the click put it.
TEST_F(LegibleScreenTest, AFieldShowingDashesIsSelectedWholeWhenItGetsTheFocus) {
    TForm1 &w = Create(1366, 768);
    ShowAndWaitForFirstFrame(w);
    Press(w.Panel156);  // Param.
    auto *edit = static_cast<QLineEdit *>(w.Edit35->Widget());
    ASSERT_EQ(w.Edit35->Text(), "---");

    ClickOnScreen(w, w.Edit473);
    for (int i = 0; i < 10 && FocusedControlOf(w) != w.Edit35; ++i) PressKey(w, Qt::Key_Tab);
    ASSERT_EQ(FocusedControlOf(w), w.Edit35);
    EXPECT_EQ(edit->selectedText(), "---") << "by Tab";

    ClickOnScreen(w, w.Edit473);
    ClickOnScreen(w, w.Edit35);
    ASSERT_EQ(FocusedControlOf(w), w.Edit35);
    EXPECT_EQ(edit->selectedText(), "---") << "by a click";
    TypeKeys(w, "7");
    EXPECT_EQ(w.Edit35->Text(), "7");

    ClickOnScreen(w, w.Edit473);
    ClickOnScreen(w, w.Edit35);
    EXPECT_EQ(edit->selectedText(), "") << "a value is not selected by a click";
}

}  // namespace
