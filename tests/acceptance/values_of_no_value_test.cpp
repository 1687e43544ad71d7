// A value that is not there prints as a fresh job prints it, whatever left it out: a tariff page the
// meter never sent, a field typed and erased, a field typed as blanks only. And a job's tariffs are
// named on paper as the screen names them.
#include "tests/acceptance/job_comparison.h"

namespace {

class NoValue : public JobComparison {};

// The first part of a two-part readout sends the second layout's tariffs no mode-D steps: the first
// print shows them as the reprint of the reloaded job does.
TEST_F(NoValue, ModeDStepsOfTariffsNotSentPrintFirstAsOnTheReprint) {
    Start();
    Play("own_family_two_part.txt");
    const ShownJob shown = LookThroughJob();
    Save();
    Print({form->Panel246});  // WYZNACZENIE BŁĘDÓW WSKAZAŃ TAKSOMETRU
    ExpectReloadAndReprintEqual(shown, "12345");
}

}  // namespace
