#pragma once
// The order of the pages of one print run: a landscape job for the measurement-error annex B and
// a portrait job for the other documents, worked out from the options screen's choices and what the
// job's verdict allows.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/gui/printer.h"

namespace printing {

enum class PageKind {
    ChangeAnnex,          // the tariff-layout change annex, "1/1"
    AnnexBFirstTivar,     // annex B, first page, own family
    AnnexBFirstNovitius,  // annex B, first page, NOVITIUS family
    AnnexBResults,        // annex B, the results page of one slot
    ChangeProtocol,       // the protocol of the tariff-layout change
    CheckProtocol,        // the check protocol
    CourseAnnex,          // annex C
    InspectionAnnex,      // annex A
    Certificate,          // the certificate
    TariffAnnex,          // the certificate's tariff-layout annex, plain form
    TariffAnnexMid        // the same with QR codes
};

struct PlannedPage {
    PageKind kind;
    int pages = 0;  // the page count printed on annex B pages
    int page = 0;
    int slot = -1;           // annex B results pages: the slot 0..15
    bool secondSet = false;  // drawn with VehicleResults cleared (the base-run set)
    bool baseRun = false;    // the results page of the second set (PrintBaseRun = 1)
};

struct PlannedJob {
    TPrinterOrientation orientation = poPortrait;
    std::vector<PlannedPage> pages;  // empty: the job is not begun
};

// The tick boxes of the options screen (true = black = chosen) and the job's switches.
struct PrintChoices {
    bool annexB = false;             // Panel246
    bool protocol = false;           // Panel247
    bool courseAnnex = false;        // Panel405
    bool inspectionAnnex = false;    // Panel248
    bool certificate = false;        // Panel249
    bool tariffAnnex = false;        // Panel250
    bool secondSetOnBase = false;    // Panel410 white
    bool changeProcedureOn = false;  // Panel342 white
    std::uint8_t meterFamily = 0;    // 1 own family, 0 NOVITIUS
    bool relativeToK = false;        // CalcRelativeToK
    // The job's verdict is not negative (GetPrzekroczenie gives 0; the change procedure judges no
    // verdict of its own): the certificate and its tariff-layout annex need it.
    bool verdictPositive = false;
};

// Whether the run prints the certificate and the tariff-layout annex: only when chosen for a job whose
// verdict is positive, whatever else the options screen shows; no certificate in the change procedure.
bool PrintsCertificate(const PrintChoices &choices);
bool PrintsTariffAnnex(const PrintChoices &choices);

// The slots whose test mark is set, ascending.
std::vector<int> TestedSlots(const std::array<bool, 16> &marked);

// Always two jobs, landscape first then portrait, so that the printer ends in portrait. With
// results relative to k and no tested slot, no results page is printed and no second set.
std::vector<PlannedJob> PlanPrintRun(const PrintChoices &choices, const std::vector<int> &testedSlots);

// The jobs of a run that are begun: those with a page to draw; each writes a file of its own when
// printing to PDF files.
int BegunJobs(const std::vector<PlannedJob> &jobs);

}  // namespace printing
