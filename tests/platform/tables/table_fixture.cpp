/*
 * Helpers behind the table tests: table shapes built from one letter per field, a per-test scratch
 * folder made under TMPDIR and removed with all it holds, and ways to configure, open, overwrite
 * and query table files in it. Configure and ConfigureExisting differ in where the password comes
 * from: a new-file password set on the table, or the job password added to the session.
 */
#include "table_fixture.h"

#include <cstdlib>

#include <sqlcipher/sqlite3.h>

#include "platform/tables/sqlite_link.h"

namespace tables_test {

tables::TableStructure GenDataStructure() {
    std::string letters(244, 'T');
    letters[0] = 'I';
    letters[5] = 'I';
    letters[19] = letters[20] = 'B';
    letters[40] = 'A';
    letters[41] = 'I';
    for (int field = 43; field <= 49; ++field) letters[field] = 'I';
    letters[42] = 'T';
    // Each of the eight slots spans nine fields and starts with two booleans: slot 0 marks fields
    // 50 and 51, slot 7 marks 113 and 114.
    for (int slot = 0; slot < 8; ++slot) letters[50 + 9 * slot] = letters[51 + 9 * slot] = 'B';
    return tables::TableStructure::FromLetters(letters);
}

tables::TableStructure ChildStructure(int width) {
    std::string letters(width, 'T');
    letters[0] = 'I';
    letters[1] = 'I';
    return tables::TableStructure::FromLetters(letters);
}

void TableTest::SetUp() {
    const char *base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp; mkdtemp fills in the six X's in place, so
    // pattern then holds the new folder's path.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tables-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
}

void TableTest::TearDown() {
    std::filesystem::remove_all(folder_);
}

void TableTest::Configure(tables::TTable &table, const std::string &file,
                          const tables::TableStructure &structure, const char *password) const {
    table.SetTableName(PathOf(file));
    table.SetStructure(structure);
    table.SetNewFilePassword(password);
}

void TableTest::ConfigureExisting(tables::TSession &session, tables::TTable &table, const std::string &file,
                                  const tables::TableStructure &structure) const {
    session.AddPassword(kJobPassword);
    table.SetTableName(PathOf(file));
    table.SetStructure(structure);
}

tables::TableKey TableTest::KeyOf(const std::string &file, const tables::TableStructure &structure) const {
    tables::TSession session;
    tables::TTable table(session);
    ConfigureExisting(session, table, file, structure);
    // The session and table are local, so the key is read while the file is open and both are gone
    // on return.
    table.Open();
    return table.Key();
}

void TableTest::OverwritePage(const std::string &file, int page) const {
    std::fstream bytes(PathOf(file), std::ios::binary | std::ios::in | std::ios::out);
    // Pages count from 1: page 3 starts at byte 3 - 1 = 2 times 4096, that is 8192.
    bytes.seekp((page - 1) * kPage);
    bytes.write(std::string(static_cast<size_t>(kPage), '\x5a').data(), kPage);
}

int TableTest::QueryFirst(const std::string &file, const tables::TableKey &key, const std::string &sql) const {
    tables::Connection link(PathOf(file), file, key, false);
    tables::Statement query = link.Prepare(sql, file);
    // Only the first row is stepped to, and its first column read as an integer.
    link.Step(query, file);
    return sqlite3_column_int(query.get(), 0);
}

}  // namespace tables_test
