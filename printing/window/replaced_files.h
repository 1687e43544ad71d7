#pragma once
// The files a print to PDF would replace, asked about in one question before anything is written,
// and the files a print wrote itself, which it never offers or replaces. Files are told apart as
// files, not as names: a file reached through a linked folder or spelt otherwise is the same file.
#include <QString>
#include <QStringList>

// True when none of the files of a run of `jobs` jobs printed to the PDF file `pdfFile` exists, or
// the officer, asked once with every such file named, lets them be replaced. A file among `written`
// (those this print wrote) is never replaced, nor is a folder standing under a file's name: the
// officer is told so, and the answer is false.
bool ConfirmReplacedFiles(const QString &pdfFile, int jobs, const QStringList &written = {});

// The file to offer for the remaining `jobs` jobs of a print that wrote `written`: `offered`, or
// the first of its numbered names ("-2", "-3", ...) whose jobs' files neither this print wrote nor
// exist.
QString FileNotWrittenBefore(const QString &offered, int jobs, const QStringList &written);

// True when `file` is one of `files`, under whatever name either was reached.
bool AmongFiles(const QStringList &files, const QString &file);
