#pragma once
// The remarks memo ("UWAGI") written with a writer's reasons above what the officer typed there.
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "evaluation/remarks.h"
#include "platform/gui/memo.h"

// Writes the reasons into the memo in place of the ones this writer wrote there last, keeping the
// officer's lines; `written` then holds the new ones. A memo written anew shows its top, where the
// reasons stand.
inline void WriteReasons(TMemo &memo, const std::vector<std::string> &reasons,
                         evaluation::WrittenReasons &written) {
    std::vector<std::string> remarks;
    for (const QString &line : memo.Lines().Lines()) remarks.push_back(line.toStdString());
    const bool known = written.writesAfter == memo.ProgramWrites();
    const std::vector<std::string> lines = evaluation::RemarksWithReasons(
        remarks, reasons, known ? std::optional<std::vector<std::string>>(written.lines) : std::nullopt);
    if (lines != remarks) {
        memo.Lines().Clear();
        for (const std::string &line : lines) memo.Lines().Add(QString::fromStdString(line));
        memo.ScrollToLine(0);
    }
    written = {reasons, memo.ProgramWrites()};
}
