// The job files at start-up, and damaged job records as the list and the loader meet them.
#include "storage/job_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/runtime/errors.h"
#include "storage/job_list.h"
#include "storage/job_load.h"
#include "storage/page_check.h"
#include "storage/table_upkeep.h"
#include "tests/storage/damaged_record.h"
#include "tests/storage/job_tables_fixture.h"
#include "tests/support/officer_rights.h"

namespace {

namespace fs = std::filesystem;

class JobFiles : public JobTablesFixture {
protected:
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    std::string File(int table) const { return (folder / storage::TableFileOf(table + 1).file).string(); }
    // What the next start tells of damage it goes on beside.
    std::string FreshStart() const {
        FreshJobTables opened(folder);
        return storage::PageDamageToTell(storage::OpenJobFiles(opened.start));
    }
    int Records(int table) {
        tables::TTable &t = *jobTables[static_cast<size_t>(table)];
        t.Open();
        const int count = t.RecordCount();
        t.Close();
        return count;
    }
};

TEST_F(JobFiles, TheFirstStartCreatesAllTenAndLaterStartsOpenThem) {
    storage::OpenJobFiles(jobTables);
    EXPECT_EQ(Files().size(), 10u);
    for (int t = 0; t < storage::kJobTableCount; ++t) EXPECT_TRUE(fs::exists(File(t))) << t;
    EXPECT_EQ(Save(SampleJob(1)), 1);
    std::ofstream(folder / "GenData.db-mj5EC60A96C") << (folder / "GenData.db-journal").string() << '\0';
    storage::OpenJobFiles(jobTables);
    EXPECT_FALSE(fs::exists(folder / "GenData.db-mj5EC60A96C"));  // left by a killed save
    EXPECT_EQ(Save(SampleJob(2)), 2);
}

// While no table holds a job, missing files are made (a first start cut short); once one does,
// a missing file is an error naming it, nothing is made, and the job numbers go on once restored.
TEST_F(JobFiles, AMissingJobFileBesideTablesHoldingJobsIsAnErrorAndNothingIsCreated) {
    storage::OpenJobFiles(jobTables);
    fs::remove(File(storage::kWynikiD));
    fs::remove(File(storage::kLegZU));
    std::ofstream(File(storage::kGenData2), std::ios::trunc).close();  // zero length: made anew too
    storage::OpenJobFiles(jobTables);
    EXPECT_EQ(Files().size(), 10u);
    EXPECT_GT(fs::file_size(File(storage::kGenData2)), 0u);

    EXPECT_EQ(Save(SampleJob(1)), 1);
    EXPECT_EQ(Save(SampleJob(2)), 2);
    struct Case {
        std::vector<int> missing;
        std::string named;
    };
    const Case cases[] = {
        {{storage::kGenData}, "GenData.db: brak pliku tabeli"},
        {{storage::kWynikiD2, storage::kLegZU}, "WynikiD2.db, "},
        {{storage::kGenData, storage::kWynikiD, storage::kWynikiC, storage::kLicznikiD, storage::kAddInt64,
          storage::kGenData2, storage::kWynikiD2, storage::kWynikiC2, storage::kLicznikiD2},
         "GenData.db, "},
    };
    for (const Case &c : cases) {
        for (const int t : c.missing) fs::rename(File(t), File(t) + ".away");
        const std::set<std::string> before = Files();
        try {
            storage::OpenJobFiles(jobTables);
            ADD_FAILURE() << c.named << ": no error";
        } catch (const EDatabaseError &error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
            for (const int t : c.missing)
                EXPECT_NE(message.find(storage::TableFileOf(t + 1).file), std::string::npos) << message;
        }
        EXPECT_EQ(Files(), before) << c.named;
        for (const int t : c.missing) fs::rename(File(t) + ".away", File(t));
    }
    storage::OpenJobFiles(jobTables);
    EXPECT_EQ(Save(SampleJob(3)), 3);

    // A file that goes missing after the start is not made by a save either.
    fs::remove(File(storage::kGenData));
    EXPECT_THROW(Save(SampleJob(4)), EDatabaseError);
    EXPECT_FALSE(fs::exists(File(storage::kGenData)));
    EXPECT_EQ(Records(storage::kWynikiD), 3);
}

// The files opened open descriptors of this process.
int OpenDescriptors() {
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Opening ahead holds the folder first, creates nothing, and leaves each file's connection for the
// window's own open (no file is opened again); a folder another program holds is not touched.
TEST_F(JobFiles, OpeningAheadHoldsTheFolderAndLeavesItsConnectionsToTheWindowsOpen) {
    const auto heldElsewhere = [&] {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        return held;
    };
    EXPECT_EQ(storage::WaitForTablesOpenedAhead(), nullptr);  // none started
    {
        tables::TSession other;
        storage::OpenTablesAhead(other, folder);
        const std::shared_ptr<const void> hold = storage::WaitForTablesOpenedAhead();
        EXPECT_NE(hold, nullptr);
        EXPECT_TRUE(heldElsewhere());
        EXPECT_TRUE(Files().empty());
    }
    EXPECT_FALSE(heldElsewhere());

    storage::OpenJobFiles(jobTables);
    ASSERT_EQ(Save(SampleJob(1)), 1);
    tables::TSession later;
    std::array<std::unique_ptr<tables::TTable>, storage::kJobTableCount> reopened;
    storage::JobTables laterTables{};
    for (int t = 0; t < storage::kJobTableCount; ++t) {
        auto &table = reopened[static_cast<size_t>(t)];
        table = std::make_unique<tables::TTable>(later);
        table->SetTableName(File(t));
        table->SetStructure(storage::StructureOf(t));
        table->SetExpectedPassword(storage::TableFileOf(t + 1).password);
        laterTables[static_cast<size_t>(t)] = table.get();
    }
    storage::OpenTablesAhead(later, folder);
    std::shared_ptr<const void> hold = storage::WaitForTablesOpenedAhead();
    const int descriptors = OpenDescriptors();
    storage::OpenJobFiles(laterTables);
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_EQ(storage::SaveJob(later, laterTables, SampleJob(2), {}), 2);
    ExpectRecords(2);
    hold.reset();

    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    tables::TSession refused;
    storage::OpenTablesAhead(refused, folder);
    EXPECT_EQ(storage::WaitForTablesOpenedAhead(), nullptr);
    ::close(fd);
}

// Until the opening ahead is waited for, the session is its thread's alone: the window's thread
// using it meanwhile is refused with a message saying why, and may use it once it has waited.
TEST_F(JobFiles, TheSessionRefusesTheWindowsThreadUntilTheOpeningAheadIsWaitedFor) {
    storage::OpenJobFiles(jobTables);
    ASSERT_EQ(Save(SampleJob(1)), 1);
    tables::TSession lentSession;
    tables::TTable genData(lentSession);
    genData.SetTableName(File(storage::kGenData));
    genData.SetStructure(storage::StructureOf(storage::kGenData));
    genData.SetExpectedPassword(storage::TableFileOf(storage::kGenData + 1).password);
    storage::OpenTablesAhead(lentSession, folder);
    for (const auto &use : {std::function<void()>([&] { genData.Open(); }),
                            std::function<void()>([&] { lentSession.AddPassword("another"); })}) {
        try {
            use();
            ADD_FAILURE() << "the session was used before the opening ahead was waited for";
        } catch (const std::logic_error &error) {
            EXPECT_NE(std::string(error.what()).find("wait for that opening first"), std::string::npos)
                << error.what();
        }
    }
    EXPECT_FALSE(genData.Active());
    const std::shared_ptr<const void> hold = storage::WaitForTablesOpenedAhead();
    genData.Open();
    EXPECT_EQ(genData.RecordCount(), 1);
    genData.Close();
}

// Four bytes flipped in each page of GenData.db in turn: the list shows every job as saved or marks
// its row damaged, and the loader gives what was saved or raises; a damaged job never shows as a
// job with empty fields.
TEST_F(JobFiles, TheListAndTheLoaderReportADamagedJobInsteadOfShowingItEmpty) {
    storage::OpenJobFiles(jobTables);
    for (int n = 1; n <= 3; ++n) Save(SampleJob(n));
    tables::TTable &genData = *jobTables[storage::kGenData];
    genData.Open();
    const storage::JobListPage intactPage = storage::ReadJobPage(genData, 0, nullptr);
    genData.Close();
    ASSERT_EQ(intactPage.rows.size(), 3u);
    std::vector<storage::LoadedJob> intactJobs;
    for (int n = 1; n <= 3; ++n) intactJobs.push_back(storage::ReadJob(jobTables, n));

    const std::string path = File(storage::kGenData);
    fs::copy_file(path, path + ".intact");
    const auto pages = static_cast<int>(fs::file_size(path) / 4096);
    int listReported = 0, loaderReported = 0;
    for (int page = 1; page < pages; ++page) {
        // A new file (a new inode), so that no connection kept from before reads its cached pages.
        fs::remove(path);
        fs::copy_file(path + ".intact", path);
        {
            std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
            file.seekp(std::streamoff{page} * 4096 + 2048);
            file.write("\x5A\xA5\x5A\xA5", 4);
        }
        const auto damaged = [](const EDatabaseError &error) {
            const std::string message = error.what();
            return message.find("GenData.db: rekord ") != std::string::npos &&
                   message.find(" jest uszkodzony") != std::string::npos;
        };
        try {
            genData.Open();
            const storage::JobListPage listed = storage::ReadJobPage(genData, 0, nullptr);
            // Every job keeps its row: as saved, or marked damaged with the error.
            ASSERT_EQ(listed.rows.size(), 3u) << "page " << page;
            for (size_t row = 0; row < 3; ++row) {
                EXPECT_EQ(listed.rows[row].recNo, static_cast<int>(row) + 1);
                if (listed.rows[row].description ==
                    path + ": rekord " + std::to_string(row + 1) + " jest uszkodzony") {
                    ++listReported;
                    EXPECT_EQ(listed.rows[row].serial, "") << "page " << page;
                    continue;
                }
                EXPECT_EQ(listed.rows[row].date, intactPage.rows[row].date) << "page " << page;
                EXPECT_EQ(listed.rows[row].serial, intactPage.rows[row].serial) << "page " << page;
                EXPECT_EQ(listed.rows[row].version, intactPage.rows[row].version) << "page " << page;
            }
        } catch (const EDatabaseError &error) {
            EXPECT_FALSE(damaged(error)) << error.what();  // a damaged record no longer hides its page
        }
        genData.Close();
        for (int n = 1; n <= 3; ++n) {
            try {
                const storage::LoadedJob loaded = storage::ReadJob(jobTables, n);
                EXPECT_EQ(loaded.Values(), intactJobs[static_cast<size_t>(n - 1)].Values())
                    << "page " << page;
            } catch (const EDatabaseError &error) {
                loaderReported += damaged(error);
            }
        }
    }
    EXPECT_GT(listReported, 0);
    EXPECT_GT(loaderReported, 0);
}

// A page of one of a job's other tables overwritten: loading a job whose record there was on it
// reports that record damaged, the other jobs load as saved.
TEST_F(JobFiles, AJobWhoseRecordInAnotherTableIsOnAnOverwrittenPageLoadsAsDamaged) {
    constexpr int kJobs = 25;
    storage::OpenJobFiles(jobTables);
    for (int n = 1; n <= kJobs; ++n) ASSERT_EQ(Save(SampleJob(n)), n);
    std::vector<storage::JobRecord> loaded;
    for (int n = 1; n <= kJobs; ++n) loaded.push_back(storage::ReadJob(jobTables, n).Values());
    // The first of the other tables whose records of these jobs fill more than one page.
    int damagedTable = 0;
    for (int t = storage::kGenData + 1; t < storage::kJobTableCount && damagedTable == 0; ++t) {
        tables::TTable &child = *jobTables[static_cast<size_t>(t)];
        child.Open();
        child.Close();
        if (DamageRecordPage(child, 10) > 0) damagedTable = t;
    }
    ASSERT_NE(damagedTable, 0);
    const tables::TTable &child = *jobTables[static_cast<size_t>(damagedTable)];
    const std::vector<int> lost = UnreadableRecords(child, kJobs);
    ASSERT_TRUE(lost.size() < 10u);
    for (int n = 1; n <= kJobs; ++n) {
        const bool onThePage = std::find(lost.begin(), lost.end(), n) != lost.end();
        try {
            EXPECT_EQ(storage::ReadJob(jobTables, n).Values(), loaded[static_cast<size_t>(n - 1)]) << n;
            EXPECT_FALSE(onThePage) << n;
        } catch (const tables::EDamagedRecord &error) {
            EXPECT_TRUE(onThePage) << n;
            EXPECT_EQ(error.what(), child.Path() + ": rekord " + std::to_string(n) + " jest uszkodzony");
        }
    }
}

// Job files with a page of their head overwritten (with other bytes, or with zeros as a lost write
// leaves it), or wholly of zeros (blocks a crash never wrote back) or of other bytes, stop the start:
// one message names every such file, what is damaged, that nothing was changed, the files and what to
// do.
TEST_F(JobFiles, FilesWithADamagedHeadStopTheStartNamingWhatIsDamaged) {
    storage::OpenJobFiles(jobTables);
    for (int n = 1; n <= 3; ++n) Save(SampleJob(n));
    for (int t = 0; t < storage::kJobTableCount; ++t) fs::copy_file(File(t), File(t) + ".intact");
    struct Damage {
        int table;
        int page;  // 0: every page
        char fill;
    };
    const std::vector<Damage> cases[] = {
        {{storage::kWynikiD, 1, 'Z'}},
        {{storage::kWynikiD, 2, '\0'}},
        {{storage::kGenData, 3, 'Z'}, {storage::kWynikiD, 1, '\0'}},
        {{storage::kWynikiD, 0, '\0'}},
        {{storage::kGenData, 0, '\0'}, {storage::kGenData2, 0, '\0'}},
        {{storage::kWynikiD, 0, 'Z'}, {storage::kGenData2, 1, 'Z'}},
    };
    const auto contents = [&] {
        std::string all;
        for (int t = 0; t < storage::kJobTableCount; ++t) {
            std::ifstream file(File(t), std::ios::binary);
            all += std::string(std::istreambuf_iterator<char>(file), {});
        }
        return all;
    };
    for (const std::vector<Damage> &damaged : cases) {
        SCOPED_TRACE(damaged.size());
        std::string named, paths;
        for (int t = 0; t < storage::kJobTableCount; ++t) {
            fs::remove(File(t));
            fs::copy_file(File(t) + ".intact", File(t));
        }
        for (const Damage &damage : damaged) {
            const auto size = static_cast<std::streamsize>(fs::file_size(File(damage.table)));
            std::fstream file(File(damage.table), std::ios::binary | std::ios::in | std::ios::out);
            file.seekp(damage.page == 0 ? 0 : (damage.page - 1) * 4096);
            file.write(std::string(static_cast<size_t>(damage.page == 0 ? size : 4096), damage.fill).data(),
                       damage.page == 0 ? size : 4096);
            named += (named.empty() ? "" : "; ") + File(damage.table) +
                     (damage.page != 0 ? ": początek pliku tabeli (strona " + std::to_string(damage.page) +
                                             ") jest uszkodzony"
                      : damage.fill == '\0'
                          ? ": cały plik tabeli (" + std::to_string(size) +
                                " B) zawiera same zera, także jego początek (strona 1)"
                          : std::string(": błędne hasło lub plik nie jest tabelą")) +
                     ", więc żadnego zapisanego w niej zlecenia nie można odczytać";
            paths += (paths.empty() ? "" : ", ") + File(damage.table);
        }
        const std::string before = contents();
        FreshJobTables opened(folder);
        storage::JobTables &start = opened.start;
        try {
            storage::OpenJobFiles(start);
            ADD_FAILURE() << "the start went on";
        } catch (const EDatabaseError &error) {
            EXPECT_EQ(std::string(error.what()),
                      named + ". Nic nie zostało zmienione. " +
                          (damaged.size() == 1 ? "Plik: " + paths + ". Przywróć go z kopii zapasowej."
                                               : "Pliki: " + paths + ". Przywróć je z kopii zapasowej."));
        }
        EXPECT_EQ(contents(), before) << "nothing was changed";
    }
}

}  // namespace

// A job file cut short keeps the jobs whose records it still holds whole within reach: the start
// goes on, those jobs load as saved, a job whose record was in the missing part loads as damaged,
// and a save is refused naming the cut file, which stays as it was. A file longer than its pages
// lost nothing: it is not called cut and takes the next job.
TEST_F(JobFiles, AFileCutShortKeepsItsWholeJobsAndAFileGrownIsNotCut) {
    constexpr int kJobs = 30;
    storage::OpenJobFiles(jobTables);
    for (tables::TTable *table : jobTables) table->Open();
    AppendJobsInOneWrite(session, jobTables, kJobs, SampleJob);
    for (tables::TTable *table : jobTables) table->Close();
    std::vector<storage::JobRecord> saved;
    for (int n = 1; n <= kJobs; ++n) saved.push_back(storage::ReadJob(jobTables, n).Values());
    const std::string path = File(storage::kWynikiD);
    const auto size = static_cast<std::intmax_t>(fs::file_size(path));
    for (int t = 0; t < storage::kJobTableCount; ++t) fs::copy_file(File(t), File(t) + ".intact");
    std::map<int, std::vector<uint32_t>> pagesOf;
    {
        tables::TTable &wynikiD = *jobTables[storage::kWynikiD];
        tables::Connection link(path, wynikiD.TableName(), wynikiD.Key(), false);
        tables::LeafRecords(tables::FilePages(link, wynikiD.TableName(), wynikiD.Key()), &pagesOf);
    }
    const auto contents = [&] {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    for (const std::intmax_t change : {-2048, -4096, 100, 4096}) {
        SCOPED_TRACE(change);
        for (int t = 0; t < storage::kJobTableCount; ++t) {
            fs::remove(File(t));
            fs::copy_file(File(t) + ".intact", File(t));
        }
        if (change < 0)
            fs::resize_file(path, static_cast<std::uintmax_t>(size + change));
        else
            std::ofstream(path, std::ios::binary | std::ios::app)
                << std::string(static_cast<size_t>(change), 'z');
        const auto wholePages = static_cast<uint32_t>(std::min(size, size + change) / 4096);
        FreshJobTables opened(folder);
        tables::TSession &fresh = opened.session;
        storage::JobTables &start = opened.start;
        ASSERT_NO_THROW(storage::OpenJobFiles(start));
        int lost = 0;
        for (int n = 1; n <= kJobs; ++n) {
            const std::vector<uint32_t> &pages = pagesOf.at(n);
            const bool whole =
                std::all_of(pages.begin(), pages.end(), [&](uint32_t page) { return page <= wholePages; });
            try {
                EXPECT_EQ(storage::ReadJob(start, n).Values(), saved[static_cast<size_t>(n - 1)]) << n;
                EXPECT_TRUE(whole) << n;
            } catch (const tables::EDamagedRecord &error) {
                EXPECT_FALSE(whole) << n;
                EXPECT_EQ(error.what(), path + ": rekord " + std::to_string(n) + " jest uszkodzony");
                ++lost;
            }
        }
        const std::string before = contents();
        if (change < 0) {
            // A change of the cut table alone is refused too.
            tables::TTable &cut = *start[storage::kWynikiD];
            cut.Open();
            cut.SetRecNo(1);
            cut.Edit();
            cut.Fields[2].SetAsString("changed");
            EXPECT_THROW(cut.Post(), EDatabaseError);
            cut.Close();
        }
        if (change > 0) {
            EXPECT_EQ(storage::SaveJob(fresh, start, SampleJob(kJobs + 1), {}), kJobs + 1);
            continue;
        }
        EXPECT_GT(lost, 0);
        try {
            storage::SaveJob(fresh, start, SampleJob(kJobs + 1), {});
            ADD_FAILURE() << "saved";
        } catch (const EDatabaseError &error) {
            EXPECT_EQ(
                std::string(error.what()),
                path + ": zlecenia nie zapisano, bo plik tabeli jest ucięty (ma " +
                    std::to_string(size + change) + " B, a powinien mieć " + std::to_string(size) + " B); " +
                    std::to_string(lost) + " z " + std::to_string(kJobs) +
                    " zapisanych w niej rekordów zleceń nie można odczytać, pozostałe zlecenia można nadal "
                    "wczytać. Nic nie zostało zmienione. Przywróć plik " +
                    path + " z kopii zapasowej.");
        }
        EXPECT_EQ(contents(), before) << "nothing was changed";
    }
}

// A job file emptied to zero bytes beside saved jobs is a file cut to nothing: the start goes on and
// makes nothing, the list shows the jobs (as damaged where the emptied file is the job table's), a
// load names the emptied file, and a save is refused naming it with every file as it was; once the
// file is restored the running program reads it again and the next save takes the next number.
TEST_F(JobFiles, AJobFileOfZeroBytesIsAFileCutToNothing) {
    constexpr int kJobs = 3;
    storage::OpenJobFiles(jobTables);
    for (int n = 1; n <= kJobs; ++n) Save(SampleJob(n));
    const storage::JobRecord newest = storage::ReadJob(jobTables, kJobs).Values();
    for (tables::TTable *table : jobTables) table->Close();
    for (int t = 0; t < storage::kJobTableCount; ++t) fs::copy_file(File(t), File(t) + ".intact");
    for (const int emptied : {storage::kGenData2, storage::kWynikiD, storage::kGenData}) {
        const std::string path = File(emptied);
        SCOPED_TRACE(path);
        fs::resize_file(path, 0);
        const std::set<std::string> files = Files();
        FreshJobTables opened(folder);
        storage::JobTables &start = opened.start;
        ASSERT_NO_THROW(storage::OpenJobFiles(start));
        EXPECT_FALSE(storage::StartTableUpkeep(start, [] {})) << "the emptied file kept for an upkeep";
        tables::TTable &genData = *start[storage::kGenData];
        genData.Open();
        const storage::JobListPage list = storage::ReadJobPage(genData, 0, nullptr);
        genData.Close();
        ASSERT_EQ(list.rows.size(), static_cast<size_t>(kJobs));
        // A job's row in an emptied job table names the file, its path and that it was emptied.
        for (const storage::JobListRow &row : list.rows)
            EXPECT_EQ(row.description == path +
                                             ": plik tabeli jest ucięty do zera (ma 0 B), więc żadnego "
                                             "zapisanego w nim rekordu nie można odczytać",
                      emptied == storage::kGenData)
                << row.description;
        for (int n = 1; n <= kJobs; ++n) {
            try {
                storage::ReadJob(start, n);
                ADD_FAILURE() << "job " << n << " loaded without its part in the emptied file";
            } catch (const tables::EDamagedRecord &error) {
                EXPECT_EQ(std::string(error.what()).rfind(path + ": ", 0), 0u) << error.what();
            }
        }
        try {
            storage::SaveJob(opened.session, start, SampleJob(kJobs + 1), {});
            ADD_FAILURE() << "saved";
        } catch (const EDatabaseError &error) {
            EXPECT_EQ(std::string(error.what()),
                      path +
                          ": zlecenia nie zapisano, bo plik tabeli jest ucięty do zera (ma 0 B); żadnego z " +
                          std::to_string(kJobs) +
                          " zapisanych w niej rekordów zleceń nie można odczytać. Nic nie zostało zmienione. "
                          "Przywróć plik " +
                          path + " z kopii zapasowej.");
        }
        for (tables::TTable *table : start) table->Close();
        EXPECT_EQ(fs::file_size(path), 0u) << "nothing made in the emptied file";
        EXPECT_EQ(Files(), files);
        // Restored in place (the backup copied over it, as the box asks): the running program reads
        // the file again.
        fs::copy_file(path + ".intact", path, fs::copy_options::overwrite_existing);
        try {
            EXPECT_EQ(storage::ReadJob(start, kJobs).Values(), newest);
        } catch (const EDatabaseError &error) {
            ADD_FAILURE() << "the restored file: " << error.what();
        }
        for (tables::TTable *table : start) table->Close();
    }
    FreshJobTables restored(folder);
    storage::OpenJobFiles(restored.start);
    EXPECT_EQ(storage::SaveJob(restored.session, restored.start, SampleJob(kJobs + 1), {}), kJobs + 1);
}

// A job file changed under the running program (replaced by a folder or by a link to a device, or
// made read-only) stops a save before anything is written, naming
// that file alone with its path and what to do, and a load of a file no longer readable names it
// with its path, that nothing was changed and what to do; once it is put back the save goes on.
TEST_F(JobFiles, AFileChangedAfterTheStartStopsTheSaveNamingItAlone) {
    const testsupport::OfficerRights officer;
    storage::OpenJobFiles(jobTables);
    EXPECT_EQ(Save(SampleJob(1)), 1);
    const std::string path = File(storage::kWynikiD);
    fs::copy_file(path, path + ".intact");
    struct Case {
        const char *what;
        std::function<void()> change;
        std::string said;
        bool loads = false;
    };
    std::vector<Case> cases = {
        {"a folder",
         [&] {
             fs::remove(path);
             fs::create_directory(path);
         },
         "plik tabeli nie jest zwykłym plikiem, więc zlecenia nie zapisano. Nic nie zostało zmienione. "
         "Plik: " +
             path + ". Przywróć go z kopii zapasowej i zapisz zlecenie ponownie."},
        {"a link to a device",
         [&] {
             fs::remove(path);
             fs::create_symlink("/dev/null", path);
         },
         "plik tabeli nie jest zwykłym plikiem, więc zlecenia nie zapisano. Nic nie zostało zmienione. "
         "Plik: " +
             path + ". Przywróć go z kopii zapasowej i zapisz zlecenie ponownie."},
        {"a link to another table's file",
         [&] {
             fs::remove(path);
             fs::create_symlink(File(storage::kGenData), path);
         },
         "układ pól w pliku „" + storage::StructureOf(storage::kGenData).TypeLetters() +
             "” różni się od oczekiwanego „" + storage::StructureOf(storage::kWynikiD).TypeLetters() +
             "”, więc zlecenia nie zapisano. Nic nie zostało zmienione. Plik: " + path +
             ". Przywróć go z kopii zapasowej i zapisz zlecenie ponownie."},
        {"read-only", [&] { fs::permissions(path, fs::perms::owner_read); },
         "plik tabeli jest tylko do odczytu, więc zlecenia nie zapisano. Nic nie zostało zmienione. Plik: " +
             path + ". Przywróć mu prawo zapisu i zapisz zlecenie ponownie.",
         true},
    };
    int next = 2;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        try {
            storage::ReadJob(jobTables, 1);
            EXPECT_TRUE(c.loads) << "loaded";
        } catch (const EDatabaseError &error) {
            EXPECT_EQ(std::string(error.what()),
                      path + ": " + c.said.substr(0, c.said.find(", więc")) +
                          ", więc żadnego zapisanego w nim rekordu nie można odczytać. Nic nie zostało "
                          "zmienione. Plik: " +
                          path + ". Przywróć go z kopii zapasowej.");
        }
        for (tables::TTable *table : jobTables) table->Close();
        const std::string genData = [&] {
            std::ifstream file(File(storage::kGenData), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(file), {});
        }();
        try {
            Save(SampleJob(next));
            ADD_FAILURE() << "saved";
        } catch (const EDatabaseError &error) {
            EXPECT_EQ(std::string(error.what()), path + ": " + c.said);
        }
        std::ifstream file(File(storage::kGenData), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), genData) << "nothing was changed";
        fs::remove_all(path);
        fs::copy_file(path + ".intact", path);
        EXPECT_EQ(Save(SampleJob(next)), next);
        fs::remove(path + ".intact");
        fs::copy_file(path, path + ".intact");
        ++next;
    }
}

namespace {

// Pages that fail their check where no start, load or save stops on them (a page between the root
// of GenData2.db's records and its leaves, read past from the leaves; a leaf of WynikiC.db): the
// start goes on and tells once which files are damaged, their pages, their paths and what to do; a
// sound folder tells nothing.
TEST_F(JobFiles, DamageTheStartGoesOnBesideIsToldOnce) {
    EXPECT_EQ(storage::PageDamageToTell(storage::OpenJobFiles(jobTables)), "");
    tables::TTable &dictionary = *jobTables[storage::kGenData2];
    for (tables::TTable *table : jobTables) table->Open();
    AppendJobsInOneWrite(session, jobTables, 3, SampleJob);
    AppendRecordsOfAPageEach(session, dictionary);
    for (tables::TTable *table : jobTables) table->Close();
    EXPECT_EQ(FreshStart(), "");
    const int interior = DamageInteriorRecordsPage(dictionary);
    ASSERT_NE(interior, 4);
    tables::TTable &wynikiC = *jobTables[storage::kWynikiC];
    const int leaf = DamageRecordPage(wynikiC, 2);
    ASSERT_GT(leaf, 0);
    EXPECT_EQ(FreshStart(),
              wynikiC.Path() + ": strona " + std::to_string(leaf) + " pliku tabeli jest uszkodzona; " +
                  dictionary.Path() + ": strona " + std::to_string(interior) +
                  " pliku tabeli jest uszkodzona. Zlecenia, których strony są całe, można nadal "
                  "wczytać, ale kopia zapasowa przeniesie to uszkodzenie. Nic nie zostało "
                  "zmienione. Pliki: " +
                  wynikiC.Path() + ", " + dictionary.Path() +
                  ". Przywróć je z kopii zapasowej sprzed uszkodzenia.");
}

}  // namespace
