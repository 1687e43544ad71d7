// Table work of seconds runs off the window's thread while the window's header line says so: the first
// start beside job files written before the program kept its index of record numbers (the window
// shows first), and an index rebuilt from its records.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <thread>

#include "app/main_window_fixture.h"
#include "platform/tables/long_work.h"
#include "platform/tables/record_index.h"
#include "platform/tables/sqlite_link.h"
#include "storage/job_save.h"
#include "storage/table_upkeep.h"

namespace {

class WindowTableWork : public MainWindowTest {};

TEST_F(WindowTableWork, FilesWithoutTheNumbersIndexGainItAfterTheWindowShowsWhileItsHeaderSaysSo) {
    struct File {
        std::string path, name;
        tables::TableKey key;
    };
    std::vector<File> files;
    QString caption, header;
    {
        TForm1 &w = Create();
        ShowAndWaitForFirstFrame(w);
        caption = w.Caption();
        header = w.Panel5->Caption();
        for (int n = 0; n < 3; ++n) storage::SaveJob(TTable::Session(), w.JobTables(), w.CollectJob(), {});
        for (const tables::TTable *table : w.JobTables()) files.push_back({table->Path(), table->TableName(), table->Key()});
    }
    form.reset();
    const auto hasIndex = [](const File &file) {
        tables::Connection link(file.path, file.name, file.key, false);
        return tables::HasNumbersIndex(link, file.name);
    };
    for (const File &file : files) {
        tables::Connection link(file.path, file.name, file.key, false);
        link.Exec("DROP INDEX records_n", file.name);
    }
    // A read of the last job file held meanwhile keeps its index from being made.
    const File &held = files.back();
    tables::Connection reader(held.path, held.name, held.key, false);
    reader.Exec("BEGIN", held.name);
    tables::Statement read = reader.Prepare("SELECT count(*) FROM records", held.name);
    ASSERT_TRUE(reader.Step(read, held.name));

    TForm1 &w = Create();
    ShowAndWaitForFirstFrame(w);
    EXPECT_EQ(w.Panel5->Caption(), header + " – porządkowanie plików zleceń, proszę czekać…");
    EXPECT_EQ(w.Caption(), caption + " – porządkowanie plików zleceń, proszę czekać…");
    EXPECT_FALSE(hasIndex(held));
    read = tables::Statement();
    reader.Exec("COMMIT", held.name);

    // Until the upkeep has ended and the window has heard of it.
    for (int turn = 0; turn < 60000 && (storage::TableUpkeepRunning() || w.Panel5->Caption() != header); ++turn) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(w.Panel5->Caption(), header);
    EXPECT_EQ(w.Caption(), caption);
    for (const File &file : files) EXPECT_TRUE(hasIndex(file)) << file.name;
}

// The engine's long work asked for on the window's thread (a rebuild of indexes) runs on another
// thread, with the table named in the header line until it ends; an error it raises reaches the
// caller.
TEST_F(WindowTableWork, ARebuildRunsOffTheWindowsThreadWhileTheHeaderNamesTheTable) {
    TForm1 &w = Create();
    ShowAndWaitForFirstFrame(w);
    const QString header = w.Panel5->Caption();
    QString during;
    std::thread::id worker;
    tables::RunLongWork("GenData2.db", [&] {
        during = w.Panel5->Caption();
        worker = std::this_thread::get_id();
    });
    EXPECT_EQ(during, header + " – odbudowa indeksów GenData2.db, proszę czekać…");
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(w.Panel5->Caption(), header);
    EXPECT_THROW(tables::RunLongWork("GenData2.db", [] { throw EDatabaseError("GenData2.db: plik"); }),
                 EDatabaseError);
    EXPECT_EQ(w.Panel5->Caption(), header);
}

}  // namespace
