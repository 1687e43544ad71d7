/*
 * Tests the job list pages read from the job table and the search that filters them: pages of
 * twenty rows, hidden jobs, the texts each row shows, and which search text describes a row.
 * ScannedSearch works the search out again by reading every record's fields, and the randomized
 * and read-ahead tests require the search index's pages to equal the scan's row for row. Other
 * tests replace or damage the table file on disk, then check three things: the index reads the
 * file again, damaged records keep rows that carry their error, and in a search those rows follow
 * the matching ones. Each fixture helper opens the job table and closes it before returning, so
 * every page read sees the file as it then is on disk.
 */
#include "storage/job_list.h"
#include "storage/job_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>

#include "platform/runtime/errors.h"
#include "storage/job_load.h"
#include "tests/storage/damaged_record.h"
#include "tests/storage/job_tables_fixture.h"

using storage::JobListPage;
using storage::SearchTexts;

namespace {

// Helpers over the fixture's job table; each opens it and closes it again, so tests can call them
// in any order and no helper leaves the table active.
class JobList : public JobTablesFixture {
protected:
    // Adds job records holding `texts` each, in one transaction: the list reads the job table only.
    void AppendJobs(const std::vector<std::map<int, std::string>> &jobs) {
        tables::TTable &genData = *jobTables[storage::kGenData];
        genData.Open();
        // Commit is reached only after every record has been posted, so one batch of jobs is
        // written in a single transaction.
        tables::TransactionScope transaction(session, {&genData});
        for (const auto &texts : jobs) {
            genData.Append();
            for (const auto &[field, text] : texts) genData.Fields[field].SetAsString(text);
            genData.Post();
        }
        transaction.Commit();
        genData.Close();
    }
    void AppendNumbered(int count) {
        std::vector<std::map<int, std::string>> jobs;
        // Record n holds serial "SN<n>" in field 7, so record numbers and serials line up: record
        // 1 holds SN1.
        for (int i = 1; i <= count; ++i) jobs.push_back({{7, "SN" + std::to_string(i)}});
        AppendJobs(jobs);
    }
    // `start` is the number of records already stepped over, and a null filter reads the
    // unfiltered list.
    JobListPage Page(int start, const SearchTexts *filter = nullptr) {
        tables::TTable &genData = *jobTables[storage::kGenData];
        genData.Open();
        JobListPage page = storage::ReadJobPage(genData, start, filter);
        genData.Close();
        return page;
    }
    void Hide(int recNo) {
        tables::TTable &genData = *jobTables[storage::kGenData];
        genData.Open();
        storage::HideJob(genData, recNo);
        genData.Close();
    }
    static std::vector<int> RecNos(const JobListPage &page) {
        std::vector<int> numbers;
        for (const storage::JobListRow &row : page.rows) numbers.push_back(row.recNo);
        return numbers;
    }
};

// The search as a scan of the job table, reading each record's fields: the index must list the
// same pages.
JobListPage ScannedSearch(tables::TTable &genData, int start, const SearchTexts &filter) {
    // The order in which active edits are tested: the first edit in this order that matches and
    // has a prefix gives the description, so order number (2) wins over applicant (4) and vin (6)
    // over person (5).
    constexpr int kTestOrder[] = {0, 1, 2, 3, 6, 7, 4, 5};
    // Indexed by edit; edits 0 and 1 have empty prefixes and so never describe a row.
    const char *const prefixes[] = {"", "", "nr zlec. ", "data zlec. ", "zgłasz. ", "Osoba wyk. ", "vin. ", "nr rej. "};
    // Cuts at the first CR or LF; with neither, find returns npos and substr keeps the whole text.
    const auto firstLine = [](const std::string &text) { return text.substr(0, text.find_first_of("\r\n")); };
    JobListPage page;
    // A start at or past the record count gives an empty page: no rows, visited 0, no pageStart.
    if (genData.RecordCount() <= start) return page;
    // Positioning on record `start` means the first Next reaches record start + 1; start 21 lists
    // from record 22.
    genData.SetRecNo(start);
    for (genData.Next(); !genData.Eof(); genData.Next()) {
        // Hidden and unmatched records are counted too, so start + visited is where the next page
        // begins.
        ++page.visited;
        // A record whose field 47 reads "1" is hidden: it is counted as visited but never listed.
        if (genData.Fields[47].AsString() == "1") continue;
        std::string description;
        bool matches = true;
        for (const int edit : kTestOrder) {
            const std::optional<std::string> &pattern = filter[static_cast<size_t>(edit)];
            if (!pattern) continue;
            const std::string text = genData.Fields[storage::SearchFieldOf(edit)].AsString();
            bool found = false;
            // Byte-for-byte substring test from every position. An empty pattern is found in any
            // nonempty text, but never in an empty one, because the loop does not run; a pattern
            // longer than the text never matches.
            for (size_t at = 0; at < text.size() && !found; ++at) found = text.substr(at, pattern->size()) == *pattern;
            if (!found) {
                matches = false;
                break;
            }
            // Only the first matching prefixed edit sets the description; the applicant (edit 4)
            // shows just its first line, e.g. "Firma Jeden\r\nul. ..." gives "zgłasz. Firma
            // Jeden".
            if (*prefixes[edit] && description.empty()) description = prefixes[edit] + (edit == 4 ? firstLine(text) : text);
        }
        if (!matches) continue;
        // pageStart is the record number before the first listed row, the start that lists it
        // first: a first row at record 22 gives 21. It stays empty when nothing is listed.
        if (page.rows.empty()) page.pageStart = genData.RecNo() - 1;
        // Row texts: date from field 30, serial from 7, the description or else field 31, and the
        // first line of field 242 as the version.
        page.rows.push_back({genData.RecNo(), genData.Fields[30].AsString(), genData.Fields[7].AsString(),
                             description.empty() ? genData.Fields[31].AsString() : description,
                             firstLine(genData.Fields[242].AsString())});
        // Twenty rows make a full page; the scan stops there, so visited excludes the records
        // after the twentieth match.
        if (page.rows.size() == 20) {
            page.full = true;
            break;
        }
    }
    return page;
}

// Inclusive on both ends; from greater than to gives an empty vector.
std::vector<int> Range(int from, int to) {
    std::vector<int> numbers;
    for (int n = from; n <= to; ++n) numbers.push_back(n);
    return numbers;
}

// An index is built on the window's thread alone, or read ahead on its own thread first.
const std::pair<const char *, bool> kIndexBuilds[] = {{"window thread", false}, {"read ahead", true}};

// Reads the open table into the index on the index's own thread, to the end.
void ReadAhead(storage::JobSearchIndex &index, tables::TTable &genData) {
    // Starts reading the table into the index on the index's own thread.
    index.BuildAhead(genData);
    // Building waits up to the given time and tells whether the build still runs; the empty loop
    // ends only once it reports false, with no upper bound on the wait.
    while (index.Building(std::chrono::milliseconds(100))) {
    }
}

TEST(JobListText, ContainsIsByteExactAndAnEmptyTextHoldsNothing) {
    struct Case {
        const char *text, *pattern;
        bool found;
    } const cases[] = {
        {"ABC123", "C12", true}, {"ABC123", "abc", false}, {"ABC", "ABCD", false}, {"ABC", "BC", true},
        {"x", "", true},         {"", "", false},          {"", "a", false},      {"żółw", "ół", true},
    };
    // The cases show the test is case-sensitive and works on UTF-8 bytes: "ół" is found inside
    // "żółw".
    for (const Case &c : cases) EXPECT_EQ(storage::CzyZawieraText(c.text, c.pattern), c.found) << c.text << "/" << c.pattern;
}

// With 22 jobs and record 5 hidden, the first twenty rows are records 1 to 21 without 5, and all
// 21 stepped-over records count as visited.
TEST_F(JobList, PagesOfTwentySkipHiddenJobsAndCountEveryVisitedRecord) {
    AppendNumbered(22);
    Hide(5);
    JobListPage first = Page(0);
    std::vector<int> expected = Range(1, 21);
    // Index 4 is record 5, the hidden one.
    expected.erase(expected.begin() + 4);
    EXPECT_EQ(RecNos(first), expected);
    EXPECT_TRUE(first.full);
    EXPECT_EQ(first.visited, 21);
    EXPECT_EQ(first.pageStart, 0);
    EXPECT_EQ(first.rows[0].serial, "SN1");

    // Starting at 21 (0 + 21 visited) lists only record 22, and pageStart is 21.
    const JobListPage second = Page(first.visited);
    EXPECT_EQ(RecNos(second), std::vector<int>{22});
    EXPECT_FALSE(second.full);
    EXPECT_EQ(second.visited, 1);
    EXPECT_EQ(second.pageStart, 21);
}

// A page filled by exactly twenty jobs is marked full though nothing follows; the next read finds
// no rows and no pageStart.
TEST_F(JobList, ExactlyTwentyJobsFillOnePageAndTheNextReadFindsNothing) {
    AppendNumbered(20);
    const JobListPage first = Page(0);
    EXPECT_EQ(RecNos(first), Range(1, 20));
    EXPECT_TRUE(first.full);
    const JobListPage after = Page(first.visited);
    EXPECT_TRUE(after.rows.empty());
    EXPECT_FALSE(after.full);
    EXPECT_EQ(after.visited, 0);
    EXPECT_FALSE(after.pageStart);
}

TEST_F(JobList, RowsShowDateSerialDescriptionAndFirstVersionLine) {
    // The version field holds "v2\r\nlater\r\n", and only "v2" is shown.
    AppendJobs({{{30, "2026-12-01"}, {7, "SN9"}, {31, "OPIS 1"}, {242, "v2\r\nlater\r\n"}}});
    const storage::JobListRow row = Page(0).rows.at(0);
    EXPECT_EQ(row.date, "2026-12-01");
    EXPECT_EQ(row.serial, "SN9");
    EXPECT_EQ(row.description, "OPIS 1");
    EXPECT_EQ(row.version, "v2");
}

TEST_F(JobList, SearchListsJobsMatchingEveryActiveTextAndDescribesTheFirstMatch) {
    // Three jobs with different filled fields; job 3's serial is lower case, and job 2 has no
    // order number (field 26).
    AppendJobs({{{7, "AB100"}, {26, "Z/1"}, {21, "Firma Jeden\r\nul. Długa 1\r\n"}, {15, "WA 1"}, {31, "o1"}},
                {{7, "AB200"}, {21, "Firma Dwa\r\n"}, {28, "Nowak"}, {18, "VIN2"}, {31, "o2"}},
                {{7, "abc300"}, {26, "Z/3"}, {3, "2026-01-03"}, {15, "WA 3"}, {31, "o3"}}});
    struct Case {
        const char *name;
        std::map<int, std::string> active;  // search edit index -> text
        std::vector<int> recNos;
        std::vector<std::string> descriptions;
    } const cases[] = {
        {"serial alone gives no description", {{0, "AB"}}, {1, 2}, {"o1", "o2"}},
        {"case-sensitive", {{0, "abc"}}, {3}, {"o3"}},
        {"empty text matches only a filled field", {{2, ""}}, {1, 3}, {"nr zlec. Z/1", "nr zlec. Z/3"}},
        {"applicant shows its first line", {{4, "Firma"}}, {1, 2}, {"zgłasz. Firma Jeden", "zgłasz. Firma Dwa"}},
        {"order number before applicant", {{4, "Firma"}, {2, "Z/"}}, {1}, {"nr zlec. Z/1"}},
        {"registration before applicant", {{4, "Firma"}, {7, "WA"}}, {1}, {"nr rej. WA 1"}},
        {"vin before person", {{5, "Nowak"}, {6, "VIN"}}, {2}, {"vin. VIN2"}},
        {"order date", {{3, "01-03"}}, {3}, {"data zlec. 2026-01-03"}},
        {"nothing matches", {{0, "AB"}, {7, "WA 3"}}, {}, {}},
    };
    for (const Case &c : cases) {
        SearchTexts filter;
        // Each case builds a fresh filter, so only the edits listed in `active` take part.
        for (const auto &[index, text] : c.active) filter[static_cast<size_t>(index)] = text;
        const JobListPage page = Page(0, &filter);
        EXPECT_EQ(RecNos(page), c.recNos) << c.name;
        std::vector<std::string> descriptions;
        for (const storage::JobListRow &row : page.rows) descriptions.push_back(row.description);
        EXPECT_EQ(descriptions, c.descriptions) << c.name;
        // No case fills a page, so every case visits all three records.
        EXPECT_EQ(page.visited, 3) << c.name;
        // The expected pageStart is one less than the first listed record, or empty when nothing
        // matches.
        const std::optional<int> start = c.recNos.empty() ? std::nullopt : std::optional<int>(c.recNos[0] - 1);
        EXPECT_EQ(page.pageStart, start) << c.name;
    }
}

TEST_F(JobList, HidingKeepsTheRecordAndItsNumberAndCanBeRepeated) {
    // Save is the fixture's save path; three jobs become records 1 to 3.
    for (int tag = 1; tag <= 3; ++tag) Save(SampleJob(tag));
    Hide(2);
    // Hiding an already hidden record raises no error.
    Hide(2);
    EXPECT_EQ(RecNos(Page(0)), (std::vector<int>{1, 3}));
    // The hidden record keeps its place, so the next save becomes record 4 and four records
    // remain.
    EXPECT_EQ(Save(SampleJob(4)), 4);
    ExpectRecords(4);
    // Record numbers outside 1..count, here 9 and 0, raise EDatabaseError.
    EXPECT_THROW(Hide(9), EDatabaseError);
    EXPECT_THROW(Hide(0), EDatabaseError);
}

TEST_F(JobList, HidingTheOnlyJobOfAPageShowsTheFollowingOnes) {
    AppendJobs({{{7, "X1"}}, {{7, "Y2"}}, {{7, "X3"}}});
    SearchTexts filter;
    filter[0] = "X";
    Hide(1);
    // Record 1 matches "X" but is hidden, so record 3 is the only row.
    EXPECT_EQ(RecNos(Page(0, &filter)), std::vector<int>{3});
}

// Random jobs, saves, hides and filters: every search page equals the scan's, row for row.
TEST_F(JobList, SearchFromTheIndexListsWhatTheScanLists) {
    // A fixed seed makes every run draw the same steps, so a failing step number can be
    // reproduced.
    std::mt19937 random(2026);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto text = [&](int length) {
        std::string out;
        // Texts are drawn from A, B, CR, LF and z, so they often contain line breaks and short
        // patterns often match.
        for (int i = 0; i < length; ++i) out += "AB\r\nz"[pick(5)];
        return out;
    };
    const auto jobTexts = [&] {
        std::map<int, std::string> fields;
        // Each field gets 0 to 4 characters, so empty fields occur.
        for (const int field : {3, 7, 15, 18, 21, 26, 28, 30, 31, 242}) fields[field] = text(pick(5));
        return fields;
    };
    tables::TTable &genData = *jobTables[storage::kGenData];
    int jobs = 0, searches = 0, listed = 0;
    for (int step = 0; step < 400; ++step) {
        // Two of ten draws append a batch of 1 to 8 jobs, one saves a job, one hides a record when
        // any exist, and the rest search, including a hide draw made while no job exists.
        const int what = pick(10);
        if (what < 2) {
            std::vector<std::map<int, std::string>> added(static_cast<size_t>(1 + pick(8)));
            for (auto &fields : added) fields = jobTexts();
            AppendJobs(added);
            jobs += static_cast<int>(added.size());
        } else if (what < 3) {
            storage::JobRecord job = SampleJob(step);
            for (const auto &[field, value] : jobTexts()) job[storage::kGenData][field] = value;
            Save(job);
            ++jobs;
        } else if (what < 4 && jobs > 0) {
            // Any record from 1 to jobs may be drawn, including one hidden already.
            Hide(1 + pick(jobs));
        } else {
            SearchTexts filter;
            for (auto &pattern : filter)
                if (pick(3) == 0) pattern = text(pick(3));
            // Starts run from 0 to jobs + 1, covering starts at and past the end.
            const int start = pick(jobs + 2);
            const JobListPage page = Page(start, &filter);
            // Page closed the table; the scan reads it open.
            genData.Open();
            const JobListPage scanned = ScannedSearch(genData, start, filter);
            genData.Close();
            ASSERT_EQ(page.rows.size(), scanned.rows.size()) << "step " << step;
            for (size_t row = 0; row < page.rows.size(); ++row) {
                const storage::JobListRow &a = page.rows[row], &b = scanned.rows[row];
                ASSERT_EQ(std::tie(a.recNo, a.date, a.serial, a.description, a.version),
                          std::tie(b.recNo, b.date, b.serial, b.description, b.version))
                    << "step " << step << " row " << row;
            }
            ASSERT_EQ(std::tie(page.full, page.visited, page.pageStart),
                      std::tie(scanned.full, scanned.visited, scanned.pageStart))
                << "step " << step;
            ++searches;
            listed += static_cast<int>(page.rows.size());
        }
    }
    // The thresholds make sure the random steps really searched and listed rows, not just empty
    // pages.
    EXPECT_GT(searches, 150);
    EXPECT_GT(listed, 500);  // the filters list jobs, not only empty pages
}

// A job table put back from a copy is indexed afresh: its jobs are searched, not the ones before.
TEST_F(JobList, ATableFileReplacedOnDiskIsSearchedAfresh) {
    AppendJobs({{{7, "OLD1"}}, {{7, "OLD2"}}});
    SearchTexts filter;
    filter[0] = "OLD";
    EXPECT_EQ(RecNos(Page(0, &filter)), (std::vector<int>{1, 2}));
    const std::filesystem::path file = jobTables[storage::kGenData]->Path();
    const std::filesystem::path copy = file.string() + ".copy";
    // The copy holds OLD1 and OLD2 only.
    std::filesystem::copy_file(file, copy);
    AppendJobs({{{7, "OLD3"}}});
    // This search brings the index up to the third job, OLD3, before the file is replaced.
    Page(0, &filter);
    std::filesystem::remove(file);
    std::filesystem::rename(copy, file);
    // In the restored file NEW3 becomes record 3, taking the number OLD3 had.
    AppendJobs({{{7, "NEW3"}}});
    // OLD3 is no longer listed, so the search read the replaced file instead of keeping what it
    // had read before.
    EXPECT_EQ(RecNos(Page(0, &filter)), (std::vector<int>{1, 2}));
    filter[0] = "NEW";
    EXPECT_EQ(RecNos(Page(0, &filter)), (std::vector<int>{3}));
}

// The index read ahead on its own thread lists what the scan lists: with jobs saved and hidden
// after it read them, and with the file replaced by a copy after it read it.
TEST_F(JobList, AnIndexReadAheadListsWhatTheScanLists) {
    tables::TTable &genData = *jobTables[storage::kGenData];
    SearchTexts filter;
    // Fill gives field 18 "W" to every seventh job (records 1, 8, 15, ...); records 1, 8, 2500 and
    // 4999, hidden later, are all among them.
    filter[6] = "W";
    const auto expectAsScanned = [&](const char *when) {
        const JobListPage page = Page(0, &filter);
        genData.Open();
        const JobListPage scanned = ScannedSearch(genData, 0, filter);
        genData.Close();
        EXPECT_EQ(RecNos(page), RecNos(scanned)) << when;
        EXPECT_EQ(page.visited, scanned.visited) << when;
    };
    const auto fill = [&] {
        std::vector<std::map<int, std::string>> jobs(5000);
        for (size_t i = 0; i < jobs.size(); ++i)
            jobs[i] = {{7, "SN" + std::to_string(i + 1)}, {18, i % 7 ? "V" : "W"}};
        AppendJobs(jobs);
    };

    fill();
    // The program's index for this table; its read ahead is started and awaited before anything
    // changes.
    storage::JobSearchIndex &index = storage::SearchIndexOf(genData);
    index.BuildAhead(genData);
    const auto awaitBuild = [](storage::JobSearchIndex &building) {
        while (building.Building(std::chrono::milliseconds(100))) {
        }
    };
    awaitBuild(index);
    for (const int recNo : {1, 8, 2500, 4999}) Hide(recNo);  // read by the build before they were hidden
    AppendJobs({{{7, "SN5001"}, {18, "W"}}, {{7, "SN5002"}, {18, "W"}}});
    expectAsScanned("saved and hidden since it read");
    // After the page read the index also holds the two jobs appended since its build.
    EXPECT_EQ(index.Count(), 5002);
    index.BuildAhead(genData);  // an index holding jobs is not read again
    // BuildAhead on an index that already holds jobs starts no read, so Building reports false at
    // once.
    EXPECT_FALSE(index.Building());

    genData.SetTableName((folder / "Second.db").string());
    fill();
    storage::JobSearchIndex &second = storage::SearchIndexOf(genData);
    // Another table file gets its own index.
    EXPECT_NE(&second, &index);
    second.BuildAhead(genData);
    awaitBuild(second);
    const std::string path = genData.Path();
    std::filesystem::copy_file(path, path + ".copy");
    {
        tables::TSession other;
        other.AddPassword(storage::TableFileOf(1).password);
        tables::TTable copy(other);
        copy.SetTableName(path + ".copy");
        copy.SetStructure(storage::StructureOf(storage::kGenData));
        copy.Open();
        // Record 15 is one of the "W" matches; marking it hidden in the copy makes the replaced
        // file list differently from what the index read.
        copy.SetRecNo(15);
        copy.Edit();
        copy.Fields[storage::kHiddenField].SetAsInteger(1);
        copy.Post();
    }
    std::filesystem::rename(path + ".copy", path);
    expectAsScanned("replaced after it read");
}

// One damaged job among sound ones: the page and every search list it with its error, whether the
// search index read it before the damage, on the window's thread or ahead on its own; the sound
// jobs all show, and loading the damaged one reports the same error.
TEST_F(JobList, ADamagedJobKeepsItsRowWithTheErrorInThePageAndInEverySearch) {
    AppendJobs({{{7, "FIND1"}}, {{7, "SN2"}}, {{7, "FIND3"}}, {{7, "FIND4"}}, {{7, "SN5"}}});
    tables::TTable &genData = *jobTables[storage::kGenData];
    SearchTexts filter;
    filter[0] = "FIND";
    // This search makes the program's index read all five jobs while every record is still sound.
    Page(0, &filter);  // the program's index reads every job while all are sound
    DamageRecord(genData, 3);
    const std::string error = genData.Path() + ": rekord 3 jest uszkodzony";
    const auto rows = [](const JobListPage &page) {
        std::vector<std::string> shown;
        for (const storage::JobListRow &row : page.rows)
            shown.push_back(std::to_string(row.recNo) + " " + row.serial + row.description);
        return shown;
    };
    // The damaged record's row shows the error in place of its serial and description.
    EXPECT_EQ(rows(Page(0)),
              (std::vector<std::string>{"1 FIND1", "2 SN2", "3 " + error, "4 FIND4", "5 SN5"}));
    // The index read job 3 whole: it matches, and its row reads the damage.
    EXPECT_EQ(rows(Page(0, &filter)), (std::vector<std::string>{"1 FIND1", "3 " + error, "4 FIND4"}));

    // Indexes that meet the damage while they read the file.
    for (const auto &[how, ahead] : kIndexBuilds) {
        // A fresh index for each build method, reading the file that already holds the damage.
        storage::JobSearchIndex index;
        genData.Open();
        if (ahead) ReadAhead(index, genData);
        index.CatchUp(genData);
        // A second catch-up must leave the count and the damage marks as they are.
        index.CatchUp(genData);  // the damaged record, last read or not, keeps the index
        genData.Close();
        ASSERT_EQ(index.Count(), 5) << how;
        // The damaged record is held with an empty serial.
        const char *const serials[] = {"FIND1", "SN2", "", "FIND4", "SN5"};
        for (int recNo = 1; recNo <= 5; ++recNo) {
            EXPECT_EQ(index.Damaged(recNo), recNo == 3) << how << " " << recNo;
            EXPECT_EQ(index.Text(recNo, 0), serials[recNo - 1]) << how << " " << recNo;
        }
    }
    // The last indexed record damaged since: the index is read anew, and the jobs it cannot test
    // come after the matching ones.
    DamageRecord(genData, 5);
    EXPECT_EQ(rows(Page(0, &filter)),
              (std::vector<std::string>{"1 FIND1", "4 FIND4", "3 " + error,
                                        "5 " + genData.Path() + ": rekord 5 jest uszkodzony"}));

    try {
        storage::ReadJob(jobTables, 3);
        ADD_FAILURE() << "the damaged job loaded";
    } catch (const EDatabaseError &raised) {
        // Loading the damaged job reports the same text the rows show.
        EXPECT_EQ(raised.what(), error);
    }
}

// A job the index met damaged whose file is then put back whole in place (the same file on disk,
// the same records): the search tests its fields again and lists it among the matches in order.
TEST_F(JobList, AJobIndexedAsDamagedIsSearchedAgainOnceItsFileIsPutBackWhole) {
    AppendJobs({{{7, "FIND1"}}, {{7, "SN2"}}, {{7, "FIND3"}}, {{7, "FIND4"}}});
    tables::TTable &genData = *jobTables[storage::kGenData];
    const std::string path = genData.Path();
    const auto bytes = [&] {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    // A snapshot of the whole file, taken before the damage, to write back later.
    const std::string whole = bytes();
    DamageRecord(genData, 3);
    SearchTexts filter;
    filter[0] = "FIND";
    // The damaged record 3 comes after the matching records 1 and 4.
    EXPECT_EQ(RecNos(Page(0, &filter)), (std::vector<int>{1, 4, 3}));
    // Opening with in as well as binary writes over the bytes without truncating, so it stays the
    // same file on disk holding the same records.
    std::ofstream(path, std::ios::binary | std::ios::in).write(whole.data(), static_cast<std::streamsize>(whole.size()));
    // Record 3 is tested again and listed in record order.
    EXPECT_EQ(RecNos(Page(0, &filter)), (std::vector<int>{1, 3, 4}));
}

// A page of the job table's records overwritten: each job on it keeps its row, damaged, in the page
// and in every search, the index marks them damaged however it read them, and the jobs on the other
// pages all show. Which jobs the page held the engine tells, reading each record on its own.
TEST_F(JobList, JobsOnAnUnreadablePageOfTheTableKeepTheirRowsDamaged) {
    constexpr int kJobs = 25;
    std::vector<std::map<int, std::string>> jobs;
    for (int n = 1; n <= kJobs; ++n)  // about three jobs to a page
        jobs.push_back({{7, (n % 2 ? "FIND" : "SN") + std::to_string(n)}, {31, std::string(1200, 'o')}});
    AppendJobs(jobs);
    tables::TTable &genData = *jobTables[storage::kGenData];
    genData.Open();
    genData.Close();
    ASSERT_GT(DamageRecordPage(genData, 10), 0);
    // The records the engine cannot read one by one; between two and five of them are expected.
    const std::vector<int> lost = UnreadableRecords(genData, kJobs);
    ASSERT_GE(lost.size(), 2u);
    ASSERT_LT(lost.size(), 6u);
    const auto isLost = [&](int n) { return std::find(lost.begin(), lost.end(), n) != lost.end(); };
    // Unreadable records show their error; with onlyFound, readable rows are kept only for odd
    // (FIND) records, while damaged rows are kept whatever their serial.
    const auto expected = [&](int first, int last, bool onlyFound) {
        std::vector<std::string> shown;
        for (int n = first; n <= last; ++n) {
            if (isLost(n))
                shown.push_back(std::to_string(n) + " " + genData.Path() + ": rekord " + std::to_string(n) +
                                " jest uszkodzony");
            else if (!onlyFound || n % 2)
                shown.push_back(std::to_string(n) + " " + jobs[static_cast<size_t>(n - 1)].at(7) +
                                jobs[static_cast<size_t>(n - 1)].at(31));
        }
        return shown;
    };
    const auto rows = [](const JobListPage &page) {
        std::vector<std::string> shown;
        for (const storage::JobListRow &row : page.rows)
            shown.push_back(std::to_string(row.recNo) + " " + row.serial + row.description);
        return shown;
    };
    EXPECT_EQ(rows(Page(0)), expected(1, 20, false));
    // The second page starts at 20 because no record is hidden, so the first page visited exactly
    // twenty.
    EXPECT_EQ(rows(Page(20)), expected(21, 25, false));
    SearchTexts filter;
    filter[0] = "FIND";
    // The matching jobs first, then the damaged ones.
    std::vector<std::string> found;
    for (const std::string &row : expected(1, 25, true))
        if (row.find("jest uszkodzony") == std::string::npos) found.push_back(row);
    for (const std::string &row : expected(1, 25, true))
        if (row.find("jest uszkodzony") != std::string::npos) found.push_back(row);
    EXPECT_EQ(rows(Page(0, &filter)), found);

    for (const auto &[how, ahead] : kIndexBuilds) {
        storage::JobSearchIndex index;
        genData.Open();
        if (ahead) ReadAhead(index, genData);
        index.CatchUp(genData);
        genData.Close();
        // Damaged records are still counted, and each is marked damaged.
        ASSERT_EQ(index.Count(), kJobs) << how;
        for (int n = 1; n <= kJobs; ++n) EXPECT_EQ(index.Damaged(n), isLost(n)) << how << " " << n;
    }
    try {
        storage::ReadJob(jobTables, 10);
        ADD_FAILURE() << "a job on the overwritten page loaded";
    } catch (const tables::EDamagedRecord &raised) {
        EXPECT_EQ(raised.what(), genData.Path() + ": rekord 10 jest uszkodzony");
    }
}

TEST_F(JobList, AFilterThatMatchesNothingVisitsEveryJobOnce) {
    std::vector<std::map<int, std::string>> jobs(10000);
    for (size_t i = 0; i < jobs.size(); ++i)
        for (const int field : {3, 7, 15, 18, 21, 26, 28, 30, 31})
            jobs[i][field] = "job " + std::to_string(i) + " field " + std::to_string(field);
    AppendJobs(jobs);
    tables::TTable &genData = *jobTables[storage::kGenData];
    genData.Open();
    SearchTexts filter;
    filter[0] = "job";
    filter[6] = "no such VIN";
    // "job" matches every record and "no such VIN" none, so no page fills and the search steps
    // over all 10000 records, each counted once.
    const JobListPage page = storage::ReadJobPage(genData, 0, &filter);
    genData.Close();
    EXPECT_TRUE(page.rows.empty());
    EXPECT_EQ(page.visited, 10000);
}

}  // namespace
