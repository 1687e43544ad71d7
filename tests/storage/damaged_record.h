#pragma once
// Damages a table file in place, the way a torn or overwritten write leaves it.
#include <sqlcipher/sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/tables/file_pages.h"
#include "platform/tables/sqlite_link.h"
#include "platform/tables/table.h"

// One record: its stored form becomes a field tag cut short, which no structure decodes. The file
// stays a sound table file.
inline void DamageRecord(const tables::TTable &table, int recNo) {
    tables::Connection link(table.Path(), table.TableName(), table.Key(), false);
    link.Exec("UPDATE records SET data = X'80' WHERE id = " + std::to_string(recNo), table.TableName());
}

// The bytes of 1-based page `page` of the table's file as they are now.
inline std::string PageBytes(const tables::TTable &table, int page) {
    std::string bytes(tables::kFilePageSize, '\0');
    std::ifstream file(table.Path(), std::ios::binary);
    file.seekg(std::streamoff{page - 1} * tables::kFilePageSize);
    file.read(bytes.data(), tables::kFilePageSize);
    return bytes;
}

// Overwrites 1-based page `page` of the table's file with `bytes` (a page's worth), put in place as
// a new file, so that no connection kept open reads the page from its cache.
inline void WritePage(const tables::TTable &table, int page, const std::string &bytes) {
    const std::string path = table.Path();
    std::filesystem::copy_file(path, path + ".damaged");
    {
        std::fstream file(path + ".damaged", std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(std::streamoff{page - 1} * tables::kFilePageSize);
        file.write(bytes.data(), tables::kFilePageSize);
    }
    std::filesystem::rename(path + ".damaged", path);
}

// Overwrites page `page` with bytes `fill` (zeros: what a lost write leaves).
inline void DamagePage(const tables::TTable &table, int page, char fill = '\x5a') {
    WritePage(table, page, std::string(tables::kFilePageSize, fill));
}

// Whether `sql` gives its first row on a connection of its own to the table's file.
inline bool Reads(const tables::TTable &table, const std::string &sql) {
    try {
        tables::Connection link(table.Path(), table.TableName(), table.Key(), false);
        tables::Statement statement = link.Prepare(sql, table.TableName());
        link.Step(statement, table.TableName());
        return true;
    } catch (const EDatabaseError &) {
        return false;
    }
}

// The first page beyond the file's head whose damage `fits` (asked with the page overwritten with
// bytes `fill`), damaged in the file; returns its 1-based number, 0 when no page fits.
template <class Fits>
int DamageFirstPageWhere(const tables::TTable &table, Fits fits, char fill = '\x5a') {
    constexpr std::streamoff kPage = 4096;
    const std::string path = table.Path();
    const auto pages = static_cast<std::streamoff>(std::filesystem::file_size(path)) / kPage;
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    std::vector<char> kept(static_cast<size_t>(kPage));
    const std::vector<char> garbage(static_cast<size_t>(kPage), fill);
    for (std::streamoff page = 1; page < pages; ++page) {
        file.seekg(page * kPage);
        file.read(kept.data(), kPage);
        file.seekp(page * kPage);
        file.write(garbage.data(), kPage);
        file.flush();
        const bool found = fits();
        file.seekp(page * kPage);
        file.write(kept.data(), kPage);
        file.flush();
        if (found) {
            file.close();
            DamagePage(table, static_cast<int>(page) + 1, fill);
            return static_cast<int>(page) + 1;
        }
    }
    return 0;
}

// The page holding record `recNo` in the file's tree of records, overwritten: every record on it
// becomes unreadable while the table and its record count still read. Returns the 1-based page
// number, 0 when no page fits (the record sits on a page it shares with the table's own data).
inline int DamageRecordPage(const tables::TTable &table, int recNo) {
    return DamageFirstPageWhere(table, [&] {
        return Reads(table, "SELECT max(id) FROM records NOT INDEXED") &&
               !Reads(table, "SELECT data FROM records NOT INDEXED WHERE id = " + std::to_string(recNo));
    });
}

// The page of the newest records (the last leaf of the tree of records) overwritten: the highest
// record number no longer reads from that tree while the first record still does.
inline int DamageNewestRecordsPage(const tables::TTable &table, char fill = '\x5a') {
    return DamageFirstPageWhere(
        table,
        [&] {
            return !Reads(table, "SELECT max(id) FROM records NOT INDEXED") &&
                   Reads(table, "SELECT data FROM records NOT INDEXED WHERE id = 1");
        },
        fill);
}

// The first page of the file's index `name` (all of it in a small file), from the file's schema.
inline int RootPageOf(const tables::TTable &table, const std::string &name) {
    tables::Connection link(table.Path(), table.TableName(), table.Key(), false);
    tables::Statement root =
        link.Prepare("SELECT rootpage FROM sqlite_master WHERE name = '" + name + "'", table.TableName());
    return link.Step(root, table.TableName()) ? sqlite3_column_int(root.get(), 0) : 0;
}

// The records of the table that cannot be read: those on no whole leaf of the file (a record
// reached through a damaged page above its leaf still reads from its leaf).
inline std::vector<int> UnreadableRecords(const tables::TTable &table, int count) {
    tables::Connection link(table.Path(), table.TableName(), table.Key(), false);
    const std::map<int, std::string> readable =
        tables::LeafRecords(tables::FilePages(link, table.TableName(), table.Key()));
    std::vector<int> unreadable;
    for (int recNo = 1; recNo <= count; ++recNo)
        if (!readable.count(recNo)) unreadable.push_back(recNo);
    return unreadable;
}

// The first page between the root of the file's tree of records and its leaves, overwritten; the
// root itself when the tree has no such page. Returns its 1-based number.
inline int DamageInteriorRecordsPage(const tables::TTable &table) {
    constexpr uint8_t kTableInterior = 0x05;
    int page = 4;  // the root of the records in a file the program made
    {
        tables::Connection link(table.Path(), table.TableName(), table.Key(), false);
        const tables::FilePages pages(link, table.TableName(), table.Key());
        const std::set<uint32_t> free = tables::FreeListPages(pages);
        for (uint32_t number = 5; number <= pages.PagesInFile() && page == 4; ++number)
            if (const auto bytes = pages.Read(number);
                bytes && !free.count(number) && (*bytes)[0] == kTableInterior)
                page = static_cast<int>(number);
    }
    DamagePage(table, page);
    return page;
}
