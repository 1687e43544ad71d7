#pragma once
// The editing widget of a text field whose typing is judged when the officer leaves the field.
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>

#include "platform/gui/control.h"
#include "platform/gui/widgets.h"

namespace gui {

template <class Base>
class TypingWidget : public ForwardingWidget<Base> {
public:
    using ForwardingWidget<Base>::ForwardingWidget;

protected:
    // The officer leaves the field: what was typed is settled. A field the program locks or hides
    // for a moment while it works loses the focus without being left, and keeps the typing open.
    // The field the officer moved to keeps the focus through the refresh that settling this one
    // may set off (a refresh that locks fields for a moment moves Qt's focus elsewhere).
    void focusOutEvent(QFocusEvent *event) override {
        ForwardingWidget<Base>::focusOutEvent(event);
        if (!this->isEnabled() || !this->isVisible() || event->reason() == Qt::ActiveWindowFocusReason ||
            event->reason() == Qt::PopupFocusReason)
            return;
        const QPointer<QWidget> next = QApplication::focusWidget();
        static_cast<TWinControl *>(this->control_)->CommitTyped();
        if (next != nullptr && next != this && next->isEnabled() && next->isVisible() &&
            QApplication::focusWidget() != next)
            next->setFocus(event->reason());
    }
};

}  // namespace gui
