#include "platform/gui/polish_translations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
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
        };
        const QString found = polish.value(QByteArray(sourceText));
        if (!found.isEmpty() || qstrncmp(sourceText, "Envelope ", 9) != 0) return found;
        // The paper names of envelopes: "Envelope C5" and the like.
        return "Koperta " + QString::fromUtf8(sourceText + 9);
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
    return true;
}

}  // namespace gui
