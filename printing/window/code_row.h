#pragma once
// QR codes drawn on a page of the print run, each kept with its quiet zone inside the sheet.
#include <limits>
#include <string>
#include <vector>

#include "platform/gui/canvas.h"
#include "platform/gui/printer.h"

class TForm1;

namespace printing {

// Draws `codes` (already written) side by side from (left, top) at `module` pixels a module, placed
// by PlaceCodeRow on the run's sheet of base length m so that each, with its quiet zone, stays at
// least 5 mm inside it, above `fieldBottom` and before `fieldRight`; the row may rise by `rise`
// pixels of blank paper above it.
void DrawCodeRow(TForm1 &w, TCanvas &canvas, const std::vector<std::string> &codes, int left, int top,
                 int module, int m, TPrinterOrientation orientation, int rise = 0,
                 int fieldBottom = std::numeric_limits<int>::max(),
                 int fieldRight = std::numeric_limits<int>::max());

}  // namespace printing
