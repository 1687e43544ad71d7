#pragma once
// What the acceptance suite reads off a printed file with outside programs: the text of each page,
// the codes of each page rendered as a scanner sees it, and the faults of its paper. Each content is
// read once per process: prints of the same job differ only in their creation date, and reading a
// file costs more than the rest of a test.
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/acceptance/code_check.h"
#include "tests/barcode/component/qr_image_oracles.h"
#include "tests/printing/overprint_check.h"
#include "tests/support/command_output.h"

namespace printread {

// The resolution codes are read at: the densest code's modules span several pixels.
inline constexpr int kCodeReadingDpi = 300;

// A page's codes as read off its rendering: the bytes of every code read, and the centres (pixels at
// the reading resolution) of the finder patterns that lie outside every code read.
struct PageCodes {
    std::vector<std::string> codes;
    std::vector<QPointF> unreadFinders;
};

inline PageCodes ReadCodes(const QImage &image) {
    PageCodes page;
    const std::vector<codecheck::FinderPattern> finders = codecheck::FinderPatterns(image);
    if (finders.empty()) return page;
    std::vector<QRect> read;
    for (const qrtest::SymbolBox &symbol : qrtest::ZxingSymbolBoxes(image)) read.push_back(symbol.ink);
    for (const codecheck::FinderPattern &finder : codecheck::UnreadFinders(finders, read))
        page.unreadFinders.push_back(finder.centre);
    page.codes = qrtest::ZxingAllBytes(image);
    return page;
}

// A digest of the file's bytes with its creation date left out: the key its readings are kept under.
inline QByteArray ContentKey(const QString &file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = in.readAll();
    const QByteArray date = "/CreationDate (";
    for (qsizetype at = bytes.indexOf(date); at >= 0; at = bytes.indexOf(date, at)) {
        const qsizetype end = bytes.indexOf(')', at);
        if (end < 0) break;
        bytes.remove(at, end + 1 - at);
    }
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// The text of every page of the file as `pdftotext -layout` lays it out, one entry a page, each
// ending with its form feed; nothing for a file that does not exist.
inline std::vector<std::string> PageTexts(const QString &file) {
    static std::map<QByteArray, std::vector<std::string>> read;
    if (!QFile::exists(file)) return {};
    const QByteArray key = ContentKey(file);
    if (const auto found = read.find(key); found != read.end()) return found->second;
    const std::string text = RunCommand("pdftotext -layout '" + file.toStdString() + "' - 2>/dev/null");
    std::vector<std::string> pages;
    for (size_t from = 0, end = text.find('\f'); end != std::string::npos; from = end + 1, end = text.find('\f', from))
        pages.push_back(text.substr(from, end + 1 - from));
    return read[key] = pages;
}

// The document a page belongs to, by its title.
inline std::string DocumentOf(const std::string &page) {
    static const std::pair<const char *, const char *> titles[] = {
        {"Załącznik A - Sprawdzenie zmiany", "change annex"},
        {"Protokół sprawdzenia taksometru, wprowadzonego", "change protocol"},
        {"PARAMETRY TARYF", "annex B, first page"},
        {"Załącznik B", "annex B, results page"},
        {"Załącznik C", "annex C"},
        {"ZAŁĄCZNIK A", "annex A"},
        {"ZAŁĄCZNIK DO ŚWIADECTWA", "the certificate's annex"},
        {"Protokół sprawdzenia przy legalizacji", "check protocol"},
        {"PROTOKÓŁ BADAŃ", "test report"},
        {"DYREKTOR", "certificate"},
    };
    for (const auto &[title, document] : titles)
        if (page.find(title) != std::string::npos) return document;
    return "a page titled \"" + page.substr(0, page.find('\n')) + "\"";
}

// The codes of every page of the file, rendered at the reading resolution in grey without smoothing
// in `scratch`, where the renderings are removed again.
inline std::vector<PageCodes> CodesOfPages(const QString &file, const QString &scratch) {
    static std::map<QByteArray, std::vector<PageCodes>> read;
    if (!QFile::exists(file)) return {};
    const QByteArray key = ContentKey(file);
    if (const auto found = read.find(key); found != read.end()) return found->second;
    const QDir folder(scratch);
    const QStringList pattern{"reading-*.pgm"};
    for (const QString &old : folder.entryList(pattern, QDir::Files)) QFile::remove(folder.filePath(old));
    RunCommand("pdftoppm -r " + std::to_string(kCodeReadingDpi) + " -gray -aa no -aaVector no '" +
               file.toStdString() + "' '" + folder.filePath("reading").toStdString() + "'");
    std::vector<PageCodes> pages;
    for (const QString &image : folder.entryList(pattern, QDir::Files, QDir::Name)) {
        pages.push_back(ReadCodes(QImage(folder.filePath(image))));
        QFile::remove(folder.filePath(image));
    }
    return read[key] = pages;
}

// The paper faults of each file, one text a file: words on one another or off the sheet, and rules,
// bands or dotted lines across a word's ink. The contents not checked before are read and rendered
// together.
inline std::vector<std::string> PaperFaults(const std::vector<std::string> &files) {
    static std::map<QByteArray, std::string> checked;
    std::vector<QByteArray> keys;
    std::vector<std::string> unchecked;
    std::vector<QByteArray> uncheckedKeys;
    for (const std::string &file : files) {
        keys.push_back(ContentKey(QString::fromStdString(file)));
        if (checked.count(keys.back()) != 0 ||
            std::find(uncheckedKeys.begin(), uncheckedKeys.end(), keys.back()) != uncheckedKeys.end())
            continue;
        unchecked.push_back(file);
        uncheckedKeys.push_back(keys.back());
    }
    const std::vector<std::vector<printtest::PageBoxes>> pageWords = printtest::PdfWordBoxes(unchecked);
    const std::vector<std::vector<std::string>> crossed = printtest::RulesAcrossWords(unchecked, pageWords);
    for (size_t f = 0; f < unchecked.size(); ++f) {
        std::string faults;
        for (const std::string &fault : printtest::Overprints(pageWords[f])) faults += fault + "\n";
        for (const std::string &fault : crossed[f]) faults += fault + "\n";
        checked[uncheckedKeys[f]] = faults;
    }
    std::vector<std::string> faults;
    for (const QByteArray &key : keys) faults.push_back(checked[key]);
    return faults;
}

}  // namespace printread
