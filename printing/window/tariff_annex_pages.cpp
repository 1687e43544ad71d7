/*
 * Gathers the values the tariff-layout annex prints from the main window into one TariffAnnexJob
 * and hands that job to the annex drawing routines. Both TForm1 print methods build a fresh job on
 * every call, so each print shows what the window holds at that moment. The MID variant also draws
 * a row of QR codes after the annex, but only when Panel283 is black.
 */
#include "printing/window/tariff_annex_pages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/form1.h"
#include "platform/gui/printer.h"
#include "printing/active_tariffs.h"
#include "printing/page_units.h"
#include "printing/tariff_annex.h"
#include "printing/window/annex_b_pages.h"
#include "printing/window/code_row.h"

namespace printing {

TariffAnnexJob TariffAnnexJobOf(const TForm1 &w) {
    TariffAnnexJob job;
    // Each text is stored under its edit's own Name, so the annex finds a value by edit name and
    // not by its place in this list.
    for (TEdit *edit : {w.Edit7, w.Edit10, w.Edit12, w.Edit15, w.Edit20, w.Edit21, w.Edit22, w.Edit23, w.Edit35,
                        w.Edit38, w.Edit102, w.Edit107, w.Edit110, w.Edit111, w.Edit457, w.Edit458, w.Edit486,
                        w.Edit508, w.Edit510})
        job.texts[edit->Name()] = edit->Text();
    job.changeProcedure = w.ChangeProcedureOn();
    job.listInactive = w.Panel323->Color() == clBlack;
    job.approvalRegime = w.ApprovalRegime;
    job.meterFamily = w.MeterFamily;
    // With the change procedure on, the job takes the Zu...After values and the layout page codes;
    // otherwise it takes the current tariff values and TariffPageCode.
    if (job.changeProcedure) {
        job.params = w.ZuTariffParamsAfter;
        job.groupUnits = w.ZuGroupUnitsAfter;
        job.jdoplaty = w.ZuJdoplatyAfter;
        job.enabled = w.ZuEnabledFlagsAfter;
        // Elements 4 to 7 of LayoutPageCodes fill the first four letters of the job.
        std::copy_n(w.LayoutPageCodes.begin() + 4, 4, job.letters.begin());
    } else {
        // Only the first eight TariffParams are copied.
        std::copy_n(w.TariffParams.begin(), 8, job.params.begin());
        job.groupUnits = w.TariffGroupUnits;
        job.jdoplaty = w.TariffJdoplaty;
        job.enabled = w.TariffEnabledFlags;
        job.letters = w.TariffPageCode;
    }
    w.GetActivTaryf(job.active);
    const CalendarDate today = Today();
    // Day and month are padded to two digits, so day 5 becomes "05"; the year is written unpadded.
    job.printDate = QString("%1.%2.%3")
                        .arg(today.day, 2, 10, QChar('0'))
                        .arg(today.month, 2, 10, QChar('0'))
                        .arg(today.year);
    return job;
}

}  // namespace printing

void TForm1::SetPrintUkladTaryf(TCanvas &canvas, int m) { printing::DrawTariffAnnex(canvas, m, printing::TariffAnnexJobOf(*this)); }

void TForm1::SetPrintUkladTaryfMID(TCanvas &canvas, int m) {
    const printing::TariffAnnexJob job = printing::TariffAnnexJobOf(*this);
    const double end = printing::DrawTariffAnnexMid(canvas, m, job);
    if (Panel283->Color() != clBlack) return;

    // The codes stand side by side below the closing lines, at 23 units at the earliest, with a
    // gap of ten modules between them; where they would reach the sheet's border, they rise into
    // the blank below the last line (0.1 units of its 0.5).
    std::vector<std::string> codes{WriteQR(printing::TariffCodeData(job), 0, 0)};
    // Without the change procedure, the second code carries the identity data. With it on, the
    // scanned text is added only while Label262 is hidden; otherwise the row holds a single code.
    if (!job.changeProcedure)
        codes.push_back(WriteQR(printing::IdentityCodeData(job), 0, 1));
    else if (!Label262->Visible())
        codes.push_back(ScannedQrText);
    const int u = printing::WidenedUnit(m);
    // The row starts 2.1 units across, at the annex's end or at 23 units, whichever is lower on
    // the sheet. The 0.1-unit rise applies only when the end lies beyond 23.
    printing::DrawCodeRow(*this, canvas, codes, printing::ToPixels(2.1, u), printing::ToPixels(std::max(23.0, end), u),
                          u / 20, m, poPortrait, end > 23.0 ? printing::ToPixels(0.1, u) : 0);
}
