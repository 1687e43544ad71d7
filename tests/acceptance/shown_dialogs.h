#pragma once
// Qt's modal dialogs shown while the window prints, answered as the officer answers them on a
// timer of its own: every message box is read and answered `answer` (a notice closed); every print dialog is handed
// to the step given, which sets it as the officer would and says which of its buttons to click.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <functional>

// A later Qt may name the print dialog's parts otherwise; tests that play one rename the file
// field to this.
inline const char *const kRenamedFileField = "outputFile";

// The print dialog's list of destinations (the printers, then the PDF file), and its entry for the
// PDF file.
inline QComboBox *Destinations(QPrintDialog &dialog) {
    return dialog.findChild<QComboBox *>("printers");
}
inline QString FileDestination() {
    return QPrintDialog::tr("Print to File (PDF)");
}
// The print dialog's field for the PDF file.
inline QLineEdit *OutputFileField(QPrintDialog &dialog) {
    if (auto *field = dialog.findChild<QLineEdit *>("filename")) return field;
    return dialog.findChild<QLineEdit *>(kRenamedFileField);
}
// Chooses printing to the PDF file `file`.
inline void ChooseFile(QPrintDialog &dialog, const QString &file) {
    QComboBox *destinations = Destinations(dialog);
    destinations->setCurrentIndex(destinations->findText(FileDestination()));
    OutputFileField(dialog)->setText(file);
}

class ShownDialogs {
public:
    // Sets the print dialog shown for the `shown`-th time (1 the first); returns the button to click.
    using PrintDialogStep = std::function<QDialogButtonBox::StandardButton(QPrintDialog &dialog, int shown)>;

    explicit ShownDialogs(PrintDialogStep step) : step_(std::move(step)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }
    QMessageBox::StandardButton answer = QMessageBox::No;
    QStringList questions;  // the texts of the message boxes shown
    int printDialogs = 0;   // how often a print dialog was shown

private:
    void Answer() {
        if (clicking_) return;
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            questions += box->text().remove(QChar(0x200B));
            // A box with one button (a notice) is closed by it.
            QAbstractButton *button = box->button(answer);
            Click(button != nullptr ? button : box->buttons().value(0));
        } else if (auto *dialog = qobject_cast<QPrintDialog *>(modal)) {
            // Set once the events under way are over: a dialog that a box answered on it is closing
            // is still the modal widget until then.
            clicking_ = true;
            QTimer::singleShot(0, dialog, [this, dialog] {
                clicking_ = false;
                if (QApplication::activeModalWidget() != dialog) return;
                const QDialogButtonBox::StandardButton button = step_(*dialog, ++printDialogs);
                Click(dialog->findChild<QDialogButtonBox *>()->button(button));
            });
        }
    }
    // Clicked once this tick is over, so that a box the click opens runs while the timer ticks on;
    // no tick answers anything before the click.
    void Click(QAbstractButton *button) {
        clicking_ = true;
        QTimer::singleShot(0, button, [this, button] {
            clicking_ = false;
            button->click();
        });
    }
    PrintDialogStep step_;
    QTimer timer_;
    bool clicking_ = false;
};
