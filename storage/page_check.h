#pragma once
// The start's check of every page of the job files, run off the window's thread: damage that no
// load or save may meet is told once, while the window is already in use.
#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/tables/table_file.h"
#include "storage/job_save.h"

namespace storage {

// A job file as the check opens it on a connection of its own, with what the start found keeps saves
// out of it (empty when nothing does).
struct CheckedFile {
    std::string path, name;
    tables::TableKey key;
    std::string stopsSaves;
};

// Reads every page of each file once, each file under a read of its own, so that no write of the
// window or of the upkeep changes a page while it is read; a file another connection writes is
// waited for. Returns what the officer is to be told once of the damage the start goes on beside:
// the files, their damaged pages, what keeps saves out, their paths and what to do; empty when there
// is none, or when asked to stop before the end.
std::string PageDamageToTell(const std::vector<CheckedFile> &files, std::stop_token stop = {});

// Starts PageDamageToTell over `files` on a thread of its own, which calls `told` with a message that
// is not empty when the check ends. A check started before is stopped first.
void StartPageCheck(std::vector<CheckedFile> files, std::function<void(const std::string &)> told);
// Called on the check's thread before it reads the first file (nothing by default): a test holds
// the check there to see what the window does meanwhile.
void SetPageCheckLatch(std::function<void()> latch);
// Whether the check still runs after waiting at most `wait` for it.
bool PageCheckRunning(std::chrono::milliseconds wait = std::chrono::milliseconds(0));

}  // namespace storage
