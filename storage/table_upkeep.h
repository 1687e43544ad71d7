#pragma once
// Work the job files need once, done off the window's thread after the window shows: the index of
// record numbers for a file written before the program kept one (made from every record of the
// file: seconds at a station's size).
#include <functional>

#include "storage/job_save.h"

namespace storage {

// Starts the upkeep of those of `tables` (each opened once before) that lack the index, on a thread
// of its own, which calls `done` at its end; false when no file needs it (then nothing starts).
bool StartTableUpkeep(const JobTables &tables, std::function<void()> done);
// Whether the upkeep still runs.
bool TableUpkeepRunning();
// Asks the upkeep to stop once the file it is making is done, and waits for it: a save calls it, so
// that the upkeep's writes never make the save fail as locked. What is left is done at the next
// start.
void EndTableUpkeep();

}  // namespace storage
