/*
 * Draws a row of QR codes in two passes over the one barcode component. The first pass measures
 * each symbol's width in modules. PlaceCodeRow then turns those counts, the sheet size and the
 * margin into positions. The second pass draws each code at its place and module. The component is
 * set to each text again before drawing.
 */
#include "printing/window/code_row.h"

#include <algorithm>

#include "app/form1.h"
#include "printing/page_units.h"
#include "printing/tariff_annex.h"

namespace printing {

void DrawCodeRow(TForm1 &w, TCanvas &canvas, const std::vector<std::string> &codes, int left, int top,
                 int module, int m, TPrinterOrientation orientation, int rise, int fieldBottom,
                 int fieldRight) {
    std::vector<int> modules;
    for (const std::string &text : codes) {
        int width = 0, height = 0;
        w.Barcode2D_QRCode1->SetBarcode(text);
        w.Barcode2D_QRCode1->DrawToSize(width, height, module, 0);
        // Width in pixels divided by pixels per module gives the module count; max(1, …) guards
        // the division when module is zero.
        modules.push_back(width / std::max(1, module));
    }
    // The sheet of the run; without one, an A4 sheet of 21 (portrait) or 30 (landscape) base lengths.
    const bool landscape = orientation == poLandscape;
    const int pageWidth = w.PrintPageWidth > 0 ? w.PrintPageWidth : (landscape ? 30 : 21) * m;
    const int pageHeight = w.PrintDevice != nullptr ? w.PrintDevice->PageHeight()
                                                    : landscape ? pageWidth * 210 / 297 : pageWidth * 297 / 210;
    const std::vector<SymbolPlace> places =
        PlaceCodeRow(modules, left, top, module, pageWidth, pageHeight, SheetMargin(pageWidth, orientation),
                     rise, fieldBottom, fieldRight);
    for (size_t i = 0; i < codes.size(); ++i) {
        w.Barcode2D_QRCode1->SetBarcode(codes[i]);
        w.Barcode2D_QRCode1->DrawTo(&canvas, places[i].left, places[i].top, places[i].module, 0);
    }
}

}  // namespace printing
