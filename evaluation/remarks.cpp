#include "evaluation/remarks.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace evaluation {

namespace {

bool Blank(const std::string &line) {
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The remarks without each line of `lines` that says something, taken where it first stands after
// the one taken before; a line that stands nowhere there is passed over.
std::vector<std::string> Without(std::vector<std::string> remarks, const std::vector<std::string> &lines) {
    auto from = remarks.begin();
    for (const std::string &line : lines) {
        if (Blank(line)) continue;
        const auto at = std::find(from, remarks.end(), line);
        if (at != remarks.end()) from = remarks.erase(at);
    }
    return remarks;
}

}  // namespace

std::vector<std::string> RemarksWithReasons(const std::vector<std::string> &remarks,
                                            const std::vector<std::string> &reasons,
                                            const std::optional<std::vector<std::string>> &written) {
    std::vector<std::string> lines;
    std::copy_if(reasons.begin(), reasons.end(), std::back_inserter(lines),
                 [](const std::string &line) { return !Blank(line); });
    const std::vector<std::string> own = Without(remarks, written.value_or(reasons));
    const auto first = std::find_if_not(own.begin(), own.end(), Blank);
    const auto last = std::find_if_not(own.rbegin(), own.rend(), Blank).base();
    if (first < last) lines.insert(lines.end(), first, last);
    return lines;
}

}  // namespace evaluation
