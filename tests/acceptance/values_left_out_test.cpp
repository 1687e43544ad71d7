// A value the fresh program cannot be given is left out of a comparison, and only that value: the
// lines that differ where they show it are no difference, every other difference stays.
#include "tests/acceptance/values_left_out.h"

#include <gtest/gtest.h>

namespace {

// A single field whose fresh text is "---" and whose text after the history is "ZT 1/2024". A line
// pair is dropped when taking these texts out leaves equal lines, as with "shown Edit23: " on both
// sides.
const std::vector<leftout::Value> kTypeApproval = {{"Edit23", "---", "ZT 1/2024"}};
// This text has two lines, so Pieces gives three pieces on each side: the whole text, the text
// with "\n" written out, and each line. The pieces are paired by position, so "Zakład" pairs with
// "Firma" and "Pomiarowy" with "Nowa".
const std::vector<leftout::Value> kMaker = {{"Memo3", "Zakład\nPomiarowy", "Firma\nNowa"}};

TEST(ValuesLeftOut, OnlyTheLinesThatShowTheValueAreLeftOut) {
    struct Case {
        const char *what;
        std::vector<leftout::Value> values;
        std::string diff;
        std::string left;  // the differences that stay
    };
    // The "--- " and "+++ " header lines never count as changed lines. They are kept in the output
    // only when a difference remains.
    const std::string header = "--- fresh.txt\n+++ after.txt\n";
    const Case cases[] = {
        {"nothing left out", {}, header + "@@ -1 +1 @@\n-shown a: x\n+shown a: y\n",
         header + "@@ -1 +1 @@\n-shown a: x\n+shown a: y\n"},
        {"the screen, the record and a page showing the value",
         kTypeApproval,
         header + "@@ -3,4 +3,4 @@\n shown x: 1\n-shown Edit23: ---\n-record 73: ---\n+shown Edit23: ZT 1/2024\n"
                  "+record 73: ZT 1/2024\n@@ -9 +9 @@\n-page 2| Zatwierdzenie typu: --- z dnia\n"
                  "+page 2| Zatwierdzenie typu: ZT 1/2024 z dnia\n",
         ""},
        {"a line that differs beyond the value stays, with its hunk",
         kTypeApproval,
         header + "@@ -3,2 +3,2 @@\n-shown Edit23: ---\n-page 1| ZT: --- 12,40 zł\n+shown Edit23: ZT 1/2024\n"
                  "+page 1| ZT: ZT 1/2024 12,50 zł\n",
         header + "@@ -3,2 +3,2 @@\n-page 1| ZT: --- 12,40 zł\n+page 1| ZT: ZT 1/2024 12,50 zł\n"},
        {"another field's line showing the same texts stays",
         kTypeApproval,
         header + "@@ -5 +5 @@\n-shown Edit24: ---\n+shown Edit24: V9.99\n",
         header + "@@ -5 +5 @@\n-shown Edit24: ---\n+shown Edit24: V9.99\n"},
        {"a text of several lines, line by line on the screen and whole in the record",
         kMaker,
         header + "@@ -1,3 +1,3 @@\n-shown Memo3: Zakład\n-shown Memo3: Pomiarowy\n-record 12: Zakład\\nPomiarowy\n"
                  "+shown Memo3: Firma\n+shown Memo3: Nowa\n+record 12: Firma\\nNowa\n",
         ""},
    };
    // Hunk headers are kept as they are, with their counts not rewritten.
    for (const Case &c : cases) EXPECT_EQ(leftout::Beyond(c.diff, c.values), c.left) << c.what;
}

}  // namespace
