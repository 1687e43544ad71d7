#include "printing/window/replaced_files.h"

#include <QFileInfo>

#include "platform/gui/application.h"
#include "platform/gui/printer.h"

namespace {

QStringList JobFiles(const QString &pdfFile, int jobs) {
    QStringList files;
    for (int job = 0; job < jobs; ++job) files.append(QFileInfo(TPrinter::PdfJobFile(pdfFile, job)).absoluteFilePath());
    return files;
}

}  // namespace

bool ConfirmReplacedFiles(const QString &pdfFile, int jobs, const QStringList &written) {
    if (pdfFile.isEmpty()) return true;
    QStringList existing, ownFiles;
    for (const QString &file : JobFiles(pdfFile, jobs)) {
        if (written.contains(file)) ownFiles.append(file);
        else if (QFileInfo::exists(file)) existing.append(file);
    }
    if (!ownFiles.isEmpty()) {
        Application->MessageBox(QStringLiteral("Ten wydruk zapisał już dokumenty w pliku:\n%1\nProszę wybrać inną nazwę.")
                                    .arg(ownFiles.join('\n')),
                                QStringLiteral("Drukowanie"), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (existing.isEmpty()) return true;
    const QString text = existing.size() == 1 ? QStringLiteral("Plik już istnieje:\n%1\nCzy zastąpić go?")
                                              : QStringLiteral("Pliki już istnieją:\n%1\nCzy zastąpić je?");
    return Application->MessageBox(text.arg(existing.join('\n')), QStringLiteral("Drukowanie"),
                                   MB_YESNO | MB_ICONQUESTION) == IDYES;
}

QString FileNotWrittenBefore(const QString &offered, int jobs, const QStringList &written) {
    if (written.isEmpty()) return offered;
    for (int number = 1;; ++number) {
        const QString candidate = TPrinter::PdfJobFile(offered, number);
        bool free = true;
        for (const QString &file : JobFiles(candidate, jobs)) {
            const QFileInfo info(file);  // a link is there even when it leads nowhere
            free = free && !written.contains(file) && !info.exists() && !info.isSymLink();
        }
        if (free) return candidate;
    }
}
