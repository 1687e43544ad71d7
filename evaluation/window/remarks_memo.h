#pragma once
// The remarks memo ("UWAGI") written with a verdict's reasons above what the officer typed there.
#include <QString>
#include <string>
#include <vector>

#include "evaluation/remarks.h"
#include "platform/gui/memo.h"

// Writes the reasons into the memo in place of the lines `isReason` knows as reasons, keeping the
// officer's lines; a memo written anew shows its top, where the reasons stand.
inline void WriteReasons(TMemo &memo, const std::vector<std::string> &reasons, evaluation::ReasonTest isReason) {
    std::vector<std::string> remarks;
    for (const QString &line : memo.Lines().Lines()) remarks.push_back(line.toStdString());
    const std::vector<std::string> lines = evaluation::RemarksWithReasons(remarks, reasons, isReason);
    if (lines == remarks) return;
    memo.Lines().Clear();
    for (const std::string &line : lines) memo.Lines().Add(QString::fromStdString(line));
    memo.ScrollToLine(0);
}
