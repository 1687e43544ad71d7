// The start's upkeep makes the index of record numbers beside a read another program holds on the
// file, without making the program's own reads of that file wait for it.
#include "storage/table_upkeep.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/tables/record_index.h"
#include "platform/tables/sqlite_link.h"
#include "storage/job_files.h"
#include "tests/storage/job_tables_fixture.h"

namespace {

class TableUpkeep : public JobTablesFixture {
protected:
    tables::Connection Link(const tables::TTable &table) const {
        return tables::Connection(table.Path(), table.TableName(), table.Key(), false);
    }
};

// Whether a read of the file starts at once: a connection that does not wait for a lock.
bool ReadsAtOnce(tables::Connection &link, const std::string &name) {
    sqlite3_busy_timeout(link.Handle(), 0);
    try {
        tables::Statement read = link.Prepare("SELECT count(*) FROM records", name);
        return link.Step(read, name);
    } catch (const EDatabaseError &) {
        return false;
    }
}

TEST_F(TableUpkeep, AReadAnotherProgramHoldsNeverMakesTheProgramsOwnReadsWait) {
    storage::OpenJobFiles(jobTables);
    Save(SampleJob(1));
    for (tables::TTable *table : jobTables) {
        table->Open();
        Link(*table).Exec("DROP INDEX records_n", table->TableName());
    }
    const tables::TTable &held = *jobTables.back();
    tables::Connection reader = Link(held);
    reader.Exec("BEGIN", held.TableName());
    tables::Statement read = reader.Prepare("SELECT count(*) FROM records", held.TableName());
    ASSERT_TRUE(reader.Step(read, held.TableName()));

    std::atomic<bool> done = false;
    ASSERT_TRUE(storage::StartTableUpkeep(jobTables, [&] { done = true; }));
    // The upkeep meets the held read when it would write the index of the last file.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    tables::Connection own = Link(held);
    for (int attempt = 1; attempt <= 5; ++attempt) {
        EXPECT_TRUE(ReadsAtOnce(own, held.TableName())) << "attempt " << attempt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(tables::HasNumbersIndex(reader, held.TableName()));

    read = tables::Statement();
    reader.Exec("COMMIT", held.TableName());
    while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (tables::TTable *table : jobTables) {
        tables::Connection link = Link(*table);
        EXPECT_TRUE(tables::HasNumbersIndex(link, table->TableName())) << table->TableName();
        table->Close();
    }
}

// The bytes the process has read from files so far.
long long BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

// While another program holds a read of a file, the upkeep waits for it without reading the file
// again and again: what the process reads over several of its tries is far less than the file.
TEST_F(TableUpkeep, TheUpkeepWaitsForAReadAnotherProgramHoldsWithoutReadingTheFileAgain) {
    storage::OpenJobFiles(jobTables);
    for (tables::TTable *table : jobTables) table->Open();
    AppendJobsInOneWrite(session, jobTables, 300, SampleJob);
    const tables::TTable &held = *jobTables.front();
    Link(held).Exec("DROP INDEX records_n", held.TableName());
    tables::Connection reader = Link(held);
    reader.Exec("BEGIN", held.TableName());
    tables::Statement read = reader.Prepare("SELECT count(*) FROM records", held.TableName());
    ASSERT_TRUE(reader.Step(read, held.TableName()));

    std::atomic<bool> done = false;
    ASSERT_TRUE(storage::StartTableUpkeep(jobTables, [&] { done = true; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const long long before = BytesRead();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // three tries or more
    EXPECT_LT(BytesRead() - before, static_cast<long long>(std::filesystem::file_size(held.Path())) / 8);
    EXPECT_FALSE(done);

    read = tables::Statement();
    reader.Exec("COMMIT", held.TableName());
    while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(tables::HasNumbersIndex(reader, held.TableName()));
    for (tables::TTable *table : jobTables) table->Close();
}

// A save asks the upkeep to stop and waits for it: the stop ends the upkeep even while a file it
// still has to make is held, nothing is written after the stop, and the next start makes the rest.
TEST_F(TableUpkeep, AStopEndsTheUpkeepAndTheNextStartMakesWhatIsLeft) {
    storage::OpenJobFiles(jobTables);
    for (tables::TTable *table : jobTables) table->Open();
    AppendJobsInOneWrite(session, jobTables, 300, SampleJob);
    for (tables::TTable *table : jobTables) {
        Link(*table).Exec("DROP INDEX records_n", table->TableName());
    }
    const auto made = [&] {
        int count = 0;
        for (const tables::TTable *table : jobTables) {
            tables::Connection link = Link(*table);
            count += tables::HasNumbersIndex(link, table->TableName());
        }
        return count;
    };
    const int files = static_cast<int>(jobTables.size());
    const tables::TTable &held = *jobTables.back();
    tables::Connection reader = Link(held);
    reader.Exec("BEGIN", held.TableName());
    tables::Statement read = reader.Prepare("SELECT count(*) FROM records", held.TableName());
    ASSERT_TRUE(reader.Step(read, held.TableName()));

    ASSERT_TRUE(storage::StartTableUpkeep(jobTables, [] {}));
    while (made() < files - 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    storage::EndTableUpkeep();
    EXPECT_FALSE(storage::TableUpkeepRunning());

    read = tables::Statement();
    reader.Exec("COMMIT", held.TableName());
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // two of the upkeep's tries
    EXPECT_EQ(made(), files - 1) << "the held file is left for the next start";

    std::atomic<bool> done = false;
    ASSERT_TRUE(storage::StartTableUpkeep(jobTables, [&] { done = true; }));
    while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(made(), files);
    for (tables::TTable *table : jobTables) table->Close();
}

}  // namespace
