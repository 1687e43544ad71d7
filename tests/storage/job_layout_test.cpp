/*
 * Checks the job storage layout tables against fixed expectations: the per-table lists of
 * FieldSpec entries from LayoutOf, the table structures from StructureOf, and the file and
 * password entries from TableFileOf and kTableSet. Find is the shared lookup that the spot checks
 * use to reach a single field's spec. Each test walks a table of expected cases and reports the
 * table and field number on any mismatch.
 */
#include "storage/job_layout.h"

#include <gtest/gtest.h>

#include <set>

using storage::FieldSpec;
using storage::Source;
using storage::When;
using tables::FieldType;

namespace {

// Searches the table's layout in order and returns the first spec with that field number, or
// nullptr when the layout does not list the field.
const FieldSpec *Find(int table, int field) {
    for (const FieldSpec &fieldSpec : storage::LayoutOf(table))
        if (fieldSpec.field == field) return &fieldSpec;
    return nullptr;
}

// Only tables below kJobTableCount have layouts. Field numbers must lie between 1 and
// FieldCountOf(t) minus 1, so field 0 is never listed. A false second from set::insert marks a
// field listed twice.
TEST(JobLayout, EveryFieldIsListedOnceWithinItsTable) {
    for (int t = 0; t < storage::kJobTableCount; ++t) {
        std::set<int> seen;
        for (const FieldSpec &fieldSpec : storage::LayoutOf(t)) {
            EXPECT_GT(fieldSpec.field, 0) << "table " << t;
            EXPECT_LT(fieldSpec.field, storage::FieldCountOf(t)) << "table " << t;
            EXPECT_TRUE(seen.insert(fieldSpec.field).second) << "table " << t << " field " << fieldSpec.field;
        }
    }
}

// The gap between fields and written is the number of unlisted fields. For kGenData that is 244
// minus 233, so 11 fields are left out.
TEST(JobLayout, FieldCountsAndTypesOfEachTable) {
    struct Case {
        int table;
        int fields;
        int written;          // fields the layout lists
        std::string letters;  // the type of fields 0..5
    };
    const Case cases[] = {
        {storage::kGenData, 244, 233, "TTTTTI"},   {storage::kGenData2, 238, 188, "TTTTTT"},
        {storage::kWynikiD, 162, 161, "TITTTT"},   {storage::kWynikiC2, 162, 161, "TITTTT"},
        {storage::kLicznikiD, 172, 148, "TITTTT"}, {storage::kLicznikiD2, 172, 145, "TITTTT"},
        {storage::kAddInt64, 58, 57, "TIIIII"},    {storage::kLegZU, 21, 20, "TITTTT"},
        {storage::kZakres, 7, 0, "TTTTTB"},        {storage::kWymagania, 7, 0, "TTTTTB"},
    };
    for (const Case &c : cases) {
        const tables::TableStructure structure = storage::StructureOf(c.table);
        EXPECT_EQ(structure.FieldCount(), c.fields) << "table " << c.table;
        EXPECT_EQ(structure.TypeLetters().substr(0, 6), c.letters) << "table " << c.table;
        // Tables at or above kJobTableCount have no layout, so only their structure is checked.
        if (c.table < storage::kJobTableCount) {
            EXPECT_EQ(static_cast<int>(storage::LayoutOf(c.table).size()), c.written) << "table " << c.table;
        }
    }
    EXPECT_EQ(storage::StructureOf(storage::kGenData).autoNumberField, 40);
    EXPECT_EQ(storage::StructureOf(storage::kGenData2).autoNumberField, -1);
    // Indexed: the job number of the child tables, the dictionary fields.
    for (int t = 0; t < storage::kTableCount; ++t) {
        // Because || binds tighter than ?:, kGenData and every table from kJobTableCount on share
        // the empty expectation. kGenData2 expects fields 33 to 38 plus 41, and every other table
        // expects field 1 alone.
        const std::vector<int> expected =
            t == storage::kGenData2 ? std::vector<int>{33, 34, 35, 36, 37, 38, 41}
            : t == storage::kGenData || t >= storage::kJobTableCount ? std::vector<int>{}
                                                                     : std::vector<int>{1};
        EXPECT_EQ(storage::StructureOf(t).indexedFields, expected) << "table " << t;
    }
}

// Each case gives the full spec expected for one field.
TEST(JobLayout, SpotFieldsOfTheRecords) {
    struct Case {
        int table;
        int field;
        FieldType type;
        Source source;
        When when;
        int slot, row, column;
    };
    // The sums show how repeated blocks are packed. For example, 50 + 9 * 7 = 113 is the
    // SlotActive flag of slot 7, so each slot spans 9 fields from 50. In 52 + 9 * 3 + 4 = 83 the
    // offset 4 lands on row 5. The sum 126 + 14 * 7 + 7 + 6 = 237 is listed again as the literal
    // 237 with the same expectations. For ZakresRow, the row holds the table number kWymagania.
    const Case cases[] = {
        {storage::kGenData, 16, FieldType::Text, Source::Plate, When::Always, 0, 0, 0},
        {storage::kGenData, 19, FieldType::Boolean, Source::PanelBlack, When::Always, 0, 0, 0},
        {storage::kGenData, 50 + 9 * 7, FieldType::Boolean, Source::SlotActive, When::Always, 7, 0, 0},
        {storage::kGenData, 51 + 9 * 2, FieldType::Boolean, Source::SlotTicked, When::Always, 2, 0, 0},
        {storage::kGenData, 52 + 9 * 3 + 4, FieldType::Text, Source::TariffParam, When::Always, 3, 5, 0},
        {storage::kGenData, 125, FieldType::Text, Source::TariffParam, When::NotChangeNovitius, 0, 0, 0},
        {storage::kGenData, 126 + 14 * 7 + 7 + 6, FieldType::Text, Source::TimeCounter, When::NotChange, 7, 1,
         6},
        {storage::kGenData, 237, FieldType::Text, Source::TimeCounter, When::NotChange, 7, 1, 6},
        {storage::kGenData, 241, FieldType::Text, Source::TariffParamList, When::Always, 0, 6, 16},
        {storage::kGenData2, 57 + 9 * 1, FieldType::Text, Source::StationConst, When::NotChange, 9, 0, 0},
        {storage::kGenData2, 30, FieldType::Text, Source::TariffParamList, When::NotChangeOwn, 0, 0, 16},
        {storage::kGenData2, 2, FieldType::Text, Source::KeptCourses, When::Always, 0, 0, 0},
        {storage::kGenData2, 3, FieldType::Text, Source::MeterOptionFlags, When::Always, 0, 0, 0},
        {storage::kGenData2, 41, FieldType::Integer, Source::Link, When::Always, 0, 0, 0},
        {storage::kGenData2, 44, FieldType::Integer, Source::MemberInteger, When::Change, 0, 0, 0},
        {storage::kWynikiD, 2 + 10 * 7 + 9, FieldType::Text, Source::ResultNominal, When::NotChange, 7, 9, 0},
        {storage::kWynikiC, 82, FieldType::Text, Source::ResultUnits, When::NotChange, 0, 0, 1},
        {storage::kWynikiD2, 161, FieldType::Text, Source::ResultUnits, When::NotChangeOwn, 15, 9, 1},
        {storage::kWynikiC2, 2, FieldType::Text, Source::ResultNominal, When::NotChangeOwn, 8, 0, 0},
        {storage::kLicznikiD, 2 + 14 * 1 + 7 + 3, FieldType::Text, Source::DistanceCounter, When::NotChange,
         1, 1, 3},
        {storage::kLicznikiD2, 129 + 2 * 3 + 1, FieldType::Text, Source::TimeCounter, When::NotChange, 11, 1,
         7},
        {storage::kLicznikiD, 160, FieldType::Text, Source::DistanceCounter, When::NotChange, 7, 1, 7},
        {storage::kLicznikiD, 161, FieldType::Text, Source::KeptCount, When::Always, 0, 2, 0},
        {storage::kLicznikiD, 170, FieldType::Text, Source::KeptCountList, When::NotChange, 0, 0, 0},
        {storage::kAddInt64, 17, FieldType::Integer, Source::SlotFactor, When::Always, 15, 0, 0},
        {storage::kAddInt64, 54, FieldType::Integer, Source::SlotDeviceByte, When::Always, 15, 0, 0},
        {storage::kAddInt64, 33, FieldType::Integer, Source::ZmianaData, When::Change, 7, 0, 0},
        {storage::kAddInt64, 56, FieldType::Integer, Source::ZakresRow, When::Always, 0, storage::kWymagania,
         0},
        {storage::kLegZU, 19, FieldType::Text, Source::ProtocolDates, When::Always, 0, 0, 0},
    };
    // Every field named here must be present; the assertion ends the test before a null spec is
    // dereferenced.
    for (const Case &c : cases) {
        const FieldSpec *fieldSpec = Find(c.table, c.field);
        ASSERT_NE(fieldSpec, nullptr) << "table " << c.table << " field " << c.field;
        EXPECT_EQ(fieldSpec->type, c.type) << "table " << c.table << " field " << c.field;
        EXPECT_EQ(fieldSpec->source, c.source) << "table " << c.table << " field " << c.field;
        EXPECT_EQ(fieldSpec->when, c.when) << "table " << c.table << " field " << c.field;
        EXPECT_EQ(fieldSpec->slot, c.slot) << "table " << c.table << " field " << c.field;
        EXPECT_EQ(fieldSpec->row, c.row) << "table " << c.table << " field " << c.field;
        EXPECT_EQ(fieldSpec->column, c.column) << "table " << c.table << " field " << c.field;
    }
    // Unused fields stay out of the layouts.
    for (int field : {8, 25, 58, 121}) EXPECT_EQ(Find(storage::kGenData, field), nullptr);
    // Field 51 of kGenData2 must stay out of its layout.
    EXPECT_EQ(Find(storage::kGenData2, 51), nullptr);
    // The gap lies between fields 161 and 170, which the cases above expect to be listed.
    for (int field = 162; field < 170; ++field) EXPECT_EQ(Find(storage::kLicznikiD, field), nullptr);
}

// Table files pair up on passwords: index 6 matches 1 and 7 matches 2, while 3 differs from 2.
TEST(JobLayout, TablesSharePasswordsByFamily) {
    EXPECT_EQ(storage::kTableSet.front().file, "GenData.db");
    EXPECT_EQ(storage::TableFileOf(6).password, storage::TableFileOf(1).password);
    EXPECT_EQ(storage::TableFileOf(7).password, storage::TableFileOf(2).password);
    EXPECT_NE(storage::TableFileOf(3).password, storage::TableFileOf(2).password);
    // Index 12 is the last one accepted; 13 must throw std::out_of_range rather than return an
    // entry.
    EXPECT_EQ(storage::TableFileOf(12).file, "wymagania.db");
    EXPECT_THROW(storage::TableFileOf(13), std::out_of_range);
}

}  // namespace
