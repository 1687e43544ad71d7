#pragma once
// The pages of a table file read one at a time, beside the engine: each page decrypted and checked
// on its own the way the engine checks it (AES-256-CBC, 4096-byte pages, an IV and an HMAC-SHA1
// in each page's tail, the HMAC key derived from the raw key and the file's salt). A page of the
// tree of records that cannot be read (the root, an interior page) thus hides no record whose own
// pages are whole: the leaves are found by their kind, not through the tree above them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/tables/key_derivation.h"

namespace tables {

inline constexpr int kFilePageSize = 4096;

class FilePages {
public:
    // Opens `path` for reading and reads its salt. EDatabaseError when the file cannot be read or
    // is shorter than one page.
    FilePages(const std::string &path, const std::string &name, const TableKey &key);
    ~FilePages();
    FilePages(const FilePages &) = delete;
    FilePages &operator=(const FilePages &) = delete;

    // The pages the file holds whole (its length over the page size).
    uint32_t PagesInFile() const { return pagesInFile_; }
    // Page `number` (1-based) decrypted, the bytes the engine sees (page 1 from its 17th byte on
    // as well); none when the page is beyond the file or fails its check.
    std::optional<std::vector<uint8_t>> Read(uint32_t number) const;

private:
    int fd_ = -1;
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

// The records of the file's tree of records found on its whole leaf pages (pages on the free list
// left out), by record number: the stored record, its overflow pages followed. A record whose
// overflow chain meets a page that fails its check is left out.
std::map<int, std::string> LeafRecords(const FilePages &pages);

// The leaf records of one file kept between reads, read again once the file has changed (its head's
// change counter or page count) since they were read.
class LeafRecordCache {
public:
    // Record `recNo` as its leaf stores it; none when no whole leaf holds it. The bytes stay until
    // the next call.
    const std::string *Find(const std::string &path, const std::string &name, const TableKey &key, int recNo);

private:
    std::string path_;
    std::optional<FileHead> head_;
    std::map<int, std::string> records_;
};

}  // namespace tables
