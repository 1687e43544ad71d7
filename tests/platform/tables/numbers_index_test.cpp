// The index of record numbers is made once per file: a file whose records cannot all be read
// keeps a mark of it, so that later starts do not read the whole file again for nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sqlcipher/sqlite3.h>

#include "platform/tables/record_index.h"
#include "platform/tables/sqlite_link.h"
#include "table_fixture.h"

using tables::TSession;
using tables::TTable;

namespace tables_test {
namespace {

constexpr std::streamoff kPage = 4096;
const tables::TableStructure kWide = tables::TableStructure::FromLetters("IT");

// The bytes this process has read from files so far.
int64_t BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string field;
    int64_t value = 0;
    while (io >> field >> value)
        if (field == "rchar:") return value;
    return 0;
}

class NumbersIndexTest : public TableTest {
protected:
    // Makes the index where the file lacks it, as the start's upkeep does; returns the bytes read.
    int64_t MakeIndexAndCount(const tables::TableKey &key) const {
        const int64_t before = BytesRead();
        tables::Connection link(PathOf("Wide.db"), "Wide.db", key, false);
        tables::AddNumbersIndex(link, "Wide.db");
        return BytesRead() - before;
    }
};

TEST_F(NumbersIndexTest, AFileWhoseIndexCannotBeMadeIsNotReadWholeAtEveryStart) {
    tables::TableKey key{};
    {
        TSession session;
        TTable table(session);
        Configure(table, "Wide.db", kWide);
        table.Open();
        tables::TransactionScope scope(session, {&table});
        for (int n = 1; n <= 400; ++n) {
            table.Append();
            table.Fields[1].SetAsString(std::string(2000, static_cast<char>('a' + n % 26)));
            table.Post();
        }
        scope.Commit();
        key = table.Key();
    }
    // A file of the time before the index, with a damaged record page near its end.
    {
        tables::Connection link(PathOf("Wide.db"), "Wide.db", key, false);
        link.Exec("DROP INDEX records_n", "Wide.db");
    }
    const auto size = static_cast<std::streamoff>(std::filesystem::file_size(PathOf("Wide.db")));
    {
        std::fstream file(PathOf("Wide.db"), std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(size - 3 * kPage);
        file.write(std::string(static_cast<size_t>(kPage), '\x5a').data(), kPage);
    }
    EXPECT_GT(MakeIndexAndCount(key), size / 2) << "the first start tries to make the index from every record";
    for (int start = 2; start <= 3; ++start) EXPECT_LT(MakeIndexAndCount(key), size / 10) << "start " << start;
    tables::Connection link(PathOf("Wide.db"), "Wide.db", key, false);
    EXPECT_FALSE(tables::NumbersIndexToMake(link, "Wide.db")) << "the start's upkeep would run again";
}

// A table deep enough for pages between its root and its leaves, a record a page. The root of the
// index of record numbers overwritten, alone or with the root of the records (where the count comes
// from that index): the table opens with its whole count and every record reads whole.
TEST_F(NumbersIndexTest, ADamagedIndexOfNumbersIsPassedOver) {
    constexpr int kRecords = 900;
    const tables::TableStructure structure = tables::TableStructure::FromLetters("IiT");
    const auto text = [](int n) { return std::to_string(n) + std::string(3000, static_cast<char>('a' + n % 26)); };
    tables::TableKey key{};
    {
        TSession session;
        TTable table(session);
        Configure(table, "Child.db", structure);
        table.Open();
        tables::TransactionScope scope(session, {&table});
        for (int n = 1; n <= kRecords; ++n) {
            table.Append();
            table.Fields[1].SetAsInteger(n);
            table.Fields[2].SetAsString(text(n));
            table.Post();
        }
        scope.Commit();
        key = table.Key();
    }
    int numbersRoot = 0;
    {
        tables::Connection link(PathOf("Child.db"), "Child.db", key, false);
        tables::Statement root = link.Prepare("SELECT rootpage FROM sqlite_master WHERE name = 'records_n'", "Child.db");
        ASSERT_TRUE(link.Step(root, "Child.db"));
        numbersRoot = sqlite3_column_int(root.get(), 0);
    }
    const std::string intact = PathOf("intact.db");
    std::filesystem::copy_file(PathOf("Child.db"), intact);
    const std::pair<const char *, std::vector<int>> cases[] = {
        {"the index's root", {numbersRoot}},
        {"the index's root and the records' root", {numbersRoot, 4}},
    };
    for (const auto &[what, pages] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::copy_file(intact, PathOf("Child.db"), std::filesystem::copy_options::overwrite_existing);
        {
            std::fstream file(PathOf("Child.db"), std::ios::binary | std::ios::in | std::ios::out);
            for (const int page : pages) {
                file.seekp((page - 1) * kPage);
                file.write(std::string(static_cast<size_t>(kPage), '\x5a').data(), kPage);
            }
        }
        TSession session;
        session.AddPassword(kJobPassword);
        TTable table(session);
        table.SetTableName(PathOf("Child.db"));
        table.SetStructure(structure);
        ASSERT_NO_THROW(table.Open());
        ASSERT_EQ(table.RecordCount(), kRecords);
        std::vector<int> unread;
        for (table.First(); !table.Eof(); table.Next())
            if (table.Fields[2].AsString() != text(table.RecNo())) unread.push_back(table.RecNo());
        EXPECT_EQ(unread, std::vector<int>{});
    }
}

}  // namespace
}  // namespace tables_test
