// The print run: the print dialog, the station's seal-description setting, then the landscape job
// of annex B and the portrait job of the other documents, each page drawn by its own operation.
#include <QDir>
#include <optional>

#include "app/form1.h"
#include "printing/page_units.h"
#include "printing/print_job.h"
#include "printing/print_report.h"
#include "printing/print_run_plan.h"
#include "printing/window/code_fields.h"
#include "printing/window/page_operations.h"
#include "printing/window/replaced_files.h"

namespace {

// The face and size every job's canvas starts with; the check protocol draws in them.
void SetBaseFont(TCanvas &canvas) {
    TFont &font = canvas.Font();
    font.SetName("Times New Roman");
    font.SetSize(9);
    font.SetStyle(0);
    font.SetColor(clBlack);
}

bool IsBlack(const TPanel *tickBox) {
    return tickBox->Color() == clBlack;
}
bool IsWhite(const TPanel *tickBox) {
    return tickBox->Color() == clWhite;
}

// Restores a screen's visibility when the scope ends, however it ends.
class ShownWhenDone {
public:
    ShownWhenDone(TControl *control, bool visible) : control_(control), visible_(visible) {}
    ShownWhenDone(const ShownWhenDone &) = delete;
    ShownWhenDone &operator=(const ShownWhenDone &) = delete;
    ~ShownWhenDone() { control_->SetVisible(visible_); }

private:
    TControl *control_;
    bool visible_;
};

// The base-run switches of the second annex B set are back at rest however the job ends.
class BaseRunAtRest {
public:
    explicit BaseRunAtRest(TForm1 &window) : window_(window) {}
    BaseRunAtRest(const BaseRunAtRest &) = delete;
    BaseRunAtRest &operator=(const BaseRunAtRest &) = delete;
    ~BaseRunAtRest() {
        window_.PrintBaseRun = 0;
        if (secondSetBegun) window_.VehicleResults = 1;
    }
    bool secondSetBegun = false;

private:
    TForm1 &window_;
};

// A job changed since its save prints what its saved record does not hold: the officer is told what
// changed and may go back to save it first.
bool UnchangedSinceSaveOrPrintAnyway(const TForm1 &window) {
    const QStringList changed = window.ChangedSinceSave();
    if (changed.isEmpty()) return true;
    const QString question =
        QStringLiteral("Zlecenie zmieniło się od zapisu w bazie (zmienione: %1). Wydruk nie będzie zgodny z "
                       "zapisanym rekordem ani z wydrukiem tego zlecenia wczytanego z bazy. Drukować mimo to? "
                       "(Nie: wróć i zapisz zlecenie przyciskiem „ZAPISZ BD”.)")
            .arg(changed.join(", "));
    return Application->MessageBox(question, QStringLiteral("Drukowanie"), MB_YESNO | MB_ICONWARNING) == IDYES;
}

}  // namespace

void TForm1::PrintFromOptionsScreen() {
    // The options screen stays under the notice until the run ends: the window takes its size from
    // the screens it shows, and the notice alone would shrink it while the print dialog is open.
    Panel155->Show();
    const ShownWhenDone optionsScreen(Panel7, false);
    const ShownWhenDone mainScreen(Panel239, true);
    const ShownWhenDone notice(Panel155, false);
    Drukuj();
}

void TForm1::StorePrintSealOption() {
    struct Closed {
        TTable &table;
        ~Closed() { table.Close(); }
    } closed{*Table1};
    storage::OpenJobFile(Table1->Table(), {"nic nie wydrukowano"});
    // A station without any saved job has no first record to hold the setting.
    if (Table1->RecordCount() < 1) return;
    Table1->First();
    // Written only when the officer changed it: a print of the setting kept writes nothing. A
    // damaged first job (or an emptied file) keeps no setting and stops no print: the list and the
    // load name that damage.
    const int32_t option = IsBlack(Panel277) ? 1 : 0;
    try {
        if (Table1->Fields()[48].AsInteger() == option) return;
    } catch (const tables::EDamagedRecord &) {
        return;
    } catch (const tables::EDamagedPage &) {
        return;
    }
    Table1->Edit();
    Table1->Fields()[48].SetAsInteger(option);
    Table1->Post();
}

void TForm1::SelectSlotForRelativeRun(int slot, uint8_t flag) {
    // The other family marks only slots 0 .. 7 and keeps its layout; a slot of the second layout
    // (a job from elsewhere) is shown in that layout rather than past the eight tariff buttons.
    if (MeterFamily == 1 || slot > 7) {
        LayoutBase = slot <= 7 ? 0 : 8;
        CurrentTariff = slot <= 7 ? slot : slot - 8;
    } else {
        CurrentTariff = slot;
    }
    FunctionDroga();
    WstawWyniki(flag);
    Panel409->SetColor(flag == 1 ? clWhite : clBlack);
    TariffSelPanels[CurrentTariff]->SetColor(clBtnShadow);
    UpdatePnelTaryf(CurrentTariff);
}

void TForm1::Drukuj() {
    const int rememberedTariff = CurrentTariff;
    const QString title = "Kestrium-" + Edit21->Text();
    const QString offeredFile = QDir::current().filePath(PrintFileName(title, Data()));
    const auto testedNow = [this] {
        std::array<bool, 16> marked{};
        for (int slot = 0; slot < 16; ++slot) marked[slot] = !TestedTariffNames[slot].isEmpty();
        return printing::TestedSlots(marked);
    };
    std::vector<int> tested;

    printing::PrintChoices choices;
    choices.annexB = IsBlack(Panel246);
    choices.protocol = IsBlack(Panel247);
    choices.courseAnnex = IsBlack(Panel405);
    choices.inspectionAnnex = IsBlack(Panel248);
    choices.certificate = IsBlack(Panel249);
    choices.tariffAnnex = IsBlack(Panel250);
    choices.secondSetOnBase = IsWhite(Panel410);
    choices.changeProcedureOn = IsWhite(Panel342);
    choices.meterFamily = MeterFamily;
    choices.relativeToK = CalcRelativeToK != 0;
    // The job decides whether a certificate may be printed, whatever the tick boxes show.
    const auto planNow = [&] {
        tested = testedNow();
        choices.verdictPositive = GetPrzekroczenie() == 0;
        return printing::PlanPrintRun(choices, tested);
    };
    // A job a printer does not take, or a file not written, is reported with the documents not
    // printed, which the officer may then send elsewhere, the dialog standing on a PDF file.
    std::vector<printing::PlannedJob> jobs = planNow();
    if (!UnchangedSinceSaveOrPrintAnyway(*this)) return;
    if (!printing::CodeFieldsFitOrPrintAnyway(*this, choices)) return;
    size_t next = 0;
    // The files this print wrote, over every destination chosen.
    QStringList written;
    const auto remainingJobs = [&] {
        return printing::BegunJobs(std::vector<printing::PlannedJob>(jobs.begin() + next, jobs.end()));
    };
    // The files a print to PDF of the jobs from `next` on would replace, asked about once while the
    // print dialog is open; none of them may be one this print wrote.
    const TPdfFileCheck mayReplaceFiles = [&](const QString &pdfFile) {
        return ConfirmReplacedFiles(pdfFile, remainingJobs(), written);
    };
    const auto keepWritten = [&] {
        for (const QString &file : PrintDevice->WrittenFiles())
            if (!AmongFiles(written, file)) written.append(file);
    };
    PrintDialog1->SetDocument(title, offeredFile);
    if (!PrintDialog1->Execute(mayReplaceFiles)) return;
    // The devices' messages handled while the dialog was open may have changed the job: the pages,
    // the certificate among them, are those of the job as it stands when it is printed.
    jobs = planNow();

    StorePrintSealOption();
    PrintedTariffCount = static_cast<int>(tested.size());

    PrintDevice = Printer();
    // The scale of the drawing from the portrait page of the output chosen.
    const auto measureOutput = [this] {
        PrintDevice->SetOrientation(poPortrait);
        PrintPageWidth = PrintDevice->PageWidth();
        PrintScale = PrintPageWidth > 0 ? 4961.0f / static_cast<float>(PrintPageWidth) : 0.0f;
    };
    measureOutput();

    const auto printPlannedJob = [&](const printing::PlannedJob &job) {
        PrintDevice->SetTitle(printing::JobTitle(title, job));
        PrintDevice->SetOrientation(job.orientation);
        PrintPageWidth = PrintDevice->PageWidth();
        const int m = printing::BaseLength(PrintPageWidth, job.orientation);

        // The job is begun with its first drawn page: a job none of whose pages is drawn would give
        // a blank sheet. The relative-to-k switches are made for every planned page all the same.
        BaseRunAtRest baseRun(*this);
        std::optional<printing::PrintJobScope> printJob;
        for (const printing::PlannedPage &page : job.pages) {
            if (page.kind == printing::PageKind::AnnexBResults && choices.relativeToK) {
                // The results relative to k are shown for the slot, then its base-run results.
                if (!page.secondSet && IsBlack(Panel409)) SelectSlotForRelativeRun(page.slot, 1);
                if (page.secondSet && IsWhite(Panel409)) SelectSlotForRelativeRun(page.slot, 0);
            }
            if (page.secondSet && !baseRun.secondSetBegun) {
                baseRun.secondSetBegun = true;
                VehicleResults = 0;
            }
            PrintBaseRun = page.baseRun ? 1 : 0;

            const printing::PageOperation draw = printing::PageOperationOf(*this, page);
            if (printJob) {
                PrintDevice->NewPage();
            } else {
                printJob.emplace(*PrintDevice);
                SetBaseFont(*PrintDevice->Canvas());
            }
            draw(*PrintDevice->Canvas(), m);
        }
        if (printJob) printJob->End();
    };

    while (next < jobs.size()) {
        QString reason;
        try {
            for (; next < jobs.size(); ++next) printPlannedJob(jobs[next]);
            break;
        } catch (const EPrintQueue &refused) {
            reason = printing::QueueFailure(refused.PrinterName(), refused.State());
        } catch (const EPrinter &failed) {
            // A printer that could not finish the job, or a PDF file not created or written whole.
            reason = QString::fromStdString(failed.what());
        }
        QStringList unprinted;
        for (size_t job = next; job < jobs.size(); ++job) unprinted += printing::JobDocuments(jobs[job]);
        keepWritten();
        if (Application->MessageBox(printing::UnprintedQuestion(unprinted, reason), "Drukowanie",
                                    MB_YESNO | MB_ICONWARNING) != IDYES)
            break;
        PrintDialog1->SetDocument(title, FileNotWrittenBefore(offeredFile, remainingJobs(), written));
        PrintDialog1->OfferFileFirst();
        if (!PrintDialog1->Execute(mayReplaceFiles)) break;
        measureOutput();
    }
    if (next == jobs.size() && PrintDevice->QueueState().status == TPrintQueueState::Stopped)
        Application->MessageBox(printing::StoppedPrinterNotice(PrintDevice->PrinterName(), PrintDevice->QueueState()),
                                "Drukowanie", MB_OK | MB_ICONWARNING);

    UpdatePnelTaryf(rememberedTariff);
    keepWritten();
    PrintedFilesLabel->SetCaption(written.isEmpty() ? QString() : "Zapisano: " + written.join(", "));
}

QString TForm1::PrintFileName(const QString &title, const QString &date) {
    QString name = title + "_" + date;
    // Nothing of the meter's number may lead out of the folder or trouble a file manager.
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != '-' && c != '_') c = '_';
    return name + ".pdf";
}
