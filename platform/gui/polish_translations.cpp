#include "platform/gui/polish_translations.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHash>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace gui {
namespace {

// The print dialog's texts that Qt's Polish catalogue leaves in English: the names it gives the
// printer driver's options, its warning about options in conflict, the schedule times, whose
// catalogue entries keep "to", and its paper names. The driver's own texts (its option groups,
// paper sources and paper names) are its own words and stay as it gives them.
class RemainingPolish : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *sourceText, const char *, int) const override {
        static const QHash<QByteArray, QString> polish = {
            {"Pages", "Strony"},
            {"Double Sided Printing", "Drukowanie dwustronne"},
            {"Off", "Wyłączone"},
            {"Long side binding", "Zszycie wzdłuż dłuższej krawędzi"},
            {"Short side binding", "Zszycie wzdłuż krótszej krawędzi"},
            {"Advanced", "Zaawansowane"},
            {"Day (06:00 to 17:59)", "Dzień (06:00 do 17:59)"},
            {"Night (18:00 to 05:59)", "Noc (18:00 do 05:59)"},
            {"Second Shift (16:00 to 23:59)", "Druga zmiana (16:00 do 23:59)"},
            {"Third Shift (00:00 to 07:59)", "Trzecia zmiana (00:00 do 07:59)"},
            {"Weekend (Saturday to Sunday)", "Weekend (od soboty do niedzieli)"},
            {"Custom", "Niestandardowy"},
            {"There are conflicts in some options. Please fix them.",
             "Niektóre opcje wykluczają się nawzajem. Proszę je poprawić."},
            {"Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a "
             "hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
             "Strony lub zakresy stron oddzielone przecinkami. Zakres to dwie liczby połączone łącznikiem, "
             "np. 3,5-7,9 drukuje strony 3, 5, 6, 7 i 9."},
            {"Drive", "Dysk"},
        };
        const QString found = polish.value(QByteArray(sourceText));
        if (!found.isEmpty() || qstrncmp(sourceText, "Envelope ", 9) != 0) return found;
        // The paper names of envelopes: "Envelope C5" and the like.
        return "Koperta " + QString::fromUtf8(sourceText + 9);
    }
};

// The file dialogs' times of change, which the toolkit writes in the machine's locale (English under
// C.UTF-8), in Polish.
class PolishFileTimes : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (files == nullptr || role != Qt::DisplayRole || index.column() != kTimeColumn)
            return QIdentityProxyModel::data(index, role);
        return QLocale(QLocale::Polish, QLocale::Poland)
            .toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
    }

private:
    static constexpr int kTimeColumn = 3;
};

// Gives every file dialog, the print dialog's among them, the Polish times before it is shown.
class PolishFileDialogs : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show)
            if (auto *dialog = qobject_cast<QFileDialog *>(watched); dialog != nullptr && dialog->proxyModel() == nullptr)
                dialog->setProxyModel(new PolishFileTimes(dialog));
        return false;
    }
};

}  // namespace

bool LoadPolishTranslations() {
    QCoreApplication *application = QCoreApplication::instance();
    const QString name = QStringLiteral("qtbase_pl");
    if (application->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly) != nullptr) return true;
    auto *translator = new QTranslator(application);  // lives as long as the Qt application
    translator->setObjectName(name);
    // By its name, not by the system's locale: the station speaks Polish under any locale.
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    // Installed last, asked first.
    QCoreApplication::installTranslator(new RemainingPolish(application));
    application->installEventFilter(new PolishFileDialogs(application));
    return true;
}

}  // namespace gui
