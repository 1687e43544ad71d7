/*
 * Shows Qt's file-open or file-save dialog for TOpenDialog and keeps the chosen path, unless
 * Application->FileDialogResponder answers instead. The program's filter string is turned into
 * Qt's form first.
 */
#include "platform/gui/dialogs.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/gui/application.h"
#include "platform/gui/form.h"

namespace gui {

// Reads pairs of description and patterns: "Texts|*.txt;*.log" gives "Texts (*.txt *.log)". A
// description that already holds its patterns stays as written, and a last part without patterns
// is dropped.
QString ToQtFilter(const QString &filter) {
    const QStringList parts = filter.split('|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << (parts[i].contains(patterns) ? parts[i] : parts[i] + " (" + patterns + ")");
    }
    return out.join(";;");
}

}  // namespace gui

bool TOpenDialog::Execute() {
    if (Application->FileDialogResponder) return Application->FileDialogResponder(*this);
    TForm *main = Application->MainForm();
    QWidget *parent = main != nullptr ? main->Widget() : nullptr;
    const QString dir = initialDir_.isEmpty() ? fileName_ : initialDir_;
    // Qt's own dialog, which speaks the program's Polish; a desktop's dialog follows the desktop's language.
    const QFileDialog::Options options = QFileDialog::DontUseNativeDialog;
    const QString filter = gui::ToQtFilter(filter_);
    const QString chosen = IsSaveDialog()
                               ? QFileDialog::getSaveFileName(parent, title_, dir, filter, nullptr, options)
                               : QFileDialog::getOpenFileName(parent, title_, dir, filter, nullptr, options);
    // An empty answer means the dialog was cancelled, so FileName keeps its old value.
    if (chosen.isEmpty()) return false;
    fileName_ = chosen;
    return true;
}
