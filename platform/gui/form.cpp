/*
 * A top-level window whose widget is made at construction. AutoSize fits the size to the visible
 * controls after each SetBounds and once loading ends. Close lets OnClose decide what happens, and
 * Paint fills the background and hands AfterNextPaint's work to the event loop.
 */
#include "platform/gui/form.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/gui/application.h"
#include "platform/gui/widgets.h"

TForm::TForm(TComponent *owner) : TWinControl(owner) {
    // The form stays hidden until shown; AttachWidget brings the new widget to this state.
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
    AttachWidget(new gui::FormWidget(this));
}

TForm::~TForm() {
    Application->FormDestroyed(this);
}

void TForm::DropFocus() {
    if (QWidget *focus = Widget()->focusWidget()) focus->clearFocus();
    NoteActiveControl(nullptr);
}

void TForm::SetCaption(const QString &caption) {
    caption_ = caption;
    Widget()->setWindowTitle(caption);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    Widget()->setWindowFlag(Qt::FramelessWindowHint, style == bsNone);
}

void TForm::SetAutoSize(bool value) {
    autoSize_ = value;
    AdjustAutoSize();
}

void TForm::SetBounds(int left, int top, int width, int height) {
    TControl::SetBounds(left, top, width, height);
    AdjustAutoSize();
}

void TForm::AdjustAutoSize() {
    if (!autoSize_ || Loading()) return;
    int right = 0, bottom = 0;
    bool any = false;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl *c = Controls(i);
        if (!c->Visible()) continue;
        any = true;
        right = std::max(right, c->Left() + c->Width());
        bottom = std::max(bottom, c->Top() + c->Height());
    }
    // This calls TControl::SetBounds rather than the override, so the resize does not run
    // AdjustAutoSize again. With controls at (10,10) 100×20 and (50,40) 30×30, the form becomes
    // 110×70; with no visible control, it keeps its size.
    if (any) TControl::SetBounds(Left(), Top(), right, bottom);
}

void TForm::AfterConstruction() {
    if (OnCreate) OnCreate(this);
}

void TForm::Close() {
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    if (action == caNone) return;
    if (action == caMinimize) {
        Widget()->showMinimized();
        return;
    }
    Hide();
    if (Application->MainForm() == this) Application->Terminate();
}

// Each paint takes the whole afterPaint_ list and empties it, so each work runs once and work
// added later waits for the next paint.
void TForm::Paint(QPainter &painter) {
    painter.fillRect(Widget()->rect(), ToQColor(Color()));
    // Queued: the paint is flushed to the screen before the work runs.
    for (auto &work : std::exchange(afterPaint_, {}))
        QTimer::singleShot(0, Widget(), [work = std::move(work)] { gui::Dispatch(work); });
}
