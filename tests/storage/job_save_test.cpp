#include "storage/job_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "platform/runtime/errors.h"
#include "storage/job_files.h"
#include "tests/storage/damaged_record.h"
#include "tests/storage/job_tables_fixture.h"

using storage::DictionaryEntry;
using storage::FieldValue;
using storage::JobRecord;
using storage::Source;
using tables::FieldType;

namespace {

class JobSave : public JobTablesFixture {};

TEST_F(JobSave, JobsReadBackFieldByFieldInAllTenTablesWithConsecutiveNumbers) {
    const JobRecord first = SampleJob(1), second = SampleJob(2);
    EXPECT_EQ(Save(first), 1);
    EXPECT_EQ(Save(second), 2);
    ExpectRecords(2);
    ExpectLastJob(second, 2);
    for (tables::TTable *table : jobTables) EXPECT_FALSE(table->Active());
}

TEST_F(JobSave, AJobWithFieldsLeftOutKeepsThemEmpty) {
    JobRecord job = SampleJob(3);
    job[storage::kWynikiD2].clear();
    job[storage::kGenData].erase(125);
    Save(job);
    ExpectLastJob(job, 1);
}

TEST_F(JobSave, AFailureAnywhereLeavesNoTraceOfTheJob) {
    // Each case breaks the save at a different step: while filling the last table, when
    // posting the job record, after every record is posted (a dictionary field that does not exist).
    struct Case {
        const char *name;
        int table;
        int field;
        FieldValue value;
        std::vector<DictionaryEntry> dictionary;
    };
    const Case cases[] = {
        {"field beyond the last table", storage::kLegZU, 21, std::string("x"), {}},
        {"text in an integer field", storage::kGenData, 41, std::string("abc"), {}},
        {"boolean from text", storage::kGenData, 19, std::string("maybe"), {}},
        {"dictionary after the posts",
         storage::kLegZU,
         20,
         std::string("ok"),
         {{storage::kPersonField, "Kowalski", storage::kPositionField, "technik"}, {300, "x"}}},
    };
    const JobRecord kept = SampleJob(7);
    Save(kept);
    for (const Case &c : cases) {
        JobRecord job = SampleJob(8);
        job[static_cast<size_t>(c.table)][c.field] = c.value;
        EXPECT_ANY_THROW(Save(job, c.dictionary)) << c.name;
        ExpectRecords(1);
        ExpectLastJob(kept, 1);
        for (tables::TTable *table : jobTables) EXPECT_FALSE(table->Active()) << c.name;
    }
    // The engine goes on: the next save gets the next number.
    EXPECT_EQ(Save(SampleJob(9)), 2);
}

TEST_F(JobSave, DictionaryTakesNewValuesIntoTheFirstFreeRecord) {
    const JobRecord job = SampleJob(1);
    // The job's own record is free: the first person lands there, the same person again does
    // not, another position of the same name does only when a record is free.
    Save(job, {{storage::kPersonField, "Nowak", storage::kPositionField, "kierownik"},
               {storage::kPersonField, "Nowak", storage::kPositionField, "kierownik"},
               {storage::kPersonField, "Nowak", storage::kPositionField, "technik"},
               {storage::kDeviceField, ""},
               {storage::kDeviceField, "---"},
               {storage::kSealField, "plomba 1"}});
    Save(job, {{storage::kPersonField, "Nowak", storage::kPositionField, "technik"},
               {storage::kSealField, "plomba 1"},
               {storage::kSealField, "plomba 2"}});
    tables::TTable &dictionary = *jobTables[storage::kGenData2];
    dictionary.Open();
    struct Expected {
        int field;
        std::string first, second;
    };
    const Expected expected[] = {{storage::kPersonField, "Nowak", "Nowak"},
                                 {storage::kPositionField, "kierownik", "technik"},
                                 {storage::kSealField, "plomba 1", "plomba 2"},
                                 {storage::kDeviceField, "", ""}};
    for (const Expected &e : expected) {
        dictionary.First();
        EXPECT_EQ(dictionary.Fields[e.field].AsString(), e.first) << e.field;
        dictionary.Next();
        EXPECT_EQ(dictionary.Fields[e.field].AsString(), e.second) << e.field;
    }
    dictionary.Close();
}

// A free record of a dictionary damaged, by its stored form or by its page overwritten: the save
// goes on and each new entry takes a free record that reads whole, also where two entries of one
// field go into the first free records and the second of them is the damaged one.
TEST_F(JobSave, ADamagedDictionaryRecordIsPassedOver) {
    enum class Damage { Record, Page };
    struct Case {
        Damage damage;
        int recNo;
        std::vector<std::string> places;
    };
    const Case cases[] = {{Damage::Record, 1, {"Radom"}},
                          {Damage::Page, 1, {"Radom"}},
                          {Damage::Record, 2, {"Radom", "Kielce"}},
                          {Damage::Page, 2, {"Radom", "Kielce"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.damage == Damage::Record ? "record " : "page of record ") +
                     std::to_string(c.recNo));
        for (tables::TTable *table : jobTables) table->Open();
        AppendJobsInOneWrite(session, jobTables, 6, [](int n) {
            JobRecord job = SampleJob(n);
            job[storage::kGenData2][2] = std::string(3000, 'd');  // a record a page
            return job;
        });
        for (tables::TTable *table : jobTables) table->Close();
        tables::TTable &dictionary = *jobTables[storage::kGenData2];
        if (c.damage == Damage::Record)
            DamageRecord(dictionary, c.recNo);
        else
            ASSERT_GT(DamageRecordPage(dictionary, c.recNo), 0);
        std::vector<int> lost = UnreadableRecords(dictionary, 6);
        if (c.damage == Damage::Record) lost.push_back(c.recNo);
        ASSERT_LT(lost.size(), 6u);
        std::vector<DictionaryEntry> entries;
        for (const std::string &place : c.places) entries.push_back({storage::kPlaceField, place});
        EXPECT_EQ(Save(SampleJob(7), entries), 7);
        dictionary.Open();
        std::set<int> taken;
        for (const std::string &place : c.places) {
            const std::vector<int> found = dictionary.RecordsWith(storage::kPlaceField, place);
            ASSERT_EQ(found.size(), 1u) << place;
            EXPECT_EQ(std::count(lost.begin(), lost.end(), found[0]), 0) << place;
            taken.insert(found[0]);
        }
        EXPECT_EQ(taken.size(), c.places.size());
        if (c.recNo == 1 && c.damage == Damage::Record) EXPECT_EQ(*taken.begin(), 2);
        if (c.recNo == 1 && c.damage == Damage::Page) EXPECT_EQ(*taken.begin(), lost.back() + 1);
        dictionary.Close();
        TearDown();
        SetUp();
    }
}

// The free records of a dictionary that the tree of records no longer reaches (a page between its
// root and the oldest records damaged) are passed over like damaged ones: a save with a person and
// a place goes on.
TEST_F(JobSave, AFreeDictionaryRecordThatCannotBeReachedIsPassedOver) {
    storage::OpenJobFiles(jobTables);
    tables::TTable &dictionary = *jobTables[storage::kGenData2];
    dictionary.Open();
    AppendRecordsOfAPageEach(session, dictionary);
    dictionary.Close();
    ASSERT_NE(DamageInteriorRecordsPage(dictionary), 4);
    const std::vector<DictionaryEntry> entries = {
        {storage::kPersonField, "Nowak", storage::kPositionField, "kierownik"},
        {storage::kPlaceField, "Radom"}};
    EXPECT_EQ(Save(SampleJob(1), entries), 1);
    dictionary.Open();
    for (const DictionaryEntry &entry : entries) {
        const std::vector<int> found = dictionary.RecordsWith(entry.field, entry.value);
        ASSERT_EQ(found.size(), 1u) << entry.value;
        dictionary.SetRecNo(found[0]);
        EXPECT_EQ(dictionary.Fields[entry.field].AsString(), entry.value);
    }
    dictionary.Close();
}

}  // namespace

// A page of zeros, which a lost or torn write leaves, is damage like any other: a save it stops names
// the page and how many of the saved jobs can no longer be read, and leaves every file as it was.
TEST_F(JobSave, APageOfZerosStopsTheSaveNamedAsADamagedPage) {
    constexpr int kJobs = 30;
    struct Case {
        const char *what;
        int table;
        std::function<int(const tables::TTable &)> zero;
    };
    const Case cases[] = {
        {"the newest leaf", storage::kWynikiD,
         [](const tables::TTable &table) { return DamageNewestRecordsPage(table, '\0'); }},
        {"the root of the records", storage::kGenData,
         [](const tables::TTable &table) {
             DamagePage(table, 4, '\0');
             return 4;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (tables::TTable *table : jobTables) table->Open();
        AppendJobsInOneWrite(session, jobTables, kJobs, SampleJob);
        for (tables::TTable *table : jobTables) table->Close();
        tables::TTable &table = *jobTables[static_cast<size_t>(c.table)];
        const int page = c.zero(table);
        ASSERT_GT(page, 0);
        const size_t lost = UnreadableRecords(table, kJobs).size();
        const std::string jobs = lost == 0
                                     ? "wszystkie zapisane w niej zlecenia można nadal wczytać"
                                     : std::to_string(lost) + " z " + std::to_string(kJobs) +
                                           " zapisanych w niej rekordów zleceń nie można odczytać, pozostałe "
                                           "zlecenia można nadal wczytać";
        try {
            Save(SampleJob(kJobs + 1));
            ADD_FAILURE() << "saved";
        } catch (const EDatabaseError &error) {
            EXPECT_EQ(std::string(error.what()), table.Path() + ": zlecenia nie zapisano, bo strona " +
                                                     std::to_string(page) +
                                                     " pliku tabeli jest uszkodzona; " + jobs +
                                                     ". Nic nie zostało zmienione. Przywróć plik " +
                                                     table.Path() + " z kopii zapasowej.");
        }
        TearDown();
        SetUp();
    }
}
