#include "platform/gui/polish_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace gui {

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
    return true;
}

}  // namespace gui
