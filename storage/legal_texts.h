#pragma once
// The legal-basis texts: up to eight named texts (slots 0..7) of the scope of checks ("zakres.db")
// and of the requirements ("wymagania.db"). A changed text is never overwritten: its row stops
// being current and a new current row is appended.
//
// Row fields: 1 slot name, 2..4 the text in parts of 255, 510-and-on characters, 5 current,
// 6 slot number.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tables/table.h"

namespace storage {

inline constexpr int kLegalSlots = 8;

// One set of eight slots as the editor works on it.
struct ZakresRecord {
    std::array<std::string, kLegalSlots> Text, TextSaved, Name, NameSaved;
    std::array<int32_t, kLegalSlots> RowNo{-1, -1, -1, -1, -1, -1, -1, -1};  // current row, -1 none
    std::array<uint8_t, kLegalSlots> TextChanged{}, NameChanged{};
    int32_t Selected = 0;
    int32_t ShownRow = -1;  // the row whose text the job form shows (and a saved job keeps), -1 none
};

// Loads the current rows (at most eight; a slot number outside 0..7 counts as 0; of two rows of
// one slot the later wins); slots without a current row keep their texts. True when any was read.
bool GetZakresDB(ZakresRecord &record, tables::TTable &table);
// The window's load: as GetZakresDB, but damage is passed over: a row that cannot be read is left
// out, and a file whose head or pages above its rows cannot be read gives no row. `damage` gets
// what was met for the officer (the table, what is damaged, that nothing was changed, the file and
// what to do), empty when nothing was. Any other failure (a lock, a missing right) raises.
bool GetReadableZakresDB(ZakresRecord &record, tables::TTable &table, std::string_view password,
                         std::string &damage);
// Each write below is one write of the file: a kill or a failure leaves the old texts or the new.
// What damage `error`, raised by a read of the legal-text table keyed with `password`, met, in the
// officer's words ("<table>: ..."; a damaged head named with its page): empty when `error` is no
// damage (a lock, a full disk, a missing right). The table is closed.
std::string LegalTextDamage(tables::TTable &table, std::string_view password, const EDatabaseError &error);
// The box for damage `what` of the legal-text table: what was met, what the program did instead
// (`kept`), that the jobs are within reach and nothing was changed, the file and what to do.
std::string LegalTextDamageBox(const tables::TTable &table, const std::string &what, std::string_view kept);
// Stores the slot as a new current row; the row it replaces stops being current.
void AddZakresDB(ZakresRecord &record, tables::TTable &table, int slot);
// Renames the slot's current row in place.
void SafeNameZakresDB(const ZakresRecord &record, tables::TTable &table, int slot);
// Marks the slots whose text or name differs from what was loaded; true when any does.
bool ChangeZakres(ZakresRecord &record);
// Stores every slot marked by the last ChangeZakres: a changed text as a new row, a changed name
// in place (as a new row when the slot has none).
void SaveZakresDB(ZakresRecord &record, tables::TTable &table);

// The text (UTF-8) in the three parts of the row: characters 1..255, 256..510, 511 and on.
std::array<std::string, 3> SplitLegalText(const std::string &text);

}  // namespace storage
