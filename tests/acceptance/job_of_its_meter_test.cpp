// What a job prints and keeps as its meter's is that meter's: the option flags its identity sent, the
// courses it sent, and after a family button that family's fresh job, whatever was read, loaded or
// typed before.
#include <set>

#include "tests/acceptance/job_comparison.h"

namespace {

using jobcompare::Scenario;
using jobcompare::WithIdentity;

class JobOfItsMeter : public JobComparison {
protected:
    // The two option flags as the last print's pages give them, "TAK/NIE" for the first set and the
    // second not; pages that disagree give each of their answers.
    std::string FlagsPrinted() {
        PrintEverything();
        std::set<std::string> answers;
        for (const std::string &page : Printed(printRun)) {
            const std::string words = jobcompare::Words(page);
            const auto after = [&words](const std::string &label) {
                const size_t at = words.find(label);
                return at == std::string::npos ? std::string("?") : words.substr(at + label.size() + 1, 3);
            };
            if (Has(words, "Wybór taryfy w stanie WOLNY:"))
                answers.insert(after("Wybór taryfy w stanie WOLNY:") + "/" + after("Zmiana taryfy podczas kursu:"));
        }
        std::string text;
        for (const std::string &answer : answers) text += (text.empty() ? "" : " ") + answer;
        return text;
    }
};

TEST_F(JobOfItsMeter, TheOptionFlagsArePrintedFromTheJobAndKeptWithIt) {
    TForm1 &w = Start();
    Play("own_family_pass_one_run.txt");  // meter 12345, neither flag set
    Save();
    PlayText(WithIdentity(Scenario("own_family_pass_one_run.txt"), "61", "54321"));
    EXPECT_EQ(FlagsPrinted(), "TAK/TAK") << "the meter read out";
    Save();
    Load("12345");
    EXPECT_EQ(FlagsPrinted(), "NIE/NIE") << "a loaded job of a meter without the flags";
    Click(w.Panel163);  // Ust.
    Click(w.Panel162);  // Leg.
    TypeMeter(true);
    EXPECT_EQ(FlagsPrinted(), "NIE/NIE") << "a job typed after \"Leg.\"";
    Start();
    Load("54321");
    EXPECT_EQ(FlagsPrinted(), "TAK/TAK") << "the job with the flags reloaded";
}

}  // namespace
