#pragma once
// A thin owner of SQLCipher connections and statements. Every connection is encrypted: it is
// refused when the linked library is not SQLCipher, and every file it opens or attaches is
// keyed with the same explicit cipher settings, so files stay readable by later builds. Files are
// reached through the folder-sync layer (folder_sync_vfs.h), attached ones included.
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/tables/key_derivation.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tables {

// Raised when the engine finds a page of the file damaged ("database disk image is malformed"):
// a page that failed its check, or one whose content is not what its place needs; also for the bare
// error a connection gives after a page failed its check, until its read ends.
class EDamagedPage : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// Raised when the disk has no room for what the engine writes.
class EDiskFull : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// Raised when another connection (another program's read or write) holds a file beyond the engine's
// wait. `Files` are the files whose lock was refused, by table name and absolute path (when none was
// seen refused: the file the failing step names, or else every file of the connection). The message
// names the same files.
class ELockedFile : public EDatabaseError {
public:
    struct File {
        std::string name, path;
    };
    ELockedFile(const std::string &message, std::vector<File> files)
        : EDatabaseError(message), files_(std::move(files)) {}
    const std::vector<File> &Files() const { return files_; }

private:
    std::vector<File> files_;
};

class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(Statement &&other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    sqlite3_stmt *get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }
    void Reset();

private:
    friend class Connection;
    sqlite3_stmt *stmt_ = nullptr;
};

class Connection {
public:
    // Opens `path` as the main database, keyed with `key`; `name` is the table name used in
    // messages. With `create` a missing file is created.
    Connection(const std::string &path, const std::string &name, const TableKey &key, bool create);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Attaches another table file under `schema`, keyed with `key`.
    void Attach(const std::string &path, const std::string &name, const std::string &schema,
                const TableKey &key);

    void Exec(const std::string &sql, const std::string &name);
    Statement Prepare(const std::string &sql, const std::string &name);
    // Steps a statement: true for a row, false when done; an error raises EDatabaseError, a damaged
    // page of the file EDamagedPage.
    bool Step(Statement &statement, const std::string &name);

    // Raises EDatabaseError "<name>: <what>: <engine message>" (EDamagedPage for a damaged page;
    // ELockedFile for a file another connection holds, named instead of `name`; EDiskFull for a full
    // disk).
    [[noreturn]] void Fail(const std::string &name, const std::string &what) const;

    // The engine's last result code (SQLITE_NOTADB for a wrong key or a file that is not one).
    int LastError() const;
    sqlite3 *Handle() const { return db_; }

    // True when the main file starts with the header of an unencrypted SQLite database. Read through
    // the engine's own open file: opening and closing another descriptor of the file would drop
    // every lock this process holds on it.
    bool IsPlainSQLiteFile() const;

private:
    void Configure(const std::string &name, const TableKey &key);
    std::vector<ELockedFile::File> HeldFiles(const std::string &name) const;
    sqlite3 *db_ = nullptr;
    struct Linked {
        std::string schema;
        ELockedFile::File file;
    };
    std::vector<Linked> files_;  // the main file and every attached one
};

}  // namespace tables
