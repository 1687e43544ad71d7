#pragma once
// Clicks and keys as the officer makes them: a control is brought onto the screen with the screens
// and pages that hold it, a left click lands on whatever the window shows at the control's centre,
// and keys go to the field the window has focused.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <string>

#include "app/form1.h"

// Shows the control and every parent up to the window; panels that overlap one of them on the
// same parent (the other screens and pages) are hidden.
inline void BringOnScreen(TControl *control) {
    for (TControl *c = control; c->Parent() != nullptr; c = c->Parent()) {
        c->Show();
        const QRect area(c->Left(), c->Top(), c->Width(), c->Height());
        TWinControl *parent = c->Parent();
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl *sibling = parent->Controls(i);
            if (sibling == c || dynamic_cast<TPanel *>(sibling) == nullptr) continue;
            if (area.intersects(QRect(sibling->Left(), sibling->Top(), sibling->Width(), sibling->Height())))
                sibling->Hide();
        }
    }
}

// The name of the control whose widget this is.
inline std::string ControlNameOf(const TForm1 &w, const QWidget *widget) {
    for (int i = 0; i < w.ComponentCount(); ++i)
        if (auto *c = dynamic_cast<TControl *>(w.Components(i)); c != nullptr && c->Widget() == widget)
            return c->Name().toStdString();
    return widget == nullptr ? "nothing" : "an unnamed widget";
}

// Whether the window shows the control at its centre: it or what lies on it (its caption label) takes
// a click there, no other control.
inline bool ShownOnScreen(const TForm1 &w, const TControl *control) {
    QWidget *target = control->Widget();
    QWidget *hit = w.Widget()->childAt(target->mapTo(w.Widget(), target->rect().center()));
    return hit == target || (hit != nullptr && target->isAncestorOf(hit));
}

// A left press and release at the centre of the control, as the window system delivers them to a
// shown window: the press moves the focus as a real click does (onto a field that takes it, away from
// none). A window never shown gets them sent to the widget it shows there. Fails when a control that
// is not on it covers it.
inline void ClickOnScreen(TForm1 &w, TControl *control) {
    QWidget *window = w.Widget();
    QWidget *target = control->Widget();
    const QPoint centre = target->mapTo(window, target->rect().center());
    QWidget *hit = window->childAt(centre);
    // What lies on the control (its caption label) takes the click in its place.
    ASSERT_TRUE(ShownOnScreen(w, control)) << control->Name().toStdString() << " is covered by " << ControlNameOf(w, hit);
    if (QWindow *shown = window->windowHandle(); shown != nullptr && window->isVisible()) {
        QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, centre);
        return;
    }
    const QPointF local = hit->mapFrom(window, centre);
    const QPointF global = hit->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(hit, &press);
    QCoreApplication::sendEvent(hit, &release);
}

// A key pressed and released as the keyboard sends it: through the window system to the shown
// window, which gives it to the field it has focused, or to no field.
inline void PressKey(TForm &w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString &text = QString()) {
    QWindow *shown = w.Widget()->windowHandle();
    ASSERT_TRUE(shown != nullptr && w.Widget()->isVisible()) << "keys reach only a shown window";
    QTest::sendKeyEvent(QTest::Click, shown, key, text, modifiers);
}

// Text typed on the keyboard into whatever the window has focused; a line break is the Enter key.
inline void TypeKeys(TForm &w, const QString &text) {
    for (const QChar c : text) {
        if (c == '\n')
            PressKey(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else
            PressKey(w, static_cast<Qt::Key>(c.toUpper().unicode()), Qt::NoModifier, QString(c));
    }
}

// The control the window has focused, the one the officer's keys go to; nullptr for none.
inline TControl *FocusedControlOf(const TForm1 &w) {
    for (const QWidget *focus = w.Widget()->focusWidget(); focus != nullptr && focus != w.Widget();
         focus = focus->parentWidget())
        for (int i = 0; i < w.ComponentCount(); ++i)
            if (auto *c = dynamic_cast<TControl *>(w.Components(i)); c != nullptr && c->Widget() == focus) return c;
    return nullptr;
}

// Replaces the text of an edit or memo key by key: select all, then the characters.
inline void TypeOver(TControl *control, const QString &text) {
    QWidget *widget = control->Widget();
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    QCoreApplication::sendEvent(widget, &selectAll);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c == '\n' ? Qt::Key_Return : 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
    }
}
