// The legal-basis texts: eight named slots kept with their history.
#include "storage/legal_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/tables/session.h"
#include "storage/job_layout.h"
#include "tests/support/forked_child.h"

namespace {

// One row of the legal-texts table as the tests compare it: field 1 is the name, fields 2 to 4 are
// the parts of the text, 5 is the current flag and 6 is the slot. `text` joins the three parts
// with '|', so "drugi\r\n||" is a text held wholly in its first part.
struct Row {
    std::string name, text;
    bool current;
    int slot;
    bool operator==(const Row &) const = default;
};

class LegalTexts : public ::testing::Test {
protected:
    // Gives each test its own emptied folder, named after the test. Before any open, it registers
    // the file's password with the session and sets it for a new file, so the first open can make
    // the file.
    LegalTexts() {
        folder = std::filesystem::path(std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : "/tmp") /
                 ("legal_texts_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const storage::TableFile &file = storage::TableFileOf(storage::kZakres + 1);
        session.AddPassword(file.password);
        table.SetTableName((folder / file.file).string());
        table.SetStructure(storage::StructureOf(storage::kZakres));
        table.SetNewFilePassword(file.password);
    }
    ~LegalTexts() override { std::filesystem::remove_all(folder); }

    // Writes a row straight into the table, past ChangeZakres and SaveZakresDB, so a test can set
    // up rows the save would not make, such as replaced rows or slots out of range. Parts 3 and 4
    // stay unset, and the table is closed again after each row.
    void Append(const Row &row) {
        table.Open();
        table.Append();
        table.Fields[1].SetAsString(row.name);
        table.Fields[2].SetAsString(row.text);
        table.Fields[5].SetAsBoolean(row.current);
        table.Fields[6].SetAsInteger(row.slot);
        table.Post();
        table.Close();
    }

    // Reads every row in table order, with the three parts of the text joined as `Row` expects.
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        table.Open();
        for (table.First(); !table.Eof(); table.Next())
            rows.push_back({table.Fields[1].AsString(),
                            table.Fields[2].AsString() + "|" + table.Fields[3].AsString() + "|" + table.Fields[4].AsString(),
                            table.Fields[5].AsBoolean(), table.Fields[6].AsInteger()});
        table.Close();
        return rows;
    }

    // ChangeZakres runs first because it marks which slots changed, and SaveZakresDB stores only
    // what it marked. Tests that call ChangeZakres themselves call SaveZakresDB alone.
    void Save(storage::ZakresRecord &record) {
        storage::ChangeZakres(record);
        storage::SaveZakresDB(record, table);
    }

    std::filesystem::path folder;
    tables::TSession session;
    tables::TTable table{session};
};

// Lets gtest print a Row in a failure message rather than its raw bytes.
void PrintTo(const Row &row, std::ostream *out) {
    *out << "{" << row.name << ", " << row.text << ", " << row.current << ", " << row.slot << "}";
}

// UTF-8 characters: the bytes that do not continue a character.
size_t Characters(const std::string &text) {
    size_t count = 0;
    // For example, "ża" is the bytes C5 BC 61. Only BC has the top bits 10, so it is skipped and
    // the count is 2.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

TEST_F(LegalTexts, TextsAreStoredInPartsOf255CharactersAndReadBackWhole) {
    const std::string letter = "ż";  // two bytes, one character
    struct Case {
        size_t length;
        size_t parts[3];
    };
    // Part lengths are counted in characters, not bytes: 256 characters split as 255 + 1, and 600
    // split as 255 + 255 + 90.
    for (const Case &c : {Case{0, {0, 0, 0}}, Case{255, {255, 0, 0}}, Case{256, {255, 1, 0}},
                          Case{510, {255, 255, 0}}, Case{600, {255, 255, 90}}}) {
        std::string text;
        // Alternating a two-byte letter with 'a' gives a text whose bytes outnumber its
        // characters, so a split counted in bytes would give other part lengths.
        for (size_t i = 0; i < c.length; ++i) text += i % 2 == 0 ? letter : std::string("a");
        const auto parts = storage::SplitLegalText(text);
        for (int p = 0; p < 3; ++p) EXPECT_EQ(Characters(parts[p]), c.parts[p]) << c.length << " part " << p;

        storage::ZakresRecord record;
        record.Name[2] = "długi";
        record.Text[2] = text;
        Save(record);
        storage::ZakresRecord back;
        ASSERT_TRUE(storage::GetZakresDB(back, table));
        EXPECT_EQ(back.Text[2], text) << c.length;
        EXPECT_EQ(back.TextSaved[2], text);
        EXPECT_EQ(back.Name[2], "długi");
    }
}

TEST_F(LegalTexts, AChangedTextIsAppendedAndAChangedNameRenamesInPlace) {
    storage::ZakresRecord record;
    // On an empty table, GetZakresDB finds nothing and returns false.
    EXPECT_FALSE(storage::GetZakresDB(record, table));
    record.Name[0] = "ZAKRES0";
    record.Text[0] = "pierwszy\r\n";
    Save(record);
    EXPECT_EQ(record.RowNo[0], 1);

    ASSERT_TRUE(storage::GetZakresDB(record, table));
    // A record just loaded counts as unchanged.
    EXPECT_FALSE(storage::ChangeZakres(record));
    record.Text[0] = "drugi\r\n";
    EXPECT_TRUE(storage::ChangeZakres(record));
    EXPECT_EQ(record.TextChanged[0], 1);
    EXPECT_EQ(record.NameChanged[0], 0);
    // A changed text appends a new row, number 2. Row 1 stays in the table but is no longer
    // current, as the later Rows check shows.
    storage::SaveZakresDB(record, table);
    EXPECT_EQ(record.RowNo[0], 2);

    ASSERT_TRUE(storage::GetZakresDB(record, table));
    // A changed name alone rewrites row 2 in place instead of appending. Slot 3 has no row, so it
    // gets row 3.
    record.Name[0] = "nowa nazwa";
    record.Name[3] = "pusty";  // a slot without a row gains one, with its empty text
    Save(record);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"ZAKRES0", "pierwszy\r\n||", false, 0},
                                        {"nowa nazwa", "drugi\r\n||", true, 0},
                                        {"pusty", "||", true, 3}}));

    storage::ZakresRecord again;
    ASSERT_TRUE(storage::GetZakresDB(again, table));
    EXPECT_EQ(again.Name[0], "nowa nazwa");
    EXPECT_EQ(again.Text[0], "drugi\r\n");
    // -1 marks a slot that has no current row.
    EXPECT_EQ(again.RowNo, (std::array<int32_t, 8>{2, -1, -1, 3, -1, -1, -1, -1}));
    EXPECT_FALSE(storage::ChangeZakres(again));
}

TEST_F(LegalTexts, LoadingTakesTheCurrentRowsOfEachSlot) {
    Append({"stary", "s", false, 1});
    Append({"poza", "p", true, 9});       // a slot outside 0..7 counts as 0
    Append({"pierwszy", "a", true, 2});
    Append({"drugi", "b", true, 2});      // the later row of a slot wins
    for (int slot = 3; slot < 8; ++slot) Append({"n" + std::to_string(slot), "t", true, slot});
    Append({"dziewiąty", "x", true, 1});  // current rows after the eighth are not read

    storage::ZakresRecord record;
    record.Name[1] = "bez wiersza";
    // Slot 1's only row is not current, so the name set before loading is kept. Rows 1 to 10 hold,
    // in order: stary, poza, pierwszy, drugi, n3 to n7, dziewiąty. The eight current rows read
    // give RowNo {2, -1, 4, 5, 6, 7, 8, 9}, and row 10 is never read.
    ASSERT_TRUE(storage::GetZakresDB(record, table));
    EXPECT_EQ(record.Name[0], "poza");
    EXPECT_EQ(record.Name[2], "drugi");
    EXPECT_EQ(record.Text[2], "b");
    EXPECT_EQ(record.Name[1], "bez wiersza");
    EXPECT_EQ(record.RowNo, (std::array<int32_t, 8>{2, -1, 4, 5, 6, 7, 8, 9}));

    // A table whose rows are all replaced has no current text.
    storage::ZakresRecord none;
    // Removes the file so the next Append starts a new table whose one row is not current.
    std::filesystem::remove(table.TableName());
    Append({"stary", "s", false, 0});
    EXPECT_FALSE(storage::GetZakresDB(none, table));
}

// A kill while a changed text is stored, once the first write of the store has ended, leaves the
// slot's old text or its new one current, never none.
TEST_F(LegalTexts, AKilledStoreLeavesTheOldTextOrTheNew) {
    if (!testsupport::kForkBesideThreadsIsChecked) GTEST_SKIP() << "a forked child cannot start threads here";
    storage::ZakresRecord record;
    record.Name[0] = "ZAKRES0";
    record.Text[0] = "tekst 0";
    Save(record);
    // The table's file name with "-journal" added: the test treats this file being there and then
    // gone as one write of the store having started and ended.
    const std::string journal = table.TableName() + "-journal";
    for (int attempt = 1; attempt <= 5; ++attempt) {
        SCOPED_TRACE(attempt);
        storage::ZakresRecord before;
        ASSERT_TRUE(storage::GetZakresDB(before, table));
        const std::string next = "tekst " + std::to_string(attempt);
        // The child loads and edits slot 0 through its own session and table on the same file. It
        // reports 'r' only after the change is marked, just before the store.
        testsupport::ForkedChild child([&](const testsupport::ChildReport &report) {
            tables::TSession own;
            tables::TTable texts(own);
            const storage::TableFile &file = storage::TableFileOf(storage::kZakres + 1);
            own.AddPassword(file.password);
            texts.SetTableName(table.TableName());
            texts.SetStructure(storage::StructureOf(storage::kZakres));
            storage::ZakresRecord edited;
            storage::GetZakresDB(edited, texts);
            edited.Text[0] = next;
            storage::ChangeZakres(edited);
            report("r");
            storage::SaveZakresDB(edited, texts);
            return 0;
        });
        // Waiting for the report keeps the kill from landing before the store has begun.
        ASSERT_EQ(child.Next(), 'r');
        // Killed as soon as the store's first write has ended (its journal made and gone).
        while (!std::filesystem::exists(journal) && !child.Ended()) {
        }
        while (std::filesystem::exists(journal) && !child.Ended()) {
        }
        child.Kill();
        storage::ZakresRecord after;
        // The parent reads the file again through its own table once the child is dead.
        storage::GetZakresDB(after, table);
        EXPECT_GE(after.RowNo[0], 1) << "slot 0 has no current text";
        EXPECT_TRUE(after.Text[0] == before.Text[0] || after.Text[0] == next) << after.Text[0];
    }
}

}  // namespace
