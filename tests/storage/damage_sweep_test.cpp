// Pages of the ten job files overwritten one at a time beside a folder of saved jobs, with other
// bytes and with zeros (what a lost write leaves). After each: the start, the first page of the
// list, a search for the newest job, a load of every job whose own pages are whole, and a save, or
// the save's refusal with every file as it was, naming the damaged page and whether the file's jobs
// can still be loaded. Then each file cut short (inside a page, by a page) and grown (by bytes, by
// a page): the start goes on, whole jobs load, and a save into a cut file is refused. A page as it
// was before the newest save (a write the disk lost) loses that job alone, whose number no later
// save takes. Two heads damaged in two files stop the start with one message naming both. On a disk
// full to the last byte the start, the list, a search and the loads go on and a save is refused;
// beside another program's read of a file the start goes on writing nothing, a save is refused as
// locked, and once the read ends a save and the start's upkeep go on. The
// suite takes one page of each kind (the file's head, the root of its records, a leaf, an overflow
// page, an index page, a free page) of three files, the lengths of one, the older newest leaf of
// another and the heads of one pair of files in a folder of 300 jobs, and the first page between
// the root and the leaves of two files in one deep enough for such pages; STATION_DAMAGE_SWEEP=all
// takes every page, length and pair of every file in both and prints a table of what each kind of
// page and each length did (scripts/damage_sweep.sh). Every file wholly of zeros and of no bytes is
// taken in CI too.
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string_view>
#include <thread>

#include "platform/runtime/errors.h"
#include "platform/tables/file_pages.h"
#include "platform/tables/record_index.h"
#include "platform/tables/sqlite_link.h"
#include "storage/job_files.h"
#include "storage/job_list.h"
#include "storage/job_load.h"
#include "storage/table_upkeep.h"
#include "tests/storage/job_tables_fixture.h"
#include "tests/storage/sweep_settings.h"
#include "tests/support/full_disk.h"

namespace {

namespace fs = std::filesystem;

enum class Kind { Head, RecordsRoot, Interior, Leaf, Overflow, Index, Free };
constexpr const char *kKindNames[] = {"head",     "records root", "interior", "leaf",
                                      "overflow", "index",        "free"};
constexpr int kKinds = 7;

std::string Bytes(const fs::path &path) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(fs::file_size(path)), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Puts `bytes` in place of `path` as a new file, so that nothing kept open reads the old one.
void Replace(const fs::path &path, const std::string &bytes) {
    const fs::path next = path.string() + ".next";
    std::ofstream(next, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    fs::permissions(next, fs::perms::owner_read | fs::perms::owner_write);
    fs::rename(next, path);
}

// What each page of one job file is, and which jobs each page holds a part of.
struct FileMap {
    std::vector<Kind> kinds;                  // by page number - 1
    std::map<uint32_t, std::set<int>> holds;  // page -> the jobs with a part of their record on it
};

FileMap MapFile(const fs::path &path, const std::string &name, const tables::TableKey &key) {
    tables::Connection link(path.string(), name, key, false);
    const tables::FilePages pages(link, name, key);
    FileMap map;
    const std::set<uint32_t> free = tables::FreeListPages(pages);
    for (uint32_t page = 1; page <= pages.PagesInFile(); ++page) {
        const auto bytes = pages.Read(page);
        Kind kind = Kind::Overflow;
        if (page <= 3)
            kind = Kind::Head;
        else if (page == 4)
            kind = Kind::RecordsRoot;
        else if (free.count(page))
            kind = Kind::Free;
        else if ((*bytes)[0] == 0x0D)
            kind = Kind::Leaf;
        else if ((*bytes)[0] == 0x05)
            kind = Kind::Interior;
        else if ((*bytes)[0] == 0x0A || (*bytes)[0] == 0x02)
            kind = Kind::Index;
        map.kinds.push_back(kind);
    }
    std::map<int, std::vector<uint32_t>> pagesOf;
    tables::LeafRecords(pages, &pagesOf);
    for (const auto &[recNo, used] : pagesOf)
        for (const uint32_t page : used) map.holds[page].insert(recNo);
    return map;
}

// The first text field of a table that is not indexed; -1 when there is none.
int PlainTextField(const tables::TableStructure &structure, int from) {
    for (int field = from; field < structure.FieldCount(); ++field)
        if (structure.fieldTypes[static_cast<size_t>(field)] == tables::FieldType::Text &&
            !structure.Indexed(field))
            return field;
    return -1;
}

// A job of one record a page in every table: its serial and one long text (a long record keeps a
// page of its own, so a few hundred jobs give a tree of records pages between its root and leaves).
storage::JobRecord DeepJob(int n) {
    storage::JobRecord job;
    job[storage::kGenData][7] = std::get<std::string>(SampleJob(n)[storage::kGenData][7]);
    for (int t = 0; t < storage::kJobTableCount; ++t) {
        const int field = PlainTextField(storage::StructureOf(t), t == storage::kGenData ? 31 : 2);
        if (field < 0)
            job[static_cast<size_t>(t)] = SampleJob(n)[static_cast<size_t>(t)];
        else
            job[static_cast<size_t>(t)][field] =
                std::to_string(n) + std::string(3000, static_cast<char>('a' + t));
    }
    return job;
}

class DamageSweep : public JobTablesFixture {
protected:
    void SetUp() override {
#ifdef STATION_SANITIZED
        // Heavy for the sanitizer stages, which add nothing here: the normal stage runs it.
        GTEST_SKIP() << "the damage sweep runs in the normal stage";
#endif
        JobTablesFixture::SetUp();
    }

    // The first start, then `count` jobs (each made by `make`) saved in one write.
    void Fill(int count, storage::JobRecord (*make)(int) = SampleJob) {
        storage::OpenJobFiles(jobTables);
        for (tables::TTable *table : jobTables) table->Open();
        AppendJobsInOneWrite(session, jobTables, count, make);
        // Every file keeps a page on its free list, as the program's first start leaves one: each
        // table's first record grows onto pages of its own and shrinks back.
        for (tables::TTable *table : jobTables) {
            const int field =
                PlainTextField(table->Structure(), table == jobTables[storage::kGenData] ? 31 : 2);
            if (field < 0) continue;
            for (const size_t size : {size_t{9000}, size_t{1}}) {
                table->SetRecNo(1);
                const std::string kept = table->Fields[field].AsString();
                table->Edit();
                table->Fields[field].SetAsString(std::string(size, 'x'));
                table->Post();
                table->Edit();
                table->Fields[field].SetAsString(kept);
                table->Post();
            }
        }
        for (tables::TTable *table : jobTables) table->Close();
        jobs = count;
        for (int n = 1; n <= count; ++n) expected.push_back(storage::ReadJob(jobTables, n).Values());
        for (tables::TTable *table : jobTables) table->Close();
        for (int t = 0; t < storage::kJobTableCount; ++t) {
            const fs::path path = folder / storage::TableFileOf(t + 1).file;
            intact[t] = Bytes(path);
            maps[t] = MapFile(path, std::string(storage::TableFileOf(t + 1).file),
                              tables::DeriveTableKey(storage::TableFileOf(t + 1).password));
        }
    }

    void Restore() {
        for (int t = 0; t < storage::kJobTableCount; ++t)
            Replace(folder / storage::TableFileOf(t + 1).file, intact[t]);
    }
    std::map<int, std::string> Contents() const {
        std::map<int, std::string> bytes;
        for (int t = 0; t < storage::kJobTableCount; ++t)
            bytes[t] = Bytes(folder / storage::TableFileOf(t + 1).file);
        return bytes;
    }

    // Table objects of a fresh start, as the program makes them.
    struct Start {
        tables::TSession session;
        std::array<std::unique_ptr<tables::TTable>, storage::kJobTableCount> owned;
        storage::JobTables tables{};
        explicit Start(const fs::path &folder) {
            for (int t = 0; t < storage::kJobTableCount; ++t) {
                const storage::TableFile &file = storage::TableFileOf(t + 1);
                session.AddPassword(file.password);
                owned[static_cast<size_t>(t)] = std::make_unique<tables::TTable>(session);
                owned[static_cast<size_t>(t)]->SetTableName((folder / file.file).string());
                owned[static_cast<size_t>(t)]->SetStructure(storage::StructureOf(t));
                owned[static_cast<size_t>(t)]->SetExpectedPassword(file.password);
                tables[static_cast<size_t>(t)] = owned[static_cast<size_t>(t)].get();
            }
        }
    };

    // What overwriting pages `pages` of table `t` with bytes `fill` (zeros: what a lost write leaves)
    // did, the first page's kind taken for the pair: false when the save was refused.
    bool Check(int t, const std::vector<uint32_t> &pages, int loadEvery, char fill) {
        const Kind kind = maps[t].kinds[pages[0] - 1];
        const std::string name(storage::TableFileOf(t + 1).file);
        const fs::path path = folder / name;
        std::string numbers;
        for (const uint32_t page : pages) numbers += (numbers.empty() ? "" : "+") + std::to_string(page);
        SCOPED_TRACE(name + " page " + numbers + " (" + kKindNames[static_cast<int>(kind)] + ", " +
                     std::to_string(jobs) + " jobs" + (fill == '\0' ? ", zeros)" : ")"));
        Restore();
        std::set<int> lost;
        {
            std::string bytes = intact[t];
            for (const uint32_t page : pages) {
                std::fill_n(bytes.begin() + (page - 1) * tables::kFilePageSize, tables::kFilePageSize, fill);
                if (maps[t].holds.count(page))
                    lost.insert(maps[t].holds.at(page).begin(), maps[t].holds.at(page).end());
            }
            Replace(path, bytes);
        }
        const std::map<int, std::string> before = Contents();
        Start start(folder);
        try {
            storage::OpenJobFiles(start.tables);
        } catch (const EDatabaseError &error) {
            const std::string message = error.what();
            EXPECT_EQ(kind, Kind::Head) << message;
            EXPECT_NE(message.find(name + ": "), std::string::npos) << message;
            EXPECT_NE(message.find("Nic nie zostało zmienione"), std::string::npos) << message;
            EXPECT_NE(message.find(path.string()), std::string::npos) << message;
            EXPECT_TRUE(Contents() == before) << "nothing was changed";
            return false;
        }
        EXPECT_NE(kind, Kind::Head) << "the start went on";
        const auto jobLost = [&](int n) { return t == storage::kGenData && lost.count(n); };

        tables::TTable &genData = *start.tables[storage::kGenData];
        genData.Open();
        const storage::JobListPage list = storage::ReadJobPage(genData, 0, nullptr);
        EXPECT_EQ(list.rows.size(), 20u);
        for (const storage::JobListRow &row : list.rows) {
            if (jobLost(row.recNo)) {
                EXPECT_NE(row.description.find("jest uszkodzony"), std::string::npos) << row.recNo;
            } else {
                EXPECT_EQ(row.serial, std::get<std::string>(SampleJob(row.recNo)[storage::kGenData][7]))
                    << row.recNo;
            }
        }
        storage::SearchTexts newest;
        newest[0] = "j" + std::to_string(jobs) + "\r";
        const storage::JobListPage found = storage::ReadJobPage(genData, 0, &newest);
        // The newest job first; when its own page is the damaged one, among the damaged rows on
        // the first page after the matches (none: the search text is its serial alone).
        if (jobLost(jobs)) {
            EXPECT_TRUE(std::any_of(found.rows.begin(), found.rows.end(),
                                    [&](const storage::JobListRow &row) { return row.recNo == jobs; }));
        } else {
            EXPECT_EQ(found.rows.empty() ? 0 : found.rows[0].recNo, jobs) << "the newest job first";
        }
        genData.Close();

        for (int n = 1; n <= jobs; ++n) {
            if (lost.count(n) || (n % loadEvery != 0 && n != jobs)) continue;
            try {
                EXPECT_EQ(storage::ReadJob(start.tables, n).Values(), expected[static_cast<size_t>(n - 1)])
                    << "job " << n;
            } catch (const EDatabaseError &error) {
                ADD_FAILURE() << "job " << n << ": " << error.what();
            }
        }
        for (tables::TTable *table : start.tables) table->Close();

        const std::map<int, std::string> beforeSave = Contents();
        const std::vector<storage::DictionaryEntry> dictionary = {
            {storage::kPersonField, "osoba nowa", storage::kPositionField, "kierownik"},
            {storage::kPlaceField, "miejsce nowe"}};
        try {
            const int number = storage::SaveJob(start.session, start.tables, SampleJob(jobs + 1), dictionary);
            EXPECT_EQ(number, jobs + 1);
            EXPECT_EQ(storage::ReadJob(start.tables, jobs + 1).Text(storage::kGenData, 7),
                      std::get<std::string>(SampleJob(jobs + 1)[storage::kGenData][7]));
            for (tables::TTable *table : start.tables) table->Close();
            return true;
        } catch (const EDatabaseError &error) {
            const std::string message = error.what();
            EXPECT_NE(kind, Kind::Free) << message;
            EXPECT_NE(kind, Kind::Index) << message;
            EXPECT_NE(message.find("Nic nie zostało zmienione"), std::string::npos) << message;
            EXPECT_NE(message.find(path.string()), std::string::npos) << message;
            ExpectTrueBox(message, path, pages, !lost.empty());
            for (tables::TTable *table : start.tables) table->Close();
            EXPECT_TRUE(Contents() == beforeSave) << "nothing was changed";
            return false;
        }
    }

    // A refused save's box says what is true: the damaged pages, and whether the jobs of the file
    // can be loaded (`jobsLost`: some cannot).
    static void ExpectTrueBox(const std::string &message, const fs::path &path,
                              const std::vector<uint32_t> &pages, bool jobsLost) {
        if (message.rfind(path.string() + ": zlecenia nie zapisano, bo ", 0) != 0) return;
        EXPECT_NE(message.find("stron"), std::string::npos) << message;
        for (const uint32_t page : pages) {
            const std::string named = " " + std::to_string(page);
            EXPECT_TRUE(message.find(named + ",") != std::string::npos ||
                        message.find(named + " pliku tabeli") != std::string::npos)
                << message;
        }
        EXPECT_EQ(message.find("wszystkie zapisane w niej zlecenia można nadal wczytać") == std::string::npos,
                  jobsLost)
            << message;
    }

    // Every page of every file, or else the first page of each kind in the files `ciFiles` names
    // with `ciKinds`, overwritten with bytes `fill`; prints what each kind did.
    void Sweep(int loadEvery, const std::set<int> &ciFiles, const std::set<Kind> &ciKinds,
               char fill = '\x5a') {
        std::printf("jobs | file | page kind | pages | saved | refused%s\n",
                    fill == '\0' ? " (pages of zeros)" : "");
        std::map<Kind, std::array<int, 2>> outcomes;  // pages saved, pages refused
        for (int t = 0; t < storage::kJobTableCount; ++t) {
            if (WholeSweep() ? !SweptFile(storage::TableFileOf(t + 1).file) : !ciFiles.count(t)) continue;
            std::set<Kind> taken;
            for (uint32_t page = 1; page <= maps[t].kinds.size(); ++page) {
                const Kind kind = maps[t].kinds[page - 1];
                if (!WholeSweep() && (!ciKinds.count(kind) || !taken.insert(kind).second)) continue;
                const bool saved = Check(t, {page}, loadEvery, fill);
                ++outcomes[kind][saved ? 0 : 1];
                if (HasFailure() && !WholeSweep()) return;
            }
            for (const auto &[kind, counts] : outcomes)
                std::printf("%d jobs | %s | %s | %d | %d | %d\n", jobs,
                            storage::TableFileOf(t + 1).file.data(), kKindNames[static_cast<int>(kind)],
                            counts[0] + counts[1], counts[0], counts[1]);
            std::fflush(stdout);
            outcomes.clear();
        }
    }
    // Each of the files (every one in the whole sweep, else those `ciFiles` names) cut short inside
    // its last page and by a page, and grown by bytes and by a page: the start goes on, every job
    // whose record is whole loads as saved and the others as damaged, and a save is refused naming
    // the cut file, which stays as it was, or taken by a grown one. Prints what each change did.
    void SweepLengths(const std::set<int> &ciFiles) {
        std::printf("jobs | file | length change | jobs out of reach | saved\n");
        for (int t = 0; t < storage::kJobTableCount; ++t) {
            if (WholeSweep() ? !SweptFile(storage::TableFileOf(t + 1).file) : !ciFiles.count(t)) continue;
            const std::string name(storage::TableFileOf(t + 1).file);
            const fs::path path = folder / name;
            for (const int change : {-2048, -tables::kFilePageSize, 100, tables::kFilePageSize}) {
                SCOPED_TRACE(name + " length " + std::to_string(change));
                Restore();
                std::string bytes = intact[t];
                if (change < 0)
                    bytes.resize(bytes.size() - static_cast<size_t>(-change));
                else
                    bytes.append(static_cast<size_t>(change), 'z');
                Replace(path, bytes);
                const auto wholePages =
                    static_cast<uint32_t>(std::min(bytes.size(), intact[t].size()) / tables::kFilePageSize);
                std::set<int> lost;
                for (const auto &[page, held] : maps[t].holds)
                    if (page > wholePages) lost.insert(held.begin(), held.end());
                Start start(folder);
                ASSERT_NO_THROW(storage::OpenJobFiles(start.tables));
                for (int n = 1; n <= jobs; ++n) {
                    try {
                        EXPECT_EQ(storage::ReadJob(start.tables, n).Values(),
                                  expected[static_cast<size_t>(n - 1)])
                            << "job " << n;
                        EXPECT_FALSE(lost.count(n)) << "job " << n;
                    } catch (const tables::EDamagedRecord &error) {
                        EXPECT_TRUE(lost.count(n)) << "job " << n << ": " << error.what();
                    }
                }
                for (tables::TTable *table : start.tables) table->Close();
                const std::map<int, std::string> before = Contents();
                bool saved = false;
                try {
                    saved =
                        storage::SaveJob(start.session, start.tables, SampleJob(jobs + 1), {}) == jobs + 1;
                    EXPECT_GT(change, 0) << "a cut file took the save";
                } catch (const EDatabaseError &error) {
                    const std::string message = error.what();
                    EXPECT_LT(change, 0) << message;
                    EXPECT_NE(message.find(name + ": zlecenia nie zapisano, bo plik tabeli jest ucięty"),
                              std::string::npos)
                        << message;
                    EXPECT_EQ(message.find("wszystkie zapisane w niej zlecenia można nadal wczytać") ==
                                  std::string::npos,
                              !lost.empty())
                        << message;
                    EXPECT_TRUE(Contents() == before) << "nothing was changed";
                }
                for (tables::TTable *table : start.tables) table->Close();
                std::printf("%d jobs | %s | %+d B | %zu | %s\n", jobs, name.c_str(), change, lost.size(),
                            saved ? "yes" : "no");
                std::fflush(stdout);
                if (HasFailure() && !WholeSweep()) return;
            }
        }
    }

    // Two pages of one file at once: the root of its records with each page of its indexes, and its
    // newest leaf with each page of the tree of its record numbers (every such pair of every file in
    // the whole sweep, else the first pair of each in the files `ciFiles` names).
    void SweepPairs(const std::set<int> &ciFiles) {
        std::printf("jobs | file | pages | pairs | saved | refused\n");
        for (int t = 0; t < storage::kJobTableCount; ++t) {
            if (WholeSweep() ? !SweptFile(storage::TableFileOf(t + 1).file) : !ciFiles.count(t)) continue;
            const std::string name(storage::TableFileOf(t + 1).file);
            const fs::path path = folder / name;
            std::vector<uint32_t> indexPages, numberPages;
            uint32_t newestLeaf = 0;
            {
                const tables::TableKey key = tables::DeriveTableKey(storage::TableFileOf(t + 1).password);
                tables::Connection link(path.string(), name, key, false);
                tables::Statement roots = link.Prepare(
                    "SELECT name, rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'records'",
                    name);
                std::map<uint32_t, bool> rootIsNumbers;
                while (link.Step(roots, name))
                    rootIsNumbers[static_cast<uint32_t>(sqlite3_column_int(roots.get(), 1))] =
                        std::string(reinterpret_cast<const char *>(sqlite3_column_text(roots.get(), 0))) ==
                        "records_n";
                // The pages of each index: its root and, in a file this size, the pages the root leads to.
                for (const auto &[root, numbers] : rootIsNumbers)
                    (numbers ? numberPages : indexPages).push_back(root);
                std::map<int, std::vector<uint32_t>> pagesOf;
                tables::LeafRecords(tables::FilePages(link, name, key), &pagesOf);
                if (!pagesOf.empty()) newestLeaf = pagesOf.rbegin()->second.front();
            }
            std::array<std::array<int, 2>, 2> outcomes{};  // by pair: saved, refused
            const auto take = [&](int which, const std::vector<uint32_t> &pages) {
                ++outcomes[static_cast<size_t>(which)]
                          [Check(t, pages, WholeSweep() ? 25 : 1, '\x5a') ? 0 : 1];
            };
            for (const uint32_t index : indexPages) {
                take(0, {4, index});
                if (!WholeSweep() || HasFailure()) break;
            }
            if (newestLeaf > 4)
                for (const uint32_t numbers : numberPages) take(1, {newestLeaf, numbers});
            const char *kinds[] = {"records root + index", "newest leaf + record numbers"};
            for (size_t which = 0; which < 2; ++which)
                std::printf("%d jobs | %s | %s | %d | %d | %d\n", jobs, name.c_str(), kinds[which],
                            outcomes[which][0] + outcomes[which][1], outcomes[which][0], outcomes[which][1]);
            std::fflush(stdout);
            if (HasFailure() && !WholeSweep()) return;
        }
    }

    // The heads of two files damaged at once (page `page` of each, with other bytes): the start is
    // refused by one message that names both files, the damaged page of each, and both paths, with
    // every file as it was. Every pair of the ten files in the whole sweep, else the one pair `ciPair`.
    void SweepHeadPairs(std::pair<int, int> ciPair, uint32_t page) {
        std::printf("jobs | files | head page | start refused naming both\n");
        for (int first = 0; first < storage::kJobTableCount; ++first)
            for (int second = first + 1; second < storage::kJobTableCount; ++second) {
                if (WholeSweep() ? !SweptFile(storage::TableFileOf(first + 1).file) ||
                                       !SweptFile(storage::TableFileOf(second + 1).file)
                                 : std::make_pair(first, second) != ciPair)
                    continue;
                const fs::path paths[] = {folder / storage::TableFileOf(first + 1).file,
                                          folder / storage::TableFileOf(second + 1).file};
                SCOPED_TRACE(paths[0].filename().string() + " + " + paths[1].filename().string());
                Restore();
                for (const int t : {first, second}) {
                    std::string bytes = intact[t];
                    std::fill_n(bytes.begin() + (page - 1) * tables::kFilePageSize, tables::kFilePageSize,
                                'Z');
                    Replace(folder / storage::TableFileOf(t + 1).file, bytes);
                }
                const std::map<int, std::string> before = Contents();
                bool both = false;
                Start start(folder);
                try {
                    storage::OpenJobFiles(start.tables);
                    ADD_FAILURE() << "the start went on";
                } catch (const EDatabaseError &error) {
                    const std::string message = error.what();
                    both = message.find("Pliki: " + paths[0].string() + ", " + paths[1].string() + ".") !=
                           std::string::npos;
                    for (const fs::path &path : paths)
                        both = both && message.find(path.string() + ": początek pliku tabeli (strona " +
                                                    std::to_string(page) + ")") != std::string::npos;
                    EXPECT_TRUE(both) << message;
                    EXPECT_NE(message.find("Nic nie zostało zmienione"), std::string::npos) << message;
                }
                EXPECT_TRUE(Contents() == before) << "nothing was changed";
                std::printf("%d jobs | %s + %s | %u | %s\n", jobs, paths[0].filename().c_str(),
                            paths[1].filename().c_str(), page, both ? "yes" : "no");
                std::fflush(stdout);
                if (HasFailure() && !WholeSweep()) return;
            }
    }

    // One page of a file as it was before the newest save (a write the disk lost): every page that
    // save changed in turn in the whole sweep, else those of the kinds `ciPages` gives for each file
    // it names. The start goes on (or, for a head page, is refused naming the file), the
    // jobs before load as saved, the newest job loads whole or as damaged, never without some of
    // its values, and a save after it never gives the newest job's number again: it takes the next
    // one, or is refused with every file as it was. Prints what the newest job and the save did.
    void SweepOlderPages(const std::map<int, std::set<Kind>> &ciPages) {
        Restore();
        storage::JobRecord newest;
        {
            Start start(folder);
            storage::OpenJobFiles(start.tables);
            ASSERT_EQ(storage::SaveJob(start.session, start.tables, SampleJob(jobs + 1), {}), jobs + 1);
            newest = storage::ReadJob(start.tables, jobs + 1).Values();
            for (tables::TTable *table : start.tables) table->Close();
        }
        const std::map<int, std::string> saved = Contents();
        std::printf("jobs | file | older page | newest job | next save\n");
        for (int t = 0; t < storage::kJobTableCount; ++t) {
            if (WholeSweep() ? !SweptFile(storage::TableFileOf(t + 1).file) : !ciPages.count(t)) continue;
            const std::string name(storage::TableFileOf(t + 1).file);
            const fs::path path = folder / name;
            const std::string &now = saved.at(t), &old = intact[t];
            std::vector<uint32_t> changed;
            for (uint32_t page = 1; page * size_t{tables::kFilePageSize} <= std::min(now.size(), old.size());
                 ++page)
                if (now.compare((page - 1) * tables::kFilePageSize, tables::kFilePageSize, old,
                                (page - 1) * tables::kFilePageSize, tables::kFilePageSize) != 0 &&
                    (WholeSweep() || ciPages.at(t).count(maps[t].kinds[page - 1])))
                    changed.push_back(page);
            EXPECT_FALSE(changed.empty()) << name;
            for (const uint32_t page : changed) {
                SCOPED_TRACE(name + " older page " + std::to_string(page));
                for (const auto &[other, bytes] : saved)
                    Replace(folder / storage::TableFileOf(other + 1).file, bytes);
                std::string bytes = now;
                bytes.replace((page - 1) * tables::kFilePageSize, tables::kFilePageSize, old,
                              (page - 1) * tables::kFilePageSize, tables::kFilePageSize);
                Replace(path, bytes);
                const std::map<int, std::string> before = Contents();
                Start start(folder);
                try {
                    storage::OpenJobFiles(start.tables);
                } catch (const EDatabaseError &error) {
                    EXPECT_EQ(maps[t].kinds[page - 1], Kind::Head) << error.what();
                    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos)
                        << error.what();
                    EXPECT_TRUE(Contents() == before) << "nothing was changed";
                    std::printf("%d jobs | %s | %u | start refused | -\n", jobs, name.c_str(), page);
                    continue;
                }
                for (int n = 1; n <= jobs; n += WholeSweep() ? 25 : 1) {
                    try {
                        EXPECT_EQ(storage::ReadJob(start.tables, n).Values(),
                                  expected[static_cast<size_t>(n - 1)])
                            << "job " << n;
                    } catch (const EDatabaseError &error) {
                        ADD_FAILURE() << "job " << n << ": " << error.what();
                    }
                }
                std::string newestJob = "as saved";
                try {
                    if (storage::ReadJob(start.tables, jobs + 1).Values() != newest) newestJob = "changed";
                } catch (const tables::EDamagedRecord &error) {
                    newestJob = error.what();
                } catch (const EDatabaseError &error) {
                    ADD_FAILURE() << "the newest job: " << error.what();
                    newestJob = error.what();
                }
                EXPECT_NE(newestJob, "changed") << "the newest job loaded without some of its values";
                for (tables::TTable *table : start.tables) table->Close();
                const std::map<int, std::string> beforeSave = Contents();
                std::string next;
                try {
                    const int number = storage::SaveJob(start.session, start.tables, SampleJob(jobs + 2), {});
                    EXPECT_EQ(number, jobs + 2) << "the lost job's number given again";
                    next = "job " + std::to_string(number);
                } catch (const EDatabaseError &error) {
                    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos)
                        << error.what();
                    EXPECT_TRUE(Contents() == beforeSave) << "nothing was changed";
                    next = std::string("refused: ") + error.what();
                    ExpectTrueBox(error.what(), path, {page}, newestJob != "as saved");
                }
                for (tables::TTable *table : start.tables) table->Close();
                std::printf("%d jobs | %s | %u (%s) | %s | %s\n", jobs, name.c_str(), page,
                            kKindNames[static_cast<int>(maps[t].kinds[page - 1])], newestJob.c_str(),
                            next.c_str());
                std::fflush(stdout);
                if (HasFailure() && !WholeSweep()) return;
            }
        }
    }

    // What a save of the next job said where it must be refused ("saved" when it went through):
    // a message holding each of `words`.
    std::string RefusedSave(Start &start, const char *where, const std::vector<std::string> &words) {
        try {
            storage::SaveJob(start.session, start.tables, SampleJob(jobs + 1), {});
            ADD_FAILURE() << "saved " << where;
            return "saved";
        } catch (const EDatabaseError &error) {
            const std::string message = error.what();
            for (const std::string &word : words) EXPECT_NE(message.find(word), std::string::npos) << message;
            return message;
        }
    }

    // The folder on a disk full to the last byte: the start, the list, a search for the newest job and
    // the load of every job (every 25th and the newest one in CI) write nothing and need no space; a
    // save is refused for want of it, with every file as it was.
    void SweepFullDisk() {
        std::printf("jobs | full disk | start, list, search | loads | save\n");
        size_t size = 1 << 20;
        for (const auto &[t, bytes] : intact) size += bytes.size();
        FullDisk disk(static_cast<int64_t>(size));
        if (!disk.Error().empty()) {
            std::printf("%d jobs | %s | - | - | -\n", jobs, disk.Error().c_str());
            return;
        }
        const fs::path full = disk.Path();
        const auto files = [&] {
            std::map<int, std::string> bytes;
            for (int t = 0; t < storage::kJobTableCount; ++t)
                bytes[t] = Bytes(full / storage::TableFileOf(t + 1).file);
            return bytes;
        };
        for (int t = 0; t < storage::kJobTableCount; ++t)
            Replace(full / storage::TableFileOf(t + 1).file, intact[t]);
        disk.Fill(0);
        const std::map<int, std::string> before = files();
        Start start(full);
        ASSERT_NO_THROW(storage::OpenJobFiles(start.tables));
        tables::TTable &genData = *start.tables[storage::kGenData];
        genData.Open();
        EXPECT_EQ(storage::ReadJobPage(genData, 0, nullptr).rows.size(), 20u);
        storage::SearchTexts newest;
        newest[0] = "j" + std::to_string(jobs) + "\r";
        const storage::JobListPage found = storage::ReadJobPage(genData, 0, &newest);
        EXPECT_EQ(found.rows.empty() ? 0 : found.rows[0].recNo, jobs) << "the newest job first";
        genData.Close();
        int loaded = 0;
        for (int n = 1; n <= jobs; n += n == jobs || WholeSweep() ? 1 : std::min(25, jobs - n)) {
            try {
                EXPECT_EQ(storage::ReadJob(start.tables, n).Values(), expected[static_cast<size_t>(n - 1)])
                    << n;
                ++loaded;
            } catch (const EDatabaseError &error) {
                ADD_FAILURE() << "job " << n << ": " << error.what();
            }
        }
        const std::string save = RefusedSave(start, "on a full disk",
                                             {"brak miejsca na dysku, więc zlecenia nie zapisano. Nic nie "
                                              "zostało zmienione. Zwolnij miejsce na dysku i zapisz "
                                              "zlecenie ponownie."});
        for (tables::TTable *table : start.tables) table->Close();
        EXPECT_TRUE(files() == before) << "nothing was changed";
        std::printf("%d jobs | 0 B free | %s | %d | %s\n", jobs, HasFailure() ? "failed" : "yes", loaded,
                    save.c_str());
        std::fflush(stdout);
    }

    // A read another program (a backup) holds on one file (every file in turn in the whole sweep,
    // else those `ciFiles` names), whose index of record numbers the start's upkeep has to make: the
    // start goes on and writes nothing, a save meanwhile (which stops the upkeep waiting for the
    // file) is refused as locked, naming that file alone with its path, that nothing was changed and
    // what to do, with every file as it was, and once the read ends a save takes the next number and
    // the upkeep makes the index.
    void SweepHeldReads(const std::set<int> &ciFiles) {
        std::printf(
            "jobs | file read by another program | start | save while read | save after | upkeep after\n");
        for (int t = 0; t < storage::kJobTableCount; ++t) {
            if (WholeSweep() ? !SweptFile(storage::TableFileOf(t + 1).file) : !ciFiles.count(t)) continue;
            const std::string name(storage::TableFileOf(t + 1).file);
            const fs::path path = folder / name;
            SCOPED_TRACE(name + " read by another program");
            Restore();
            const tables::TableKey key = tables::DeriveTableKey(storage::TableFileOf(t + 1).password);
            tables::Connection reader(path.string(), name, key, false);
            reader.Exec("DROP INDEX records_n", name);
            reader.Exec("BEGIN", name);
            tables::Statement read = reader.Prepare("SELECT count(*) FROM records", name);
            ASSERT_TRUE(reader.Step(read, name));

            const std::map<int, std::string> before = Contents();
            Start start(folder);
            ASSERT_NO_THROW(storage::OpenJobFiles(start.tables));
            EXPECT_TRUE(Contents() == before) << "the start wrote";
            std::atomic<bool> done = false;
            ASSERT_TRUE(storage::StartTableUpkeep(start.tables, [&] { done = true; }));
            const std::string whileRead = RefusedSave(
                start, "beside another program's read",
                {": tabela jest zablokowana przez inny program, który używa pliku " + path.string() + ",",
                 "Nic nie zostało zmienione. Zamknij tamten program i zapisz zlecenie ponownie."});
            for (int other = 0; other < storage::kJobTableCount; ++other)
                if (other != t)
                    EXPECT_EQ(whileRead.find(storage::TableFileOf(other + 1).file), std::string::npos)
                        << "a file not held named: " << whileRead;
            for (tables::TTable *table : start.tables) table->Close();
            EXPECT_TRUE(Contents() == before) << "nothing was changed";

            read = tables::Statement();
            reader.Exec("COMMIT", name);
            int after = 0;
            EXPECT_NO_THROW(after = storage::SaveJob(start.session, start.tables, SampleJob(jobs + 1), {}));
            EXPECT_EQ(after, jobs + 1);
            done = false;
            ASSERT_TRUE(storage::StartTableUpkeep(start.tables, [&] { done = true; }));
            while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const bool made = tables::HasNumbersIndex(reader, name);
            EXPECT_TRUE(made);
            for (tables::TTable *table : start.tables) table->Close();
            std::printf("%d jobs | %s | went on | %s | job %d | %s\n", jobs, name.c_str(), whileRead.c_str(),
                        after, made ? "index made" : "no index");
            std::fflush(stdout);
            if (HasFailure() && !WholeSweep()) return;
        }
    }

    // Each job file wholly of zeros (blocks a crash never wrote back) and of no bytes (a file cut to
    // nothing), every one in CI too: zeros stop the start naming the file's head with its path, and no
    // bytes leave the start going on, the list whole, a load naming the emptied file and a save
    // refused naming it; every file stays as it was. Prints what each did.
    void SweepWholeFiles() {
        std::printf("jobs | file | whole file | start | save\n");
        for (int t = 0; t < storage::kJobTableCount; ++t) {
            if (WholeSweep() && !SweptFile(storage::TableFileOf(t + 1).file)) continue;
            const std::string name(storage::TableFileOf(t + 1).file);
            const fs::path path = folder / name;
            for (const bool zeros : {true, false}) {
                SCOPED_TRACE(name + (zeros ? " of zeros" : " of no bytes"));
                Restore();
                Replace(path, zeros ? std::string(intact[t].size(), '\0') : std::string());
                const std::map<int, std::string> before = Contents();
                Start start(folder);
                std::string outcome = "went on", save = "-";
                try {
                    storage::OpenJobFiles(start.tables);
                    EXPECT_FALSE(zeros) << "the start went on";
                    tables::TTable &genData = *start.tables[storage::kGenData];
                    genData.Open();
                    EXPECT_EQ(storage::ReadJobPage(genData, 0, nullptr).rows.size(), 20u);
                    genData.Close();
                    try {
                        storage::ReadJob(start.tables, jobs);
                        ADD_FAILURE() << "the newest job loaded without its part in the emptied file";
                    } catch (const tables::EDamagedRecord &error) {
                        EXPECT_EQ(std::string(error.what()).rfind(path.string() + ": ", 0), 0u)
                            << error.what();
                    }
                    for (tables::TTable *table : start.tables) table->Close();
                    save = RefusedSave(start, "into an emptied file",
                                       {name + ": zlecenia nie zapisano, bo plik tabeli jest ucięty do zera",
                                        "Nic nie zostało zmienione. Przywróć plik " + path.string()});
                    for (tables::TTable *table : start.tables) table->Close();
                } catch (const EDatabaseError &error) {
                    outcome = error.what();
                    EXPECT_TRUE(zeros) << outcome;
                    EXPECT_NE(outcome.find(name + ": cały plik tabeli"), std::string::npos) << outcome;
                    EXPECT_NE(outcome.find("Nic nie zostało zmienione. Plik: " + path.string()),
                              std::string::npos)
                        << outcome;
                }
                EXPECT_TRUE(Contents() == before) << "nothing was changed";
                std::printf("%d jobs | %s | %s | %s | %s\n", jobs, name.c_str(), zeros ? "zeros" : "0 B",
                            outcome.c_str(), save.c_str());
                std::fflush(stdout);
                if (HasFailure() && !WholeSweep()) return;
            }
        }
    }

    // Whether every kind the folder must have is there.
    bool Has(int t, Kind kind) const {
        const std::vector<Kind> &kinds = maps.at(t).kinds;
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    }

    int jobs = 0;
    std::vector<storage::JobRecord> expected;  // every job as loaded from the intact folder
    std::map<int, std::string> intact;
    std::map<int, FileMap> maps;
};

TEST_F(DamageSweep, NoPageOrLengthChangeOfAFolderOf300JobsHidesAnIntactJob) {
    Fill(300);
    ASSERT_TRUE(Has(storage::kGenData, Kind::Free));
    Sweep(1, {storage::kGenData, storage::kWynikiD, storage::kGenData2},
          {Kind::Head, Kind::RecordsRoot, Kind::Leaf, Kind::Overflow, Kind::Index, Kind::Free});
    Sweep(1, {storage::kGenData, storage::kWynikiD}, {Kind::Head, Kind::RecordsRoot, Kind::Leaf}, '\0');
    SweepLengths({storage::kWynikiD});
    SweepPairs({storage::kWynikiD, storage::kGenData});
    SweepOlderPages(
        {{storage::kGenData, {Kind::Leaf, Kind::Head}}, {storage::kWynikiD, {Kind::Index, Kind::Free}}});
    SweepWholeFiles();
    SweepHeadPairs({storage::kGenData, storage::kWynikiD}, 1);
    SweepFullDisk();
    SweepHeldReads({storage::kGenData});
}

TEST_F(DamageSweep, NoPageOfAFolderDeepEnoughForInteriorPagesHidesAnIntactJob) {
    Fill(1200, DeepJob);
    ASSERT_TRUE(Has(storage::kGenData, Kind::Interior));
    Sweep(WholeSweep() ? 25 : 1, {storage::kGenData, storage::kWynikiD}, {Kind::Interior});
}

}  // namespace
