#pragma once
// Clicks and keys as the officer makes them on the main window: a control is brought onto the screen
// with the screens and pages that hold it; clicks and keys go through the window system
// (tests/platform/gui/window_input.h).
#include <QTableWidget>

#include "app/form1.h"
#include "tests/platform/gui/window_input.h"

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

// The officer clicks the field, brought on screen with what holds it, and types over its text.
inline void TypeOverOnScreen(TForm1 &w, TControl *field, const QString &text) {
    BringOnScreen(field);
    TypeOver(w, field, text);
}

// Selects a row of a string grid (the pick list) with a click on its first cell.
inline void ClickGridRow(TStringGrid &grid, int row) {
    auto *table = static_cast<QTableWidget *>(grid.Widget());
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    QWidget *viewport = table->viewport();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, cell.center(), viewport->mapToGlobal(cell.center()), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    }
}
