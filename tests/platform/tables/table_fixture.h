#pragma once
// A scratch folder per test and the table shapes the tests use: the widths of the job tables
// (GenData 244 fields with its auto-number in field 40, a results table of 162 fields, ...).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/tables/session.h"
#include "platform/tables/structure.h"
#include "platform/tables/table.h"

namespace tables_test {

inline const char *const kJobPassword = "Hq4TnwZpk27cs";
// The table files' page size.
constexpr std::streamoff kPage = 4096;
inline const char *const kResultsPassword = "bR2mYtuk8sdjLE";

// GenData: field 40 auto-numbered, 5/41/43..49 integers, 19/20 and 50+9i/51+9i booleans, the rest text.
tables::TableStructure GenDataStructure();
// A child table of `width` fields whose field 1 is the integer link and the rest text.
tables::TableStructure ChildStructure(int width);

class TableTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string PathOf(const std::string &file) const { return (folder_ / file).string(); }
    // A table object on `file` in the scratch folder, created with `password` when missing.
    void Configure(tables::TTable &table, const std::string &file, const tables::TableStructure &structure,
                   const char *password = kJobPassword) const;
    // Makes `file` with `count` records in one transaction, record n's fields set by `fill(table, n)`;
    // returns the key the file is encrypted with.
    template <class Fill>
    tables::TableKey WriteRecords(const std::string &file, const tables::TableStructure &structure, int count,
                                  Fill fill) const {
        tables::TSession session;
        tables::TTable table(session);
        Configure(table, file, structure);
        table.Open();
        tables::TransactionScope transaction(session, {&table});
        for (int n = 1; n <= count; ++n) {
            table.Append();
            fill(table, n);
            table.Post();
        }
        transaction.Commit();
        return table.Key();
    }
    // A table object on the existing `file`, as a start that knows the job password makes it (not open).
    void ConfigureExisting(tables::TSession &session, tables::TTable &table, const std::string &file,
                           const tables::TableStructure &structure) const;
    // The key `file` is encrypted with, from an open of it.
    tables::TableKey KeyOf(const std::string &file, const tables::TableStructure &structure) const;
    // Overwrites 1-based page `page` of `file` in place with bytes no page holds.
    void OverwritePage(const std::string &file, int page) const;
    // The first value `sql` gives on a connection of its own to `file`.
    int QueryFirst(const std::string &file, const tables::TableKey &key, const std::string &sql) const;

    std::filesystem::path folder_;
};

}  // namespace tables_test
