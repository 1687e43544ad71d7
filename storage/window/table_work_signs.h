#pragma once
// Signs in the window's caption of the table work that runs for seconds: the job files' upkeep
// after the start, and an index rebuilt from its table's records.
#include "platform/gui/form.h"
#include "storage/job_save.h"

namespace storage {

// Starts the job files' upkeep where one needs it (off the window's thread); the caption says so
// until it ends.
void StartUpkeepShown(TForm &window, const JobTables &tables);

// From now on an index rebuilt on the window's thread runs on a thread of its own while the caption
// names the table and the window is repainted; the window's thread waits for it.
void ShowRebuildsInCaption(TForm &window);

}  // namespace storage
