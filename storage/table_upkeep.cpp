#include "storage/table_upkeep.h"

#include <sqlcipher/sqlite3.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/background_task.h"
#include "platform/tables/record_index.h"
#include "platform/tables/sqlite_link.h"

namespace storage {
namespace {

struct UpkeepFile {
    std::string path, name;
    tables::TableKey key;
};

runtime::BackgroundTask<void> &Upkeep() {
    static runtime::BackgroundTask<void> upkeep;
    return upkeep;
}

// Whether another connection holds the file now (another program's read, the window's walk): a
// moment's exclusive lock, taken without waiting and given back at once, tells it without reading
// the file's records, which the index would read only to find the file held at its end.
bool HeldElsewhere(tables::Connection &connection) {
    const int result = sqlite3_exec(connection.Handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) sqlite3_exec(connection.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    return (result & 0xFF) == SQLITE_BUSY || (result & 0xFF) == SQLITE_LOCKED;
}

}  // namespace

bool StartTableUpkeep(const JobTables &tables, std::function<void()> done) {
    EndTableUpkeep();
    std::vector<UpkeepFile> files;
    for (const tables::TTable *table : tables) {
        // A file cut to nothing has no records to index, and nothing is made in it.
        if (const auto status = tables::StatusOf(table->Path()); status && status->size == 0) continue;
        try {
            tables::Connection connection(table->Path(), table->TableName(), table->Key(), false);
            if (tables::NumbersIndexToMake(connection, table->TableName()))
                files.push_back({table->Path(), table->TableName(), table->Key()});
        } catch (const EDatabaseError &) {
            // A file that does not open now is reported where it is used.
        }
    }
    if (files.empty()) return false;
    Upkeep().Start([files = std::move(files), done = std::move(done)](std::stop_token stop) mutable {
        // A file the window or another program keeps busy (a read held for a page of the list) is
        // tried again a little later, until the program ends. The upkeep never waits for the lock
        // to write: while it waited, no one could start a read of the file, the window's own reads
        // among them, and those would fail after the engine's wait.
        while (!files.empty() && !stop.stop_requested()) {
            std::erase_if(files, [&stop](const UpkeepFile &file) {
                // Asked to stop (a save waits for it): the files after the one made last are left.
                if (stop.stop_requested()) return false;
                try {
                    tables::Connection connection(file.path, file.name, file.key, false);
                    sqlite3_busy_timeout(connection.Handle(), 0);
                    return !HeldElsewhere(connection) && tables::AddNumbersIndex(connection, file.name);
                } catch (const EDatabaseError &) {
                    return true;  // a file that does not open now is reported where it is used
                }
            });
            if (!files.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        done();
    });
    return true;
}

bool TableUpkeepRunning() {
    return Upkeep().Running();
}

void EndTableUpkeep() {
    Upkeep() = runtime::BackgroundTask<void>();  // asks the running upkeep to stop and waits for it
}

}  // namespace storage
