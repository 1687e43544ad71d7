#pragma once
// Keys as a keyboard sends them, to the control that has the keyboard focus: nothing reaches a
// control the officer does not see focused.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace typedkeys {

// The officer types into the window in front: the window of `widget` is made the active one, so
// that a click gives the keyboard focus as it does on a desktop.
inline void Activate(QWidget *widget) {
    QWidget *window = widget->window();
    if (QApplication::activeWindow() == window) return;
    window->activateWindow();
    QCoreApplication::processEvents();
}

// What a desktop does with a click on a widget that takes the focus by a click: a click sent to the
// widget is not the system's own, and Qt gives the focus only for the system's clicks.
inline void FocusAsAClickDoes(QWidget *widget) {
    if ((widget->focusPolicy() & Qt::ClickFocus) != 0 && widget->isEnabled()) widget->setFocus(Qt::MouseFocusReason);
}

inline void Key(int key, Qt::KeyboardModifiers modifiers, const QString &text) {
    QWidget *focused = QApplication::focusWidget();
    if (focused == nullptr) return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(focused, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(focused, &release);
}

// Selects the focused field's text and types `text` over it; "\b" is the Backspace key.
inline void TypeOverFocused(const QString &text) {
    Key(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    for (const QChar c : text) {
        if (c == '\b')
            Key(Qt::Key_Backspace, Qt::NoModifier, QString());
        else if (c == '\n')
            Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else
            Key(0, Qt::NoModifier, QString(c));
    }
}

inline void PressEnter() {
    Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
}

}  // namespace typedkeys
