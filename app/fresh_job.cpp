// A fresh job, defined once: what the window holds after a start with no job. "Leg." and a readout
// of another meter put it back; a re-verification keeps only the meter and vehicle the screens show
// and the tariffs of its pages. Another meter's job, and a run that begins a new job, keep no tariffs:
// the pages the run sends come after its first message.
#include "app/form1.h"
#include "app/none_text.h"
#include "evaluation/fresh_job.h"
#include "platform/runtime/datetime.h"

void TForm1::RestoreFreshJobState(bool keepTariffs) {
    if (!freshJob_) return;
    static_cast<evaluation::EvaluationState &>(*this) =
        evaluation::FreshJobEvaluation(freshJob_->evaluation, *this, keepTariffs);
    const storage::JobState kept = *this;
    static_cast<storage::JobState &>(*this) = freshJob_->job;
    TablesFolderHold = kept.TablesFolderHold;
    // The layout change the interface runs keeps the page codes and the changed tariffs it sent.
    if (ChangeProcedureOn()) {
        LayoutPageCodes = kept.LayoutPageCodes;
        ChangedTariffsMask = kept.ChangedTariffsMask;
    }
}

void TForm1::TakeFreshJobState() {
    FreshJobState fresh{*this, *this};
    fresh.job.TablesFolderHold.reset();
    freshJob_ = std::move(fresh);
}

void TForm1::ShowConnectedInterface() {
    Edit14->SetText(ConnectedInterface.name.isEmpty() ? kNone : ConnectedInterface.name);
    Edit15->SetText(ConnectedInterface.number.isEmpty() ? kNone : ConnectedInterface.number);
    Label155->SetCaption(ConnectedInterface.version);
}

void TForm1::ResetWorkingRecord(bool anotherMeter) {
    // A run whose bar opens with a reset pending begins a new job; the officer's "Leg." keeps what
    // the screens show, the tariffs typed under "Ust." among them, but not the ZT regime an earlier
    // run was accepted under or a loaded job held: the next run is tested under the regime its own
    // interface gives.
    const bool runBeginsJob = LegResetPending == 1 && Panel165->Visible();
    const bool keepTariffs = !runBeginsJob && !anotherMeter;
    // The station's texts and legal basis a look at a saved job set aside (a load's own reset leaves
    // them aside).
    if (JobLoading == 0) ShowStationTextsAgain();
    RestoreFreshJobState(keepTariffs);
    if (runBeginsJob || ZtCameWithJob) RestoreFreshRegime();
    if (runBeginsJob) Edit11->SetText(kNone);  // the description the officer typed is the job's before
    if (!keepTariffs) UsunTaryfy();
    // Only a pending reset (start-up, or a run started with the option of Panel392) clears the
    // vehicle-results switch, and only it keeps a course: the one the meter is running as the run
    // begins. A course the meter finished before belongs to the job before, as a fresh program has
    // none; a loaded job's courses are finished ones.
    ResetReadout(LegResetPending != 1);
    if (LegResetPending == 1 && KursOpen)
        KeepOnlyOpenCourse();
    else
        ResetLiveCourse();
    // The option flags are the job's: a new job has none until its meter's identity is read; the
    // identity read before a run is that run's, like the texts it showed.
    if (LegResetPending != 1) TivarOptionFlags = {};
    if (!keepTariffs) {
        TariffPageCode = {};
        TariffPageCode2 = {};
        TariffPageActiveCount.fill(0xFF);
    }
    if (LegResetPending == 1) {
        CalcModeState = 0;
        TivarReadoutStage = 0;
        KlineModeFlags = 0xFF;
    }
    CalcRelativeToK = 0;
    CzasX10 = 0;
    DistanceTestDone = 0;
    MeterDateText = QString::fromStdString(DateToStr(Date()) + "/" + TimeToStr(Time()));

    EnableTaryfy(false);
    UsunWyniki();
    UsunLiczniki();
    if (LegResetPending == 1 && Panel409->Color() == clBlack) {
        WstawWyniki(1);
        Panel409->SetColor(clWhite);
    }
    EnableWynikiLiczniki(false);
    EnableParametry(true);
    if (Edit485->Text().isEmpty() || Edit485->Text() == kNone)
        Edit485->SetText(QString::fromStdString(DocumentDateToStr(Date())));

    ZmianaPending = 0;
    ZmianaTestedMask = 0;
    LayoutChangeTestMask = 0;
    UpdatePnelTaryf(CurrentTariff);

    SlotFactor = {};
    CounterResultTexts.fill(kNone);
    for (TPanel *button : TariffSelPanels) button->Font().SetColor(clBlack);

    for (TPanel *item : InspectionItemPanels) item->SetCaption(QStringLiteral("+"));
    for (TPanel *item : {Panel311, Panel69, Panel60, Panel66, Panel50})
        item->SetCaption(QStringLiteral("ND"));

    TotalDistance = 0;
    Panel278->SetColor(clWhite);
    // The service panel's click hides the second flag row of the tariff pages for the job shown only.
    for (TPanel *flag : TariffFlagPanels2) flag->Show();
    LegPendingA = {0, 0xFF};

    Panel13->SetEnabled(true);
    Edit36->SetText(kNone);  // the set speed the last test ran at
    Edit437->SetText(kNone);  // the time generator's accuracy: the interface reports it for each job
    // The remarks: the verdict's reasons of the job before. What the officer typed there goes aside
    // with the main texts when a layout change begins (its reasons go at the verdict below).
    if (!LayoutChangeBegins()) Memo1->Lines().Clear();
    PrintedFilesLabel->SetCaption(QString());
    ShowConnectedInterface();
    GetPrzekroczenie();
    Edit107->SetColor(cl3DLight);
    TestTariffSel = 0xFF;
    TrybFiskalny = QStringLiteral("???");
    NrBoczny.clear();  // no screen shows the side number: a new job has none until a readout
    LegResetPending = 0;
    if (!freshJob_) TakeFreshJobState();
}
