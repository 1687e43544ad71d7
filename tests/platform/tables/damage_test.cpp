// Damaged files never read as data: a record on a page that fails its check raises on every read,
// and a table file left half-created by a killed process opens as a new, empty table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/runtime/errors.h"
#include "platform/tables/file_pages.h"
#include "platform/tables/key_derivation.h"
#include "platform/tables/session.h"
#include "platform/tables/sqlite_link.h"
#include "table_fixture.h"

using tables::TSession;
using tables::TTable;

namespace tables_test {
namespace {

class DamageTest : public TableTest {
protected:
    static std::string Value(int job, int field) {
        if (GenDataStructure().fieldTypes[field] != tables::FieldType::Text) return "";
        return "job " + std::to_string(job) + " field " + std::to_string(field) + std::string(20, 'x');
    }
    // Jobs of about 11 KB each (every text field filled), so each spans several pages.
    void WriteJobs(int count) {
        TSession session;
        TTable jobs(session);
        Configure(jobs, "GenData.db", GenDataStructure());
        jobs.Open();
        for (int job = 1; job <= count; ++job) {
            jobs.Append();
            for (int field = 0; field < 244; ++field)
                if (!Value(job, field).empty()) jobs.Fields[field].SetAsString(Value(job, field));
            jobs.Post();
        }
    }
    // Flips four bytes in the middle of page `page` (0-based).
    void FlipPage(int page) {
        std::fstream file(PathOf("GenData.db"), std::ios::binary | std::ios::in | std::ios::out);
        const std::streamoff at = std::streamoff{page} * kPage + kPage / 2;
        char bytes[4];
        file.seekg(at);
        file.read(bytes, 4);
        for (char &b : bytes) b = static_cast<char>(~b);
        file.seekp(at);
        file.write(bytes, 4);
    }
};

// Every page of a table of three wide jobs damaged in turn: each field reads the value written or
// raises, and a record with one field raising raises on every field; the walk goes on past it.
TEST_F(DamageTest, ARecordOnADamagedPageRaisesOnEveryFieldNeverReadsEmpty) {
    constexpr int kJobs = 3;
    WriteJobs(kJobs);
    const std::string intact = PathOf("intact.db");
    std::filesystem::copy_file(PathOf("GenData.db"), intact);
    const int pages = static_cast<int>(std::filesystem::file_size(intact) / kPage);
    ASSERT_GE(pages, 8);
    int damagedBesideIntact = 0;
    for (int page = 1; page < pages; ++page) {
        std::filesystem::copy_file(intact, PathOf("GenData.db"), std::filesystem::copy_options::overwrite_existing);
        FlipPage(page);
        TSession session;
        session.AddPassword(kJobPassword);
        TTable jobs(session);
        jobs.SetTableName(PathOf("GenData.db"));
        jobs.SetStructure(GenDataStructure());
        try {
            jobs.Open();
        } catch (const EDatabaseError &) {
            continue;  // the table's own pages: refused as a whole
        }
        std::vector<std::string> damaged;
        int whole = 0;
        for (int job = 1; job <= kJobs; ++job) {
            try {
                jobs.SetRecNo(job);
            } catch (const EDatabaseError &) {
                continue;
            }
            int read = 0, raised = 0;
            std::string message;
            for (int field = 0; field < 244; ++field) {
                try {
                    const std::string value = jobs.Fields[field].AsString();
                    const std::string expected = field == 40 ? std::to_string(job) : Value(job, field);
                    EXPECT_EQ(value, expected) << "page " << page << " job " << job << " field " << field;
                    ++read;
                } catch (const EDatabaseError &error) {
                    message = error.what();
                    ++raised;
                }
            }
            EXPECT_TRUE(read == 0 || raised == 0) << "page " << page << " job " << job << ": " << read
                                                  << " fields read, " << raised << " raised";
            if (raised == 244) damaged.push_back(message);
            if (read == 244) ++whole;
        }
        for (const std::string &message : damaged)
            if (message.find("GenData.db: rekord ") != std::string::npos &&
                message.find(" jest uszkodzony") != std::string::npos && whole > 0)
                ++damagedBesideIntact;
    }
    // The fixture does hit records' own pages, and intact records still read beside a damaged one.
    EXPECT_GT(damagedBesideIntact, 0);
}

// A create cut short leaves a file with pages and the hot journal that undoes them. Made here by
// copying both files while a create runs whose pages already went to the file.
TEST_F(DamageTest, AHalfCreatedTableWithItsHotJournalOpensEmptyOnTheFirstTry) {
    {
        tables::Connection writer(PathOf("work.db"), "work.db", tables::DeriveTableKey(kJobPassword), true);
        writer.Exec(
            "PRAGMA cache_size = 2; BEGIN IMMEDIATE;"
            "CREATE TABLE meta(name TEXT PRIMARY KEY, value TEXT NOT NULL);"
            "CREATE TABLE records(id INTEGER PRIMARY KEY, data BLOB NOT NULL);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
            " INSERT INTO records SELECT i, randomblob(3000) FROM n;",
            "work.db");
        ASSERT_GT(std::filesystem::file_size(PathOf("work.db")), 0u);
        ASSERT_TRUE(std::filesystem::exists(PathOf("work.db-journal")));
        std::filesystem::copy_file(PathOf("work.db"), PathOf("GenData.db"));
        std::filesystem::copy_file(PathOf("work.db-journal"), PathOf("GenData.db-journal"));
    }
    for (int run = 0; run < 2; ++run) {
        TSession session;
        TTable jobs(session);
        Configure(jobs, "GenData.db", GenDataStructure());
        ASSERT_NO_THROW(jobs.Open()) << "run " << run;
        EXPECT_EQ(jobs.RecordCount(), run);
        EXPECT_FALSE(std::filesystem::exists(PathOf("GenData.db-journal")));
        jobs.Append();
        jobs.Fields[7].SetAsString("after the cut");
        jobs.Post();
    }
}


// Every page of a child table overwritten in turn. The table's own head (its schema and the index
// of its names) refuses the open as damage; beyond it the table opens with its whole count (also
// when the page of the newest records is the damaged one), every record reads whole or as damaged,
// a lookup finds every record (through the index or, with the index damaged, without it), a
// damaged index page never stops an append, and an append that meets a damaged page is refused.
TEST_F(DamageTest, NoOverwrittenPageOfAChildTableHidesARecord) {
    constexpr int kRecords = 40;
    const tables::TableStructure structure = tables::TableStructure::FromLetters("IitT");
    const auto text = [](int n) { return "k" + std::to_string(n); };
    {
        TSession session;
        TTable child(session);
        Configure(child, "Child.db", structure);
        child.Open();
        for (int n = 1; n <= kRecords; ++n) {
            child.Append();
            child.Fields[1].SetAsInteger(n);
            child.Fields[2].SetAsString(text(n));
            child.Fields[3].SetAsString(std::string(1300, static_cast<char>('a' + n % 26)));
            child.Post();
        }
    }
    const std::string intact = PathOf("intact.db");
    std::filesystem::copy_file(PathOf("Child.db"), intact);
    const int pages = static_cast<int>(std::filesystem::file_size(intact) / kPage);
    int indexPages = 0, newestLeaf = 0;
    for (int page = 1; page < pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        std::filesystem::copy_file(intact, PathOf("Child.db"), std::filesystem::copy_options::overwrite_existing);
        OverwritePage("Child.db", page + 1);
        TSession session;
        TTable child(session);
        ConfigureExisting(session, child, "Child.db", structure);
        if (page <= 2) {
            EXPECT_THROW(child.Open(), tables::EDamagedPage);
            continue;
        }
        ASSERT_NO_THROW(child.Open());
        ASSERT_EQ(child.RecordCount(), kRecords);
        int damaged = 0;
        bool newestDamaged = false;
        for (int n = 1; n <= kRecords; ++n) {
            EXPECT_EQ(child.RecordsWith(1, n), std::vector<int>{n}) << n;
            child.SetRecNo(n);
            try {
                EXPECT_EQ(child.Fields[2].AsString(), text(n));
            } catch (const tables::EDamagedRecord &) {
                ++damaged;
                newestDamaged = n == kRecords;
            }
        }
        try {
            child.Append();
            child.Fields[1].SetAsInteger(kRecords + 1);
            child.Fields[2].SetAsString(text(kRecords + 1));
            child.Post();
        } catch (const tables::EDamagedPage &) {
            // Refused only where a damaged page lies on the append's way: a record's own page, or
            // the root of the tree above every record (the fourth page).
            EXPECT_TRUE(damaged > 0 || page == 3) << "an append refused with every record whole";
            newestLeaf += newestDamaged && damaged < kRecords;
            continue;
        }
        indexPages += damaged == 0;
        EXPECT_EQ(child.RecordCount(), kRecords + 1);
        EXPECT_EQ(child.RecordsWith(2, text(kRecords + 1)), std::vector<int>{kRecords + 1});
        child.SetRecNo(kRecords + 1);
        EXPECT_EQ(child.Fields[2].AsString(), text(kRecords + 1));
    }
    // The sweep did damage the index pages and the page of the newest records.
    EXPECT_GE(indexPages, 3);
    EXPECT_EQ(newestLeaf, 1);
}

// A table deep enough for pages between its root and its leaves (a record a page, every tenth one
// running over onto pages of its own). The root or any page between it and the leaves overwritten,
// or the root of the index of record numbers alone or with the root of the records (where the count
// comes from that index): the table opens with its whole count and every record reads whole from
// its leaf; an append, which walks the tree, is written or refused as damage.
TEST_F(DamageTest, NoPageAboveTheLeavesHidesARecord) {
    constexpr int kRecords = 900;
    const tables::TableStructure structure = tables::TableStructure::FromLetters("IiT");
    const auto text = [](int n) {
        return std::to_string(n) + std::string(n % 10 ? 3000 : 9000, static_cast<char>('a' + n % 26));
    };
    const tables::TableKey key = WriteRecords("Child.db", structure, kRecords, [&](TTable &child, int n) {
        child.Fields[1].SetAsInteger(n);
        child.Fields[2].SetAsString(text(n));
    });
    // The pages of the tree of records above its leaves: its root (the fourth page of a new file)
    // and the interior pages below it; then the root of the index of record numbers.
    std::vector<std::vector<int>> damages = {{4}};
    {
        tables::Connection link(PathOf("Child.db"), "Child.db", key, false);
        const tables::FilePages pages(link, "Child.db", key);
        for (uint32_t page = 5; page <= pages.PagesInFile(); ++page)
            if (const auto bytes = pages.Read(page); bytes && (*bytes)[0] == 0x05)
                damages.push_back({static_cast<int>(page)});
    }
    ASSERT_GE(damages.size(), 3u) << "the fixture has interior pages below its root";
    const int numbersRoot = QueryFirst("Child.db", key, "SELECT rootpage FROM sqlite_master WHERE name = 'records_n'");
    damages.push_back({numbersRoot});
    damages.push_back({numbersRoot, 4});
    const std::string intact = PathOf("intact.db");
    std::filesystem::copy_file(PathOf("Child.db"), intact);
    for (const std::vector<int> &pages : damages) {
        SCOPED_TRACE("page " + std::to_string(pages[0]) + (pages.size() > 1 ? " and 4" : ""));
        std::filesystem::copy_file(intact, PathOf("Child.db"), std::filesystem::copy_options::overwrite_existing);
        for (const int page : pages) OverwritePage("Child.db", page);
        TSession session;
        TTable child(session);
        ConfigureExisting(session, child, "Child.db", structure);
        ASSERT_NO_THROW(child.Open());
        ASSERT_EQ(child.RecordCount(), kRecords);
        std::vector<int> unread;
        for (child.First(); !child.Eof(); child.Next()) {
            try {
                if (child.Fields[2].AsString() != text(child.RecNo())) unread.push_back(child.RecNo());
            } catch (const tables::EDamagedRecord &) {
                unread.push_back(child.RecNo());
            }
        }
        EXPECT_EQ(unread, std::vector<int>{});
        for (const int n : {1, kRecords / 2, kRecords}) {
            EXPECT_EQ(child.RecordsWith(1, n), std::vector<int>{n});
            child.SetRecNo(n);
            EXPECT_EQ(child.Fields[2].AsString(), text(n));
        }
        // An append walks the tree's right edge: past the damage it is written, through it refused.
        child.Append();
        child.Fields[1].SetAsInteger(kRecords + 1);
        child.Fields[2].SetAsString(text(kRecords + 1));
        try {
            child.Post();
            EXPECT_EQ(std::count(pages.begin(), pages.end(), 4), 0) << "an append through a damaged root";
            EXPECT_EQ(child.RecordsWith(1, kRecords + 1), std::vector<int>{kRecords + 1});
            child.SetRecNo(kRecords + 1);
            EXPECT_EQ(child.Fields[2].AsString(), text(kRecords + 1));
        } catch (const tables::EDamagedPage &) {
        }
    }
}

}  // namespace
}  // namespace tables_test
