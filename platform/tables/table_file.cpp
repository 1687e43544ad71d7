#include "platform/tables/table_file.h"

#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/tables/file_marks.h"
#include "platform/tables/file_pages.h"
#include "platform/tables/folder_sync_vfs.h"
#include "platform/tables/record_index.h"
#include "platform/tables/unused_pages.h"

namespace tables {
namespace {

constexpr const char *kFormat = "station table 1";

void CreateSchema(Connection &connection, const std::string &name, const TableStructure &structure) {
    connection.Exec(
        "BEGIN IMMEDIATE;"
        "CREATE TABLE meta(name TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "CREATE TABLE records(id INTEGER PRIMARY KEY, data BLOB NOT NULL);"
        "INSERT INTO meta VALUES('format', '" +
            std::string(kFormat) + "'), ('structure', '" + structure.TypeLetters() + "');COMMIT;",
        name);
}

enum class Found { Table, WrongKey, Empty };

// Whether the key opens the file as this table; raises when the file opens but is not this table.
// A file can be empty once opened: the journal of a create that was cut short rolls it back.
Found Verify(Connection &connection, const std::string &name, const TableStructure &structure) {
    Statement meta;
    try {
        meta = connection.Prepare("SELECT name, value FROM meta WHERE name IN ('format', 'structure')", name);
    } catch (const EDatabaseError &) {
        if (connection.LastError() == SQLITE_NOTADB) return Found::WrongKey;
        if (connection.LastError() != SQLITE_ERROR) throw;
        Statement pages = connection.Prepare("PRAGMA page_count", name);
        if (connection.Step(pages, name) && sqlite3_column_int(pages.get(), 0) == 0) return Found::Empty;
        throw EDatabaseError(name + ": plik nie jest tabelą");
    }
    std::string format, stored;
    while (connection.Step(meta, name)) {
        const std::string key = reinterpret_cast<const char *>(sqlite3_column_text(meta.get(), 0));
        (key == "format" ? format : stored) =
            reinterpret_cast<const char *>(sqlite3_column_text(meta.get(), 1));
    }
    if (format != kFormat) throw EDatabaseError(name + ": plik nie jest tabelą");
    if (stored != structure.TypeLetters())
        throw EDatabaseError(name + ": układ pól w pliku „" + stored + "” różni się od oczekiwanego „" +
                             structure.TypeLetters() + "”");
    return Found::Table;
}

// An empty or missing file becomes a new table with `structure`, keyed with `newFileKey`.
OpenedFile Create(const std::string &path, const std::string &name, const TableStructure &structure,
                  const TableKey *newFileKey, const char *why) {
    if (!newFileKey) throw ENoTableYet(name + why);
    // An empty file made by someone else becomes the owner's only, as every table file is.
    std::error_code error;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)))
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     error);
    OpenedFile created{std::make_unique<Connection>(path, name, *newFileKey, true), *newFileKey, {}};
    CreateSchema(*created.connection, name, structure);
    if (created.connection->IsPlainSQLiteFile())
        throw EDatabaseError(name + ": tabela została zapisana bez szyfrowania");
    created.keyFields = EnsureIndexes(*created.connection, name, structure);
    AddNumbersIndex(*created.connection, name);
    return created;
}

// A file of zero bytes read as cut to nothing: an empty table of the structure in memory stands for
// it, so that its records read as lost and nothing is made in the file.
OpenedFile OpenEmptied(const std::string &name, const TableStructure &structure, const TableKey &key) {
    OpenedFile opened{std::make_unique<Connection>(":memory:", name, key, true), key, {}};
    CreateSchema(*opened.connection, name, structure);
    opened.keyFields = EnsureIndexes(*opened.connection, name, structure);
    AddNumbersIndex(*opened.connection, name);
    opened.emptied = true;
    return opened;
}

// A file cut short, which the engine refuses whole: opened again on a connection told the length
// its head counts, so the pages still there read and the missing ones read as damaged. False when
// the file is not cut short.
bool ReopenCutFile(OpenedFile &opened, const std::string &path, const std::string &name) {
    std::optional<FileHead> head;
    uint64_t size = 0;
    {
        const FilePages pages(*opened.connection, name, opened.key);
        head = ReadFileHead(pages);
        size = pages.Size();
    }
    if (!head || size >= uint64_t{head->pages} * kFilePageSize) return false;
    opened.connection = std::make_unique<Connection>(path, name, opened.key, false);
    sqlite3_int64 whole = sqlite3_int64{head->pages} * kFilePageSize;
    return sqlite3_file_control(opened.connection->Handle(), "main", kFcntlWholeLength, &whole) == SQLITE_OK;
}

}  // namespace

// Only a regular file is a table: nothing else of that name is opened, created over or followed.
void CheckTableName(const std::string &path, const std::string &name) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error))) return;
    const fs::file_status target = fs::status(path, error);
    if (!fs::exists(target)) throw EDatabaseError(name + ": plik tabeli jest dowiązaniem do nieistniejącego pliku");
    if (!fs::is_regular_file(target)) throw EDatabaseError(name + ": plik tabeli nie jest zwykłym plikiem");
}

std::optional<FileStatus> StatusOf(const std::string &path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileStatus{{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)},
                      static_cast<uint64_t>(status.st_size)};
}

std::optional<FileIdentity> IdentityOf(const std::string &path) {
    const std::optional<FileStatus> status = StatusOf(path);
    if (!status) return std::nullopt;
    return status->identity;
}

OpenedFile OpenTableFile(const std::string &path, const std::string &name, const TableStructure &structure,
                         std::span<const TableKey> candidates, const TableKey *newFileKey,
                         bool zeroLengthIsCut) {
    namespace fs = std::filesystem;
    CheckTableName(path, name);
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return Create(path, name, structure, newFileKey, ": brak pliku tabeli");
    if (size == 0 && zeroLengthIsCut && !candidates.empty())
        return OpenEmptied(name, structure, candidates[0]);
    if (size == 0) return Create(path, name, structure, newFileKey, ": plik tabeli jest pusty");
    // The key a file is created with opens what a create cut short left.
    std::vector<TableKey> keys(candidates.begin(), candidates.end());
    if (newFileKey && std::find(keys.begin(), keys.end(), *newFileKey) == keys.end())
        keys.push_back(*newFileKey);
    for (const TableKey &key : keys) {
        OpenedFile opened{std::make_unique<Connection>(path, name, key, false), key, {}};
        if (opened.connection->IsPlainSQLiteFile())
            throw EDatabaseError(name + ": plik jest niezaszyfrowaną bazą SQLite, a nie zaszyfrowaną tabelą");
        Found found = Found::WrongKey;
        try {
            found = Verify(*opened.connection, name, structure);
        } catch (const EDamagedPage &) {
            if (!ReopenCutFile(opened, path, name)) throw;
            found = Verify(*opened.connection, name, structure);
        }
        switch (found) {
            case Found::Table:
                // A repair a kill cut short is finished first.
                if (HasMark(*opened.connection, name, FileMark::PagesToGiveBack))
                    GiveBackUnusedPages(*opened.connection, name);
                opened.keyFields = EnsureIndexes(*opened.connection, name, structure);
                return opened;
            case Found::WrongKey:
                break;
            case Found::Empty:
                opened.connection.reset();
                return Create(path, name, structure, newFileKey, ": plik tabeli jest pusty");
        }
    }
    throw EDatabaseError(name + ": błędne hasło lub plik nie jest tabelą");
}

}  // namespace tables
