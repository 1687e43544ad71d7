#pragma once
// Clicks and keys as the officer makes them on a shown window: a left click lands on whatever the
// window shows at the control's centre and moves the focus as a real click does; keys go through the
// window system to the control the window has focused, or to none.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <string>

#include "platform/gui/controls.h"
#include "platform/gui/form.h"

// The name of the control of `owner` whose widget this is.
inline std::string ControlNameOf(const TComponent &owner, const QWidget *widget) {
    for (int i = 0; i < owner.ComponentCount(); ++i)
        if (auto *c = dynamic_cast<TControl *>(owner.Components(i)); c != nullptr && c->Widget() == widget)
            return c->Name().toStdString();
    return widget == nullptr ? "nothing" : "an unnamed widget";
}

// Whether the window shows the control at its centre: it or what lies on it (its caption label) takes
// a click there, no other control.
inline bool ShownOnScreen(const TForm &w, const TControl *control) {
    QWidget *target = control->Widget();
    QWidget *hit = w.Widget()->childAt(target->mapTo(w.Widget(), target->rect().center()));
    return hit == target || (hit != nullptr && target->isAncestorOf(hit));
}

// A left press and release at the centre of the control, as the window system delivers them to a
// shown window: the press moves the focus as a real click does (onto a field that takes it, away from
// none). A window never shown gets them sent to the widget it shows there. Fails when a control that
// is not on it covers it.
inline void ClickOnScreen(TForm &w, TControl *control) {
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

// Text typed on the keyboard into whatever the window has focused; a line break is the Enter key
// and "\b" the Backspace key.
inline void TypeKeys(TForm &w, const QString &text) {
    for (const QChar c : text) {
        if (c == '\n')
            PressKey(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else if (c == '\b')
            PressKey(w, Qt::Key_Backspace);
        else
            PressKey(w, static_cast<Qt::Key>(c.toUpper().unicode()), Qt::NoModifier, QString(c));
    }
}

// The control the window has focused, the one the officer's keys go to; nullptr for none.
inline TControl *FocusedControlOf(const TForm &w) {
    for (const QWidget *focus = w.Widget()->focusWidget(); focus != nullptr && focus != w.Widget();
         focus = focus->parentWidget())
        for (int i = 0; i < w.ComponentCount(); ++i)
            if (auto *c = dynamic_cast<TControl *>(w.Components(i)); c != nullptr && c->Widget() == focus) return c;
    return nullptr;
}

// The name of the control the window has focused, for a failure's message.
inline std::string FocusedNameOf(const TForm &w) {
    const TControl *focused = FocusedControlOf(w);
    return focused == nullptr ? "no field" : focused->Name().toStdString();
}

// The officer clicks the shown field and types over its whole text: select all, then the keys. Fails
// when the click leaves the focus elsewhere.
inline void TypeOver(TForm &w, TControl *field, const QString &text) {
    ClickOnScreen(w, field);
    ASSERT_EQ(FocusedControlOf(w), field)
        << "a click on " << field->Name().toStdString() << " gives the focus to " << FocusedNameOf(w);
    PressKey(w, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(w, text);
}
