// The page reader that tells damage from what can be read, on a table file whose pages are mixed
// from two of its own versions (an older copy of a page passes its check but may not fit where it
// stands), zeroed, changed in a byte, or cut and grown. Whatever the pages: no page that fails its
// check gives a record, every page that fails it is called damaged (but for a free page cleared to
// zeros), and the damage named lies inside the file or its head's count.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/tables/file_pages.h"
#include "platform/tables/session.h"
#include "platform/tables/sqlite_link.h"
#include "platform/tables/table.h"

namespace {

constexpr const char *kName = "Fuzz.db";
const tables::TableStructure kStructure = tables::TableStructure::FromLetters("IitT");

struct Versions {
    std::string path;
    tables::TableKey key{};
    std::string older, newer;  // the file's bytes after its first write and after a later one
};

std::string Bytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void SetRecord(tables::TTable &table, int n, size_t length) {
    table.Fields[1].SetAsInteger(n);
    table.Fields[2].SetAsString("key " + std::to_string(n));
    table.Fields[3].SetAsString(std::string(length, static_cast<char>('a' + n % 26)));
}

// A file of records over several leaves, an interior page, overflow pages and, after the second
// write, pages on its free list; made once for every input.
Versions Make() {
    std::string folder = "/tmp/file-pages-fuzz-XXXXXX";
    if (!mkdtemp(folder.data())) std::abort();
    static const std::string made_in = folder;
    std::atexit([] { std::filesystem::remove_all(made_in); });
    Versions made;
    made.path = folder + "/" + kName;
    tables::TSession session;
    tables::TTable table(session);
    table.SetTableName(made.path);
    table.SetStructure(kStructure);
    table.SetNewFilePassword("fuzz");
    table.Open();
    {
        tables::TransactionScope transaction(session, {&table});
        for (int n = 1; n <= 40; ++n) {
            table.Append();
            SetRecord(table, n, n % 10 == 0 ? 6000 : 200);
            table.Post();
        }
        transaction.Commit();
    }
    made.key = table.Key();
    table.Close();
    made.older = Bytes(made.path);
    table.Open();
    {
        tables::TransactionScope transaction(session, {&table});
        for (int n = 10; n <= 40; n += 10) {  // the long texts shortened: their overflow pages freed
            table.SetRecNo(n);
            table.Edit();
            SetRecord(table, n, 50);
            table.Post();
        }
        for (int n = 41; n <= 50; ++n) {
            table.Append();
            SetRecord(table, n, 200);
            table.Post();
        }
        transaction.Commit();
    }
    table.Close();
    made.newer = Bytes(made.path);
    return made;
}

// The newer file changed by the input, three bytes a change: what, which page, and an argument.
std::string Damaged(const Versions &made, const uint8_t *data, size_t size) {
    std::string file = made.newer;
    const size_t page = tables::kFilePageSize;
    for (size_t at = 0; at + 3 <= size; at += 3) {
        const size_t pages = file.size() / page;
        if (pages == 0) break;
        const size_t number = data[at + 1] % pages;
        const size_t start = number * page;
        switch (data[at] % 5) {
        case 0:  // the older copy of the page, as a lost write leaves it
            if (start + page <= made.older.size()) file.replace(start, page, made.older, start, page);
            break;
        case 1:  // zeros
            std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(start), page, '\0');
            break;
        case 2:  // one byte changed
            file[start + (data[at + 2] * 16u + number) % page] ^= static_cast<char>(1 + (data[at + 2] & 0x7F));
            break;
        case 3:  // cut after the page, or inside it
            file.resize(data[at + 2] & 1 ? start + page : start + data[at + 2] * 16u);
            break;
        default:  // grown by a page of the older file or of zeros
            file += made.older.size() >= start + page && (data[at + 2] & 1) ? made.older.substr(start, page)
                                                                            : std::string(page, '\0');
            break;
        }
    }
    return file;
}

void Check(const Versions &made) {
    tables::Connection link(made.path, kName, made.key, false);
    const tables::FilePages pages(link, kName, made.key);
    const tables::PageDamage damage = tables::FindDamage(pages);
    const std::set<uint32_t> damaged(damage.pages.begin(), damage.pages.end());
    const std::set<uint32_t> free = tables::FreeListPages(pages);
    const std::optional<tables::FileHead> head = tables::ReadFileHead(pages);
    const uint32_t last = std::max(pages.PagesInFile(), head ? head->pages : 0u);
    for (const uint32_t number : damaged)
        if (number < 1 || number > last) std::abort();
    for (uint32_t number = 1; number <= pages.PagesInFile(); ++number) {
        const bool read = pages.Read(number).has_value();
        if (!read && !damaged.count(number) && !(pages.Zeroed(number) && free.count(number))) std::abort();
    }
    std::map<int, std::vector<uint32_t>> pagesOf;
    tables::LeafRecords(pages, &pagesOf);
    for (const auto &[record, from] : pagesOf)
        for (const uint32_t number : from)
            if (!pages.Read(number).has_value()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const Versions made = Make();
    const std::string file = Damaged(made, data, size);
    {
        std::ofstream out(made.path, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
    }
    try {
        Check(made);
    } catch (const EDatabaseError &) {  // a head that cannot be read: the file is not read at all
    }
    // The undamaged file reads whole.
    if (size < 3) {
        tables::Connection link(made.path, kName, made.key, false);
        const tables::FilePages pages(link, kName, made.key);
        if (!tables::FindDamage(pages).pages.empty() || tables::LeafRecords(pages).size() != 50) std::abort();
    }
    return 0;
}
