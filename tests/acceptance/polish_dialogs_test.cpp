// The toolkit's own boxes and dialogs as the officer sees them: in Polish, under any locale of the
// machine (the suite runs under C.UTF-8).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>

#include "tests/acceptance/station_day.h"
#include "tests/platform/gui/private_cups.h"

namespace {

// Reads the first modal box or dialog shown while it lives, then closes it with its "no" or
// "cancel" button.
class ShownDialogReader {
public:
    ShownDialogReader() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Read(); });
        timer_.start();
    }
    QString title;
    // The texts of its accepting and its closing button, without the shortcut marks.
    QStringList buttons;

private:
    void Read() {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr || !buttons.isEmpty()) return;
        title = modal->windowTitle();
        QAbstractButton *accepting = nullptr, *closing = nullptr;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            accepting = box->button(QMessageBox::Yes);
            closing = box->button(QMessageBox::No);
        } else if (auto *dialog = qobject_cast<QPrintDialog *>(modal)) {
            auto *buttonBox = dialog->findChild<QDialogButtonBox *>();
            accepting = buttonBox->button(QDialogButtonBox::Ok);
            closing = buttonBox->button(QDialogButtonBox::Cancel);
        }
        if (accepting == nullptr || closing == nullptr) return;
        buttons = QStringList{accepting->text().remove('&'), closing->text().remove('&')};
        QTimer::singleShot(0, closing, &QAbstractButton::click);
    }
    QTimer timer_;
};

class PolishDialogs : public StationDay {};

TEST_F(PolishDialogs, AQuestionBoxAndThePrintDialogReadPolish) {
    TForm1 &w = Start();
    Play("own_family.txt");
    Save();
    Application->ModalBoxResponder = nullptr;
    Application->PrintDialogResponder = nullptr;

    Click(w.Panel36);  // CZYTAJ BD
    ASSERT_TRUE(w.Panel38->Visible());
    {
        ShownDialogReader question;
        Click(w.JobHidePanels[0]);
        EXPECT_EQ(question.buttons.join(" / ").toStdString(), "Tak / Nie");
    }
    EXPECT_EQ(w.JobListLabels[2 * 20]->Caption(), "12345") << "\"Nie\" keeps the job";
    Click(w.Panel149);  // WYJDZ

    Click(w.Panel33);  // DRUKUJ
    ASSERT_TRUE(w.Panel7->Visible());
    if (w.Panel246->Color() != clBlack) Click(w.Panel246);
    {
        ShownDialogReader dialog;
        Click(w.Panel251);  // DRUKUJ on the options screen
        EXPECT_EQ(dialog.title.toStdString(), "Drukowanie");
        EXPECT_EQ(dialog.buttons.join(" / ").toStdString(), "Wydrukuj / Anuluj");
    }
    EXPECT_TRUE(QDir(workDir.path()).entryList({"*.pdf"}).isEmpty()) << "cancelled: nothing printed";
}

}  // namespace

namespace {

// Every text a dialog shows: labels, buttons, group titles, tabs, list entries.
QStringList ShownTexts(QWidget &dialog) {
    QStringList texts;
    for (QWidget *widget : dialog.findChildren<QWidget *>()) {
        if (auto *label = qobject_cast<QLabel *>(widget)) texts += label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) texts += button->text().remove('&');
        if (auto *group = qobject_cast<QGroupBox *>(widget)) texts += group->title().remove('&');
        if (auto *tabs = qobject_cast<QTabWidget *>(widget))
            for (int tab = 0; tab < tabs->count(); ++tab) texts += tabs->tabText(tab).remove('&');
        if (auto *list = qobject_cast<QComboBox *>(widget))
            for (int entry = 0; entry < list->count(); ++entry) texts += list->itemText(entry);
        if (auto *view = qobject_cast<QAbstractItemView *>(widget); view != nullptr && view->model() != nullptr)
            for (int row = 0; row < view->model()->rowCount(); ++row)
                texts += view->model()->index(row, 0).data().toString();
    }
    texts.removeAll(QString());
    return texts;
}

TEST_F(PolishDialogs, ThePrintDialogAndAPrintersPropertiesReadPolish) {
    PrivateCups cups;
    ASSERT_EQ(cups.Error(), "");
    cups.AddDriverQueue("generic", "drv:///sample.drv/generic.ppd");
    TForm1 &w = Start();
    Play("own_family.txt");
    Application->ModalBoxResponder = nullptr;
    Application->PrintDialogResponder = nullptr;
    Click(w.Panel33);  // DRUKUJ
    ASSERT_TRUE(w.Panel7->Visible());

    QStringList shown;
    bool propertiesRead = false;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<QPrintDialog *>(modal)) {
            QComboBox *destinations = dialog->findChild<QComboBox *>("printers");
            if (!propertiesRead) {
                destinations->setCurrentIndex(destinations->findText("generic"));
                auto *properties = dialog->findChild<QPushButton *>("properties");
                ASSERT_NE(properties, nullptr);
                propertiesRead = true;
                QTimer::singleShot(0, properties, &QAbstractButton::click);
                return;
            }
            shown += ShownTexts(*dialog);
            reader.stop();
            QTimer::singleShot(0, dialog, &QDialog::reject);
        } else if (auto *properties = qobject_cast<QDialog *>(modal)) {
            shown += ShownTexts(*properties);
            QTimer::singleShot(0, properties, &QDialog::reject);
        }
    });
    reader.start(20);
    Click(w.Panel251);  // DRUKUJ on the options screen
    ASSERT_TRUE(propertiesRead);
    // Qt's own texts; the driver's (its paper names, option groups and paper sources) are its own.
    const QRegularExpression english(
        "^(Pages|Off|Advanced|Custom)$|Double Sided|side binding|\\d to \\d|Saturday|conflicts");
    const QStringList left = shown.filter(english);
    EXPECT_TRUE(left.isEmpty()) << left.join(" | ").toStdString() << "\n\nshown: " << shown.join(" | ").toStdString();
}

}  // namespace
