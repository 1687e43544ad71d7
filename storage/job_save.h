#pragma once
// Saving a job: one new record in each of the ten job tables, linked by the job number that the
// job table gives its new record, and the job's free texts added to the dictionaries of earlier
// entries. All of it is one transaction: a failure anywhere leaves every table as it was.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/tables/session.h"
#include "platform/tables/table.h"
#include "storage/job_layout.h"

namespace storage {

using FieldValue = std::variant<std::string, int32_t, bool>;
// The fields of one new record, by field number; fields not present stay empty.
using RecordValues = std::map<int, FieldValue>;
// One job: the record of every job table, indexed as JobTable.
using JobRecord = std::array<RecordValues, kJobTableCount>;
using JobTables = std::array<tables::TTable *, kJobTableCount>;

// One value for a dictionary of earlier entries: `value` in field `field` of a GenData2 record,
// and for a person also `position` in the position field.
struct DictionaryEntry {
    int field;
    std::string value;
    int positionField = -1;
    std::string position = {};
};

// The dictionary fields of GenData2 and the link fields of the job tables.
inline constexpr int kJobNumberField = 40;
inline constexpr int kPersonField = 33, kManufacturerField = 34, kPlaceField = 35, kApplicantField = 36;
inline constexpr int kSealField = 37, kDeviceField = 38, kPositionField = 39;
int LinkFieldOf(int table);

// Writes `job` as a new job and adds `dictionary` in order; returns the new job number. The
// tables are opened and closed here; on any failure nothing of the job lands and the error is
// raised again.
int SaveJob(tables::TSession &session, const JobTables &tables, const JobRecord &job,
            const std::vector<DictionaryEntry> &dictionary);

// What a command that met a job file changed under the running program did not do ("zlecenia nie
// zapisano"; empty when it only read), and what the officer does then.
struct FileRefusal {
    std::string_view notDone;
    std::string_view todo = "Przywróć go z kopii zapasowej.";
};
inline constexpr FileRefusal kSaveRefused{"zlecenia nie zapisano",
                                          "Przywróć go z kopii zapasowej i zapisz zlecenie ponownie."};
inline constexpr FileRefusal kLoadRefused{"żadnego zapisanego w nim rekordu nie można odczytać"};

// The officer's box for job file `table` that cannot be used as it is: the file, `cause`, what
// `refusal` did not do, that nothing was changed, its path and what to do.
std::string ChangedFileBox(const tables::TTable &table, const std::string &cause, const FileRefusal &refusal);

// Opens job table `table`. Where its path no longer names the file opened before and what is there
// now cannot be opened as the table (another table's file, a folder, a link to a device, nothing),
// raises an EDatabaseError that names the file, the cause, what `refusal` did not do, that nothing
// was changed, the path and what to do; any other failure is raised as it is.
void OpenJobFile(tables::TTable &table, const FileRefusal &refusal = {});

// What of the open job table `table` a save would leave damaged for good, beside the pages that fail
// their check: its head older than its pages, or pages above its records older than records they no
// longer lead to (a save into it is refused), in the officer's words; empty when neither. Reads the
// head and the newest records only, unless records lie beyond the tree.
std::string StaleTree(tables::TTable &table);

// Adds one value to the dictionary kept in the open GenData2 table: unless it is already there
// (or is empty or "---"), it goes into the first record whose field is empty or "---". Returns
// whether it was written. The dictionary fields are found through the table's indexes. A free
// record that is damaged, or listed in `damagedSlots`, is passed over.
bool AddToDictionary(tables::TTable &genData2, const DictionaryEntry &entry, const std::set<int> &damagedSlots = {});

}  // namespace storage
