#include "printing/window/replaced_files.h"

#include <QFileInfo>

#include "platform/gui/application.h"
#include "platform/gui/printer.h"

bool ConfirmReplacedFiles(const QString &pdfFile, int jobs) {
    QStringList existing;
    for (int job = 0; job < jobs; ++job) {
        const QString file = TPrinter::PdfJobFile(pdfFile, job);
        if (!file.isEmpty() && QFileInfo::exists(file)) existing.append(file);
    }
    if (existing.isEmpty()) return true;
    const QString text = existing.size() == 1 ? QStringLiteral("Plik już istnieje:\n%1\nCzy zastąpić go?")
                                              : QStringLiteral("Pliki już istnieją:\n%1\nCzy zastąpić je?");
    return Application->MessageBox(text.arg(existing.join('\n')), QStringLiteral("Drukowanie"),
                                   MB_YESNO | MB_ICONQUESTION) == IDYES;
}
