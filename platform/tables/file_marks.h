#pragma once
// Marks a table file keeps about itself, in its header's user version (which nothing else uses):
// work a killed program left unfinished, and work that cannot succeed on this file and so is not
// tried again at every open.
#include <string>

#include "platform/tables/sqlite_link.h"

namespace tables {

enum class FileMark : int {
    // A rebuild replaced trees whose pages are not given back yet.
    PagesToGiveBack = 1,
    // The index of record numbers could not be built: a record page is damaged.
    NoNumbersIndex = 2,
};

bool HasMark(Connection &connection, const std::string &name, FileMark mark);
// Sets or clears `mark`: inside the caller's write when one is open, else as a write of its own.
void SetMark(Connection &connection, const std::string &name, FileMark mark, bool set);

}  // namespace tables
