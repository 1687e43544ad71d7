#pragma once
// The window's fields whose texts the documents' QR codes carry, and the question asked before a
// print whose codes could not carry them whole.
#include <vector>

#include "printing/print_run_plan.h"

class TEdit;
class TForm1;

namespace printing {

// Every field a document's code carries; the tariff annex's identity code carries them all.
std::vector<TEdit *> CodeFields(TForm1 &w);

// Before a print of `choices`: when a field that a chosen document's code carries holds more than
// the code takes, or letters the code cannot carry (a record saved by an earlier build, or loaded),
// asks the officer, naming each such field, whether to print all the same. True when every such
// field fits or the officer answers "Tak".
bool CodeFieldsFitOrPrintAnyway(TForm1 &w, const PrintChoices &choices);

}  // namespace printing
