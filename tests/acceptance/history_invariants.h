#pragma once
// What must hold after every step of a generated history, beside its job's comparison with a fresh
// program's: each check gives the faults it finds, one line each, none when it holds.
#include <QString>
#include <string>
#include <vector>

class TForm1;

namespace historyinvariants {

// Whether the window shows its job as saved and not changed since ("Zlecenie zapisane w bazie").
bool ShowsAnUnchangedSavedJob(const TForm1 &form);
// A job shown as saved and not changed since holds what its stored record holds: the record the
// save would write now is one of the stored jobs' records. The fields a save stamps with its own
// moment, and the station's calculation system that the first job's record keeps, are its own.
// Gives the differences from the nearest stored record when none is the same.
std::vector<std::string> UnchangedSavedJobFaults(TForm1 &form);

// Every line of each station file that remembers fields' texts (TForm1::RememberedFiles) in
// `folder` is taken by its field's check: a line of the file's edits by that edit's, the lines
// after them by the memo's.
std::vector<std::string> RememberedFileFaults(const TForm1 &form, const QString &folder);

}  // namespace historyinvariants
