#pragma once
// The remarks ("UWAGI") hold two things: the verdict's reasons, written by the program, and what the
// officer types. The reasons are told apart by their wording, so a verdict worked out again replaces
// its own lines and keeps every line the officer wrote, on the screen and after a reload alike.
#include <string>
#include <string_view>
#include <vector>

namespace evaluation {

// Whether a line is one of the reasons ComputeVerdict writes.
bool IsReasonLine(std::string_view line);

// Tells the lines of one writer of reasons.
using ReasonTest = bool (*)(std::string_view line);

// The remarks after a verdict: its reasons that say something, then the officer's lines in their
// order (the lines `isReason` knows as reasons of an earlier verdict left out, blank lines before
// and after them trimmed).
std::vector<std::string> RemarksWithReasons(const std::vector<std::string> &remarks,
                                            const std::vector<std::string> &reasons,
                                            ReasonTest isReason = IsReasonLine);

}  // namespace evaluation
