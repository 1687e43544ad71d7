/*
 * Tests RemarksWithReasons, which merges a verdict's failure reasons into the officer's remark
 * lines. Each case gives the memo as it stands, the verdict's reasons, the reasons written last
 * time, and the expected memo. The expected memo puts the reasons on top and keeps the officer's
 * lines beneath. Every result is merged once more, with the same reasons passed as the written
 * ones, and must come back unchanged.
 */
#include "evaluation/remarks.h"

#include <gtest/gtest.h>

namespace evaluation {
namespace {

using Lines = std::vector<std::string>;

TEST(Remarks, TheReasonsAreWrittenAboveTheOfficersLinesAndReplaceTheirOwnEarlierLines) {
    // One table row: what labels the case in failure output, remarks is the memo before the merge,
    // and reasons holds one entry per possible reason, blank where that reason does not apply.
    struct Case {
        const char *what;
        Lines remarks, reasons;
        std::optional<Lines> written;  // nothing: remarks loaded with a job
        Lines after;
    };
    // In the third case, the lines written earlier are taken out of the memo and the new reason
    // goes on top. The officer's "wymieniono czujnik" is kept, and the blank line between the
    // earlier reasons goes with them.
    const Case cases[] = {
        {"reasons into an empty memo, the blank ones left out",
         {},
         {"", "błąd liczników", "błąd oględzin (1ac,4b)"},
         Lines{},
         {"błąd liczników", "błąd oględzin (1ac,4b)"}},
        {"the officer's description of the inspection fault stays under its reason",
         {"pęknięta plomba", "na obudowie"},
         {"", "", "błąd oględzin (7)"},
         Lines{"", ""},
         {"błąd oględzin (7)", "pęknięta plomba", "na obudowie"}},
        {"an earlier verdict's reasons replaced, the officer's line between them kept",
         {"błąd pomiaru drogi , błąd pomiaru czasu", "", "wymieniono czujnik", "błąd oględzin (2,15bf)"},
         {"błąd pomiaru czasu", ""},
         Lines{"błąd pomiaru drogi , błąd pomiaru czasu", "", "błąd oględzin (2,15bf)"},
         {"błąd pomiaru czasu", "wymieniono czujnik"}},
        {"no reason left: only the officer's lines, their blank lines inside kept, around them trimmed",
         {"", "błąd ustawienia „k”", "", "uwaga pierwsza", "", "uwaga druga", ""},
         {"", ""},
         Lines{"", "błąd ustawienia „k”"},
         {"uwaga pierwsza", "", "uwaga druga"}},
        {"the officer's line in a reason's words is the officer's, on a passing job",
         {"błąd pomiaru czasu", "błąd oględzin (3)"},
         {"", ""},
         Lines{"", ""},
         {"błąd pomiaru czasu", "błąd oględzin (3)"}},
        {"and under the same reason of the verdict",
         {"błąd pomiaru czasu"},
         {"", "błąd liczników"},
         Lines{"", ""},
         {"błąd liczników", "błąd pomiaru czasu"}},
        {"a reason gone, the officer's line of its words kept",
         {"błąd liczników", "błąd liczników"},
         {"", ""},
         Lines{"", "błąd liczników"},
         {"błąd liczników"}},
        {"loaded: the saved reasons, which the verdict gives again, stand above the officer's lines",
         {"błąd pomiaru czasu", "błąd pomiaru czasu", "wymieniono czujnik"},
         {"błąd pomiaru czasu", ""},
         std::nullopt,
         {"błąd pomiaru czasu", "błąd pomiaru czasu", "wymieniono czujnik"}},
        {"loaded passing job: every line is the officer's",
         {"błąd liczników"},
         {"", ""},
         std::nullopt,
         {"błąd liczników"}},
        {"nothing failed, nothing typed", {"", ""}, {"", ""}, Lines{"", ""}, {}},
    };
    for (const Case &c : cases) {
        const Lines after = RemarksWithReasons(c.remarks, c.reasons, c.written);
        EXPECT_EQ(after, c.after) << c.what;
        // Passing c.reasons as the written lines acts as a rewrite right after this merge. The
        // reasons just placed must be recognised as written ones, not doubled.
        EXPECT_EQ(RemarksWithReasons(after, c.reasons, c.reasons), after)
            << c.what << ": written again, nothing changes";
    }
}

}  // namespace
}  // namespace evaluation
