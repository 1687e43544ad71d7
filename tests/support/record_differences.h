/*
 * Fills one map per job table, keyed by field number, with the shown before and after texts, then
 * reports the fields whose texts differ. The lines come table by table and, within a table, in
 * ascending field number, because the map keeps its keys sorted. A field present on only one side
 * keeps an empty text on the other side. No shown value is ever empty, so such a field is always
 * reported, e.g. `3: "" -> 5`.
 */
#pragma once
// The fields in which two collections of a job's saved fields differ, one line each:
// "<table file> <field>: <before> -> <after>".
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "storage/job_layout.h"

inline std::vector<std::string> RecordDifferences(const storage::JobRecord &before,
                                                  const storage::JobRecord &after) {
    std::vector<std::string> lines;
    // Text is quoted and numbers are not, so text "1" and number 1 show as "\"1\"" and "1" and
    // count as a difference.
    const auto show = [](const storage::FieldValue &value) {
        if (const auto *text = std::get_if<std::string>(&value)) return "\"" + *text + "\"";
        if (const auto *number = std::get_if<int32_t>(&value)) return std::to_string(*number);
        return std::string(std::get<bool>(value) ? "true" : "false");
    };
    for (int t = 0; t < storage::kJobTableCount; ++t) {
        std::map<int, std::pair<std::string, std::string>> fields;
        for (const auto &[field, value] : before[static_cast<size_t>(t)]) fields[field].first = show(value);
        for (const auto &[field, value] : after[static_cast<size_t>(t)]) fields[field].second = show(value);
        for (const auto &[field, pair] : fields)
            if (pair.first != pair.second)
                lines.push_back(std::string(storage::TableFileOf(t + 1).file) + " " + std::to_string(field) +
                                ": " + pair.first + " -> " + pair.second);
    }
    return lines;
}
