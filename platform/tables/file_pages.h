#pragma once
// The pages of a table file read one at a time, beside the engine: each page decrypted and checked
// on its own the way the engine checks it (AES-256-CBC, 4096-byte pages, an IV and an HMAC-SHA1
// in each page's tail, the HMAC key derived from the raw key and the file's salt). A page of the
// tree of records that cannot be read (the root, an interior page) thus hides no record whose own
// pages are whole: the leaves are found by their kind, not through the tree above them.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/tables/key_derivation.h"

struct sqlite3_file;

namespace tables {

inline constexpr int kFilePageSize = 4096;

class Connection;

class FilePages {
public:
    // The file `connection` has open as its main file, read through the engine's own open file
    // (another descriptor of the file, once closed, would drop every lock this process holds on
    // it). EDatabaseError when its first page cannot be read.
    FilePages(Connection &connection, const std::string &name, const TableKey &key);
    ~FilePages();
    FilePages(const FilePages &) = delete;
    FilePages &operator=(const FilePages &) = delete;

    // The pages the file holds whole (its length over the page size).
    uint32_t PagesInFile() const { return pagesInFile_; }
    uint64_t Size() const { return size_; }
    // Page `number` (1-based) decrypted, the bytes the engine sees (the first page with the file
    // header's offsets); none when the page is beyond the file or fails its check (a page of zeros,
    // which a lost or torn write leaves, among them).
    // Unchecked, the page is decrypted without its check (when the first page, which holds the
    // salt of the check's key, is damaged, no page passes it).
    std::optional<std::vector<uint8_t>> Read(uint32_t number, bool checked = true) const;
    // Whether page `number` holds zeros only: what a cleared free page holds, damage anywhere else.
    bool Zeroed(uint32_t number) const;
    // Overwrites page `number` with `bytes` as they are (kFilePageSize of them); false on failure.
    bool WriteRaw(uint32_t number, const uint8_t *bytes) const;
    bool Sync() const;

private:
    sqlite3_file *file_ = nullptr;
    uint64_t size_ = 0;
    uint32_t pagesInFile_ = 0;
    TableKey key_{};
    uint8_t hmacKey_[32] = {};
};

// What the head of the file says of itself, from its first page.
struct FileHead {
    uint32_t pages = 0;          // the page count the head gives
    uint32_t changeCounter = 0;  // changed by every write
};
// None when the first page fails its check.
std::optional<FileHead> ReadFileHead(const FilePages &pages);

// That the file is cut short (shorter than the pages its head counts), in the officer's words; empty
// when it is not, or its head cannot be read. A file longer than its pages is not cut.
std::string CutShort(const FilePages &pages);

// That the file's head is an older copy of its first page (a write of it the disk lost), in the
// officer's words: it counts fewer pages than the file holds, and a page beyond its count passes
// its check (a page of the file's own, which a write would take as a new one). Empty when it is not,
// or its head cannot be read. Bytes beyond the count that fail their check (a write cut short after
// the file grew) are no such pages.
std::string OlderHead(const FilePages &pages);

// What keeps a file keyed with `key` from opening, in the officer's words: that it is cut short
// (shorter than its head says), or that its head pages (the first three: the
// file's header, its list of tables and the table of its format) fail their check, the whole file
// holding zeros among them. Empty when
// neither: the file is another file or keyed otherwise.
struct HeadDamageFound {
    std::string what;  // empty for none
    bool cutShort = false;
};
HeadDamageFound HeadDamage(const std::string &path, const std::string &name, const TableKey &key);

// The pages of the file that fail their check (a page of zeros among them, but for a free page
// cleared to zeros), or that pass it but do not fit where they stand (a page a lost write left as
// it was before: a tree's page that is no page of that tree, a free list page listing a page a
// tree holds, a head counting fewer pages than the trees lead to), and how many records the whole
// leaves hold.
struct PageDamage {
    std::vector<uint32_t> pages;
    int readableRecords = 0;
};
PageDamage FindDamage(const FilePages &pages);

// The pages the file's head counts that fail their check, but for pages listed free and cleared to
// zeros: one read of each page, cheaper than FindDamage, for damage no read or write may meet.
std::vector<uint32_t> FailingPages(const FilePages &pages);

// The records of the file's tree of records found on its whole leaf pages (pages on the free list
// left out), by record number: the stored record, its overflow pages followed. A record whose
// overflow chain meets a page that fails its check is left out. With `pagesOf`, also the pages
// each record was read from (its leaf first).
std::map<int, std::string> LeafRecords(const FilePages &pages,
                                       std::map<int, std::vector<uint32_t>> *pagesOf = nullptr);

// The pages on the file's free list (its trunk pages and the pages they list), as far as its
// pages pass their check, but for those a tree of the file leads to: they hold nothing of the
// file's tables.
std::set<uint32_t> FreeListPages(const FilePages &pages);

// Clears (to zeros, which the engine reads as an empty page) every page of the free list that
// fails its check and is not cleared yet, so that a write taking a page from the list no longer
// fails on it, then writes the file anew from its tables so that its free list counts only what it
// lists. A free page holds nothing of the file's tables. True when a page was cleared; done under
// the file's write lock, taken on `connection` (outside any transaction of it).
bool ClearDamagedFreePages(Connection &connection, const std::string &name, const TableKey &key);

// The leaf records of one file kept between reads, read again once the file has changed (its head's
// change counter or page count) since they were read.
class LeafRecordCache {
public:
    // Record `recNo` as its leaf stores it; none when no whole leaf holds it. The bytes stay until
    // the next call.
    const std::string *Find(Connection &connection, const std::string &name, const TableKey &key, int recNo);
    // The highest record number a whole leaf holds; 0 when none holds a record.
    int Highest(Connection &connection, const std::string &name, const TableKey &key);
    // Every record whole leaves hold, by number; empty when the file's head cannot be read. The
    // records stay until the next call.
    const std::map<int, std::string> &All(Connection &connection, const std::string &name,
                                          const TableKey &key);

private:
    // Reads the leaves again when the file changed since they were read; false when its head cannot be read.
    bool Refresh(Connection &connection, const std::string &name, const TableKey &key);

    std::optional<FileHead> head_;
    std::map<int, std::string> records_;
};

}  // namespace tables
