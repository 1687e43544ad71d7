#include "evaluation/remarks.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "evaluation/verdict.h"

namespace evaluation {

namespace {

bool Blank(const std::string &line) {
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The inspection reason around a list of failed items as FailedItemsList writes it: "(1ac,4b,7)".
bool IsInspectionReason(std::string_view line) {
    const std::string start = InspectionReason("(");
    if (!line.starts_with(start) || !line.ends_with(')')) return false;
    const std::string_view list = line.substr(start.size(), line.size() - start.size() - 1);
    return !list.empty() && std::all_of(list.begin(), list.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == ',';
    });
}

}  // namespace

bool IsReasonLine(std::string_view line) {
    for (const bool first : {false, true})
        for (const bool second : {false, true}) {
            if (!first && !second) continue;
            if (line == MeasurementReason(first, second) || line == CounterReason(first, second)) return true;
        }
    return IsInspectionReason(line);
}

std::vector<std::string> RemarksWithReasons(const std::vector<std::string> &remarks,
                                            const std::vector<std::string> &reasons, ReasonTest isReason) {
    std::vector<std::string> lines;
    std::copy_if(reasons.begin(), reasons.end(), std::back_inserter(lines),
                 [](const std::string &line) { return !Blank(line); });
    std::vector<std::string> own;
    std::copy_if(remarks.begin(), remarks.end(), std::back_inserter(own),
                 [isReason](const std::string &line) { return !isReason(line); });
    const auto first = std::find_if_not(own.begin(), own.end(), Blank);
    const auto last = std::find_if_not(own.rbegin(), own.rend(), Blank).base();
    if (first < last) lines.insert(lines.end(), first, last);
    return lines;
}

}  // namespace evaluation
