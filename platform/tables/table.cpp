#include "platform/tables/table.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/runtime/errors.h"
#include "platform/tables/long_work.h"
#include "platform/tables/record_index.h"
#include "platform/tables/session.h"
#include "platform/tables/table_file.h"

namespace tables {
namespace {

// Groups the statements of one Post: a transaction of its own outside a session transaction,
// a savepoint inside one. Without Commit the write is undone.
class WriteScope {
public:
    WriteScope(Connection &connection, const std::string &name, bool nested)
        : connection_(connection), name_(name), nested_(nested) {
        connection_.Exec(nested_ ? "SAVEPOINT post" : "BEGIN IMMEDIATE", name_);
    }
    ~WriteScope() {
        if (!done_)
            sqlite3_exec(connection_.Handle(), nested_ ? "ROLLBACK TO post; RELEASE post" : "ROLLBACK",
                         nullptr, nullptr, nullptr);
    }
    void Commit() {
        connection_.Exec(nested_ ? "RELEASE post" : "COMMIT", name_);
        done_ = true;
    }

private:
    Connection &connection_;
    const std::string &name_;
    bool nested_;
    bool done_ = false;
};

// Joins `item`(column, parameter) over the key columns, bound from parameter 3 on (after the record
// number and the stored record).
template <class Item>
std::string EachKey(const std::vector<int> &keyFields, Item item) {
    std::string sql;
    for (size_t i = 0; i < keyFields.size(); ++i)
        sql += item(KeyColumn(keyFields[i]), "?" + std::to_string(i + 3));
    return sql;
}

// Records are read from their own tree, never through the index of their numbers, which is there
// for the count when that tree's newest page cannot be read.
constexpr const char *kByNumber = " NOT INDEXED";

}  // namespace

TTable::TTable(TSession &session) : session_(session) {}

TTable::~TTable() {
    Close();
}

void TTable::SetTableName(const std::string &name) {
    if (active_) throw EDatabaseError(tableName_ + ": nie można zmienić nazwy otwartej tabeli");
    tableName_ = name;
}

void TTable::SetStructure(const TableStructure &structure) {
    if (active_) throw EDatabaseError(tableName_ + ": nie można zmienić układu pól otwartej tabeli");
    structure_ = structure;
    letters_ = structure_.Letters();
}

void TTable::SetNewFilePassword(std::string_view password) {
    newFilePassword_ = password;
}

void TTable::Open() {
    if (active_) return;
    const bool hold = std::exchange(holdAtOpen_, false);
    if (tableName_.empty()) throw EDatabaseError("nie można otworzyć tabeli bez nazwy");
    if (structure_.FieldCount() == 0) throw EDatabaseError(tableName_ + ": tabela nie ma układu pól");
    const std::string path = std::filesystem::absolute(tableName_).lexically_normal().string();
    OpenedFile opened;
    FileIdentity identity;
    if (!session_.TakeConnection(path, letters_, opened, identity)) {
        const TableKey *newFileKey = newFilePassword_.empty() ? nullptr : &session_.KeyOf(newFilePassword_);
        std::vector<TableKey> keys = session_.CandidateKeys(path);
        if (!expectedPassword_.empty()) {
            const TableKey &expected = session_.KeyOf(expectedPassword_);
            keys.erase(std::remove(keys.begin(), keys.end(), expected), keys.end());
            keys.insert(keys.begin(), expected);
        }
        opened = OpenTableFile(path, tableName_, structure_, keys, newFileKey, zeroLengthIsCut_);
        session_.RememberKey(path, opened.key);
        identity = IdentityOf(path).value_or(FileIdentity{});
    }
    path_ = path;
    identity_ = identity;
    key_ = opened.key;
    keyFields_ = opened.keyFields;
    emptied_ = opened.emptied;
    own_ = std::move(opened.connection);
    statements_ = std::move(opened.statements);
    std::string schema;
    if (Connection *shared = session_.TransactionLink(path_, schema)) {
        JoinTransaction(*shared, schema);
    } else {
        link_ = own_.get();
        schema_ = "main";
    }
    active_ = true;
    state_ = State::Browse;
    probedAtMisses_ = -1;
    seenCount_ = 0;
    leaves_ = {};
    try {
        if (hold) HoldRead();
        // On the first record, read when a field is; no read lock is taken yet.
        const int count = Count();
        recNo_ = count > 0 ? 1 : 0;
        eof_ = count == 0;
    } catch (...) {
        Close();
        throw;
    }
}

void TTable::Close() {
    if (!active_) return;
    DropPending();
    ResetStatements();
    EndHold();
    if (inTransaction_) {
        session_.Unlink(this);
        statements_ = std::move(parked_);
    }
    inTransaction_ = false;
    link_ = nullptr;
    session_.KeepConnection(path_, letters_, identity_,
                            OpenedFile{std::move(own_), key_, keyFields_, std::move(statements_), emptied_});
    statements_ = {};
    parked_ = {};
    active_ = false;
    state_ = State::Inactive;
    recNo_ = 0;
    eof_ = true;
}

void TTable::RequireActive() const {
    if (!active_) throw EDatabaseError(tableName_ + ": tabela nie jest otwarta");
}

// A statement of this table on its current connection, prepared on first use.
Statement &TTable::Prepared(Statement &statement, const char *head, const std::string &tail) {
    if (!statement) statement = Link().Prepare(head + Table() + tail, tableName_);
    return statement;
}

void TTable::ResetStatements() {
    for (Statement *statement : {&statements_.rows, &statements_.count, &statements_.numbers,
                                 &statements_.read, &statements_.insert, &statements_.update})
        statement->Reset();
    for (auto &[key, statement] : statements_.lookups) statement.Reset();
    scanAt_ = 0;
}

int TTable::QueryCount() {
    int count = 0;
    if (emptied_) return seenCount_ = knownFile_ == identity_ ? knownCount_ : 0;
    try {
        Link().Step(Prepared(statements_.count, "SELECT max(id) FROM ", kByNumber), tableName_);
        count = sqlite3_column_int(statements_.count.get(), 0);
        statements_.count.Reset();
        count = std::max(count, IndexedCount());
    } catch (const EDamagedPage &) {
        statements_.count.Reset();
        // A read can start afresh only outside a write: inside one the damage ends the write.
        if (inTransaction_) throw;
        EndRead();
        if (sqlite3_get_autocommit(own_->Handle()) == 0) throw;
        count = CountFromNumbers();
    }
    seenCount_ = std::max(seenCount_, count);
    return count;
}

// The record count when the page of the newest records cannot be read: the highest number in the
// file's index of record numbers; where the file has no such index or a page of it cannot be read
// either, the highest number on the file's whole leaves (a record after it cannot be read anyway),
// or the count another table shows when it is higher.
int TTable::CountFromNumbers() {
    if (HasNumbersIndex(*own_, tableName_)) {
        try {
            Statement numbers = own_->Prepare(NumbersQuery(), tableName_);
            own_->Step(numbers, tableName_);
            return sqlite3_column_int(numbers.get(), 0);
        } catch (const EDamagedPage &) {
            // The failed read ends with its statement; the leaves are read on a read of their own.
        }
    }
    const int known = knownFile_ == identity_ ? knownCount_ : 0;
    if (const int highest = std::max(leaves_.Highest(*own_, tableName_, key_), known)) return highest;
    throw EDatabaseError(tableName_ +
                         ": strony nad rekordami tabeli są uszkodzone, a żadna cała strona nie zawiera "
                         "rekordu, więc żadnego rekordu nie można odczytać. Nic nie zostało zmienione. "
                         "Plik: " +
                         path_ + ". Przywróć go z kopii zapasowej.");
}

// The highest number in the file's index of record numbers, 0 without one. A number it holds
// beyond the tree of records is a record written with a page the disk then lost (an older copy of
// the page came back): it stays counted, reads as damaged, and its number goes to no other job.
int TTable::IndexedCount() {
    try {
        if (!statements_.numbers) {
            if (!HasNumbersIndex(Link(), tableName_, schema_)) return 0;
            statements_.numbers = Link().Prepare(NumbersQuery(schema_), tableName_);
        }
        Link().Step(statements_.numbers, tableName_);
        const int count = sqlite3_column_int(statements_.numbers.get(), 0);
        statements_.numbers.Reset();
        return count;
    } catch (const EDamagedPage &) {
        // A damaged page of the index leaves the count to the tree of records.
        statements_.numbers.Reset();
        if (inTransaction_) throw;
        EndRead();
        return 0;
    } catch (const EDatabaseError &) {
        // The index went since the statement was made (dropped, or not yet made again): the count is
        // the tree's until the index is back; any other failure is the file's and is raised.
        statements_.numbers = Statement();
        if (HasNumbersIndex(Link(), tableName_, schema_)) throw;
        return 0;
    }
}

// The record count; a held read sees no other writer, so it asks the file once.
int TTable::Count() {
    if (!holding_) return QueryCount();
    if (heldCount_ < 0) heldCount_ = QueryCount();
    return heldCount_;
}

// Makes record `recNo` current; false when there is no such record. Stepping to the record after
// the current one continues the running scan, so a walk costs one step per record.
bool TTable::StepTo(int recNo) {
    Prepared(statements_.rows, "SELECT id, data FROM ",
             kByNumber + std::string(" WHERE id >= ?1 ORDER BY id"));
    leafAt_ = 0;
    if (scanAt_ == 0 || recNo != scanAt_ + 1) {
        statements_.rows.Reset();
        sqlite3_bind_int(statements_.rows.get(), 1, recNo);
    }
    scanAt_ = 0;
    bool found = false;
    try {
        found = Link().Step(statements_.rows, tableName_) &&
                sqlite3_column_int(statements_.rows.get(), 0) == recNo;
    } catch (const EDamagedPage &) {
        // A page on the way to the record cannot be read. Records are numbered without gaps, so the
        // record exists when the count reaches it; it is read from its leaf found without the tree
        // above it, or else it is damaged. The next step reads from the next page.
        EndRead();
        if (recNo > std::max(Count(), seenCount_)) return false;
        recNo_ = recNo;
        damaged_ = !ReadFromLeaf(recNo);
        return true;
    }
    if (!found) {
        ReleaseScan();
        // Records are numbered without gaps: one the count reaches that the tree of records lacks
        // is read from its leaf, which a page above it as it was before a write the disk lost no
        // longer leads to; without such a leaf it was lost with a page the disk did not keep.
        if (recNo > Count()) return false;
        recNo_ = recNo;
        damaged_ = !ReadFromLeaf(recNo);
        return true;
    }
    recNo_ = recNo;
    view_.Reset(static_cast<const uint8_t *>(sqlite3_column_blob(statements_.rows.get(), 1)),
                static_cast<size_t>(sqlite3_column_bytes(statements_.rows.get(), 1)), structure_);
    scanAt_ = recNo;
    damaged_ = !Intact(view_);
    // The engine keeps failing this connection until the read ends; the next read starts afresh.
    if (damaged_) EndRead();
    return true;
}

// Record `recNo` read from its leaf page found among the file's pages, when the tree of records
// cannot lead to it; false when no whole leaf holds it or it does not decode. Inside a transaction
// the file may not yet hold what the transaction wrote: there the record is damaged, as it is in a
// file cut to nothing.
bool TTable::ReadFromLeaf(int recNo) {
    if (inTransaction_ || emptied_) return false;
    const std::string *stored = leaves_.Find(*own_, tableName_, key_, recNo);
    if (!stored) return false;
    view_.Reset(reinterpret_cast<const uint8_t *>(stored->data()), stored->size(), structure_);
    if (!view_.Whole()) return false;
    leafAt_ = recNo;
    return true;
}

// Whether the record just read decodes whole and its pages passed the engine's check. A page that
// fails its check is handed out zeroed and the row still comes back; the engine only marks the
// connection failed, so that the next statement on it fails. Pages are checked only as they come
// from the file, so when the connection read none since the last probe there is nothing to ask.
bool TTable::Intact(RecordView &view) {
    if (!view.Whole()) return false;
    int misses = -1, highest = 0;
    if (sqlite3_db_status(Link().Handle(), SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 0) != SQLITE_OK)
        misses = -1;
    if (misses >= 0 && misses == probedAtMisses_) return true;
    if (ConnectionFailed()) {
        probedAtMisses_ = -1;
        return false;
    }
    probedAtMisses_ = misses;
    return true;
}

// Whether a page read on the connection failed its check: the probe reads only the file's head, so
// that no damaged page elsewhere (the newest records' among them) makes a sound record look
// damaged. Any other failure of the probe is raised as it is: it says nothing about the record.
bool TTable::ConnectionFailed() {
    Statement &probe = statements_.probe;
    if (!probe) probe = Link().Prepare("SELECT count(*) FROM " + schema_ + ".meta", tableName_);
    try {
        Link().Step(probe, tableName_);
    } catch (const EDamagedPage &) {
        probe.Reset();
        return true;
    } catch (...) {
        probe.Reset();
        throw;
    }
    probe.Reset();
    return false;
}

void TTable::HoldRead() {
    if (!active_) {
        holdAtOpen_ = true;
        return;
    }
    if (holding_ || inTransaction_) return;
    // Both prepared here, so that ending the read never has to prepare anything.
    if (!statements_.begin) statements_.begin = own_->Prepare("BEGIN", tableName_);
    if (!statements_.commit) statements_.commit = own_->Prepare("COMMIT", tableName_);
    own_->Step(statements_.begin, tableName_);
    statements_.begin.Reset();
    holding_ = true;
    heldCount_ = -1;
}

void TTable::EndRead() {
    ReleaseScan();
    EndHold();
}

bool TTable::RebuildIndexes() {
    RequireActive();
    if (inTransaction_)
        throw EDatabaseError(tableName_ + ": nie można odbudować indeksów w trakcie transakcji");
    if (emptied_) return false;
    EndRead();
    bool rebuilt = false;
    RunLongWork(tableName_, [&] { rebuilt = tables::RebuildIndexes(path_, tableName_, key_); });
    return rebuilt;
}

bool TTable::ClearDamagedFreePages() {
    RequireActive();
    if (emptied_) return false;
    if (inTransaction_) throw EDatabaseError(tableName_ + ": nie można naprawiać pliku w trakcie transakcji");
    EndRead();
    return tables::ClearDamagedFreePages(*own_, tableName_, key_);
}

std::string TTable::WriteRefusal() {
    RequireActive();
    if (emptied_) return kEmptiedFile;
    const FilePages pages(*own_, tableName_, key_);
    if (std::string cut = tables::CutShort(pages); !cut.empty()) return cut;
    // Inside a write the engine may have put pages beyond the count already, the head following
    // at its end: the head is compared with the pages outside a write only.
    return sqlite3_get_autocommit(Link().Handle()) ? OlderHead(pages) : std::string();
}

std::string TTable::HeadOlderThanPages() {
    RequireActive();
    if (emptied_ || !sqlite3_get_autocommit(Link().Handle())) return {};
    return OlderHead(FilePages(*own_, tableName_, key_));
}

std::vector<int> TTable::RecordsOffTheTree() {
    RequireActive();
    if (emptied_) return {};
    int reached = 0;
    try {
        Link().Step(Prepared(statements_.count, "SELECT max(id) FROM ", kByNumber), tableName_);
        reached = sqlite3_column_int(statements_.count.get(), 0);
        statements_.count.Reset();
    } catch (const EDamagedPage &) {
        statements_.count.Reset();
        EndRead();
        return {};
    }
    // Only where the count reaches beyond the tree are the leaves read (the whole file).
    if (Count() <= reached) return {};
    EndRead();
    std::vector<int> off;
    for (const auto &[recNo, stored] : leaves_.All(*own_, tableName_, key_))
        if (recNo > reached) off.push_back(recNo);
    return off;
}

PageDamage TTable::Damage() {
    RequireActive();
    if (emptied_) return {};
    EndRead();
    return FindDamage(FilePages(*own_, tableName_, key_));
}

void TTable::KnowRecords(int count) {
    RequireActive();
    knownCount_ = count;
    knownFile_ = identity_;
}

bool TTable::SameFile() const {
    return active_ && IdentityOf(path_) == identity_;
}

// Ends the held read; its statements are reset first, so that nothing keeps the read open.
void TTable::EndHold() {
    if (!holding_) return;
    holding_ = false;
    ReleaseScan();
    // A read ends whatever its statements met; a failed end leaves nothing to undo.
    sqlite3_step(statements_.commit.get());
    sqlite3_reset(statements_.commit.get());
}

// Ends the running scan, which releases the file's read lock, and forgets a record read from a leaf.
void TTable::ReleaseScan() {
    statements_.rows.Reset();
    scanAt_ = 0;
    leafAt_ = 0;
}

bool TTable::LoadRow() {
    const bool held = recNo_ != 0 && (scanAt_ == recNo_ || leafAt_ == recNo_);
    if (!held) {
        if (recNo_ == 0) return false;
        if (!StepTo(recNo_)) throw EDatabaseError(tableName_ + ": brak rekordu " + std::to_string(recNo_));
    }
    if (damaged_) Damaged();
    return true;
}

void TTable::First() {
    RequireActive();
    DropPending();
    recNo_ = 0;
    eof_ = !StepTo(1);
}

void TTable::Next() {
    RequireActive();
    DropPending();
    eof_ = !StepTo(recNo_ + 1);
}

void TTable::Last() {
    RequireActive();
    DropPending();
    ReleaseScan();
    recNo_ = Count();
    eof_ = true;
}

int TTable::RecNo() const {
    RequireActive();
    return state_ == State::Append ? 0 : recNo_;
}

void TTable::SetRecNo(int recNo) {
    RequireActive();
    DropPending();
    // Records are never deleted: a number up to a count already seen needs no new look at the file.
    const int count = seenCount_ > 0 && recNo >= 0 && recNo <= seenCount_ ? seenCount_ : Count();
    if (recNo < 0 || recNo > count)
        throw EDatabaseError(tableName_ + ": numer rekordu " + std::to_string(recNo) +
                             " jest poza zakresem (1.." + std::to_string(count) + ")");
    if (recNo != scanAt_) ReleaseScan();
    recNo_ = recNo;
    eof_ = count == 0;
}

int TTable::RecordCount() {
    RequireActive();
    return Count();
}

void TTable::DropPending() {
    if (state_ == State::Edit || state_ == State::Append) state_ = State::Browse;
    buffer_.clear();
    assigned_.clear();
}

void TTable::Append() {
    RequireActive();
    DropPending();
    buffer_.assign(structure_.FieldCount(), FieldValue{});
    assigned_.assign(structure_.FieldCount(), 0);
    state_ = State::Append;
}

void TTable::Edit() {
    RequireActive();
    if (state_ != State::Browse) return;
    if (!LoadRow()) throw EDatabaseError(tableName_ + ": brak bieżącego rekordu do edycji");
    view_.ReadAll(buffer_);
    ReleaseScan();  // the edit works on its copy; others may write meanwhile
    if (structure_.autoNumberField >= 0) buffer_[structure_.autoNumberField] = {false, recNo_, {}};
    assigned_.assign(structure_.FieldCount(), 0);
    state_ = State::Edit;
}

void TTable::Cancel() {
    RequireActive();
    DropPending();
}

void TTable::CheckBrowseMode() {
    RequireActive();
    if (state_ != State::Browse) Post();
}

void TTable::Post() {
    RequireActive();
    if (state_ == State::Browse)
        throw EDatabaseError(tableName_ + ": brak dodanego lub edytowanego rekordu do zapisania");
    // A file cut short lost pages a write could go on from as if they were there; a head older
    // than the file's pages would have the write take pages the file holds as new ones.
    if (const std::string cut = WriteRefusal(); !cut.empty())
        throw EDatabaseError(tableName_ + ": nic nie zapisano, bo " + cut +
                             ". Nic nie zostało zmienione. Przywróć plik " + path_ + " z kopii zapasowej.");
    // A write on this connection must not run beside the open scan.
    ReleaseScan();
    EndHold();
    try {
        WritePending();
    } catch (const EDamagedPage &) {
        // A damaged free page or index page stops every write that passes it: the free page cleared
        // or the indexes rebuilt from the records, the write goes on; inside a transaction its owner
        // decides.
        if (inTransaction_ || !(ClearDamagedFreePages() || RebuildIndexes())) throw;
        WritePending();
    }
    DropPending();
}

void TTable::WritePending() {
    if (state_ == State::Append)
        PostAppend();
    else
        PostEdit();
}

void TTable::PostAppend() {
    WriteScope scope(Link(), tableName_, inTransaction_);
    const int recNo = QueryCount() + 1;
    if (structure_.autoNumberField >= 0) buffer_[structure_.autoNumberField] = FieldValue{};
    Write(
        Prepared(statements_.insert, "INSERT INTO ",
                 "(id, data" +
                     EachKey(keyFields_, [](const auto &column, const auto &) { return ", " + column; }) +
                     ") VALUES(?1, ?2" +
                     EachKey(keyFields_, [](const auto &, const auto &param) { return ", " + param; }) + ")"),
        recNo, buffer_);
    scope.Commit();
    recNo_ = recNo;
    eof_ = false;
}

// Writes only the assigned fields into the record as it is now stored.
void TTable::PostEdit() {
    WriteScope scope(Link(), tableName_, inTransaction_);
    Statement &read =
        Prepared(statements_.read, "SELECT data FROM ", kByNumber + std::string(" WHERE id = ?1"));
    sqlite3_bind_int(read.get(), 1, recNo_);
    if (!Link().Step(read, tableName_))
        throw EDatabaseError(tableName_ + ": brak rekordu " + std::to_string(recNo_));
    std::vector<FieldValue> stored;
    RecordView view;
    view.Reset(static_cast<const uint8_t *>(sqlite3_column_blob(read.get(), 0)),
               static_cast<size_t>(sqlite3_column_bytes(read.get(), 0)), structure_);
    const bool intact = Intact(view) && view.ReadAll(stored);
    read.Reset();
    if (!intact) Damaged();
    for (int field = 0; field < structure_.FieldCount(); ++field)
        if (assigned_[field]) stored[field] = buffer_[field];
    Write(Prepared(statements_.update, "UPDATE ",
                   " SET data = ?2" +
                       EachKey(keyFields_, [](const auto &column,
                                              const auto &param) { return ", " + column + " = " + param; }) +
                       " WHERE id = ?1"),
          recNo_, stored);
    scope.Commit();
}

// Runs the insert or the update of one stored record, its key columns filled from its fields.
void TTable::Write(Statement &statement, int recNo, const std::vector<FieldValue> &values) {
    const std::string data = EncodeRecord(structure_, values);
    sqlite3_bind_int(statement.get(), 1, recNo);
    sqlite3_bind_blob(statement.get(), 2, data.data(), static_cast<int>(data.size()), SQLITE_STATIC);
    for (size_t i = 0; i < keyFields_.size(); ++i) {
        const int field = keyFields_[i];
        BindKey(statement.get(), static_cast<int>(i) + 3, structure_.fieldTypes[field], values[field]);
    }
    Link().Step(statement, tableName_);
    statement.Reset();
}

std::vector<int> TTable::RecordsWith(int field, std::string_view text, bool fromLast, int limit) {
    CheckField(field);
    if (structure_.fieldTypes[field] != FieldType::Text)
        throw EDatabaseError(tableName_ + ": field " + std::to_string(field) + " nie zawiera tekstu");
    return Lookup(field, FieldValue{text.empty(), 0, std::string(text)}, fromLast, limit);
}

std::vector<int> TTable::RecordsWith(int field, int32_t number, bool fromLast, int limit) {
    return Lookup(field, NumberKey(field, number), fromLast, limit);
}

std::vector<int> TTable::RecordsWithoutIndex(int field, int32_t number, bool fromLast, int limit) {
    const FieldValue key = NumberKey(field, number);
    RequireIndexed(field);
    RefuseLookupOfEmptied();
    return LookupWithoutIndex(field, key, fromLast, limit, false);
}

FieldValue TTable::NumberKey(int field, int32_t number) const {
    CheckField(field);
    if (structure_.fieldTypes[field] == FieldType::Text)
        throw EDatabaseError(tableName_ + ": field " + std::to_string(field) +
                             " zawiera tekst, a nie liczbę");
    return FieldValue{false, number, {}};
}

void TTable::RequireIndexed(int field) const {
    if (!std::binary_search(keyFields_.begin(), keyFields_.end(), field))
        throw EDatabaseError(tableName_ + ": field " + std::to_string(field) + " nie jest indeksowane");
}

std::vector<int> TTable::Lookup(int field, const FieldValue &value, bool fromLast, int limit) {
    RequireIndexed(field);
    RefuseLookupOfEmptied();
    Statement &lookup = Prepared(
        statements_.lookups[2 * field + (fromLast ? 1 : 0)], "SELECT id FROM ",
        " WHERE " + KeyColumn(field) + " IS ?1 ORDER BY id" + (fromLast ? " DESC" : "") + " LIMIT ?2");
    BindKey(lookup.get(), 1, structure_.fieldTypes[field], value);
    sqlite3_bind_int(lookup.get(), 2, limit);
    std::vector<int> found;
    try {
        while (Link().Step(lookup, tableName_)) found.push_back(sqlite3_column_int(lookup.get(), 0));
    } catch (const EDamagedPage &) {
        lookup.Reset();
        // Inside a write the damage ends the write; else the records answer without the index.
        if (inTransaction_) throw;
        return LookupWithoutIndex(field, value, fromLast, limit, true);
    } catch (...) {
        lookup.Reset();
        throw;
    }
    lookup.Reset();
    // Records are never deleted: a record found exists, also beyond a count read past damage.
    if (!found.empty()) seenCount_ = std::max(seenCount_, *std::max_element(found.begin(), found.end()));
    return found;
}

// A lookup past the index: the held read ends, the records are read in number order on a read of
// their own, and the index is rebuilt from them when it is damaged or missed a record, and the file
// can be written (a rebuild that fails leaves the file as it was, and the next lookup reads the
// records again).
// A file cut to nothing holds no record a read or a lookup could find: what it held is damaged, not
// absent, and the file is named as emptied with its path.
void TTable::RefuseLookupOfEmptied() const {
    if (emptied_)
        throw EDamagedRecord(path_ + ": " + kEmptiedFile +
                             ", więc żadnego zapisanego w nim rekordu nie można odczytać");
}

std::vector<int> TTable::LookupWithoutIndex(int field, const FieldValue &value, bool fromLast, int limit,
                                            bool indexDamaged) {
    EndRead();
    Statement scan = own_->Prepare("SELECT id FROM records NOT INDEXED WHERE " + KeyColumn(field) +
                                       " IS ?1 ORDER BY id" + (fromLast ? " DESC" : "") + " LIMIT ?2",
                                   tableName_);
    BindKey(scan.get(), 1, structure_.fieldTypes[field], value);
    sqlite3_bind_int(scan.get(), 2, limit);
    std::vector<int> found;
    try {
        while (own_->Step(scan, tableName_)) found.push_back(sqlite3_column_int(scan.get(), 0));
    } catch (const EDamagedPage &) {
        // The tree above the records cannot be read either (nor can the indexes be rebuilt).
        scan = Statement();
        return LookupInLeaves(field, value, fromLast, limit);
    }
    scan = Statement();
    if (indexDamaged || !found.empty()) RebuildIndexes();
    return found;
}

// A lookup that can use neither the index nor the tree of records: the records on the file's whole
// leaves, each compared by its key as the index keeps it (a record that does not decode has none).
std::vector<int> TTable::LookupInLeaves(int field, const FieldValue &value, bool fromLast, int limit) {
    const FieldType type = structure_.fieldTypes[field];
    const auto empty = [type](const FieldValue &v) {
        return v.isNull || (type == FieldType::Text && v.text.empty());
    };
    const auto matches = [&](const FieldValue &stored) {
        if (empty(stored) || empty(value)) return empty(stored) && empty(value);
        return type == FieldType::Text ? stored.text == value.text : stored.number == value.number;
    };
    std::vector<int> found;
    RecordView view;
    FieldValue stored;
    const auto take = [&](const std::pair<const int, std::string> &record) {
        view.Reset(reinterpret_cast<const uint8_t *>(record.second.data()), record.second.size(), structure_);
        if (view.Whole() && view.Read(field, stored) && matches(stored)) found.push_back(record.first);
        return static_cast<int>(found.size()) < limit;
    };
    const std::map<int, std::string> &records = leaves_.All(*own_, tableName_, key_);
    if (fromLast) {
        for (auto at = records.rbegin(); at != records.rend() && take(*at);) ++at;
    } else {
        for (auto at = records.begin(); at != records.end() && take(*at);) ++at;
    }
    return found;
}

void TTable::CheckField(int index) const {
    RequireActive();
    if (index < 0 || index >= structure_.FieldCount())
        throw EDatabaseError(tableName_ + ": brak pola " + std::to_string(index));
}

const FieldValue &TTable::Value(int index) {
    CheckField(index);
    if (state_ != State::Browse) return buffer_[index];
    // Cleared in place: the text keeps its room for the next field read.
    readValue_.isNull = true;
    readValue_.number = 0;
    readValue_.text.clear();
    if (!LoadRow()) return readValue_;
    if (index == structure_.autoNumberField) {
        readValue_.isNull = false;
        readValue_.number = recNo_;
    } else {
        view_.Read(index, readValue_);
    }
    return readValue_;
}

void TTable::ReadRecord(std::vector<FieldValue> &values) {
    RequireActive();
    if (state_ != State::Browse) {
        values = buffer_;
        return;
    }
    values.assign(static_cast<size_t>(structure_.FieldCount()), FieldValue{});
    if (!LoadRow()) return;
    if (!view_.ReadAll(values)) Damaged();
    if (structure_.autoNumberField >= 0) values[structure_.autoNumberField] = {false, recNo_, {}};
}

void TTable::Assign(int index, FieldValue value) {
    CheckField(index);
    if (state_ == State::Browse)
        throw EDatabaseError(tableName_ + ": tabela nie jest w trybie edycji ani dodawania");
    if (index == structure_.autoNumberField)
        throw EDatabaseError(tableName_ + ": field " + std::to_string(index) +
                             " jest numerowane przez tabelę");
    if (structure_.fieldTypes[index] == FieldType::Text && value.text.empty()) value.isNull = true;
    buffer_[index] = std::move(value);
    assigned_[index] = 1;
}

void TTable::Damaged() const {
    RefuseLookupOfEmptied();
    throw EDamagedRecord(tableName_ + ": rekord " + std::to_string(recNo_) + " jest uszkodzony");
}

void TTable::JoinTransaction(Connection &connection, const std::string &schema) {
    ResetStatements();
    EndHold();
    parked_ = std::move(statements_);
    statements_ = {};
    link_ = &connection;
    schema_ = schema;
    probedAtMisses_ = -1;
    inTransaction_ = true;
    session_.Link(this);
}

void TTable::LeaveTransaction(bool rolledBack) {
    ResetStatements();
    statements_ = std::move(parked_);
    parked_ = {};
    link_ = own_.get();
    schema_ = "main";
    probedAtMisses_ = -1;
    inTransaction_ = false;
    if (!rolledBack) return;
    // Records appended in the transaction are gone: stand on the last one that stayed.
    seenCount_ = 0;
    DropPending();
    try {
        const int count = QueryCount();
        if (recNo_ > count) {
            recNo_ = count;
            eof_ = true;
        }
    } catch (const EDatabaseError &) {
        recNo_ = 0;
        eof_ = true;
    }
}

}  // namespace tables
