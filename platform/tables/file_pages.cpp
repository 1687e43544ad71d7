#include "platform/tables/file_pages.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/runtime/errors.h"
#include "platform/tables/folder_sync_vfs.h"
#include "platform/tables/sqlite_link.h"

namespace tables {
namespace {

constexpr int kSaltSize = 16;
constexpr int kIvSize = 16;
constexpr int kHmacSize = 20;
// The IV and the HMAC, rounded up to whole cipher blocks: the page's tail the engine reserves.
constexpr int kReserve = (kIvSize + kHmacSize + 15) / 16 * 16;
constexpr int kUsable = kFilePageSize - kReserve;
// The offset of the first page's b-tree header (after the file header).
constexpr int kFileHeaderSize = 100;
// Each byte of the salt the HMAC key is derived with is the file's salt byte XOR this mask, and the
// derivation runs this many rounds over the raw key.
constexpr uint8_t kHmacSaltMask = 0x3a;
constexpr int kHmacKeyRounds = 2;

constexpr uint8_t kTableLeaf = 0x0D;

uint32_t Get4(const uint8_t *at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
}
uint16_t Get2(const uint8_t *at) {
    return static_cast<uint16_t>((at[0] << 8) | at[1]);
}

// A varint of the page format at `at`, at most `end - at` bytes; false when it runs past the end.
bool GetVarint(const uint8_t *&at, const uint8_t *end, uint64_t &value) {
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end) return false;
        const uint8_t byte = *at++;
        if (i == 8) {
            value = (value << 8) | byte;
            return true;
        }
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80)) return true;
    }
    return true;
}

// The size of a stored column of serial type `type`.
uint64_t ColumnSize(uint64_t type) {
    static constexpr uint64_t kSizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < 10) return kSizes[type];
    if (type < 12) return UINT64_MAX;  // reserved types: not a record of this engine
    return (type - 12) / 2;
}

// The stored record of a row of the records table (its number a NULL column, its record a blob
// column after it, the key columns after that); none for a row of another table.
std::optional<std::string> StoredRecord(const std::string &payload) {
    const auto *start = reinterpret_cast<const uint8_t *>(payload.data());
    const uint8_t *end = start + payload.size();
    const uint8_t *at = start;
    uint64_t headerSize = 0, idType = 0, dataType = 0;
    if (!GetVarint(at, end, headerSize) || headerSize > payload.size()) return std::nullopt;
    const uint8_t *headerEnd = start + headerSize;
    if (!GetVarint(at, headerEnd, idType) || !GetVarint(at, headerEnd, dataType)) return std::nullopt;
    if (idType != 0 || dataType < 12 || dataType % 2 != 0) return std::nullopt;
    const uint64_t size = ColumnSize(dataType);
    if (headerSize + size > payload.size()) return std::nullopt;
    return payload.substr(headerSize, size);
}

constexpr uint8_t kTableInterior = 0x05;
constexpr uint8_t kIndexInterior = 0x02;
constexpr uint8_t kIndexLeaf = 0x0A;

// The pages the free list's trunk pages list (each trunk among its own), by trunk, as far as its
// pages pass their check.
std::map<uint32_t, std::vector<uint32_t>> ListedFree(const FilePages &pages) {
    std::map<uint32_t, std::vector<uint32_t>> listed;
    const std::optional<std::vector<uint8_t>> head = pages.Read(1);
    if (!head) return listed;
    uint32_t trunk = Get4(head->data() + 32);
    while (trunk != 0 && trunk <= pages.PagesInFile() && !listed.count(trunk)) {
        std::vector<uint32_t> &own = listed[trunk] = {trunk};
        const std::optional<std::vector<uint8_t>> page = pages.Read(trunk);
        if (!page) break;
        const uint32_t leaves = std::min<uint32_t>(Get4(page->data() + 4), (kUsable - 8) / 4);
        for (uint32_t i = 0; i < leaves; ++i) own.push_back(Get4(page->data() + 8 + 4 * i));
        trunk = Get4(page->data());
    }
    return listed;
}

// The pages the interior pages of the file's trees lead to, each with the kind of its parent;
// pages listed free lead nowhere. A page a tree leads to holds that tree's part, whatever a free
// list page as it was before a lost write may list.
std::map<uint32_t, uint8_t> TreeChildren(const FilePages &pages, const std::set<uint32_t> &listed) {
    std::map<uint32_t, uint8_t> children;
    for (uint32_t number = 2; number <= pages.PagesInFile(); ++number) {
        if (listed.count(number)) continue;
        const std::optional<std::vector<uint8_t>> page = pages.Read(number);
        if (!page || ((*page)[0] != kTableInterior && (*page)[0] != kIndexInterior)) continue;
        const uint8_t kind = (*page)[0];
        const uint16_t cells = Get2(page->data() + 3);
        for (uint16_t i = 0; i < cells; ++i) {
            const size_t pointer = 12 + 2 * size_t{i};
            if (pointer + 2 > kUsable) break;
            const size_t cell = Get2(page->data() + pointer);
            if (cell >= pointer && cell + 4 <= kUsable) children.emplace(Get4(page->data() + cell), kind);
        }
        children.emplace(Get4(page->data() + 8), kind);
    }
    return children;
}

std::set<uint32_t> AllListed(const std::map<uint32_t, std::vector<uint32_t>> &listed) {
    std::set<uint32_t> all;
    for (const auto &[trunk, own] : listed) all.insert(own.begin(), own.end());
    return all;
}

}  // namespace

std::set<uint32_t> FreeListPages(const FilePages &pages) {
    std::set<uint32_t> free = AllListed(ListedFree(pages));
    for (const auto &[child, parent] : TreeChildren(pages, free)) free.erase(child);
    return free;
}

namespace {

// The payload of one cell of a table leaf, its overflow pages followed; none when a page of it
// fails its check or the cell does not fit its page.
std::optional<std::string> Payload(const FilePages &pages, const std::vector<uint8_t> &page, size_t cell,
                                   int64_t &rowid, std::vector<uint32_t> &overflowPages) {
    const uint8_t *at = page.data() + cell;
    const uint8_t *end = page.data() + kUsable;
    uint64_t size = 0, id = 0;
    if (!GetVarint(at, end, size) || !GetVarint(at, end, id)) return std::nullopt;
    rowid = static_cast<int64_t>(id);
    // How much of the payload the leaf keeps itself, the rest following on overflow pages.
    constexpr uint64_t kMaxLocal = kUsable - 35;
    constexpr uint64_t kMinLocal = (kUsable - 12) * 32 / 255 - 23;
    uint64_t local = size;
    if (size > kMaxLocal) {
        const uint64_t k = kMinLocal + (size - kMinLocal) % (kUsable - 4);
        local = k <= kMaxLocal ? k : kMinLocal;
    }
    if (static_cast<uint64_t>(end - at) < local + (local < size ? 4 : 0)) return std::nullopt;
    std::string payload(reinterpret_cast<const char *>(at), local);
    if (local == size) return payload;
    uint32_t next = Get4(at + local);
    while (payload.size() < size) {
        if (next == 0) return std::nullopt;
        const std::optional<std::vector<uint8_t>> overflow = pages.Read(next);
        if (!overflow) return std::nullopt;
        overflowPages.push_back(next);
        const size_t take = std::min<uint64_t>(size - payload.size(), kUsable - 4);
        payload.append(reinterpret_cast<const char *>(overflow->data() + 4), take);
        next = Get4(overflow->data());
    }
    return payload;
}

}  // namespace

FilePages::FilePages(Connection &connection, const std::string &name, const TableKey &key) : key_(key) {
    sqlite3_int64 size = 0;
    uint8_t salt[kSaltSize];
    // The file's own length, not the one the engine may be told of a file cut short.
    if (sqlite3_file_control(connection.Handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file_) != SQLITE_OK ||
        !file_ || !file_->pMethods ||
        file_->pMethods->xFileControl(file_, kFcntlOwnLength, &size) != SQLITE_OK ||
        file_->pMethods->xRead(file_, salt, kSaltSize, 0) != SQLITE_OK)
        throw EDatabaseError(name + ": nie można odczytać pliku tabeli");
    size_ = static_cast<uint64_t>(size);
    pagesInFile_ = static_cast<uint32_t>(size / kFilePageSize);
    for (uint8_t &byte : salt) byte ^= kHmacSaltMask;
    PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char *>(key_.data()), static_cast<int>(key_.size()), salt,
                           kSaltSize, kHmacKeyRounds, sizeof hmacKey_, hmacKey_);
}

FilePages::~FilePages() {
    OPENSSL_cleanse(hmacKey_, sizeof hmacKey_);
    OPENSSL_cleanse(key_.data(), key_.size());
}

bool FilePages::WriteRaw(uint32_t number, const uint8_t *bytes) const {
    return number >= 1 && number <= pagesInFile_ &&
           file_->pMethods->xWrite(file_, bytes, kFilePageSize, sqlite3_int64{number - 1} * kFilePageSize) ==
               SQLITE_OK;
}

bool FilePages::Sync() const {
    return file_->pMethods->xSync(file_, SQLITE_SYNC_NORMAL) == SQLITE_OK;
}

std::optional<std::vector<uint8_t>> FilePages::Read(uint32_t number, bool checked) const {
    if (number == 0 || number > pagesInFile_) return std::nullopt;
    uint8_t raw[kFilePageSize];
    if (file_->pMethods->xRead(file_, raw, kFilePageSize, sqlite3_int64{number - 1} * kFilePageSize) !=
        SQLITE_OK)
        return std::nullopt;
    // The first page keeps the salt in place of the first 16 bytes of the file header.
    const int offset = number == 1 ? kSaltSize : 0;
    const int size = kUsable - offset;
    const uint8_t *iv = raw + kUsable;
    // The check covers the encrypted bytes, the IV and the page number (4 bytes, low byte first).
    const uint8_t pageNumber[4] = {static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8),
                                   static_cast<uint8_t>(number >> 16), static_cast<uint8_t>(number >> 24)};
    uint8_t covered[kFilePageSize + sizeof pageNumber];
    std::memcpy(covered, raw + offset, static_cast<size_t>(size + kIvSize));
    std::memcpy(covered + size + kIvSize, pageNumber, sizeof pageNumber);
    uint8_t mac[EVP_MAX_MD_SIZE];
    unsigned int macSize = 0;
    if (checked && (!HMAC(EVP_sha1(), hmacKey_, sizeof hmacKey_, covered,
                          static_cast<size_t>(size + kIvSize) + sizeof pageNumber, mac, &macSize) ||
                    macSize < kHmacSize || CRYPTO_memcmp(mac, iv + kIvSize, kHmacSize) != 0))
        return std::nullopt;
    std::vector<uint8_t> page(kFilePageSize - offset);
    EVP_CIPHER_CTX *cipher = EVP_CIPHER_CTX_new();
    int written = 0;
    const bool decrypted =
        cipher && EVP_DecryptInit_ex(cipher, EVP_aes_256_cbc(), nullptr, key_.data(), iv) &&
        EVP_CIPHER_CTX_set_padding(cipher, 0) &&
        EVP_DecryptUpdate(cipher, page.data(), &written, raw + offset, size) && written == size;
    EVP_CIPHER_CTX_free(cipher);
    if (!decrypted) return std::nullopt;
    std::memcpy(page.data() + size, raw + kUsable, kReserve);
    if (number == 1) page.insert(page.begin(), kSaltSize, 0);  // the header's offsets stay those of the file
    return page;
}

bool FilePages::Zeroed(uint32_t number) const {
    uint8_t raw[kFilePageSize];
    return number >= 1 && number <= pagesInFile_ &&
           file_->pMethods->xRead(file_, raw, kFilePageSize, sqlite3_int64{number - 1} * kFilePageSize) ==
               SQLITE_OK &&
           std::all_of(raw, raw + kFilePageSize, [](uint8_t byte) { return byte == 0; });
}

std::optional<FileHead> ReadFileHead(const FilePages &pages) {
    const std::optional<std::vector<uint8_t>> first = pages.Read(1);
    if (!first) return std::nullopt;
    return FileHead{Get4(first->data() + 28), Get4(first->data() + 24)};
}

std::string CutShort(const FilePages &pages) {
    const std::optional<FileHead> head = ReadFileHead(pages);
    const uint64_t whole = head ? uint64_t{head->pages} * kFilePageSize : 0;
    // Bytes beyond the pages the head counts (a write cut short after the file grew) lose nothing.
    if (pages.Size() >= whole) return {};
    return "plik tabeli jest ucięty (ma " + std::to_string(pages.Size()) + " B, a powinien mieć " +
           std::to_string(whole) + " B)";
}

std::string OlderHead(const FilePages &pages) {
    const std::optional<std::vector<uint8_t>> first = pages.Read(1);
    if (!first) return {};
    const uint32_t counted = Get4(first->data() + 28);
    // The engine takes the count only from a head whose change counter matches the one the count
    // was written with; otherwise it counts the file's own pages.
    if (counted == 0 || counted >= pages.PagesInFile() ||
        Get4(first->data() + 24) != Get4(first->data() + 92))
        return {};
    // A write the engine takes back leaves no page beyond the count (the file is cut back to it):
    // a page of the file's own there is one the head does not know of.
    bool ownPageBeyond = false;
    for (uint32_t page = counted + 1; !ownPageBeyond && page <= pages.PagesInFile(); ++page)
        ownPageBeyond = pages.Read(page).has_value();
    if (!ownPageBeyond) return {};
    return "strona 1 pliku tabeli jest uszkodzona (to starsza kopia początku pliku: podaje liczbę "
           "stron " +
           std::to_string(counted) + ", a plik ma ich " + std::to_string(pages.PagesInFile()) + ")";
}

namespace {

// Whether every whole page of the file holds zeros only: blocks a crash never wrote back.
bool AllZeros(const FilePages &pages) {
    for (uint32_t page = 1; page <= pages.PagesInFile(); ++page)
        if (!pages.Zeroed(page)) return false;
    return pages.PagesInFile() > 0;
}

}  // namespace

HeadDamageFound HeadDamage(const std::string &path, const std::string &name, const TableKey &key) {
    try {
        Connection connection(path, name, key, false);
        const FilePages pages(connection, name, key);
        if (std::string cut = CutShort(pages); !cut.empty()) return {cut, true};
        const std::optional<FileHead> head = ReadFileHead(pages);
        // A file this key opens has its other pages pass the check; with its first page (and the
        // check's salt) damaged, its second page still decrypts to the leaf of its table of format.
        bool ours = head.has_value();
        for (uint32_t page = 2; !ours && page <= pages.PagesInFile(); ++page)
            ours = pages.Read(page).has_value();
        if (!ours && AllZeros(pages))
            return {"cały plik tabeli (" + std::to_string(pages.Size()) +
                    " B) zawiera same zera, także jego początek (strona 1)"};
        if (!ours) {
            const auto second = pages.Read(2, false);
            if (!second || (*second)[0] != kTableLeaf || Get2(second->data() + 3) != 2) return {};
            return {"początek pliku tabeli (strona 1) jest uszkodzony"};
        }
        for (uint32_t page = 1; page <= std::min<uint32_t>(3, pages.PagesInFile()); ++page)
            if (!pages.Read(page))
                return {"początek pliku tabeli (strona " + std::to_string(page) + ") jest uszkodzony"};
    } catch (const EDatabaseError &) {
    }
    return {};
}

PageDamage FindDamage(const FilePages &pages) {
    PageDamage damage;
    const std::map<uint32_t, std::vector<uint32_t>> listed = ListedFree(pages);
    std::set<uint32_t> free = AllListed(listed);
    const std::map<uint32_t, uint8_t> children = TreeChildren(pages, free);
    for (const auto &[child, parent] : children) free.erase(child);
    std::set<uint32_t> found;
    for (uint32_t page = 1; page <= pages.PagesInFile(); ++page)
        if (!pages.Read(page) && !(free.count(page) && pages.Zeroed(page))) found.insert(page);
    if (!OlderHead(pages).empty()) found.insert(1);
    // A trunk of the free list listing a page a tree holds (one as it was before a lost write).
    for (const auto &[trunk, own] : listed)
        if (std::any_of(own.begin(), own.end(), [&](uint32_t page) { return children.count(page); }))
            found.insert(trunk);
    // A page a tree leads to that is no page of that tree (one a lost write left as it was before).
    for (const auto &[child, parent] : children) {
        const std::optional<std::vector<uint8_t>> page = pages.Read(child);
        const uint8_t leaf = parent == kTableInterior ? kTableLeaf : kIndexLeaf;
        if (page && (*page)[0] != parent && (*page)[0] != leaf) found.insert(child);
    }
    damage.pages.assign(found.begin(), found.end());
    damage.readableRecords = static_cast<int>(LeafRecords(pages).size());
    return damage;
}

std::vector<uint32_t> FailingPages(const FilePages &pages) {
    const std::optional<FileHead> head = ReadFileHead(pages);
    // Bytes beyond the pages the head counts are no pages of the file (a write cut short after the
    // file grew).
    const uint32_t last =
        head && head->pages > 0 ? std::min(head->pages, pages.PagesInFile()) : pages.PagesInFile();
    const std::set<uint32_t> listed = AllListed(ListedFree(pages));
    std::vector<uint32_t> failing;
    for (uint32_t page = 1; page <= last; ++page)
        if (!pages.Read(page) && !(listed.count(page) && pages.Zeroed(page))) failing.push_back(page);
    return failing;
}

std::map<int, std::string> LeafRecords(const FilePages &pages,
                                       std::map<int, std::vector<uint32_t>> *pagesOf) {
    std::map<int, std::string> records;
    const std::set<uint32_t> free = FreeListPages(pages);
    // The first page holds the schema, never records.
    for (uint32_t number = 2; number <= pages.PagesInFile(); ++number) {
        if (free.count(number)) continue;
        const std::optional<std::vector<uint8_t>> page = pages.Read(number);
        if (!page || (*page)[0] != kTableLeaf) continue;
        const uint16_t cells = Get2(page->data() + 3);
        for (uint16_t i = 0; i < cells; ++i) {
            const size_t pointer = 8 + 2 * size_t{i};
            if (pointer + 2 > kUsable) break;
            const size_t cell = Get2(page->data() + pointer);
            if (cell < pointer || cell >= kUsable) continue;
            int64_t rowid = 0;
            std::vector<uint32_t> used = {number};
            const std::optional<std::string> payload = Payload(pages, *page, cell, rowid, used);
            if (!payload || rowid < 1 || rowid > INT32_MAX) continue;
            if (std::optional<std::string> record = StoredRecord(*payload)) {
                records[static_cast<int>(rowid)] = std::move(*record);
                if (pagesOf) (*pagesOf)[static_cast<int>(rowid)] = std::move(used);
            }
        }
    }
    return records;
}

bool LeafRecordCache::Refresh(Connection &connection, const std::string &name, const TableKey &key) {
    const FilePages pages(connection, name, key);
    const std::optional<FileHead> head = ReadFileHead(pages);
    if (!head) return false;
    if (!head_ || head_->changeCounter != head->changeCounter || head_->pages != head->pages) {
        records_ = LeafRecords(pages);
        head_ = head;
    }
    return true;
}

const std::string *LeafRecordCache::Find(Connection &connection, const std::string &name, const TableKey &key,
                                         int recNo) {
    if (!Refresh(connection, name, key)) return nullptr;
    const auto found = records_.find(recNo);
    return found == records_.end() ? nullptr : &found->second;
}

int LeafRecordCache::Highest(Connection &connection, const std::string &name, const TableKey &key) {
    if (!Refresh(connection, name, key) || records_.empty()) return 0;
    return records_.rbegin()->first;
}

const std::map<int, std::string> &LeafRecordCache::All(Connection &connection, const std::string &name,
                                                       const TableKey &key) {
    if (!Refresh(connection, name, key)) {
        head_.reset();
        records_.clear();
    }
    return records_;
}

bool ClearDamagedFreePages(Connection &connection, const std::string &name, const TableKey &key) {
    connection.Exec("BEGIN IMMEDIATE", name);
    bool cleared = false;
    try {
        const FilePages pages(connection, name, key);
        const std::vector<uint8_t> zeros(kFilePageSize, 0);
        for (const uint32_t page : FreeListPages(pages))
            if (!pages.Read(page) && !pages.Zeroed(page))
                cleared = pages.WriteRaw(page, zeros.data()) || cleared;
        cleared = cleared && pages.Sync();
    } catch (const EDatabaseError &) {
        cleared = false;
    }
    sqlite3_exec(connection.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    // A cleared trunk page of the list no longer lists the free pages it listed, while the head
    // still counts them: the file is written anew from its tables, with a free list of its own. A
    // file that cannot be (a damaged page elsewhere) keeps the cleared pages, read as empty ones.
    if (cleared) sqlite3_exec(connection.Handle(), "VACUUM", nullptr, nullptr, nullptr);
    return cleared;
}

}  // namespace tables
