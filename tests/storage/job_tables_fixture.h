#pragma once
// The ten job tables in a fresh folder of their own, and a sample job with a distinct value in
// every field the save writes.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "storage/job_save.h"

// A distinct value for every field the save writes, marked with `tag`.
inline storage::JobRecord SampleJob(int tag) {
    using storage::FieldValue;
    using storage::Source;
    using tables::FieldType;
    storage::JobRecord job;
    for (int t = 0; t < storage::kJobTableCount; ++t)
        for (const storage::FieldSpec &fieldSpec : storage::LayoutOf(t)) {
            if (fieldSpec.source == Source::None || fieldSpec.source == Source::Link ||
                fieldSpec.source == Source::AutoNumber)
                continue;
            FieldValue value;
            switch (fieldSpec.type) {
                case FieldType::Text:
                    value = "t" + std::to_string(t) + "f" + std::to_string(fieldSpec.field) + "j" +
                            std::to_string(tag) + "\r\nżółw\r\n";
                    break;
                case FieldType::Integer:
                    value = int32_t{1000 * tag + 10 * fieldSpec.field + t};
                    break;
                case FieldType::Boolean:
                    value = (fieldSpec.field + tag) % 2 == 1;
                    break;
            }
            job[static_cast<size_t>(t)][fieldSpec.field] = value;
        }
    return job;
}

// Appends `count` jobs (job n as `make(n)` gives it, linked by its number) to the ten tables in one
// write: a folder of thousands of jobs in seconds. The tables are open.
template <class Make>
void AppendJobsInOneWrite(tables::TSession &session, const storage::JobTables &tables, int count, Make make) {
    tables::TransactionScope transaction(session, {tables[0], tables[1], tables[2], tables[3], tables[4], tables[5],
                                                   tables[6], tables[7], tables[8], tables[9]});
    for (int n = 1; n <= count; ++n) {
        const storage::JobRecord job = make(n);
        for (int t = 0; t < storage::kJobTableCount; ++t) {
            tables::TTable &table = *tables[static_cast<size_t>(t)];
            table.Append();
            for (const auto &[name, value] : job[static_cast<size_t>(t)]) {
                const auto field = name;  // clang 14 cannot capture a structured binding in the lambda below
                std::visit(
                    [&](const auto &v) {
                        using V = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<V, std::string>)
                            table.Fields[field].SetAsString(v);
                        else if constexpr (std::is_same_v<V, int32_t>)
                            table.Fields[field].SetAsInteger(v);
                        else
                            table.Fields[field].SetAsBoolean(v);
                    },
                    value);
            }
            if (t != storage::kGenData) table.Fields[storage::LinkFieldOf(t)].SetAsInteger(n);
            table.Post();
        }
    }
    transaction.Commit();
}

// Appends to the open `table` (field 2 a text) enough records of a page each for a tree with pages
// between the root of its records and its leaves, in one write.
inline void AppendRecordsOfAPageEach(tables::TSession &session, tables::TTable &table) {
    tables::TransactionScope transaction(session, {&table});
    for (int n = 1; n <= 700; ++n) {
        table.Append();
        table.Fields[2].SetAsString(std::string(3000, 'd'));
        table.Post();
    }
    transaction.Commit();
}

// The ten job tables of `folder` in a session of their own, as the next start makes them.
struct FreshJobTables {
    explicit FreshJobTables(const std::filesystem::path &folder) {
        for (int t = 0; t < storage::kJobTableCount; ++t) {
            const storage::TableFile &file = storage::TableFileOf(t + 1);
            session.AddPassword(file.password);
            made[static_cast<size_t>(t)] = std::make_unique<tables::TTable>(session);
            made[static_cast<size_t>(t)]->SetTableName((folder / file.file).string());
            made[static_cast<size_t>(t)]->SetStructure(storage::StructureOf(t));
            start[static_cast<size_t>(t)] = made[static_cast<size_t>(t)].get();
        }
    }
    tables::TSession session;
    std::array<std::unique_ptr<tables::TTable>, storage::kJobTableCount> made;
    storage::JobTables start{};
};

class JobTablesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::path(std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : "/tmp") /
                 ("job_save_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (int t = 0; t < storage::kJobTableCount; ++t) {
            const storage::TableFile &file = storage::TableFileOf(t + 1);
            session.AddPassword(file.password);
            owned[static_cast<size_t>(t)] = std::make_unique<tables::TTable>(session);
            tables::TTable &table = *owned[static_cast<size_t>(t)];
            table.SetTableName((folder / file.file).string());
            table.SetStructure(storage::StructureOf(t));
            table.SetNewFilePassword(file.password);
            jobTables[static_cast<size_t>(t)] = &table;
        }
    }
    void TearDown() override {
        for (auto &table : owned) table.reset();
        std::filesystem::remove_all(folder);
    }

    int Save(const storage::JobRecord &job, const std::vector<storage::DictionaryEntry> &dictionary = {}) {
        return storage::SaveJob(session, jobTables, job, dictionary);
    }

    // Every table holds `count` records.
    void ExpectRecords(int count) {
        for (int t = 0; t < storage::kJobTableCount; ++t) {
            tables::TTable &table = *jobTables[static_cast<size_t>(t)];
            table.Open();
            EXPECT_EQ(table.RecordCount(), count) << storage::TableFileOf(t + 1).file;
            table.Close();
        }
    }

    // The last record of every table holds `job` field by field and the link `number`.
    void ExpectLastJob(const storage::JobRecord &job, int number) {
        for (int t = 0; t < storage::kJobTableCount; ++t) {
            tables::TTable &table = *jobTables[static_cast<size_t>(t)];
            table.Open();
            table.Last();
            const auto &values = job[static_cast<size_t>(t)];
            for (const storage::FieldSpec &fieldSpec : storage::LayoutOf(t)) {
                const tables::TField field = table.Fields[fieldSpec.field];
                const auto it = values.find(fieldSpec.field);
                const std::string where =
                    std::string(storage::TableFileOf(t + 1).file) + " field " + std::to_string(fieldSpec.field);
                if (fieldSpec.source == storage::Source::Link || fieldSpec.source == storage::Source::AutoNumber)
                    EXPECT_EQ(field.AsInteger(), number) << where;
                else if (it == values.end())
                    EXPECT_TRUE(field.IsNull()) << where;
                else if (const auto *text = std::get_if<std::string>(&it->second))
                    EXPECT_EQ(field.AsString(), *text) << where;
                else if (const auto *integer = std::get_if<int32_t>(&it->second))
                    EXPECT_EQ(field.AsInteger(), *integer) << where;
                else
                    EXPECT_EQ(field.AsBoolean(), std::get<bool>(it->second)) << where;
            }
            table.Close();
        }
    }

    std::filesystem::path folder;
    tables::TSession session;
    std::array<std::unique_ptr<tables::TTable>, storage::kJobTableCount> owned;
    storage::JobTables jobTables{};
};
