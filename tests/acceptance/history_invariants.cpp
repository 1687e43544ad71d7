#include "tests/acceptance/history_invariants.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <limits>

#include "app/form1.h"
#include "storage/job_load.h"
#include "tests/support/record_differences.h"

namespace historyinvariants {

namespace {

constexpr int kStationCalcSystemField = 42;  // of the first job's record: "0" for "S", "1" for "D"

bool OfTheSaveMoment(storage::Source source) {
    return source == storage::Source::SaveDate || source == storage::Source::SaveYear ||
           source == storage::Source::SaveMonth || source == storage::Source::SaveDay;
}

// The record as the comparison reads it: the save moment's fields and the station's calculation
// system left out, and an empty text as the store keeps it, absent.
storage::JobRecord Compared(storage::JobRecord job) {
    for (int t = 0; t < storage::kJobTableCount; ++t) {
        storage::RecordValues &values = job[static_cast<size_t>(t)];
        for (const storage::FieldSpec &field : storage::LayoutOf(t))
            if (OfTheSaveMoment(field.source)) values.erase(field.field);
        std::erase_if(values, [](const auto &entry) {
            const auto *text = std::get_if<std::string>(&entry.second);
            return text != nullptr && text->empty();
        });
    }
    job[storage::kGenData].erase(kStationCalcSystemField);
    return job;
}

}  // namespace

bool ShowsAnUnchangedSavedJob(const TForm1 &form) {
    // The sign follows the job on a timer of its own: after a step that began another job it may
    // still stand for half a second, while the window holds no saved record any more.
    return form.SavedJobLabel->Caption() == QStringLiteral("Zlecenie zapisane w bazie") && form.SavedRecord &&
           form.ChangedSinceSave().isEmpty();
}

std::vector<std::string> UnchangedSavedJobFaults(TForm1 &form) {
    const storage::JobRecord shown = Compared(form.CollectJob());
    const storage::JobTables tables = form.JobTables();
    tables::TTable &genData = *tables[storage::kGenData];
    const bool wasActive = genData.Active();
    genData.Open();
    const int count = genData.RecordCount();
    genData.SetActive(wasActive);
    // The newest record first: the one a save just wrote.
    std::vector<std::string> nearest;
    size_t fewest = std::numeric_limits<size_t>::max();
    for (int recNo = count; recNo >= 1; --recNo) {
        std::vector<std::string> differences = RecordDifferences(Compared(storage::ReadJob(tables, recNo).Values()), shown);
        if (differences.empty()) return {};
        if (differences.size() < fewest) {
            fewest = differences.size();
            nearest = std::move(differences);
            nearest.insert(nearest.begin(), "the nearest of " + std::to_string(count) + " stored jobs, record " +
                                                std::to_string(recNo) + " (stored -> shown):");
        }
    }
    if (count < 1) return {"the job is shown as saved, and no job is stored"};
    return nearest;
}

std::vector<std::string> RememberedFileFaults(const TForm1 &form, const QString &folder) {
    std::vector<std::string> faults;
    for (const TForm1::RememberedFile &file : form.RememberedFiles()) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(file.name));
        if (!QFile::exists(path)) continue;
        const QStringList lines = ReadTextFileLines(path);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const size_t at = static_cast<size_t>(i);
            const std::function<QString(QString &)> *check =
                at < file.edits.size() ? &file.edits[at]->Check : file.memo != nullptr ? &file.memo->Check : nullptr;
            const std::string where = std::string(file.name) + ", line " + std::to_string(i + 1) + " \"" +
                                      lines[i].toStdString() + "\": ";
            if (check == nullptr) {
                faults.push_back(where + "no field of the file holds it");
                continue;
            }
            if (!*check) continue;
            QString typed = lines[i];
            if (const QString refused = (*check)(typed); !refused.isEmpty())
                faults.push_back(where + refused.toStdString());
        }
    }
    return faults;
}

}  // namespace historyinvariants
