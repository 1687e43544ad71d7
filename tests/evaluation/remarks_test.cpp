#include "evaluation/remarks.h"

#include <gtest/gtest.h>

#include "evaluation/verdict.h"

namespace evaluation {
namespace {

using Lines = std::vector<std::string>;

TEST(Remarks, TheReasonsAreWrittenAboveTheOfficersLinesAndReplaceTheirOwnEarlierLines) {
    struct Case {
        const char *what;
        Lines remarks, reasons, after;
    };
    const Case cases[] = {
        {"reasons into an empty memo, the blank ones left out",
         {},
         {"", "błąd liczników", "błąd oględzin (1ac,4b)"},
         {"błąd liczników", "błąd oględzin (1ac,4b)"}},
        {"the officer's description of the inspection fault stays under its reason",
         {"pęknięta plomba", "na obudowie"},
         {"", "", "błąd oględzin (7)"},
         {"błąd oględzin (7)", "pęknięta plomba", "na obudowie"}},
        {"an earlier verdict's reasons replaced, the officer's line between them kept",
         {"błąd pomiaru drogi , błąd pomiaru czasu", "", "wymieniono czujnik", "błąd oględzin (2,15bf)"},
         {"błąd pomiaru czasu", ""},
         {"błąd pomiaru czasu", "wymieniono czujnik"}},
        {"no reason left: only the officer's lines, their blank lines inside kept, around them trimmed",
         {"", "błąd ustawienia „k”", "", "uwaga pierwsza", "", "uwaga druga", ""},
         {"", ""},
         {"uwaga pierwsza", "", "uwaga druga"}},
        {"lines that only look like reasons are the officer's",
         {"błąd oględzin (rysa na szybce)", "błąd pomiaru czasu?", "błąd liczników, sprawdzić"},
         {"błąd liczników,błąd ustawienia „k”"},
         {"błąd liczników,błąd ustawienia „k”", "błąd oględzin (rysa na szybce)", "błąd pomiaru czasu?",
          "błąd liczników, sprawdzić"}},
        {"nothing failed, nothing typed", {"", ""}, {"", ""}, {}},
    };
    for (const Case &c : cases) {
        const Lines after = RemarksWithReasons(c.remarks, c.reasons);
        EXPECT_EQ(after, c.after) << c.what;
        EXPECT_EQ(RemarksWithReasons(after, c.reasons), after) << c.what << ": written again, nothing changes";
    }
}

TEST(Remarks, EveryReasonTheVerdictWritesIsKnownAsOne) {
    for (const bool first : {false, true})
        for (const bool second : {false, true}) {
            if (!first && !second) continue;
            EXPECT_TRUE(IsReasonLine(MeasurementReason(first, second))) << first << second;
            EXPECT_TRUE(IsReasonLine(CounterReason(first, second))) << first << second;
        }
    Array<std::string, kInspectionItems> marks;
    marks.fill("-");
    EXPECT_TRUE(IsReasonLine(InspectionReason(FailedItemsList(marks))));
    EXPECT_FALSE(IsReasonLine(InspectionReason("()")));
    EXPECT_FALSE(IsReasonLine(""));
}

}  // namespace
}  // namespace evaluation
