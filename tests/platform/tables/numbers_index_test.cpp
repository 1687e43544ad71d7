// The index of record numbers is made once per file: a file whose records cannot all be read
// keeps a mark of it, so that later starts do not read the whole file again for nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/tables/record_index.h"
#include "platform/tables/sqlite_link.h"
#include "table_fixture.h"

using tables::TSession;
using tables::TTable;

namespace tables_test {
namespace {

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
    const tables::TableKey key = WriteRecords("Wide.db", kWide, 400, [](TTable &table, int n) {
        table.Fields[1].SetAsString(std::string(2000, static_cast<char>('a' + n % 26)));
    });
    // A file of the time before the index, with a damaged record page near its end.
    {
        tables::Connection link(PathOf("Wide.db"), "Wide.db", key, false);
        link.Exec("DROP INDEX records_n", "Wide.db");
    }
    const auto size = static_cast<std::streamoff>(std::filesystem::file_size(PathOf("Wide.db")));
    OverwritePage("Wide.db", static_cast<int>(size / kPage) - 2);
    EXPECT_GT(MakeIndexAndCount(key), size / 2) << "the first start tries to make the index from every record";
    for (int start = 2; start <= 3; ++start) EXPECT_LT(MakeIndexAndCount(key), size / 10) << "start " << start;
    tables::Connection link(PathOf("Wide.db"), "Wide.db", key, false);
    EXPECT_FALSE(tables::NumbersIndexToMake(link, "Wide.db")) << "the start's upkeep would run again";
}

}  // namespace
}  // namespace tables_test
