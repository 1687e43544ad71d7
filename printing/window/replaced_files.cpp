#include "printing/window/replaced_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "platform/gui/application.h"
#include "platform/gui/printer.h"

namespace {

QStringList JobFiles(const QString &pdfFile, int jobs) {
    QStringList files;
    for (int job = 0; job < jobs; ++job)
        files.append(QFileInfo(TPrinter::PdfJobFile(pdfFile, job)).absoluteFilePath());
    return files;
}

// The name a file keeps whichever way it is reached: its folder's path with every link followed and
// every "." and ".." resolved, then its own name. A file that is itself a link keeps its own name.
QString LinkFreeName(const QString &file) {
    const QFileInfo info(file);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

bool SameFile(const QString &one, const QString &other) {
    // One file under two names in different folders (a hard link) is the same file on the disk.
    std::error_code error;
    if (std::filesystem::equivalent(QFile::encodeName(one).constData(), QFile::encodeName(other).constData(),
                                    error))
        return true;
    return LinkFreeName(one) == LinkFreeName(other);
}

// Tells the officer that a name chosen belongs to this print's own files, or to folders.
void TellNotReplaced(const QString &text) {
    Application->MessageBox(text, QStringLiteral("Drukowanie"), MB_OK | MB_ICONWARNING);
}

}  // namespace

bool AmongFiles(const QStringList &files, const QString &file) {
    for (const QString &one : files)
        if (SameFile(one, file)) return true;
    return false;
}

bool ConfirmReplacedFiles(const QString &pdfFile, int jobs, const QStringList &written) {
    if (pdfFile.isEmpty()) return true;
    QStringList existing, ownFiles, folders, oneFile;
    QStringList planned;  // the run's files before this one
    for (const QString &file : JobFiles(pdfFile, jobs)) {
        const bool plannedBefore = AmongFiles(planned, file);
        for (const QString &earlier : planned)
            if (SameFile(earlier, file) && !oneFile.contains(earlier)) oneFile.append(earlier);
        planned.append(file);
        if (plannedBefore)
            oneFile.append(file);
        else if (AmongFiles(written, file))
            ownFiles.append(file);
        else if (QFileInfo(file).isDir())
            folders.append(file);
        else if (QFileInfo::exists(file))
            existing.append(file);
    }
    // Two of the run's own files under names that reach one file: the later job would write over the
    // earlier one.
    if (!oneFile.isEmpty()) {
        TellNotReplaced(QStringLiteral("Pod nazwami plików:\n%1\njest jeden plik: dokumenty zapisane pod jedną nazwą "
                                       "zastąpiłyby dokumenty zapisane pod drugą.\nProszę wybrać inną nazwę.")
                            .arg(oneFile.join('\n')));
        return false;
    }
    if (!ownFiles.isEmpty()) {
        TellNotReplaced(
            QStringLiteral("Ten wydruk zapisał już dokumenty w pliku:\n%1\nProszę wybrać inną nazwę.")
                .arg(ownFiles.join('\n')));
        return false;
    }
    if (!folders.isEmpty()) {
        TellNotReplaced(
            (folders.size() == 1
                 ? QStringLiteral("Pod nazwą pliku jest folder:\n%1\nProszę wybrać inną nazwę.")
                 : QStringLiteral("Pod nazwami plików są foldery:\n%1\nProszę wybrać inną nazwę."))
                .arg(folders.join('\n')));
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
            free = free && !AmongFiles(written, file) && !info.exists() && !info.isSymLink();
        }
        if (free) return candidate;
    }
}
