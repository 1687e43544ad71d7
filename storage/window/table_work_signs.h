#pragma once
// Signs of the table work that runs for seconds, in the window's header line and its caption: the
// job files' upkeep after the start, and an index rebuilt from its table's records.
#include "app/form1.h"
#include "storage/job_save.h"

namespace storage {

// Starts the job files' upkeep where one needs it (off the window's thread); the header line says so
// until it ends.
void StartUpkeepShown(TForm1 &window, const JobTables &tables);

// From now on an index rebuilt on the window's thread runs on a thread of its own while the header
// line names the table and the window is repainted; the window's thread waits for it.
void ShowRebuildsInHeader(TForm1 &window);

}  // namespace storage
