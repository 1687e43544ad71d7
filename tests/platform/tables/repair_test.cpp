// A repaired table file is one the engine's own integrity check calls sound: a rebuilt index
// gives its old tree's pages back, a repair cut short by a kill is finished at the next open, and
// a file that cannot be made sound is said to be so.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <sqlcipher/sqlite3.h>

#include "platform/tables/file_marks.h"
#include "platform/tables/file_pages.h"
#include "platform/tables/long_work.h"
#include "platform/tables/sqlite_link.h"
#include "platform/tables/unused_pages.h"
#include "table_fixture.h"
#include "tests/support/forked_child.h"

using tables::TSession;
using tables::TTable;

namespace tables_test {
namespace {

const tables::TableStructure kChild = tables::TableStructure::FromLetters("IitT");

std::string Key(int n) {
    return "key " + std::to_string(n) + std::string(40, 'k');
}

class RepairTest : public TableTest {
protected:
    std::string File() const { return PathOf("Child.db"); }

    void Write(int records) const {
        WriteRecords("Child.db", kChild, records, [](TTable &child, int n) { SetFields(child, n); });
    }
    static void SetFields(TTable &child, int n) {
        child.Fields[1].SetAsInteger(n);
        child.Fields[2].SetAsString(Key(n));
        child.Fields[3].SetAsString(std::string(300, static_cast<char>('a' + n % 26)));
    }
    static void Append(TTable &child, int n) {
        child.Append();
        SetFields(child, n);
        child.Post();
    }
    void Open(TSession &session, TTable &child) const {
        ConfigureExisting(session, child, "Child.db", kChild);
        child.Open();
    }
    void Overwrite(int page) const { OverwritePage("Child.db", page); }
    tables::TableKey FileKey() const { return KeyOf("Child.db", kChild); }
    std::vector<std::string> Check(const tables::TableKey &key) const {
        tables::Connection link(File(), "Child.db", key, false);
        return tables::IntegrityCheck(link, "Child.db");
    }
    int Query(const tables::TableKey &key, const std::string &sql) const { return QueryFirst("Child.db", key, sql); }
    int IndexRoot(const tables::TableKey &key) const {
        return Query(key, "SELECT rootpage FROM sqlite_master WHERE name = 'records_k2'");
    }
    // Every record is found through both indexes and reads whole.
    static void ExpectEveryRecord(TTable &child, int records) {
        ASSERT_EQ(child.RecordCount(), records);
        for (int n = 1; n <= records; ++n) {
            EXPECT_EQ(child.RecordsWith(1, n), std::vector<int>{n}) << n;
            EXPECT_EQ(child.RecordsWith(2, Key(n)), std::vector<int>{n}) << n;
            child.SetRecNo(n);
            EXPECT_EQ(child.Fields[2].AsString(), Key(n));
        }
    }
};

const std::vector<std::string> kSound{"ok"};

// Each page of each index overwritten in turn, met by a lookup or by an append: the index is
// rebuilt, every record is found, and the file passes the engine's check with no page left unused.
TEST_F(RepairTest, ARebuiltIndexLeavesAFileTheEnginesCheckCallsSound) {
    constexpr int kRecords = 150;
    Write(kRecords);
    const std::string intact = PathOf("intact.db");
    std::filesystem::copy_file(File(), intact);
    const int pages = static_cast<int>(std::filesystem::file_size(intact) / kPage);
    int repaired = 0;
    for (int page = 3; page <= pages; ++page) {
        for (const bool byAppend : {false, true}) {
            SCOPED_TRACE("page " + std::to_string(page) + (byAppend ? ", append" : ", lookup"));
            std::filesystem::copy_file(intact, File(), std::filesystem::copy_options::overwrite_existing);
            Overwrite(page);
            TSession session;
            TTable child(session);
            int schema = 0;
            try {
                Open(session, child);
                for (int n = 1; n <= kRecords; ++n) {
                    child.SetRecNo(n);
                    child.Fields[2].AsString();
                }
                schema = Query(child.Key(), "PRAGMA schema_version");
                if (byAppend)
                    Append(child, kRecords + 1);
                else
                    child.RecordsWith(2, Key(1));
            } catch (const EDatabaseError &) {
                continue;  // a page of the records: read from its leaf, but no repair mends it
            }
            ExpectEveryRecord(child, kRecords + byAppend);
            if (Query(child.Key(), "PRAGMA schema_version") == schema) continue;  // nothing was repaired
            EXPECT_EQ(Check(child.Key()), kSound);
            ++repaired;
        }
    }
    // Each of the three indexes was met both ways.
    EXPECT_GE(repaired, 6);
}

// A rebuild is the engine's long work: it runs through the runner the program sets (which shows a
// sign of it), named by its table.
TEST_F(RepairTest, ARebuildRunsAsLongWorkNamedByItsTable) {
    Write(60);
    const tables::TableKey key = FileKey();
    Overwrite(IndexRoot(key));
    std::vector<std::string> asked;
    tables::SetLongWorkRunner([&](const std::string &what, const std::function<void()> &work) {
        asked.push_back(what);
        work();
    });
    TSession session;
    TTable child(session);
    Open(session, child);
    EXPECT_EQ(child.RecordsWith(2, Key(7)), std::vector<int>{7});
    tables::SetLongWorkRunner(nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{child.TableName()});
    EXPECT_EQ(Check(key), kSound);
}

// The compaction gives back only what no tree uses: a file with a damaged record page is left as
// it is and reported as not sound.
TEST_F(RepairTest, AFileWithDamagedRecordsIsNotCalledSound) {
    Write(60);
    const tables::TableKey key = FileKey();
    Overwrite(IndexRoot(key) - 1);  // the page before the index: records
    const std::string before = [&] {
        std::ifstream in(File(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    tables::Connection link(File(), "Child.db", key, false);
    EXPECT_FALSE(tables::GiveBackUnusedPages(link, "Child.db"));
    std::ifstream in(File(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before) << "the file was changed";
}

// A rebuild that leaves the file failing the engine's check (damage the rebuild does not read: the
// index of the file's own settings, damaged once the table is open) says so and asks for the file
// to be restored, naming it.
TEST_F(RepairTest, ARepairThatLeavesTheFileUnsoundAsksForItToBeRestored) {
    Write(20);
    TSession session;
    TTable table(session);
    Open(session, table);
    const int root = Query(table.Key(), "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_meta_1'");
    Overwrite(root);
    try {
        table.RebuildIndexes();
        ADD_FAILURE() << "a file that fails the check was reported as repaired";
    } catch (const EDatabaseError &error) {
        EXPECT_NE(std::string(error.what()).find("Przywróć plik " + File() + " z kopii zapasowej"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(table.RecordCount(), 20);
}

// A post outside any save (a change of one table alone) that meets a damaged page of the free list
// clears it and lands: the free pages hold nothing, and every write taking one would fail on it.
TEST_F(RepairTest, APostMeetingADamagedFreePageClearsItAndLands) {
    Write(20);
    {
        TSession session;
        TTable child(session);
        Open(session, child);
        // Record 1 grows onto pages of its own and shrinks back: those pages go to the free list.
        for (const size_t size : {size_t{9000}, size_t{300}}) {
            child.SetRecNo(1);
            child.Edit();
            child.Fields[3].SetAsString(std::string(size, 'g'));
            child.Post();
        }
    }
    uint32_t trunk = 0;
    {
        tables::Connection link(File(), "Child.db", FileKey(), false);
        const tables::FilePages pages(link, "Child.db", FileKey());
        const auto first = pages.Read(1);
        ASSERT_TRUE(first);
        trunk = (uint32_t{(*first)[32]} << 24) | (uint32_t{(*first)[33]} << 16) |
                (uint32_t{(*first)[34]} << 8) | (*first)[35];
        ASSERT_GT(trunk, 0u);
    }
    Overwrite(static_cast<int>(trunk));
    TSession session;
    TTable child(session);
    Open(session, child);
    child.Append();
    SetFields(child, 21);
    child.Fields[3].SetAsString(std::string(9000, 'n'));  // onto new pages, taken from the free list
    ASSERT_NO_THROW(child.Post());
    EXPECT_EQ(child.RecordCount(), 21);
    child.SetRecNo(21);
    EXPECT_EQ(child.Fields[3].AsString(), std::string(9000, 'n'));
    EXPECT_TRUE(child.Damage().pages.empty());
    EXPECT_EQ(Check(FileKey()), kSound);
}

// A process killed at moments drawn from a seed while it repairs an index and then appends:
// after the next open every record is within reach, every append it was told had landed is there,
// and once the index is met again the file passes the engine's check. STATION_REPAIR_KILLS sets
// how many kills (CI: a few), STATION_REPAIR_SEED the seed.
TEST_F(RepairTest, AKillDuringARepairLosesNothingAndLeavesASoundFile) {
    constexpr int kRecords = 1500;
    Write(kRecords);
    const std::string intact = PathOf("intact.db");
    std::filesystem::copy_file(File(), intact);
    const tables::TableKey key = FileKey();
    const int indexRoot = IndexRoot(key);
    const char *kills = std::getenv("STATION_REPAIR_KILLS");
    const char *seedText = std::getenv("STATION_REPAIR_SEED");
    const int attempts = kills ? std::atoi(kills) : 6;
    const unsigned seed = seedText ? static_cast<unsigned>(std::atoll(seedText)) : std::random_device{}();
    std::mt19937 draw(seed);
    std::cout << "seed " << seed << "\n";
    // The first run is not killed before its repair ends: it gives the span in which the later
    // kills are drawn (a little past the repair, so that some land in the appends after it).
    std::chrono::microseconds repairTime{0};
    int inRepair = 0, markedLeft = 0;
    for (int attempt = 0; attempt <= attempts; ++attempt) {
        const auto delay = std::chrono::microseconds(
            std::uniform_int_distribution<int64_t>(0, repairTime.count() * 5 / 4)(draw));
        SCOPED_TRACE("seed " + std::to_string(seed) + ", kill after " + std::to_string(delay.count()) + " us");
        std::filesystem::copy_file(intact, File(), std::filesystem::copy_options::overwrite_existing);
        Overwrite(indexRoot);
        testsupport::ForkedChild child([&](const testsupport::ChildReport &ack) {
            TSession session;
            TTable table(session);
            Open(session, table);
            ack("r");
            table.RecordsWith(2, Key(1));  // rebuilds the damaged index
            ack("d");
            for (int n = kRecords + 1;; ++n) {
                Append(table, n);
                ack("a");  // this append has landed
            }
            return 1;
        });
        ASSERT_EQ(child.Next(), 'r');
        if (attempt == 0) {
            const auto start = std::chrono::steady_clock::now();
            ASSERT_EQ(child.Next(), 'd');
            repairTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        } else {
            std::this_thread::sleep_for(delay);
        }
        child.Kill();
        ASSERT_TRUE(child.Killed()) << "the child stopped before it was killed";
        bool repaired = attempt == 0;
        int appended = 0;
        for (const char ack : child.Rest()) {
            repaired = repaired || ack == 'd';
            appended += ack == 'a';
        }
        inRepair += !repaired;
        // A repair that ended before the kill took less than its delay: the later kills are drawn
        // within that, so a first repair slowed by a busy machine does not send them all past the end.
        if (repaired && attempt > 0) repairTime = std::min(repairTime, delay);

        TSession session;
        TTable table(session);
        {
            // Read before any open finishes the repair.
            tables::Connection link(File(), "Child.db", key, false);
            markedLeft += tables::HasMark(link, "Child.db", tables::FileMark::PagesToGiveBack);
        }
        Open(session, table);
        const int records = table.RecordCount();
        EXPECT_GE(records, kRecords + appended) << "an append the child was told had landed is lost";
        EXPECT_LE(records, kRecords + appended + 1);
        ExpectEveryRecord(table, records);
        EXPECT_EQ(Check(table.Key()), kSound);
    }
    std::cout << inRepair << " of " << attempts << " kills came inside the repair, " << markedLeft
              << " of them between the rebuild and the compaction\n";
    EXPECT_GT(inRepair, 0) << "no kill landed inside the repair";
}

}  // namespace
}  // namespace tables_test
