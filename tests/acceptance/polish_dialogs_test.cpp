// The toolkit's own boxes and dialogs as the officer sees them: in Polish, under any locale of the
// machine (the suite runs under C.UTF-8).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QTabWidget>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "tests/acceptance/shown_dialogs.h"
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

// Every text a dialog shows: labels, buttons, group titles, tabs, list entries, tooltips.
QStringList ShownTexts(QWidget &dialog) {
    QStringList texts;
    for (QWidget *widget : dialog.findChildren<QWidget *>()) {
        texts += widget->toolTip();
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

// What a file dialog's list shows of a file: its type and the time it was changed.
QStringList ShownFileColumns(QFileDialog &dialog, const QString &file) {
    auto *files = dialog.findChild<QFileSystemModel *>();
    auto *list = dialog.findChild<QTreeView *>();
    if (files == nullptr || list == nullptr) return {"no list of files"};
    auto *shown = qobject_cast<QAbstractProxyModel *>(list->model());
    QStringList texts;
    for (const int column : {2, 3}) {
        const QModelIndex index = files->index(file, column);
        texts += (shown != nullptr ? shown->mapFromSource(index) : index).data().toString();
    }
    return texts;
}

// The print dialog, and the properties of a printer and of the PDF file: Qt's own texts in Polish.
// The paper list offers the documents' A4 alone, the paper they are printed on whatever is chosen,
// rather than the toolkit's English names of every paper it knows.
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

    const QStringList destinations = {"generic", FileDestination()};
    QStringList shown;
    QMap<QString, QStringList> papers;  // per destination, the paper list its properties show
    int propertiesOpened = 0;
    bool fileDialogShown = false;
    QStringList fileColumns;  // a file's type and time, the root folder's type and time
    {
        QFile kept(workDir.filePath("kept.txt"));
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    }
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<QPrintDialog *>(modal)) {
            if (propertiesOpened < destinations.size()) {
                QComboBox *list = Destinations(*dialog);
                list->setCurrentIndex(list->findText(destinations[propertiesOpened]));
                auto *properties = dialog->findChild<QPushButton *>("properties");
                ASSERT_NE(properties, nullptr);
                ASSERT_TRUE(properties->isEnabled()) << destinations[propertiesOpened].toStdString();
                ++propertiesOpened;
                QTimer::singleShot(0, properties, &QAbstractButton::click);
                return;
            }
            if (!fileDialogShown) {
                // The file dialog of the PDF file's "...".
                fileDialogShown = true;
                ChooseFile(*dialog, workDir.filePath("wydruk.pdf"));
                auto *browse = dialog->findChild<QToolButton *>("fileBrowser");
                ASSERT_NE(browse, nullptr);
                QTimer::singleShot(0, browse, &QAbstractButton::click);
                return;
            }
            shown += ShownTexts(*dialog);
            reader.stop();
            QTimer::singleShot(0, dialog, &QDialog::reject);
        } else if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            // Once the list has read the folder and the drives.
            const QStringList columns = ShownFileColumns(*files, workDir.filePath("kept.txt")) + ShownFileColumns(*files, "/");
            if (columns.contains(QString())) return;
            fileColumns = columns;
            shown += ShownTexts(*files) + columns;
            QTimer::singleShot(0, files, &QDialog::reject);
        } else if (auto *properties = qobject_cast<QDialog *>(modal)) {
            shown += ShownTexts(*properties);
            if (auto *sizes = properties->findChild<QComboBox *>("pageSizeCombo"))
                for (int entry = 0; entry < sizes->count(); ++entry)
                    papers[destinations[propertiesOpened - 1]] += sizes->itemText(entry);
            QTimer::singleShot(0, properties, &QDialog::reject);
        }
    });
    reader.start(20);
    Click(w.Panel251);  // DRUKUJ on the options screen
    ASSERT_EQ(propertiesOpened, destinations.size());
    // Qt's own texts; the driver's (its option groups and paper sources) are its own.
    const QRegularExpression english(
        "^(Pages|Off|Advanced|Custom|Drive)$|Double Sided|side binding|\\d to \\d|Saturday|conflicts|Letter|Postcard|"
        "Fan-fold|Statement|Specify|\\b(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec|AM|PM)\\b");
    ASSERT_EQ(fileColumns.size(), 4) << "the file dialog was not read";
    EXPECT_EQ(fileColumns[2], "Dysk");
    EXPECT_TRUE(fileColumns[1].contains(QString::number(QDate::currentDate().year()))) << fileColumns[1].toStdString();
    const QStringList left = shown.filter(english);
    EXPECT_TRUE(left.isEmpty()) << left.join(" | ").toStdString() << "\n\nshown: " << shown.join(" | ").toStdString();
    for (const QString &destination : destinations)
        EXPECT_EQ(papers.value(destination).join(" | ").toStdString(), "A4") << destination.toStdString();
}

}  // namespace
