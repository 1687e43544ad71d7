#include "storage/job_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <set>

#include "platform/runtime/errors.h"
#include "platform/tables/file_pages.h"
#include "platform/tables/sqlite_link.h"
#include "storage/field_values.h"
#include "storage/table_upkeep.h"

namespace storage {

namespace {

void WriteField(tables::TTable &table, int field, const FieldValue &value) {
    const tables::TField target = table.Fields[field];
    if (const auto *text = std::get_if<std::string>(&value))
        target.SetAsString(*text);
    else if (const auto *number = std::get_if<int32_t>(&value))
        target.SetAsInteger(*number);
    else
        target.SetAsBoolean(std::get<bool>(value));
}

// Closes the tables however the save ends.
struct ClosedOnExit {
    const JobTables &tables;
    ~ClosedOnExit() {
        for (tables::TTable *table : tables) table->Close();
    }
};

}  // namespace

int LinkFieldOf(int table) {
    return table == kGenData2 ? 41 : 1;
}

namespace {

// The records whose field `field` is empty or "---", ascending: the free slots of a dictionary.
std::vector<int> FreeSlots(tables::TTable &genData2, int field) {
    std::vector<int> free = genData2.RecordsWith(field, "");
    const std::vector<int> freed = genData2.RecordsWith(field, "---");
    free.insert(free.end(), freed.begin(), freed.end());
    std::sort(free.begin(), free.end());
    return free;
}

// The free slots the entries would take that cannot be read, or be reached through the tree of
// records (a write cannot reach them), read outside any write (a damaged page read inside a write
// ends it): for each field, up to as many slots that read whole as it has entries.
std::set<int> DamagedSlots(tables::TTable &genData2, const std::vector<DictionaryEntry> &dictionary) {
    std::map<int, int> wanted;
    for (const DictionaryEntry &entry : dictionary)
        if (!IsFree(entry.value)) ++wanted[entry.field];
    std::set<int> damaged;
    genData2.Open();
    for (const auto &[field, count] : wanted) {
        int whole = 0;
        for (const int recNo : FreeSlots(genData2, field)) {
            if (whole == count) break;
            genData2.SetRecNo(recNo);
            try {
                genData2.Fields[field].AsString();
                if (genData2.ReachedThroughTree()) {
                    ++whole;
                    continue;
                }
            } catch (const tables::EDamagedRecord &) {
            }
            damaged.insert(recNo);
        }
    }
    genData2.Close();
    return damaged;
}

}  // namespace

bool AddToDictionary(tables::TTable &genData2, const DictionaryEntry &entry,
                     const std::set<int> &damagedSlots) {
    if (IsFree(entry.value)) return false;
    for (const int recNo : genData2.RecordsWith(entry.field, entry.value)) {
        genData2.SetRecNo(recNo);
        if (entry.positionField < 0 || genData2.Fields[entry.positionField].AsString() == entry.position)
            return false;
    }
    // The first record whose field is empty or "---" and which reads whole: a damaged slot is
    // passed over (it holds no entry that could be listed).
    for (const int recNo : FreeSlots(genData2, entry.field)) {
        if (damagedSlots.count(recNo)) continue;
        genData2.SetRecNo(recNo);
        try {
            genData2.Edit();
        } catch (const tables::EDamagedRecord &) {
            continue;
        }
        genData2.Fields[entry.field].SetAsString(entry.value);
        if (entry.positionField >= 0) genData2.Fields[entry.positionField].SetAsString(entry.position);
        genData2.Post();
        return true;
    }
    return false;
}

namespace {

// The record count of a job table, -1 when it cannot be read; the table is left open or closed as it was.
int CountOf(tables::TTable &table) {
    const bool wasOpen = table.Active();
    int count = -1;
    try {
        table.Open();
        count = table.RecordCount();
    } catch (const EDatabaseError &) {
    }
    if (!wasOpen) table.Close();
    return count;
}

// How many records `table` holds, where damage hides its newest ones from its own count (which then
// comes from its whole leaves): every save adds one record to each job table, and a job table may
// hold more records than the job table (of older saves) but not fewer. So a job's other table holds
// at least as many as the job table, and the job table at least as many as the fewest of the others.
int RecordsHeld(const JobTables &tables, tables::TTable &table) {
    const int own = CountOf(table);
    if (&table != tables[kGenData]) return std::max(own, CountOf(*tables[kGenData]));
    int fewest = INT_MAX;
    for (int t = kGenData + 1; t < kJobTableCount; ++t)
        fewest = std::min(fewest, CountOf(*tables[static_cast<size_t>(t)]));
    return std::max(own, fewest);
}

// Records a whole leaf of the open `table` holds that the tree above no longer leads to (a write
// would leave them out of it for good), in the officer's words; empty when none.
std::string RecordsOffTheTree(tables::TTable &table) {
    const std::vector<int> off = table.RecordsOffTheTree();
    if (off.empty()) return {};
    std::string records;
    for (const int recNo : off) records += (records.empty() ? "" : ", ") + std::to_string(recNo);
    return std::string("strony nad rekordami tabeli są starszą kopią i nie prowadzą do ") +
           (off.size() == 1 ? "całego rekordu " : "całych rekordów ") + records;
}

// What keeps any write out of the open `table`, in the officer's words: its file cut short, its
// older head, or records off its tree; empty when none.
std::string WriteStopper(tables::TTable &table) {
    if (std::string refusal = table.WriteRefusal(); !refusal.empty()) return refusal;
    return RecordsOffTheTree(table);
}

// What of `table` stops a save (a damaged page, or what WriteStopper tells) and what of its saved
// jobs can still be loaded.
std::string DamageOf(const JobTables &tables, tables::TTable &table) {
    const int count = RecordsHeld(tables, table);
    table.Open();
    const tables::PageDamage damage = table.Damage();
    const std::string cut = WriteStopper(table);
    table.Close();
    std::string pages;
    for (const uint32_t page : damage.pages) pages += (pages.empty() ? "" : ", ") + std::to_string(page);
    // The engine may find damage no page shows on its own (pages that pass their checks but do not
    // fit together): the file is named damaged without a page.
    const std::string what = !cut.empty() ? cut
                             : damage.pages.empty()
                                 ? "plik tabeli jest uszkodzony (jego strony do siebie nie pasują)"
                             : damage.pages.size() == 1 ? "strona " + pages + " pliku tabeli jest uszkodzona"
                                                        : "strony " + pages + " pliku tabeli są uszkodzone";
    const int lost = count - damage.readableRecords;
    const std::string jobs =
        lost <= 0 ? "wszystkie zapisane w niej zlecenia można nadal wczytać"
        : lost >= count
            ? "żadnego z " + std::to_string(count) + " zapisanych w niej rekordów zleceń nie można odczytać"
            : std::to_string(lost) + " z " + std::to_string(count) +
                  " zapisanych w niej rekordów zleceń nie można odczytać, pozostałe "
                  "zlecenia można nadal wczytać";
    return what + "; " + jobs;
}

// Whether damage of job table `t` stops the save of `job` too: its file refuses every write, or
// its record of the job, appended alone in a write that is taken back, meets a damaged page.
bool StopsTheSave(tables::TSession &session, const JobTables &tables, size_t t, const JobRecord &job) {
    tables::TTable &table = *tables[t];
    bool stops = false;
    try {
        table.Open();
        stops = !WriteStopper(table).empty();
        if (!stops) {
            const int number = t == kGenData ? 0 : CountOf(*tables[kGenData]) + 1;
            tables::TransactionScope tried(session, {&table});
            table.Append();
            for (const auto &[field, value] : job[t]) WriteField(table, field, value);
            if (t != kGenData) table.Fields[LinkFieldOf(static_cast<int>(t))].SetAsInteger(number);
            table.Post();
        }
    } catch (const tables::EDamagedPage &) {
        stops = true;
    } catch (const EDatabaseError &) {
        // Not damage (another program's hold, a full disk): the save itself tells of it.
    }
    table.Close();
    return stops;
}

// A save that damage stops, `met` being the file it met first: named with every job file whose
// damage would stop it, what is damaged in each and what of its saved jobs can still be loaded, so
// that all of them can be restored at once.
[[noreturn]] void RefuseSave(tables::TSession &session, const JobTables &tables, tables::TTable &met,
                             const JobRecord &job) {
    std::string what = met.TableName() + ": zlecenia nie zapisano, bo " + DamageOf(tables, met);
    std::string paths = met.Path();
    bool several = false;
    for (size_t t = 0; t < tables.size(); ++t) {
        if (tables[t] == &met || !StopsTheSave(session, tables, t, job)) continue;
        what += "; " + tables[t]->TableName() + ": " + DamageOf(tables, *tables[t]);
        paths += ", " + tables[t]->Path();
        several = true;
    }
    throw EDatabaseError(what + ". Nic nie zostało zmienione. Przywróć " + (several ? "pliki " : "plik ") +
                         paths + " z kopii zapasowej.");
}

// A save another program's hold on a file stops (a backup's or a table viewer's read): named with the
// files held and their paths, and what the officer can do.
[[noreturn]] void RefuseLockedSave(const tables::ELockedFile &error) {
    std::string names, paths;
    for (const tables::ELockedFile::File &file : error.Files()) {
        names += (names.empty() ? "" : ", ") + file.name;
        paths += (paths.empty() ? "" : ", ") + file.path;
    }
    const bool one = error.Files().size() == 1;
    throw EDatabaseError(names +
                         (one ? ": tabela jest zablokowana przez inny program, który używa pliku "
                              : ": tabele są zablokowane przez inny program, który używa plików ") +
                         paths +
                         ", więc zlecenia nie zapisano. Nic nie zostało zmienione. Zamknij tamten program "
                         "i zapisz zlecenie ponownie.");
}

// A file changed under the running program (replaced by something that is no file, or made
// read-only) stops the save before anything is written: named alone, with its path and what to do.
void RefuseChangedFile(const tables::TTable &table) {
    const std::string path = std::filesystem::absolute(table.TableName()).lexically_normal().string();
    std::string cause;
    try {
        tables::CheckTableName(path, table.TableName());
    } catch (const EDatabaseError &error) {
        cause = std::string(error.what()).substr(table.TableName().size() + 2);
    }
    const bool readOnly = cause.empty() && std::filesystem::exists(path) &&
                          ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
    if (readOnly) cause = "plik tabeli jest tylko do odczytu";
    if (cause.empty()) return;
    throw EDatabaseError(ChangedFileBox(
        table, cause,
        readOnly ? FileRefusal{kSaveRefused.notDone, "Przywróć mu prawo zapisu i zapisz zlecenie ponownie."}
                 : kSaveRefused));
}

int SaveOnce(tables::TSession &session, const JobTables &tables, const JobRecord &job,
             const std::vector<DictionaryEntry> &dictionary, const std::set<int> &damagedSlots) {
    ClosedOnExit closer{tables};
    for (const tables::TTable *table : tables) RefuseChangedFile(*table);
    for (tables::TTable *table : tables) OpenJobFile(*table, kSaveRefused);
    // A file cut short lost pages a write could go on from as if they were there, a write under an
    // older head would take pages the file holds as new ones, and one under an older page above the
    // records would leave records out of the tree for good: nothing is written into such a file.
    for (tables::TTable *table : tables)
        if (!WriteStopper(*table).empty()) RefuseSave(session, tables, *table, job);
    tables::TransactionScope transaction(session, {tables[0], tables[1], tables[2], tables[3], tables[4],
                                                   tables[5], tables[6], tables[7], tables[8], tables[9]});
    for (tables::TTable *table : tables) table->Append();
    for (int t = 0; t < kJobTableCount; ++t)
        for (const auto &[field, value] : job[static_cast<size_t>(t)])
            WriteField(*tables[static_cast<size_t>(t)], field, value);

    tables::TTable &genData = *tables[kGenData];
    genData.Post();
    genData.Last();
    const int32_t number = genData.Fields[kJobNumberField].AsInteger();
    for (int t = kGenData + 1; t < kJobTableCount; ++t) {
        tables::TTable &child = *tables[static_cast<size_t>(t)];
        child.Fields[LinkFieldOf(t)].SetAsInteger(number);
        child.Post();
    }
    for (const DictionaryEntry &entry : dictionary) AddToDictionary(*tables[kGenData2], entry, damagedSlots);
    transaction.Commit();
    return number;
}

// The table a damage report names ("<table>: ..."), if it is one of the job tables.
tables::TTable *TableNamedIn(const JobTables &tables, const std::string &message) {
    for (tables::TTable *table : tables)
        if (message.rfind(table->TableName() + ": ", 0) == 0) return table;
    return nullptr;
}

}  // namespace

std::string StaleTree(tables::TTable &table) {
    if (std::string head = table.HeadOlderThanPages(); !head.empty()) return head;
    return RecordsOffTheTree(table);
}

std::string ChangedFileBox(const tables::TTable &table, const std::string &cause,
                           const FileRefusal &refusal) {
    const std::string path = std::filesystem::absolute(table.TableName()).lexically_normal().string();
    return table.TableName() + ": " + cause +
           (refusal.notDone.empty() ? std::string() : ", więc " + std::string(refusal.notDone)) +
           ". Nic nie zostało zmienione. Plik: " + path + ". " + std::string(refusal.todo);
}

void OpenJobFile(tables::TTable &table, const FileRefusal &refusal) {
    try {
        table.Open();
    } catch (const tables::ELockedFile &) {
        throw;
    } catch (const tables::EDiskFull &) {
        throw;
    } catch (const EDatabaseError &error) {
        // Only a file that is no longer the one opened before is named so; damage of the file
        // opened before tells of itself.
        const std::string said = error.what(), prefix = table.TableName() + ": ";
        if (said.rfind(prefix, 0) != 0 ||
            (!table.Path().empty() && tables::IdentityOf(table.Path()) == table.Identity()))
            throw;
        throw EDatabaseError(ChangedFileBox(table, said.substr(prefix.size()), refusal));
    }
}

// A page that cannot be read stops the whole save, which leaves every table as it was. When the
// page is one of a table's indexes, the indexes are rebuilt from its records and the save runs
// again; a table whose records cannot all be read is named, with what the officer can do, and so are
// the files another program holds and a full disk.
int SaveJob(tables::TSession &session, const JobTables &tables, const JobRecord &job,
            const std::vector<DictionaryEntry> &dictionary) {
    EndTableUpkeep();
    std::set<int> damagedSlots;
    for (int attempt = 0;; ++attempt) {
        try {
            return SaveOnce(session, tables, job, dictionary, damagedSlots);
        } catch (const tables::EDamagedPage &error) {
            tables::TTable *damaged = TableNamedIn(tables, error.what());
            if (!damaged) throw;
            if (damaged == tables[kGenData2]) {
                const size_t known = damagedSlots.size();
                damagedSlots.merge(DamagedSlots(*damaged, dictionary));
                if (damagedSlots.size() > known) continue;
            }
            bool rebuilt = false;
            if (attempt < kJobTableCount) {
                damaged->Open();
                rebuilt = damaged->ClearDamagedFreePages() || damaged->RebuildIndexes();
                damaged->Close();
            }
            if (!rebuilt) RefuseSave(session, tables, *damaged, job);
        } catch (const tables::ELockedFile &error) {
            RefuseLockedSave(error);
        } catch (const tables::EDiskFull &error) {
            // The save is one transaction, which the engine takes back whole when a write fails.
            throw EDatabaseError(
                std::string(error.what()) +
                ", więc zlecenia nie zapisano. Nic nie zostało zmienione. Zwolnij miejsce na "
                "dysku i zapisz zlecenie ponownie.");
        }
    }
}

}  // namespace storage
