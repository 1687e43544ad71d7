#pragma once
// The remarks ("UWAGI") hold two things: the reasons a writer of reasons (the verdict, the
// tariff-layout change's checklist) puts there, and what the officer types. A writer replaces the
// lines it wrote itself and keeps every other line, whatever its words: an officer's line that
// reads like a reason is still the officer's.
#include <optional>
#include <string>
#include <vector>

namespace evaluation {

// What a writer last wrote into the remarks, and the remarks' count of program writes just after
// (see TMemo::ProgramWrites): while that count holds, only the officer has changed them since.
struct WrittenReasons {
    std::vector<std::string> lines;
    long long writesAfter = -1;
};

// The remarks after a write of reasons: the reasons that say something, then the remarks without
// the lines `written` (the reasons the writer put there before), each taken where it first stands
// after the one before. Remarks whose earlier reasons are not known (`written` empty: set anew)
// are taken to hold the new reasons where they stand, as a job is saved with the reasons its verdict
// gives. Blank lines before and after the officer's lines are trimmed.
std::vector<std::string> RemarksWithReasons(const std::vector<std::string> &remarks,
                                            const std::vector<std::string> &reasons,
                                            const std::optional<std::vector<std::string>> &written);

}  // namespace evaluation
