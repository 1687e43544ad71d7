#include "storage/legal_texts.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "platform/tables/file_pages.h"
#include "platform/tables/session.h"
#include "platform/tables/sqlite_link.h"
#include "platform/tables/table_file.h"

namespace storage {
namespace {

constexpr int kNameField = 1, kFirstPartField = 2, kCurrentField = 5, kSlotField = 6;
constexpr size_t kPartLength = 255;

// Byte offset of the character `count` characters into the UTF-8 text (its end when shorter).
size_t CharacterOffset(const std::string &text, size_t from, size_t count) {
    size_t at = from;
    for (; at < text.size() && count > 0; --count) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return at;
}

}  // namespace

std::array<std::string, 3> SplitLegalText(const std::string &text) {
    const size_t first = CharacterOffset(text, 0, kPartLength);
    const size_t second = CharacterOffset(text, first, kPartLength);
    return {text.substr(0, first), text.substr(first, second - first), text.substr(second)};
}

namespace {

std::string PathOf(const tables::TTable &table) {
    return std::filesystem::absolute(table.TableName()).lexically_normal().string();
}

// GetZakresDB's walk; a damaged row raises, or with `damaged` given is left out and named there.
bool ReadZakresRows(ZakresRecord &record, tables::TTable &table, std::string *damaged) {
    record.RowNo.fill(-1);
    int count = 0;
    table.Open();
    if (table.Emptied() && damaged) *damaged = table.TableName() + ": " + tables::kEmptiedFile;
    for (table.First(); !table.Eof(); table.Next()) {
        try {
            if (count >= kLegalSlots || !table.Fields[kCurrentField].AsBoolean()) continue;
            int slot = table.Fields[kSlotField].AsInteger();
            if (slot < 0 || slot >= kLegalSlots) slot = 0;
            const size_t s = static_cast<size_t>(slot);
            std::string text;
            for (int part = 0; part < 3; ++part) text += table.Fields[kFirstPartField + part].AsString();
            record.Name[s] = record.NameSaved[s] = table.Fields[kNameField].AsString();
            record.Text[s] = record.TextSaved[s] = text;
            record.RowNo[s] = table.RecNo();
            ++count;
        } catch (const tables::EDamagedRecord &error) {
            if (!damaged) throw;
            if (damaged->empty()) *damaged = error.what();
        }
    }
    table.Close();
    return count > 0;
}

}  // namespace

bool GetZakresDB(ZakresRecord &record, tables::TTable &table) {
    return ReadZakresRows(record, table, nullptr);
}

std::string LegalTextDamage(tables::TTable &table, std::string_view password, const EDatabaseError &error) {
    table.Close();
    std::error_code unread;
    if (std::filesystem::is_regular_file(PathOf(table), unread) &&
        std::filesystem::file_size(PathOf(table), unread) == 0)
        return table.TableName() + ": " + tables::kEmptiedFile;
    const tables::HeadDamageFound head =
        tables::HeadDamage(PathOf(table), table.TableName(), tables::DeriveTableKey(password));
    if (!head.what.empty()) return table.TableName() + ": " + head.what;
    // Any other file that cannot be read as the table (no page reads with its key, no regular file,
    // another table's layout) is named with what it is; a lock, a full disk or a missing right is no
    // damage.
    if (dynamic_cast<const tables::ELockedFile *>(&error) || dynamic_cast<const tables::EDiskFull *>(&error))
        return {};
    const std::string path = PathOf(table);
    std::error_code failed;
    if (std::filesystem::is_regular_file(path, failed) &&
        ::faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) != 0)
        return {};
    return error.what();
}

std::string LegalTextDamageBox(const tables::TTable &table, const std::string &what, std::string_view kept) {
    return what + ". " + std::string(kept) +
           "; zlecenia można odczytywać i zapisywać jak zwykle. Nic nie zostało zmienione. Plik: " +
           PathOf(table) + ". Przywróć go z kopii zapasowej.";
}

bool GetReadableZakresDB(ZakresRecord &record, tables::TTable &table, std::string_view password,
                         std::string &damage) {
    std::string what;
    bool any = false;
    try {
        any = ReadZakresRows(record, table, &what);
    } catch (const EDatabaseError &error) {
        record.RowNo.fill(-1);
        what = LegalTextDamage(table, password, error);
        if (what.empty()) throw;
    }
    damage.clear();
    if (!what.empty())
        damage = LegalTextDamageBox(
            table, what, "Teksty podstawy prawnej z tego pliku, których nie można odczytać, pominięto");
    return any;
}

namespace {

// The slot's text as a new current row, its old row no longer current; inside the caller's write.
void AddRow(ZakresRecord &record, tables::TTable &table, int slot) {
    const size_t s = static_cast<size_t>(slot);
    const int count = table.RecordCount();
    // Row 0 names no record: only a real row is marked as replaced.
    if (count > 0 && record.RowNo[s] >= 1 && record.RowNo[s] <= count) {
        table.SetRecNo(record.RowNo[s]);
        table.Edit();
        table.Fields[kCurrentField].SetAsBoolean(false);
        table.Post();
    }
    table.Append();
    table.Fields[kNameField].SetAsString(record.Name[s]);
    const std::array<std::string, 3> parts = SplitLegalText(record.Text[s]);
    for (int part = 0; part < 3; ++part)
        if (!parts[static_cast<size_t>(part)].empty())
            table.Fields[kFirstPartField + part].SetAsString(parts[static_cast<size_t>(part)]);
    table.Fields[kSlotField].SetAsInteger(slot);
    table.Fields[kCurrentField].SetAsBoolean(true);
    table.Post();
    table.Last();
    record.RowNo[s] = table.RecNo();
}

void RenameRow(const ZakresRecord &record, tables::TTable &table, int slot) {
    const size_t s = static_cast<size_t>(slot);
    table.SetRecNo(record.RowNo[s]);
    table.Edit();
    table.Fields[kNameField].SetAsString(record.Name[s]);
    table.Post();
}

// Runs `write` on the open table as one write of the file: a kill or a failure mid-way leaves the
// file as it was. The row numbers of `record` are given back when the write is undone.
template <class Write>
void WriteAtOnce(ZakresRecord &record, tables::TTable &table, Write write) {
    const std::array<int32_t, kLegalSlots> rows = record.RowNo;
    table.Open();
    try {
        tables::TransactionScope transaction(table.Session(), {&table});
        write();
        transaction.Commit();
    } catch (...) {
        record.RowNo = rows;
        table.Close();
        throw;
    }
    table.Close();
}

}  // namespace

void AddZakresDB(ZakresRecord &record, tables::TTable &table, int slot) {
    WriteAtOnce(record, table, [&] { AddRow(record, table, slot); });
}

void SafeNameZakresDB(const ZakresRecord &record, tables::TTable &table, int slot) {
    ZakresRecord rows = record;
    WriteAtOnce(rows, table, [&] { RenameRow(record, table, slot); });
}

bool ChangeZakres(ZakresRecord &record) {
    bool any = false;
    for (size_t s = 0; s < kLegalSlots; ++s) {
        record.TextChanged[s] = record.Text[s] != record.TextSaved[s];
        record.NameChanged[s] = record.Name[s] != record.NameSaved[s];
        any = any || record.TextChanged[s] || record.NameChanged[s];
    }
    return any;
}

void SaveZakresDB(ZakresRecord &record, tables::TTable &table) {
    WriteAtOnce(record, table, [&] {
        for (int slot = 0; slot < kLegalSlots; ++slot) {
            const size_t s = static_cast<size_t>(slot);
            if (record.TextChanged[s] || (record.NameChanged[s] && record.RowNo[s] < 0))
                AddRow(record, table, slot);
            else if (record.NameChanged[s])
                RenameRow(record, table, slot);
        }
    });
}

}  // namespace storage
