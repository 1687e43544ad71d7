#include "platform/tables/file_marks.h"

#include <sqlcipher/sqlite3.h>

namespace tables {
namespace {

int64_t Marks(Connection &connection, const std::string &name) {
    Statement read = connection.Prepare("PRAGMA user_version", name);
    connection.Step(read, name);
    return sqlite3_column_int64(read.get(), 0);
}

}  // namespace

bool HasMark(Connection &connection, const std::string &name, FileMark mark) {
    return (Marks(connection, name) & static_cast<int>(mark)) != 0;
}

void SetMark(Connection &connection, const std::string &name, FileMark mark, bool set) {
    const int64_t marks = Marks(connection, name);
    const int64_t changed = set ? marks | static_cast<int>(mark) : marks & ~static_cast<int64_t>(mark);
    // An unchanged value issues no write.
    if (changed != marks) connection.Exec("PRAGMA user_version = " + std::to_string(changed), name);
}

}  // namespace tables
