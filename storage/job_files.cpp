#include "storage/job_files.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/background_task.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/folder_lock.h"
#include "platform/tables/file_pages.h"
#include "platform/tables/sqlite_link.h"
#include "platform/tables/super_journals.h"

namespace storage {

namespace {

constexpr const char *kHeadDamaged = "żadnego zapisanego w niej zlecenia nie można odczytać";
constexpr const char *kCutShort =
    "nie można w niej nic zapisać, a zleceń z brakującej części pliku nie można odczytać";

struct DamagedHead {
    const tables::TTable *table;
    tables::HeadDamageFound damage;
};

// Files whose head is damaged, or which are cut short into their head, stop the start: one message
// names every one of them with what is damaged.
void RefuseDamagedHeads(const std::vector<DamagedHead> &damaged) {
    if (damaged.empty()) return;
    std::string what, paths;
    for (const DamagedHead &file : damaged) {
        what += (what.empty() ? "" : "; ") + file.table->TableName() + ": " + file.damage.what + ", więc " +
                (file.damage.cutShort ? kCutShort : kHeadDamaged);
        paths += (paths.empty() ? "" : ", ") +
                 std::filesystem::absolute(file.table->TableName()).lexically_normal().string();
    }
    const bool one = damaged.size() == 1;
    throw EDatabaseError(what + ". Nic nie zostało zmienione. " + (one ? "Plik: " : "Pliki: ") + paths +
                         (one ? ". Przywróć go z kopii zapasowej." : ". Przywróć je z kopii zapasowej."));
}

// The job the newest record of a job's other table links to; 0 when it cannot be read.
int NewestLinkedJob(tables::TTable &table, int linkField) {
    try {
        const int count = table.RecordCount();
        if (count == 0) return 0;
        table.SetRecNo(count);
        return table.Fields[linkField].AsInteger();
    } catch (const EDatabaseError &) {
        return 0;
    }
}

}  // namespace

std::vector<CheckedFile> OpenJobFiles(const JobTables &tables) {
    // No file is created after this start (a save never makes a job file).
    struct NoNewFiles {
        const JobTables &tables;
        ~NoNewFiles() {
            for (tables::TTable *table : tables) table->SetNewFilePassword("");
        }
    } noNewFiles{tables};
    // First every file as it is: which ones hold no table yet (missing, of zero length, or left
    // empty by a create cut short), and which one holds a job.
    std::vector<std::string> blank;
    std::vector<DamagedHead> damagedHeads;
    size_t missing = 0;
    const tables::TTable *holder = nullptr;
    int newestLinked = 0;
    for (tables::TTable *const &table : tables) {
        table->SetNewFilePassword("");
        try {
            table->Open();
        } catch (const tables::ENoTableYet &) {
            std::error_code error;
            missing += !std::filesystem::exists(std::filesystem::symlink_status(table->TableName(), error));
            blank.push_back(table->TableName());
            continue;
        } catch (const EDatabaseError &error) {
            const std::string path = std::filesystem::absolute(table->TableName()).lexically_normal().string();
            tables::HeadDamageFound damage = tables::HeadDamage(
                path, table->TableName(),
                tables::DeriveTableKey(TableFileOf(static_cast<int>(&table - tables.data() + 1)).password));
            // A file that is no table at all (no page reads with its key, or it is no regular file)
            // is named like a damaged head; a lock is no damage.
            const std::string said = error.what(), prefix = table->TableName() + ": ";
            if (damage.what.empty() && !dynamic_cast<const tables::ELockedFile *>(&error) &&
                said.rfind(prefix, 0) == 0)
                damage.what = said.substr(prefix.size());
            if (damage.what.empty()) {
                RefuseDamagedHeads(damagedHeads);
                throw;
            }
            damagedHeads.push_back({table, std::move(damage)});
            continue;
        }
        if (!holder && table->RecordCount() > 0) holder = table;
        if (const int t = static_cast<int>(&table - tables.data()); t != kGenData)
            newestLinked = std::max(newestLinked, NewestLinkedJob(*table, LinkFieldOf(t)));
        table->Close();
    }
    RefuseDamagedHeads(damagedHeads);
    // Beside saved jobs a file of zero bytes is a file cut to nothing: it opens as such and nothing
    // is made in it; a missing one stops the start.
    if (missing > 0 && holder) {
        std::string names;
        for (const std::string &name : blank) names += (names.empty() ? "" : ", ") + name;
        const bool one = blank.size() == 1;
        const char *state = missing == blank.size() ? (one ? "brak pliku tabeli" : "brak plików tabel")
                            : missing == 0 ? (one ? "plik tabeli jest pusty" : "pliki tabel są puste")
                                           : "brak plików tabel lub są one puste";
        throw EDatabaseError(names + ": " + state + ", a " + holder->TableName() +
                             " zawiera zapisane rekordy; niczego nie utworzono (przywróć pliki)");
    }
    // While no job is kept anywhere, the files holding no table are made (the first start, or a
    // first start cut short).
    std::vector<CheckedFile> files;
    for (size_t t = 0; t < tables.size(); ++t) {
        tables[t]->SetZeroLengthIsCut(holder != nullptr);
        if (!holder) tables[t]->SetNewFilePassword(TableFileOf(static_cast<int>(t) + 1).password);
        tables[t]->Open();
        // Every save links a record of each other table to its job: the newest job they link to is
        // within the job table's count, also where damage hides it there.
        if (t == kGenData) tables[t]->KnowRecords(newestLinked);
        // A file cut to nothing has no pages to check.
        if (const auto status = tables::StatusOf(tables[t]->Path()); !status || status->size > 0)
            files.push_back({tables[t]->Path(), tables[t]->TableName(), tables[t]->Key(), StaleTree(*tables[t])});
        tables[t]->Close();
    }
    tables::RemoveOrphanSuperJournals(std::filesystem::absolute(tables[kGenData]->TableName()).parent_path());
    return files;
}

namespace {

// The opening ahead and the session lent to it.
struct OpeningAhead {
    tables::TSession *session = nullptr;
    runtime::BackgroundTask<std::shared_ptr<const void>> task;

    // Waits for the task and gives the session back.
    std::shared_ptr<const void> Finish() {
        if (!task.Started()) return nullptr;
        task.Wait();
        std::exchange(session, nullptr)->GiveBack();
        return task.Get();
    }
    ~OpeningAhead() {
        task.Wait();
        if (session) session->GiveBack();
    }
};

// Made at the first opening ahead, after the session it works on, so that at exit it waits for its
// thread before the session goes.
OpeningAhead &Ahead() {
    static OpeningAhead ahead;
    return ahead;
}

std::shared_ptr<const void> OpenTableFiles(tables::TSession &session, const std::filesystem::path &folder) {
    std::shared_ptr<const void> hold;
    try {
        hold = runtime::HoldFolder(folder.string());
    } catch (const EDatabaseError &) {
        return nullptr;
    }
    for (const TableFile &entry : kTableSet) {
        tables::TTable table(session);
        table.SetTableName((folder / entry.file).string());
        table.SetStructure(StructureOf(entry.object - 1));
        table.SetExpectedPassword(entry.password);
        try {
            table.Open();
        } catch (const std::exception &) {
            continue;
        }
        table.Close();
    }
    return hold;
}

}  // namespace

void OpenTablesAhead(tables::TSession &session, const std::filesystem::path &folder) {
    OpeningAhead &ahead = Ahead();
    ahead.Finish();  // one started before and not waited for
    for (const TableFile &entry : kTableSet) session.DeriveAhead(entry.password);
    ahead.task.Start([&session, folder] { return OpenTableFiles(session, folder); });
    ahead.session = &session;
    session.LendTo(ahead.task.ThreadId());
}

std::shared_ptr<const void> WaitForTablesOpenedAhead() {
    return Ahead().Finish();
}

}  // namespace storage
