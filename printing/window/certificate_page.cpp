/*
 * Fills a CertificateJob from the window's edits, memos, panels and images, then draws the
 * certificate with it. The three page arguments after m are not used.
 */
#include "app/form1.h"
#include "platform/gui/bitmap.h"
#include "printing/certificate.h"
#include "printing/duplicate_mark.h"
#include "printing/window/annex_b_pages.h"

void TForm1::SetPrintAddingPage6(TCanvas &canvas, int m, int, int, int) {
    printing::CertificateJob job;
    // The edits and memos read are those whose names the certificate module lists.
    for (const QString &name : printing::CertificateEditNames()) job.texts[name] = ControlText(name.toStdString());
    for (const QString &name : printing::CertificateMemoNames())
        job.memos[name] = Named<TMemo>(name.toStdString())->Lines().Lines();
    // Six device, mark name and mark count lines are read. A device comes from Edit459 to Edit464
    // when that edit exists; otherwise its entry keeps the job's initial value.
    for (int i = 0; i < 6; ++i) {
        // The additional devices' lines, where the window has them.
        if (auto *device = dynamic_cast<TEdit *>(FindComponent("Edit" + QString::number(459 + i))))
            job.devices[i] = device->Text();
        job.markNames[i] = MarkNameEdits[i]->Text();
        job.markCounts[i] = MarkCountEdits[i]->Text();
    }
    job.meterFamily = MeterFamily;
    job.approvalRegime = ApprovalRegime;
    job.duplicate = Panel383->Color() == clBlack;
    job.workingModeOn = Lit(Panel162) || Lit(Panel163);
    job.roles = {Panel232->Color() == clBlack, Panel233->Color() == clBlack, Panel234->Color() == clBlack};
    job.recordSaveDate = RecordSaveDate;
    job.today = printing::Today();
    std::array<uint8_t, 16> active{};
    // Only the return value of GetActivTaryf goes into the job; the filled array is not used.
    job.activeTariffs = GetActivTaryf(active);
    job.printScale = PrintScale;
    job.emblem = Image1->Picture().Graphic();
    if (Image5->Picture().Graphic() == nullptr) {
        // The watermark is drawn once, the first time a certificate needs it.
        TBitmap mark;
        mark.SetImage(printing::DuplicateWatermark());
        Image5->Picture().SetGraphic(&mark);
    }
    // The watermark graphic stored in Image5 is reused by every later certificate.
    job.duplicateMark = Image5->Picture().Graphic();
    printing::DrawCertificate(canvas, m, job, *templab, PrintDevice);
}
