#pragma once
// The files a print to PDF would replace, asked about in one question before anything is written.
#include <QString>

// True when none of the files of a run of `jobs` jobs printed to the PDF file `pdfFile` exists, or
// the officer, asked once with every such file named, lets them be replaced.
bool ConfirmReplacedFiles(const QString &pdfFile, int jobs);
