/*
 * Manages the key columns and indexes of a table file's records table. EnsureIndexes compares the
 * k-indexes named in sqlite_master with the structure's indexed fields. Within one write it then
 * adds the missing columns, fills them through FillKeys by decoding each record with a RecordView,
 * and creates the indexes. A separate numbers index over id is added once, or the file is marked
 * as unable to have it. RebuildIndexes recreates every index from the records under new names,
 * swaps them into the schema by editing sqlite_master directly, and then compacts the file on a
 * fresh connection.
 */
#include "platform/tables/record_index.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "platform/tables/file_marks.h"
#include "platform/tables/unused_pages.h"

namespace tables {
namespace {

constexpr std::string_view kIndexPrefix = "records_k";
constexpr const char *kNumbersIndex = "records_n";

// The fields indexed in the file, from the names of its indexes.
std::vector<int> IndexedInFile(Connection &connection, const std::string &name) {
    Statement indexes =
        connection.Prepare("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'records'", name);
    std::vector<int> fields;
    while (connection.Step(indexes, name)) {
        const std::string index = reinterpret_cast<const char *>(sqlite3_column_text(indexes.get(), 0));
        if (index.rfind(kIndexPrefix, 0) == 0) fields.push_back(std::stoi(index.substr(kIndexPrefix.size())));
    }
    std::sort(fields.begin(), fields.end());
    return fields;
}

// set_difference needs both ranges ascending, so structure.indexedFields must be sorted too.
std::vector<int> Missing(const std::vector<int> &present, const TableStructure &structure) {
    std::vector<int> missing;
    std::set_difference(structure.indexedFields.begin(), structure.indexedFields.end(), present.begin(),
                        present.end(), std::back_inserter(missing));
    return missing;
}

// Fills the key columns of `fields` in every stored record. A record that does not decode keeps
// empty keys and stays as it is, to be reported damaged when read.
void FillKeys(Connection &connection, const std::string &name, const TableStructure &structure,
              const std::vector<int> &fields) {
    struct Keys {
        int64_t id;
        std::vector<FieldValue> values;
    };
    // All keys are collected before any update, and the block closes the select before rows are
    // rewritten.
    std::vector<Keys> keys;
    {
        Statement rows = connection.Prepare("SELECT id, data FROM records ORDER BY id", name);
        RecordView view;
        while (connection.Step(rows, name)) {
            view.Reset(static_cast<const uint8_t *>(sqlite3_column_blob(rows.get(), 1)),
                       static_cast<size_t>(sqlite3_column_bytes(rows.get(), 1)), structure);
            Keys record{sqlite3_column_int64(rows.get(), 0), std::vector<FieldValue>(fields.size())};
            bool whole = true;
            // Reading stops at the first field that fails, and such a record is not collected.
            for (size_t i = 0; i < fields.size() && whole; ++i) whole = view.Read(fields[i], record.values[i]);
            if (whole) keys.push_back(std::move(record));
        }
    }
    std::string sql = "UPDATE records SET ";
    for (size_t i = 0; i < fields.size(); ++i)
        sql += (i ? ", " : "") + KeyColumn(fields[i]) + " = ?" + std::to_string(i + 2);
    Statement update = connection.Prepare(sql + " WHERE id = ?1", name);
    for (const Keys &record : keys) {
        sqlite3_bind_int64(update.get(), 1, record.id);
        for (size_t i = 0; i < fields.size(); ++i)
            BindKey(update.get(), static_cast<int>(i) + 2, structure.fieldTypes[fields[i]], record.values[i]);
        connection.Step(update, name);
        // Reset so the one prepared update can run for the next record.
        update.Reset();
    }
}

}  // namespace

bool AddNumbersIndex(Connection &connection, const std::string &name) {
    // Nothing to do once the index exists or the file carries the mark.
    if (!NumbersIndexToMake(connection, name)) return true;
    try {
        connection.Exec("BEGIN IMMEDIATE; CREATE INDEX IF NOT EXISTS " + std::string(kNumbersIndex) +
                            " ON records(id); COMMIT",
                        name);
        return true;
    } catch (const EDatabaseError &error) {
        // Only a damaged page leads to the mark; any other database error returns false so that
        // the addition is tried again.
        sqlite3_exec(connection.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        if (!dynamic_cast<const EDamagedPage *>(&error)) return false;
    }
    try {
        // Set after the failed transaction was rolled back, so later opens skip the index instead
        // of reading every record again.
        SetMark(connection, name, FileMark::NoNumbersIndex, true);
        return true;
    } catch (const EDatabaseError &) {
        return false;
    }
}

bool NumbersIndexToMake(Connection &connection, const std::string &name) {
    return !HasNumbersIndex(connection, name) && !HasMark(connection, name, FileMark::NoNumbersIndex);
}

bool HasNumbersIndex(Connection &connection, const std::string &name, const std::string &schema) {
    // schema is pasted into the SQL, so it must name a schema the connection has.
    Statement index =
        connection.Prepare("SELECT 1 FROM " + schema + ".sqlite_master WHERE type = 'index' AND name = '" +
                               std::string(kNumbersIndex) + "'",
                           name);
    return connection.Step(index, name);
}

std::string NumbersQuery(const std::string &schema) {
    // With INDEXED BY, SQLite fails the query rather than fall back to the table when the index is
    // absent.
    return "SELECT max(id) FROM " + schema + ".records INDEXED BY " + std::string(kNumbersIndex);
}

bool RebuildIndexes(const std::string &path, const std::string &name, const TableKey &key) {
    try {
        Connection connection(path, name, key, false);
        struct Index {
            std::string name, sql;
        };
        std::vector<Index> indexes;
        // Automatic indexes have no SQL text and cannot be recreated by statement, so they are
        // left out.
        Statement list = connection.Prepare(
            "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'records' AND sql IS NOT NULL",
            name);
        while (connection.Step(list, name))
            indexes.push_back({reinterpret_cast<const char *>(sqlite3_column_text(list.get(), 0)),
                               reinterpret_cast<const char *>(sqlite3_column_text(list.get(), 1))});
        // The listing statement is released before the write begins.
        list = Statement();
        // Read so that it can be raised by one after the direct sqlite_master edit, which makes
        // connections reload the schema.
        Statement version = connection.Prepare("PRAGMA schema_version", name);
        connection.Step(version, name);
        const int64_t schemaVersion = sqlite3_column_int64(version.get(), 0);
        version = Statement();
        connection.Exec("BEGIN IMMEDIATE", name);
        try {
            // Built beside the old trees from the records alone; then each takes the place of its old
            // tree in the schema. The old trees are left unread (a drop would walk them), and the
            // compaction below gives their pages back; the mark has an open finish it when a kill
            // comes first.
            for (const Index &index : indexes)
                connection.Exec("CREATE INDEX " + index.name + "_new" + index.sql.substr(index.sql.find(" ON ")), name);
            // Each new index was created as name + "_new" with the old SQL from " ON " on; e.g.
            // records_k3 becomes records_k3_new ON records(k3). writable_schema then lets the old
            // entry be deleted and the new one take the old name and SQL, without touching any
            // tree.
            connection.Exec("PRAGMA writable_schema = ON", name);
            for (const Index &index : indexes)
                connection.Exec("DELETE FROM sqlite_master WHERE type = 'index' AND name = '" + index.name +
                                    "'; UPDATE sqlite_master SET name = '" + index.name + "', sql = '" + index.sql +
                                    "' WHERE type = 'index' AND name = '" + index.name + "_new'",
                                name);
            // Written in the same transaction, so the swap and the pending page give-back commit
            // together.
            SetMark(connection, name, FileMark::PagesToGiveBack, true);
            connection.Exec("PRAGMA writable_schema = OFF; PRAGMA schema_version = " +
                                std::to_string(schemaVersion + 1) + "; COMMIT",
                            name);
        } catch (...) {
            // ROLLBACK undoes the schema edits, and writable_schema is switched off whichever step
            // failed.
            sqlite3_exec(connection.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_exec(connection.Handle(), "PRAGMA writable_schema = OFF", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const EDatabaseError &) {
        // A database error here, before the compaction, reports false.
        return false;
    }
    // A connection of its own, which reads the new schema.
    bool sound = false;
    try {
        Connection compaction(path, name, key, false);
        sound = GiveBackUnusedPages(compaction, name);
    } catch (const EDatabaseError &) {
    }
    // Raised rather than returned, because the indexes have already been replaced by this point.
    if (!sound)
        throw EDatabaseError(name + ": indeksy tabeli odbudowano z rekordów, ale plik tabeli nadal nie przechodzi "
                                    "kontroli spójności. Przywróć plik " +
                             std::filesystem::absolute(path).lexically_normal().string() + " z kopii zapasowej.");
    return true;
}

std::string KeyColumn(int field) {
    return "k" + std::to_string(field);
}

void BindKey(sqlite3_stmt *statement, int param, FieldType type, const FieldValue &value) {
    // Null and empty text both bind NULL, matching how EncodeRecord stores an empty text.
    // SQLITE_STATIC requires value.text to outlive the statement's step.
    if (value.isNull || (type == FieldType::Text && value.text.empty()))
        sqlite3_bind_null(statement, param);
    else if (type == FieldType::Text)
        sqlite3_bind_text(statement, param, value.text.data(), static_cast<int>(value.text.size()), SQLITE_STATIC);
    else
        sqlite3_bind_int(statement, param, value.number);
}

std::vector<int> EnsureIndexes(Connection &connection, const std::string &name, const TableStructure &structure) {
    // A read-only check first, so a file that already has every index takes no write lock.
    std::vector<int> present = IndexedInFile(connection, name);
    if (Missing(present, structure).empty()) return present;
    connection.Exec("BEGIN IMMEDIATE", name);
    try {
        // Another program may have added them while this one waited for the write lock.
        present = IndexedInFile(connection, name);
        const std::vector<int> missing = Missing(present, structure);
        // The new columns start as NULL in every row; FillKeys sets them before the indexes are
        // built.
        for (int field : missing) connection.Exec("ALTER TABLE records ADD COLUMN " + KeyColumn(field), name);
        if (!missing.empty()) FillKeys(connection, name, structure, missing);
        // Named with the prefix that IndexedInFile parses.
        for (int field : missing)
            connection.Exec("CREATE INDEX records_k" + std::to_string(field) + " ON records(" + KeyColumn(field) + ")",
                            name);
        connection.Exec("COMMIT", name);
        // present and missing are disjoint, so the merged list has no duplicates.
        present.insert(present.end(), missing.begin(), missing.end());
        std::sort(present.begin(), present.end());
    } catch (...) {
        sqlite3_exec(connection.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return present;
}

}  // namespace tables
