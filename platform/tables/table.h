#pragma once
// A table object: one encrypted file named as the table, records in insertion order addressed
// by a 1-based record number, fields addressed by number and read or written as text, 32-bit
// integer or boolean (an empty field reads as "", 0 and false).
//
// Cursor: Open stands on the first record. First, Next, Last and setting RecNo take O(1) steps;
// Next past the last record and Last set Eof and keep the last record current. RecNo 0 means
// no current record (an empty table, or "before the first" when set to 0); reading fields there
// gives empty values. A record is checked whole when the cursor reaches it: when its stored form
// does not decode, or the engine reported a page of it failing its check, every read of a field
// raises "record N is damaged" (the cursor can still move past it). While a walk stands on a record it holds
// a read lock on the file, which writers on other connections wait for; Close, Edit, Post and reaching the
// end release it.
//
// Changes: Append starts a new empty record, Edit a change of the current one. A change is
// written only by Post (or CheckBrowseMode): Cancel, Close, moving the cursor and a new Append
// drop a pending change, so a half-filled record is never written later by accident. Post of an
// Edit writes only the fields that were assigned. The auto-numbered field gets its number at
// Post and cannot be written. Records are never deleted, so a record number, once given, stays.
// Post refuses a file cut short or with an older head, naming it: nothing is written from the
// pages it lost or over the pages its head does not count.
//
// Lookups: the fields the structure marks indexed are kept in an index of the file, so the
// records holding a value are found without reading the others (RecordsWith). An index page that
// cannot be read does not hide a record: the lookup reads the records instead, and the indexes are
// rebuilt from them; when the tree of records cannot be read either, the lookup reads the whole
// leaves. The count of records comes from a second tree of their numbers when the page of the
// newest records cannot be read: those records read as damaged like any other. A record a lookup
// found exists, whatever count the damage leaves: beyond that count it reads as damaged.
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/file_pages.h"
#include "platform/tables/key_derivation.h"
#include "platform/tables/record_codec.h"
#include "platform/tables/sqlite_link.h"
#include "platform/tables/structure.h"
#include "platform/tables/table_file.h"

namespace tables {

class TSession;
class TTable;

// A stored value of a field of type `type` as text, as TField::AsString reads it.
std::string AsString(FieldType type, const FieldValue &value);

// Raised by every read of a damaged record: "<table>: record N is damaged".
class EDamagedRecord : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

class TField {
public:
    std::string AsString() const;
    int32_t AsInteger() const;  // a text field is converted with StrToInt (EConvertError)
    bool AsBoolean() const;
    bool IsNull() const;
    void SetAsString(std::string_view text) const;  // "" empties the field
    void SetAsInteger(int32_t value) const;
    void SetAsBoolean(bool value) const;

private:
    friend class TFields;
    TField(TTable &table, int index) : table_(table), index_(index) {}
    [[noreturn]] void TypeMismatch(const char *as) const;
    TTable &table_;
    int index_;
};

class TFields {
public:
    TField operator[](int index) const { return TField(table_, index); }

private:
    friend class TTable;
    explicit TFields(TTable &table) : table_(table) {}
    TTable &table_;
};

class TTable {
public:
    enum class State { Inactive, Browse, Edit, Append };

    explicit TTable(TSession &session);
    ~TTable();
    TTable(const TTable &) = delete;
    TTable &operator=(const TTable &) = delete;

    // The session the table works in (its transactions).
    TSession &Session() const { return session_; }
    // The file, relative to the working directory ("GenData.db"); set while the table is closed.
    const std::string &TableName() const { return tableName_; }
    void SetTableName(const std::string &name);
    // The file's absolute path, fixed at Open (empty before the first Open).
    const std::string &Path() const { return path_; }
    // The identity of the file Open opened last.
    const FileIdentity &Identity() const { return identity_; }
    // The key that opened the file (after the first Open).
    const TableKey &Key() const { return key_; }
    // The field structure the file must have; a missing file is created with it.
    const TableStructure &Structure() const { return structure_; }
    void SetStructure(const TableStructure &structure);
    // The password a missing file is created with; without it a missing file is an error.
    void SetNewFilePassword(std::string_view password);
    // The password the file is expected to be keyed with: its key is tried first, before the
    // registered ones (every key that does not fit costs the engine a file open and a failed read).
    void SetExpectedPassword(std::string_view password) { expectedPassword_ = password; }
    // Whether a file of zero bytes is a file cut to nothing, also where a new-file password is set: it
    // opens with the records KnowRecords names, each read as damaged; a lookup raises EDamagedRecord,
    // and a write is refused as into a file cut short. Nothing is made in the file.
    void SetZeroLengthIsCut(bool cut) { zeroLengthIsCut_ = cut; }
    // Whether the open file is of zero bytes, opened as a file cut to nothing.
    bool Emptied() const { return active_ && emptied_; }

    bool Active() const { return active_; }
    void SetActive(bool active) { active ? Open() : Close(); }
    void Open();   // does nothing when open
    void Close();  // does nothing when closed

    void First();
    void Next();
    void Last();
    bool Eof() const { return eof_; }
    int RecNo() const;
    void SetRecNo(int recNo);  // 0..RecordCount, else EDatabaseError
    int RecordCount();

    void Append();
    void Edit();  // EDatabaseError when there is no current record
    void Post();  // EDatabaseError when nothing is pending
    void Cancel();
    void CheckBrowseMode();  // posts a pending change, if any
    State GetState() const { return state_; }

    // The numbers of the records whose indexed field `field` holds `value` ("" or none: the records
    // where it is empty), ascending, or descending with `fromLast`, at most `limit` of them. The
    // cursor does not move. EDatabaseError when the field is not indexed or is of the other kind
    // (text for a Text field, a number for an Integer or Boolean one).
    std::vector<int> RecordsWith(int field, std::string_view text, bool fromLast = false,
                                 int limit = INT_MAX);
    std::vector<int> RecordsWith(int field, int32_t number, bool fromLast = false, int limit = INT_MAX);
    // The same lookup answered by the records themselves, past the index: for a value the caller
    // knows a record holds although the index gave none (an index page as it was before a write
    // the disk lost). When the records hold one the index missed, the indexes are rebuilt from them.
    std::vector<int> RecordsWithoutIndex(int field, int32_t number, bool fromLast = false,
                                         int limit = INT_MAX);

    // Whether the current record, once read, was reached through the file's tree of records; false
    // for one read from its leaf past a damaged page above it, which a write cannot reach.
    bool ReachedThroughTree() const { return leafAt_ == 0 || leafAt_ != recNo_; }

    // Every field of the current record (of the pending one while appending or editing) at once;
    // without a current record all are empty. A damaged record raises as a field read does.
    void ReadRecord(std::vector<FieldValue> &values);

    // Keeps one read of the file open until Close, Post or a damaged record: every step and lookup
    // until then sees the same state and takes no lock of its own (a reader of several records
    // saves a lock and a check of the file per step). Writers on other connections wait meanwhile.
    // On a closed table the read starts with the next Open, which then takes no lock of its own
    // either. Does nothing inside a transaction.
    void HoldRead();
    // Ends a held read and a running walk, so that the open table holds no lock of the file.
    void EndRead();
    // Rebuilds every index of the file from its records (a damaged index page no longer stops a
    // write); false when the records cannot all be read or the file not written: nothing changed.
    // Raises EDatabaseError asking for the file to be restored when the rebuilt file fails the
    // engine's integrity check. Runs as the engine's long work (long_work.h). Not inside a
    // transaction.
    bool RebuildIndexes();
    // Clears the pages of the file's free list that fail their check (a write taking a page from
    // the list fails on them; they hold no record); false when none was cleared. Not inside a
    // transaction.
    bool ClearDamagedFreePages();
    // What keeps every write out of the file, in the officer's words: the file cut short (pages a
    // write would go on from are gone) or its head older than its pages (a write would take pages
    // the file holds as new ones, told outside a write only); empty when neither.
    std::string WriteRefusal();
    // The head older than the file's pages (OlderHead), in the officer's words; empty when it is not,
    // inside a write, or for an emptied file.
    std::string HeadOlderThanPages();
    // The records beyond the newest one the tree of records reaches that whole leaves still hold
    // (a page above them as it was before a write the disk lost), ascending: a write would leave
    // them out of the tree for good. Empty in a sound file, and where a page on the way to the newest
    // records cannot be read (a write meets that page itself). Not inside a transaction.
    std::vector<int> RecordsOffTheTree();
    // The file's pages that fail their check and the records its whole leaves hold.
    PageDamage Damage();
    // Records up to `count` exist, as another table the same saves write shows. Where damage hides
    // the newest records from both the tree of records and the tree of their numbers, the count
    // reaches `count` (those records read as damaged) instead of stopping at the highest record of
    // the whole leaves. Kept while the table's path names the file open now.
    void KnowRecords(int count);
    // Whether the table's path still names the file that Open opened (false once another program
    // has put a different file there, e.g. a copy restored from a backup).
    bool SameFile() const;

    TFields Fields{*this};

private:
    friend class TField;
    friend class TSession;

    void RequireActive() const;
    void CheckField(int index) const;
    const FieldValue &Value(int index);
    void Assign(int index, FieldValue value);
    [[noreturn]] void Damaged() const;

    Connection &Link() const { return *link_; }
    std::string Table() const { return schema_ + ".records"; }
    Statement &Prepared(Statement &statement, const char *head, const std::string &tail);
    FieldValue NumberKey(int field, int32_t number) const;
    void RequireIndexed(int field) const;
    std::vector<int> Lookup(int field, const FieldValue &value, bool fromLast, int limit);
    void RefuseLookupOfEmptied() const;
    void ResetStatements();
    int QueryCount();
    int CountFromNumbers();
    int IndexedCount();
    bool ConnectionFailed();
    std::vector<int> LookupWithoutIndex(int field, const FieldValue &value, bool fromLast, int limit,
                                        bool indexDamaged);
    std::vector<int> LookupInLeaves(int field, const FieldValue &value, bool fromLast, int limit);
    int Count();
    bool StepTo(int recNo);
    bool Intact(RecordView &view);
    bool ReadFromLeaf(int recNo);
    bool LoadRow();
    void ReleaseScan();
    void EndHold();
    void DropPending();
    void WritePending();
    void PostAppend();
    void PostEdit();
    void Write(Statement &statement, int recNo, const std::vector<FieldValue> &values);

    // Called by the session when a transaction takes the table over and when it ends.
    void JoinTransaction(Connection &connection, const std::string &schema);
    void LeaveTransaction(bool rolledBack);

    TSession &session_;
    std::string tableName_;
    std::string path_;  // absolute, fixed at Open
    TableStructure structure_;
    std::string letters_;  // the structure as its letters, the key of kept connections
    std::string newFilePassword_;
    std::string expectedPassword_;
    bool zeroLengthIsCut_ = false;
    bool emptied_ = false;  // the file open is of zero bytes, cut to nothing

    bool active_ = false;
    State state_ = State::Inactive;
    std::unique_ptr<Connection> own_;
    Connection *link_ = nullptr;  // own_ or the transaction's connection
    std::string schema_ = "main";
    bool inTransaction_ = false;
    bool holding_ = false;     // a read held by HoldRead
    int heldCount_ = -1;       // the record count seen in the held read, once asked
    int seenCount_ = 0;        // the highest record count read since Open (records are never deleted)
    int knownCount_ = 0;       // the records another table shows (KnowRecords), of the file `knownFile_`
    FileIdentity knownFile_;
    bool holdAtOpen_ = false;  // HoldRead before Open
    TableKey key_{};
    FileIdentity identity_;       // of the file opened
    std::vector<int> keyFields_;  // the fields the file indexes

    TableStatements statements_;  // on the current connection
    TableStatements parked_;      // on the own connection, while a transaction has the table
    int scanAt_ = 0;              // the record rows_ stands on, 0 for none
    RecordView view_;
    bool damaged_ = false;     // the record rows_ stood on last is damaged
    LeafRecordCache leaves_;   // records read from the file's leaves, past damaged pages above them
    int leafAt_ = 0;           // the record view_ holds from leaves_, 0 for none
    int probedAtMisses_ = -1;  // the connection's page reads from the file at its last good probe
    FieldValue readValue_;
    int recNo_ = 0;
    bool eof_ = true;

    std::vector<FieldValue> buffer_;  // the pending record
    std::vector<char> assigned_;      // fields written since Append/Edit
};

}  // namespace tables
