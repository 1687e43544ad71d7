#pragma once
// The files a print to PDF would replace, asked about in one question before anything is written.
#include "platform/gui/printer.h"

// True when none of the files of a run of `jobs` jobs on `printer` exists (or it prints on paper),
// or the officer, asked once with every such file named, lets them be replaced.
bool ConfirmReplacedFiles(const TPrinter &printer, int jobs);
