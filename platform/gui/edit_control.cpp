#include "platform/gui/edit_control.h"

#include <QPalette>
#include <QWidget>

#include "platform/gui/application.h"
#include "platform/gui/focus_requests.h"

namespace gui {

void ApplyEditColors(QWidget &widget, TColor background, TColor text) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, ToQColor(background));
    palette.setColor(QPalette::Text, ToQColor(text));
    widget.setPalette(palette);
}

EditControl::EditControl(TComponent *owner) : TWinControl(owner) {
    SetColor(clWindow);
}

QWidget *EditControl::UseEditor(QWidget *editor) {
    editor_ = editor;
    ApplyReadOnly(readOnly_);
    return editor;
}

void EditControl::SetReadOnly(bool value) {
    readOnly_ = value;
    ApplyReadOnly(value);
}

void EditControl::Changed(bool typed) {
    if (!OnChange) return;
    if (!typed) {
        OnChange(this);
        return;
    }
    Dispatch([this] {
        // The field typed into keeps the focus through its handler when it ends editable: a refresh
        // that locks and unlocks fields on its way (Qt takes the focus off a disabled field) leaves
        // the cursor where the officer types, while a handler that moves the focus on moves it.
        const bool focused = Widget() != nullptr && Widget()->window()->focusWidget() == Widget();
        const uint64_t requests = FocusRequests();
        OnChange(this);
        if (focused && FocusRequests() == requests && Widget()->window()->focusWidget() != Widget()) SetFocus();
    });
}

void EditControl::ColorChanged() {
    if (editor_ != nullptr) ApplyEditColors(*editor_, Color(), Font().Color());
}

void EditControl::FontChanged() {
    ColorChanged();
}

}  // namespace gui
