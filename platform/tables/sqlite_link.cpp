#include "platform/tables/sqlite_link.h"

#include <sqlcipher/sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/runtime/system_error.h"
#include "platform/tables/folder_sync_vfs.h"

namespace tables {
namespace {

// A table lock held by another connection is waited for this long (a save or a held read of a
// moment), then the operation fails.
constexpr int kBusyTimeoutMs = 2000;

// Cipher settings of every table file, fixed explicitly rather than taken from the library's
// defaults: AES-256-CBC pages of 4096 bytes with a per-page HMAC (SHA1 in this SQLCipher
// generation). A later SQLCipher major version opens these files after
// "PRAGMA cipher_page_size = 4096; PRAGMA cipher_hmac_algorithm = HMAC_SHA1;
//  PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1" with the same raw key.
constexpr const char *kCipherDefaults =
    "PRAGMA cipher_default_page_size = 4096; PRAGMA cipher_default_kdf_iter = 64000; "
    "PRAGMA cipher_default_use_hmac = ON;";

// The engine's failure in the officer's language; one the station does not name keeps the engine's
// own text.
std::string EngineErrorText(sqlite3 *db) {
    switch (sqlite3_errcode(db)) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "tabela jest zablokowana przez inny program";
        case SQLITE_FULL:
            return "brak miejsca na dysku";
        case SQLITE_IOERR:
            return "błąd odczytu lub zapisu dysku";
        case SQLITE_CORRUPT:
            return "plik tabeli jest uszkodzony";
        case SQLITE_READONLY:
            return "plik tabeli jest tylko do odczytu";
        case SQLITE_CANTOPEN:
            return "nie można otworzyć pliku";
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "brak uprawnień";
        case SQLITE_NOMEM:
            return "brak pamięci";
        default:
            return sqlite3_errmsg(db);
    }
}

// Why a table file could not be opened: the folder it is in, and the system's cause where the
// engine only says that it could not (a folder that may not be written, a folder that is missing).
std::string OpenFailure(sqlite3 *db, const std::string &path) {
    if (db == nullptr) return ": brak pamięci";
    std::error_code ignored;
    std::filesystem::path folder = std::filesystem::absolute(path, ignored).parent_path();
    std::string cause = EngineErrorText(db);
    if (sqlite3_errcode(db) == SQLITE_CANTOPEN) {
        int error = sqlite3_system_errno(db);
        if (error == 0 && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) error = errno;
        if (error != 0) cause = runtime::SystemErrorText(error);
    }
    return " w folderze „" + folder.string() + "”: " + cause;
}

std::string AbsolutePath(const std::string &path) {
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).lexically_normal().string();
}

}  // namespace

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::Reset() {
    if (stmt_) sqlite3_reset(stmt_);
}

Statement &Statement::operator=(Statement &&other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Connection::Connection(const std::string &path, const std::string &name, const TableKey &key, bool create) {
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, FolderSyncVfsName()) != SQLITE_OK) {
        const std::string message = OpenFailure(db_, path);
        sqlite3_close_v2(db_);
        throw EDatabaseError(name + ": nie można otworzyć pliku tabeli" + message);
    }
    files_.push_back({"main", {name, AbsolutePath(path)}});
    try {
        Configure(name, key);
    } catch (...) {
        sqlite3_close_v2(db_);
        throw;
    }
}

void Connection::Configure(const std::string &name, const TableKey &key) {
    sqlite3_extended_result_codes(db_, 0);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // An SQLite library without encryption answers nothing to cipher_version: refuse to go on.
    Statement version = Prepare("PRAGMA cipher_version", name);
    if (!Step(version, name) || sqlite3_column_bytes(version.get(), 0) == 0)
        throw EDatabaseError(name +
                             ": silnik tabel nie szyfruje (używana biblioteka SQLite nie ma szyfrowania)");
    version = Statement();
    Exec(kCipherDefaults, name);
    const std::string literal = RawKeyLiteral(key);
    if (sqlite3_key(db_, literal.data(), static_cast<int>(literal.size())) != SQLITE_OK)
        Fail(name, "nie można ustawić klucza tabeli");
    // Before the first page is read. The rollback journal and full syncs, the library's defaults
    // and never changed, make a commit across attached files atomic.
    Exec("PRAGMA cipher_page_size = 4096; PRAGMA kdf_iter = 64000; PRAGMA cipher_use_hmac = ON;", name);
}

Connection::~Connection() {
    sqlite3_close_v2(db_);
}

int Connection::LastError() const {
    return sqlite3_errcode(db_);
}

void Connection::Attach(const std::string &path, const std::string &name, const std::string &schema,
                        const TableKey &key) {
    Statement attach = Prepare("ATTACH DATABASE ?1 AS ?2 KEY ?3", name);
    const std::string literal = RawKeyLiteral(key);
    sqlite3_bind_text(attach.get(), 1, path.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(attach.get(), 2, schema.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(attach.get(), 3, literal.c_str(), -1, SQLITE_TRANSIENT);
    // Attaching reads the file at once, so its settings are the defaults made in the constructor;
    // setting them again afterwards would disturb the open pager.
    files_.push_back({schema, {name, AbsolutePath(path)}});
    try {
        Step(attach, name);
    } catch (...) {
        files_.pop_back();
        throw;
    }
}

void Connection::Exec(const std::string &sql, const std::string &name) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(name, "");
}

Statement Connection::Prepare(const std::string &sql, const std::string &name) {
    Statement statement;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement.stmt_, nullptr) != SQLITE_OK) Fail(name, "");
    return statement;
}

bool Connection::Step(Statement &statement, const std::string &name) {
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The statement's own error is reported by reset in the legacy interface; make it the
    // connection's error before reporting.
    sqlite3_reset(statement.get());
    Fail(name, "");
}

void Connection::Fail(const std::string &name, const std::string &what) const {
    const int code = sqlite3_errcode(db_);
    const std::string cause =
        (what.empty() ? "" : what + ": ") +
        (code == SQLITE_NOTADB ? "błędne hasło lub plik nie jest tabelą" : EngineErrorText(db_));
    if (code == SQLITE_BUSY) {
        std::vector<ELockedFile::File> held = HeldFiles(name);
        std::string names;
        for (const ELockedFile::File &file : held) names += (names.empty() ? "" : ", ") + file.name;
        throw ELockedFile(names + ": " + cause, std::move(held));
    }
    const std::string said = sqlite3_errmsg(db_);
    // A page that failed its check on an earlier step leaves the connection failing with the bare
    // error and no text of its own until the read ends: that is damage too.
    if (code == SQLITE_CORRUPT || (code == SQLITE_ERROR && said == sqlite3_errstr(SQLITE_ERROR)))
        throw EDamagedPage(name + ": " + cause);
    if (code == SQLITE_FULL) throw EDiskFull(name + ": " + cause);
    throw EDatabaseError(name + ": " + cause);
}

// The engine says only that some file was busy: the layer under it tells which ones were. When it
// saw none refused, the file named `name`, or else every file.
std::vector<ELockedFile::File> Connection::HeldFiles(const std::string &name) const {
    std::vector<ELockedFile::File> held, named, all;
    for (const Linked &linked : files_) {
        int refused = 0;
        if (sqlite3_file_control(db_, linked.schema.c_str(), kFcntlLockRefused, &refused) == SQLITE_OK &&
            refused)
            held.push_back(linked.file);
        if (linked.file.name == name) named.push_back(linked.file);
        all.push_back(linked.file);
    }
    return !held.empty() ? held : !named.empty() ? named : all;
}

bool Connection::IsPlainSQLiteFile() const {
    static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return false;
    char start[sizeof kHeader] = {};
    return file->pMethods->xRead(file, start, sizeof start, 0) == SQLITE_OK &&
           std::memcmp(start, kHeader, sizeof kHeader) == 0;
}

}  // namespace tables
