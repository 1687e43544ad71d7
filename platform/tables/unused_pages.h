#pragma once
// The pages a repair leaves behind. A rebuilt index takes the place of its old tree in the schema
// without the old tree being read (a page of it is damaged), so its pages belong to no tree until
// the file is compacted; the engine's own compaction copies the file in place and keeps each page
// it overwrites in the journal, which fails on a page that does not pass its check.
#include <string>
#include <vector>

#include "platform/tables/sqlite_link.h"

namespace tables {

// Gives back every page that no tree of the file uses and runs the engine's integrity check over
// the whole file. The unused pages are cleared first (a cleared page reads as empty, so the
// compaction can keep it in its journal), then the file is compacted, which stays all or nothing.
// True when the file passes the check; the mark of pages to give back is cleared then. False when
// it does not (the file holds damage beyond the unused pages) or the compaction could not run now.
bool GiveBackUnusedPages(Connection &connection, const std::string &name);

// The engine's integrity check: its findings, one a line; "ok" alone for a sound file.
std::vector<std::string> IntegrityCheck(Connection &connection, const std::string &name);

}  // namespace tables
