#pragma once
// Damages a table file in place, the way a torn or overwritten write leaves it.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/tables/sqlite_link.h"
#include "platform/tables/table.h"

// One record: its stored form becomes a field tag cut short, which no structure decodes. The file
// stays a sound table file.
inline void DamageRecord(const tables::TTable &table, int recNo) {
    tables::Connection link(table.Path(), table.TableName(), table.Key(), false);
    link.Exec("UPDATE records SET data = X'80' WHERE id = " + std::to_string(recNo), table.TableName());
}

// The page holding record `recNo` in the file's tree of records, overwritten with other bytes:
// every record on it becomes unreadable. Found by a sweep: each page is overwritten in turn until
// the record no longer reads while the table and its record count still do; the file is then
// replaced by its damaged copy. Returns the 1-based
// page number, 0 when no page fits (the record sits on a page it shares with the table's own data).
inline int DamageRecordPage(const tables::TTable &table, int recNo) {
    constexpr std::streamoff kPage = 4096;
    const std::string path = table.Path();
    const auto reads = [&](const std::string &sql) {
        try {
            tables::Connection link(path, table.TableName(), table.Key(), false);
            tables::Statement statement = link.Prepare(sql, table.TableName());
            link.Step(statement, table.TableName());
            return true;
        } catch (const EDatabaseError &) {
            return false;
        }
    };
    const auto pages = static_cast<std::streamoff>(std::filesystem::file_size(path)) / kPage;
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    std::vector<char> kept(static_cast<size_t>(kPage));
    const std::vector<char> garbage(static_cast<size_t>(kPage), '\x5a');
    for (std::streamoff page = 1; page < pages; ++page) {
        file.seekg(page * kPage);
        file.read(kept.data(), kPage);
        file.seekp(page * kPage);
        file.write(garbage.data(), kPage);
        file.flush();
        if (reads("SELECT max(id) FROM records NOT INDEXED") &&
            !reads("SELECT data FROM records NOT INDEXED WHERE id = " + std::to_string(recNo))) {
            // Put in place as a new file, so that no connection kept open reads the page from its cache.
            file.close();
            std::filesystem::copy_file(path, path + ".damaged");
            std::filesystem::rename(path + ".damaged", path);
            return static_cast<int>(page) + 1;
        }
        file.seekp(page * kPage);
        file.write(kept.data(), kPage);
        file.flush();
    }
    return 0;
}

// The records of the table that the engine cannot read, each read on a connection of its own.
inline std::vector<int> UnreadableRecords(const tables::TTable &table, int count) {
    std::vector<int> unreadable;
    for (int recNo = 1; recNo <= count; ++recNo) {
        tables::Connection link(table.Path(), table.TableName(), table.Key(), false);
        tables::Statement read =
            link.Prepare("SELECT data FROM records NOT INDEXED WHERE id = " + std::to_string(recNo), table.TableName());
        try {
            link.Step(read, table.TableName());
        } catch (const tables::EDamagedPage &) {
            unreadable.push_back(recNo);
        }
    }
    return unreadable;
}
