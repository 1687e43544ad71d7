#pragma once
// The indexes of a table file: for each indexed field a key column of the records table, holding
// the field's value as the record stores it (NULL when empty), and an SQLite index over it. The
// engine fills the key columns on every write; a file written without an index gains it when it
// is first opened with a structure that asks for it.
#include <string>
#include <vector>

#include "platform/tables/key_derivation.h"
#include "platform/tables/record_codec.h"
#include "platform/tables/sqlite_link.h"
#include "platform/tables/structure.h"

namespace tables {

// The file's index of its record numbers: the records table keys its records by number, and this
// second tree of the same numbers still gives the highest one when the page of the newest records
// cannot be read. `schema` names the file among those the connection has attached.
bool HasNumbersIndex(Connection &connection, const std::string &name, const std::string &schema = "main");
// Whether the file lacks that index and has not been found unable to have it.
bool NumbersIndexToMake(Connection &connection, const std::string &name);
// Makes that index from every record of the file, in a write of its own (seconds for a large file:
// off the window's thread). A file whose records cannot all be read stays without it and keeps a
// mark of it, so that it is not read whole again for nothing. False when neither could be done now
// (the file is busy with another read or write): to be tried again.
bool AddNumbersIndex(Connection &connection, const std::string &name);
// The highest record number, read from that index only.
std::string NumbersQuery(const std::string &schema = "main");

// The key column of field `field` ("k41").
std::string KeyColumn(int field);

// Binds the key of `value` (a field of `type`) to parameter `param`.
void BindKey(sqlite3_stmt *statement, int param, FieldType type, const FieldValue &value);

// Rebuilds every index of the file from its stored records, in a write of its own, and gives the
// old trees' pages back; true when they were rebuilt and the file passes the engine's integrity
// check, false when the file could not be written or its records not all read (then nothing
// changed). Raises EDatabaseError, saying to restore the file, when the rebuilt file still fails
// the check.
bool RebuildIndexes(const std::string &path, const std::string &name, const TableKey &key);

// Adds the indexes `structure` asks for and the file lacks, filling their keys from the stored
// records, in one write transaction; returns every field the file indexes, ascending (those of
// earlier structures included, so that every write keeps all of them current).
std::vector<int> EnsureIndexes(Connection &connection, const std::string &name, const TableStructure &structure);

}  // namespace tables
