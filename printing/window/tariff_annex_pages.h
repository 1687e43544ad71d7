#pragma once
// The job's values that the tariff-layout annex and its codes print, gathered from the main window.
#include "printing/tariff_annex.h"

class TForm1;

namespace printing {

TariffAnnexJob TariffAnnexJobOf(const TForm1 &window);

}  // namespace printing
