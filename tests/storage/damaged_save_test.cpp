// Saves beside damage that no page check alone shows, or beside damage of several files: what the
// refusal names, and that it leaves every file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/runtime/errors.h"
#include "storage/job_files.h"
#include "storage/job_load.h"
#include "tests/storage/damaged_record.h"
#include "tests/storage/job_tables_fixture.h"

namespace {

namespace fs = std::filesystem;

class DamagedSave : public JobTablesFixture {
protected:
    std::string File(int table) const { return (folder / storage::TableFileOf(table + 1).file).string(); }
    // The bytes of every job file.
    std::string Contents() const {
        std::string all;
        for (int t = 0; t < storage::kJobTableCount; ++t) {
            std::ifstream file(File(t), std::ios::binary);
            all += std::string(std::istreambuf_iterator<char>(file), {});
        }
        return all;
    }
    // The message of the save of the next job at a fresh start; empty when it was saved.
    std::string SaveAfterStart(int number) {
        FreshJobTables opened(folder);
        storage::OpenJobFiles(opened.start);
        try {
            storage::SaveJob(opened.session, opened.start, SampleJob(number), {});
        } catch (const EDatabaseError &error) {
            return error.what();
        }
        return {};
    }
    // What a fresh start tells of `path`, a file it goes on beside whose damage `what` keeps saves out.
    static std::string ToldAtStart(const std::string &path, const std::string &what) {
        return path + ": " + what +
               ". Zlecenia, których strony są całe, można nadal wczytać, ale kopia zapasowa przeniesie to "
               "uszkodzenie, a nowego zlecenia nie można zapisać. Nic nie zostało zmienione. Plik: " +
               path + ". Przywróć go z kopii zapasowej sprzed uszkodzenia.";
    }
};

// The head of GenData.db as it was before the newest saves (a write of page 1 the disk lost): every
// page passes its check, but the head counts fewer pages than the file holds. The start tells it
// once; a save is refused naming page 1 as an older head, and leaves every file as it was.
TEST_F(DamagedSave, AnOlderHeadIsNamedAsPageOne) {
    storage::OpenJobFiles(jobTables);
    Save(SampleJob(1));
    const std::string path = File(storage::kGenData);
    const auto olderPages = fs::file_size(path) / tables::kFilePageSize;
    tables::TTable &genData = *jobTables[storage::kGenData];
    genData.Open();
    const std::string olderHead = PageBytes(genData, 1);
    genData.Close();
    for (int n = 2; n <= 6; ++n) Save(SampleJob(n));
    const auto pages = fs::file_size(path) / tables::kFilePageSize;
    ASSERT_GT(pages, olderPages);
    WritePage(genData, 1, olderHead);
    const std::string before = Contents();
    const std::string older =
        "strona 1 pliku tabeli jest uszkodzona (to starsza kopia początku pliku: podaje "
        "liczbę stron " +
        std::to_string(olderPages) + ", a plik ma ich " + std::to_string(pages) + ")";
    {
        FreshJobTables opened(folder);
        EXPECT_EQ(storage::PageDamageToTell(storage::OpenJobFiles(opened.start)), ToldAtStart(path, older));
    }
    EXPECT_EQ(SaveAfterStart(7),
              path + ": zlecenia nie zapisano, bo " + older +
                  "; wszystkie zapisane w niej zlecenia można nadal wczytać. Nic nie zostało zmienione. "
                  "Przywróć plik " +
                  path + " z kopii zapasowej.");
    EXPECT_TRUE(Contents() == before) << "nothing was changed";
    FreshJobTables opened(folder);
    storage::OpenJobFiles(opened.start);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(storage::ReadJob(opened.start, n).Values(), SampleJob(n)) << n;
}

}  // namespace

namespace {

// The newest leaf of one file and the root of another's records damaged: the save names both (not
// the first it meets alone, so that both are restored at once), and leaves every file as it was.
TEST_F(DamagedSave, EveryDamagedFileTheSaveWouldMeetIsNamed) {
    constexpr int kJobs = 30;
    storage::OpenJobFiles(jobTables);
    for (tables::TTable *table : jobTables) table->Open();
    AppendJobsInOneWrite(session, jobTables, kJobs, SampleJob);
    for (tables::TTable *table : jobTables) table->Close();
    tables::TTable &genData = *jobTables[storage::kGenData];
    tables::TTable &wynikiD = *jobTables[storage::kWynikiD];
    DamagePage(genData, 4);
    const int leaf = DamageNewestRecordsPage(wynikiD);
    ASSERT_GT(leaf, 0);
    const size_t lost = UnreadableRecords(wynikiD, kJobs).size();
    ASSERT_GT(lost, 0u);
    const std::string before = Contents();
    EXPECT_EQ(SaveAfterStart(kJobs + 1),
              genData.Path() +
                  ": zlecenia nie zapisano, bo strona 4 pliku tabeli jest uszkodzona; wszystkie zapisane w "
                  "niej zlecenia można nadal wczytać; " +
                  wynikiD.Path() + ": strona " + std::to_string(leaf) + " pliku tabeli jest uszkodzona; " +
                  std::to_string(lost) + " z " + std::to_string(kJobs) +
                  " zapisanych w niej rekordów zleceń nie można odczytać, pozostałe zlecenia można nadal "
                  "wczytać. Nic nie zostało zmienione. Przywróć pliki " +
                  genData.Path() + ", " + wynikiD.Path() + " z kopii zapasowej.");
    EXPECT_TRUE(Contents() == before) << "nothing was changed";
}

}  // namespace

namespace {

// The root of GenData.db's records put back as it was before the newest save (a write the disk
// lost): the newest job's record is whole on its leaf, which the tree no longer leads to. The job
// loads as saved, the start tells the file once, and the next save neither takes its number nor
// leaves the file unsound: it is refused naming the file, which stays as it was.
TEST_F(DamagedSave, AJobOnALeafAnOlderRootLostIsReadAndNotSavedOver) {
    storage::OpenJobFiles(jobTables);
    for (tables::TTable *table : jobTables) table->Open();
    AppendJobsInOneWrite(session, jobTables, 20, SampleJob);
    for (tables::TTable *table : jobTables) table->Close();
    tables::TTable &genData = *jobTables[storage::kGenData];
    std::string olderRoot, root;
    int newest = 20;
    do {
        genData.Open();
        olderRoot = PageBytes(genData, 4);
        genData.Close();
        newest = Save(SampleJob(newest + 1));
        genData.Open();
        root = PageBytes(genData, 4);
        genData.Close();
    } while (root == olderRoot && newest < 60);
    ASSERT_NE(root, olderRoot) << "no save changed the root";
    WritePage(genData, 4, olderRoot);
    FreshJobTables opened(folder);
    const std::string offTree =
        "strony nad rekordami tabeli są starszą kopią i nie prowadzą do całego rekordu " +
        std::to_string(newest);
    EXPECT_EQ(storage::PageDamageToTell(storage::OpenJobFiles(opened.start)), ToldAtStart(genData.Path(), offTree));
    EXPECT_EQ(storage::ReadJob(opened.start, newest).Values(), SampleJob(newest));
    const std::string before = Contents();
    EXPECT_EQ(SaveAfterStart(newest + 1),
              genData.Path() + ": zlecenia nie zapisano, bo " + offTree +
                  "; wszystkie zapisane w niej zlecenia można nadal wczytać. Nic nie zostało zmienione. "
                  "Przywróć plik " +
                  genData.Path() + " z kopii zapasowej.");
    EXPECT_TRUE(Contents() == before) << "nothing was changed";
}

}  // namespace
