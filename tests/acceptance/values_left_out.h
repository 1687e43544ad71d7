#pragma once
// Values of a job that a fresh program cannot be given, left out of the comparison of two runs of
// the job: a line the runs print differently only where one shows the value's text in the fresh
// run and the other its text after the history is no difference; every other line still is.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace leftout {

// A field of the job the fresh run could not be given the history's text of, with both texts.
struct Value {
    std::string field, fresh, after;
};

// The line with every occurrence of `text` taken out.
inline std::string Without(std::string line, const std::string &text) {
    if (text.empty()) return line;
    for (size_t at = line.find(text); at != std::string::npos; at = line.find(text, at)) line.erase(at, text.size());
    return line;
}

// The pieces a value's text is written in: whole, with its line breaks written as "\n" (as the
// record's lines write them), and each of its lines (as the screens' and pages' lines show them).
inline std::vector<std::string> Pieces(const std::string &text) {
    std::vector<std::string> pieces{text};
    if (text.find('\n') == std::string::npos) return pieces;
    std::string escaped = text;
    for (size_t at = escaped.find('\n'); at != std::string::npos; at = escaped.find('\n', at)) escaped.replace(at, 1, "\\n");
    pieces.push_back(escaped);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) pieces.push_back(line);
    return pieces;
}

// Whether the fresh run's line and the history's line differ only where they show a left-out value.
inline bool OnlyLeftOutDiffer(const std::string &fresh, const std::string &after, const std::vector<Value> &values) {
    for (const Value &value : values) {
        const std::vector<std::string> freshPieces = Pieces(value.fresh), afterPieces = Pieces(value.after);
        for (size_t p = 0; p < std::min(freshPieces.size(), afterPieces.size()); ++p)
            if (Without(fresh, freshPieces[p]) == Without(after, afterPieces[p])) return true;
    }
    return false;
}

// A unified diff of the fresh run's text (-) and the history's (+) without the pairs of a removed
// and an added line of one hunk that differ only where they show a left-out value; nothing when no
// removed or added line is left.
inline std::string Beyond(const std::string &diff, const std::vector<Value> &values) {
    if (values.empty() || diff.empty()) return diff;
    std::vector<std::string> lines;
    std::istringstream in(diff);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<bool> dropped(lines.size(), false);
    const auto changed = [&](size_t i, char sign) {
        return lines[i].size() > 0 && lines[i][0] == sign && lines[i].rfind(std::string(3, sign) + " ", 0) != 0;
    };
    for (size_t hunk = 0; hunk < lines.size(); ++hunk) {
        if (lines[hunk].rfind("@@", 0) != 0) continue;
        size_t end = hunk + 1;
        while (end < lines.size() && lines[end].rfind("@@", 0) != 0) ++end;
        for (size_t minus = hunk + 1; minus < end; ++minus) {
            if (!changed(minus, '-')) continue;
            for (size_t plus = hunk + 1; plus < end; ++plus)
                if (changed(plus, '+') && !dropped[plus] &&
                    OnlyLeftOutDiffer(lines[minus].substr(1), lines[plus].substr(1), values)) {
                    dropped[minus] = dropped[plus] = true;
                    break;
                }
        }
    }
    std::string kept;
    bool differs = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (dropped[i]) continue;
        differs = differs || changed(i, '-') || changed(i, '+');
        kept += lines[i] + "\n";
    }
    return differs ? kept : "";
}

}  // namespace leftout
