#pragma once
// Prints of one job held against each other: the print before its save, the print after it and the
// reprint after a reload read the same, page by page and code by code.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/acceptance/code_check.h"
#include "tests/acceptance/print_readings.h"

namespace printcompare {

// A print run as read off its files: the text of each page and the data of each code on it.
struct PrintedJob {
    std::vector<std::string> pages;
    std::vector<std::vector<std::string>> codes;  // one entry a page
};

inline PrintedJob Read(const std::vector<std::string> &pages, const std::vector<printread::PageCodes> &codes) {
    PrintedJob printed{pages, {}};
    for (const printread::PageCodes &page : codes) {
        printed.codes.emplace_back();
        for (const std::string &code : page.codes) printed.codes.back().push_back(codecheck::CodeData(code));
    }
    return printed;
}

// Where `other` differs from `print`, page by page: each differing page with both its texts, each
// differing code with both its data; empty when they read the same.
inline std::string Differences(const PrintedJob &print, const PrintedJob &other) {
    std::string text;
    if (print.pages.size() != other.pages.size())
        text += std::to_string(print.pages.size()) + " pages against " + std::to_string(other.pages.size()) + "\n";
    for (size_t p = 0; p < std::min(print.pages.size(), other.pages.size()); ++p) {
        const std::string page = "page " + std::to_string(p + 1);
        if (print.pages[p] != other.pages[p])
            text += page + " reads\n" + print.pages[p] + "\n" + page + " against\n" + other.pages[p] + "\n";
        const std::vector<std::string> none;
        const auto &codes = p < print.codes.size() ? print.codes[p] : none;
        const auto &others = p < other.codes.size() ? other.codes[p] : none;
        if (codes != others) {
            text += page + ": its codes differ\n";
            for (const std::string &code : codes) text += "  " + code + "\n";
            text += page + ": against\n";
            for (const std::string &code : others) text += "  " + code + "\n";
        }
    }
    return text;
}

}  // namespace printcompare
