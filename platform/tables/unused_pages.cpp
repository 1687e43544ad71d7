#include "platform/tables/unused_pages.h"

#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <sstream>

#include "platform/tables/file_marks.h"

namespace tables {
namespace {

// The numbers of the pages the check finds in no tree and not free.
std::vector<int64_t> UnusedPages(const std::vector<std::string> &lines) {
    std::vector<int64_t> pages;
    for (const std::string &line : lines) {
        long long page = 0;
        int end = 0;
        if (std::sscanf(line.c_str(), "Page %lld is never used%n", &page, &end) == 1 &&
            static_cast<size_t>(end) == line.size())
            pages.push_back(page);
    }
    return pages;
}

// Overwrites each page with zeros through the engine's own open file (another descriptor of the
// file, once closed, would drop every lock this process holds on it) and syncs it. Only pages no
// tree uses, under the caller's exclusive lock: a torn write leaves an unused page unused.
void ClearPages(Connection &connection, const std::string &name, const std::vector<int64_t> &pages) {
    Statement size = connection.Prepare("PRAGMA page_size", name);
    connection.Step(size, name);
    const int pageSize = sqlite3_column_int(size.get(), 0);
    size = Statement();
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(connection.Handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        throw EDatabaseError(name + ": brak dostępu do pliku tabeli");
    const std::string zeros(static_cast<size_t>(pageSize), '\0');
    for (int64_t page : pages)
        if (file->pMethods->xWrite(file, zeros.data(), pageSize, (page - 1) * pageSize) != SQLITE_OK)
            connection.Fail(name, "zapis pliku tabeli");
    if (file->pMethods->xSync(file, SQLITE_SYNC_FULL) != SQLITE_OK) connection.Fail(name, "zapis pliku tabeli");
}

}  // namespace

std::vector<std::string> IntegrityCheck(Connection &connection, const std::string &name) {
    Statement check = connection.Prepare("PRAGMA integrity_check(1000000)", name);
    // A row may hold several findings, one a line, under a line naming the database.
    std::vector<std::string> lines;
    while (connection.Step(check, name)) {
        std::istringstream row(reinterpret_cast<const char *>(sqlite3_column_text(check.get(), 0)));
        for (std::string line; std::getline(row, line);)
            if (line.rfind("*** in database ", 0) != 0) lines.push_back(line);
    }
    return lines;
}

bool GiveBackUnusedPages(Connection &connection, const std::string &name) {
    try {
        std::vector<int64_t> unused;
        connection.Exec("BEGIN EXCLUSIVE", name);
        try {
            const std::vector<std::string> lines = IntegrityCheck(connection, name);
            unused = UnusedPages(lines);
            // Anything else the check finds is damage that no compaction mends.
            if (unused.size() != lines.size() && lines != std::vector<std::string>{"ok"}) {
                connection.Exec("ROLLBACK", name);
                return false;
            }
            ClearPages(connection, name, unused);
            connection.Exec("COMMIT", name);
        } catch (...) {
            sqlite3_exec(connection.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        if (!unused.empty()) {
            connection.Exec("VACUUM", name);
            if (IntegrityCheck(connection, name) != std::vector<std::string>{"ok"}) return false;
        }
        SetMark(connection, name, FileMark::PagesToGiveBack, false);
        return true;
    } catch (const EDatabaseError &) {
        return false;
    }
}

}  // namespace tables
