// The toolkit's own boxes and dialogs as the officer sees them: in Polish, under any locale of the
// machine (the suite runs under C.UTF-8).
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>

#include "tests/acceptance/station_day.h"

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
