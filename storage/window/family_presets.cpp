// The taximeter family presets (NOVITIUS and the own TIVAR family) and the clearing of the general
// data of the taximeter and the vehicle.
#include "app/form1.h"
#include "app/none_text.h"
#include "platform/runtime/datetime.h"

namespace {

// Identity defaults of the own family's model.
const QString kOwnSoftwareVersion = QStringLiteral("19.11.04");
const QString kOwnChecksum = QStringLiteral("553113F5");
const QString kOwnCertificate = QStringLiteral("ZT 17/2004");
const QString kOwnType = QStringLiteral("TIVAR 2");
const QString kOwnMakerName = QStringLiteral("Zakład Elektroniki Pomiarowej");
const QString kOwnMakerAddress = QStringLiteral("ul. Fabryczna 12, 80-001 Gdańsk");

// The taximeter's and the vehicle's edits back to no value, open for typing.
void ClearMeterEdits(TForm1 &w) {
    const std::pair<TEdit *, const char *> cleared[] = {
        {w.Edit20, "---"}, {w.Edit110, "---"}, {w.Edit21, "---"}, {w.Edit22, "---"}, {w.Edit111, "---"},
        {w.Edit24, "---"}, {w.Edit457, "--"},  {w.Edit434, "---"}, {w.Edit458, "---"}, {w.Edit486, "---"},
        {w.Edit38, "---"}, {w.Edit7, "---"},   {w.Edit25, "---"},  {w.Edit109, "---"}, {w.Edit107, "---"}};
    for (const auto &[edit, text] : cleared) {
        edit->SetText(QString::fromLatin1(text));
        edit->SetEnabled(true);
    }
}

}  // namespace

// Switching the family while a working mode is lit starts a fresh working record; the three kept
// counters survive it. The tariffs are cleared in every case.
void TForm1::RestartRecordForFamily() {
    if (Panel163->Color() != clInactiveCaptionText || Panel162->Color() != clInactiveCaptionText) {
        const auto kept = LicznikiKeep;
        SetLit(Panel162, false);
        Legalizacja(1);
        LicznikiKeep = kept;
    }
    UsunTaryfy();
}

// The controls of the tariff screen and the general data that differ between the two families.
void TForm1::ShowFamilyControls(bool own) {
    Label220->SetVisible(own);
    Label219->SetVisible(own);
    Panel157->SetCaption(own ? QStringLiteral("Tar.---") : QStringLiteral("Tar.1-4"));
    Panel158->SetCaption(own ? QStringLiteral("Tar.---") : QStringLiteral("Tar.5-8"));
    for (TEdit *edit : TariffJdoplEdits) edit->SetVisible(own);
    Edit100->SetVisible(!own);
    Edit112->SetVisible(!own);
    for (TPanel *code : {Panel317, Panel318, Panel319, Panel320}) code->SetVisible(own);
    Edit486->SetVisible(own);
    for (TEdit *part : {Edit111, Edit457, Edit458}) part->SetVisible(!own);
}

void TForm1::SetOwnIdentityDefaults() {
    Edit23->SetText(kOwnCertificate);
    Edit24->SetText(kOwnSoftwareVersion);
    Edit434->SetText(kOwnChecksum);
    Edit20->SetText(kOwnType);
    SetOwnMaker();
}

void TForm1::SetOwnMaker() {
    Memo3->Lines().Clear();
    Memo3->Lines().Add(kOwnMakerName);
    Memo3->Lines().Add(kOwnMakerAddress);
}

void TForm1::SetTaxiNovitius() {
    if (MeterFamily != 0) {
        RestartRecordForFamily();
        ShowFamilyControls(false);
        for (int t = 0; t < 8; ++t) TariffSelPanels[t]->SetCaption(QString::number(t + 1));
        LayoutBase = 0;
        MeterFamily = 0;
    }
    RadioButton2->SetChecked(true);
}

void TForm1::SetTaxiTivar() {
    if (MeterFamily != 1) {
        RestartRecordForFamily();
        ShowFamilyControls(true);
        MoveInitialFeesToFirstColumn();
        MeterFamily = 1;
        SetOwnIdentityDefaults();
    }
    RadioButton1->SetChecked(true);
}

void TForm1::SetTaksometr(bool zt, bool meterPresets) {
    const int shown = CurrentTariff;
    ZtCameWithJob = false;
    if (zt) {
        Panel13->SetCaption(QStringLiteral("ZT"));
        ApprovalRegime = 0;
        for (TEdit *edit : {Edit23, Edit20, Edit24, Edit434, Edit21}) {
            edit->SetText(kNone);
            edit->SetEnabled(true);
        }
        // The own family's meter sends no type and no certificate: its model's are shown, as when the
        // family is chosen, whichever family was shown before.
        if (MeterFamily == 1) SetOwnIdentityDefaults();
        for (TEdit *edit : {Edit12, Edit108}) {
            edit->SetText(QStringLiteral("S"));
            edit->SetEnabled(false);
            edit->Hide();
        }
        EnableLiczniki(DistanceTestDone == 0);
        Edit25->SetText(QStringLiteral("OSTATNIA AKTYWNA"));
    } else {
        Panel13->SetCaption(QStringLiteral("MID"));
        ApprovalRegime = 1;
        if (meterPresets) Edit20->SetText(kNone);
        Edit20->SetEnabled(true);
        if (meterPresets && MeterFamily == 1) SetOwnIdentityDefaults();
        Edit108->SetEnabled(true);
        Edit108->SetVisible(!ChangeProcedureOn());
        Edit12->SetEnabled(true);
        Edit12->Show();
        for (int t = 0; meterPresets && t < 8; ++t) {
            TariffPanelEdits[8 * evaluation::kOpw + t]->SetText(kNone);
            TariffJdoplEdits[t]->SetText(kNone);
        }
    }
    // Every tariff of both tests is shown once again under the new regime.
    for (void (TForm1::*showTest)() : {&TForm1::FunctionCzas, &TForm1::FunctionDroga}) {
        (this->*showTest)();
        for (int t = 0; t < 8; ++t) {
            TariffSelPanels[t]->SetColor(clBtnShadow);
            UpdatePnelTaryf(t);
        }
    }
    UpdatePnelTaryf(shown);
}

void TForm1::UsunDaneOgolne() {
    ClearMeterEdits(*this);
    Edit12->SetEnabled(true);
    Edit28->SetText(kNone);
}

void TForm1::SetTaxiFamily(uint8_t family) {
    if (family == 0)
        SetTaxiNovitius();
    else
        SetTaxiTivar();
}

// The presets check the buttons after they set the family, so their checks switch nothing here.
// On a new job (a working mode lit) the button gives that family's fresh job: nothing of the meter
// shown before stays; the counters the interface keeps survive, as with any switch of the family.
void TForm1::FamilyButtonClick(TObject *Sender) {
    const uint8_t family = Sender == RadioButton1 ? 1 : 0;
    if (family == MeterFamily) return;
    const bool newJob = Lit(Panel162) || Lit(Panel163);
    SetTaxiFamily(family);
    SetPaneleTaryf(family, 0, 1);
    if (!newJob) return;
    const auto kept = LicznikiKeep;
    LegResetPending = 1;  // the reset of a start: the readout's page codes and modes go too
    ForgetShownMeter();
    ResetLiveCourse();
    LicznikiKeep = kept;
    Edit12->SetText(StationCalcSystem());
}

void TForm1::ReadoutOfFamily(uint8_t family) {
    const bool other = family != MeterFamily;
    SetTaxiFamily(family);
    if (other) ForgetShownMeter();
}

// A job shown without a serial (typed, or fresh) is another meter's too: what was typed there is
// not this meter's. A meter that sends no serial changes nothing.
void TForm1::ReadoutOfSerial(const QString &serial) {
    const auto none = [](const QString &text) { return text.trimmed().isEmpty() || text == kNone; };
    if (!none(serial) && serial != Edit21->Text()) ForgetShownMeter();
}

// Another meter's job is a fresh job: nothing of the shown one stays, not even what a
// re-verification of the same meter keeps.
void TForm1::ForgetShownMeter() {
    ResetWorkingRecord(true);
    ShowRunTariffPagesAgain();
    ClearMeterEdits(*this);
    Edit457->SetText(kNone);
    Edit23->SetText(kNone);
    // The dates the shown meter's clock gave; the protocol's date is today's until the new one sends its own.
    Edit483->SetText(kNone);
    Edit484->SetText(kNone);
    Edit485->SetText(QString::fromStdString(DocumentDateToStr(Date())));
    Memo3->Lines().Clear();
    Edit11->SetText(kNone);  // the job's description
    NrBoczny.clear();
    // The options the shown meter's identity gave: agreed price and discount off, as at the start,
    // and the calculation mode its interface reported.
    for (TPanel *option : {Panel28, Panel29}) option->SetColor(clBlack);
    TivarOptionFlags = {};
    RestoreFreshRegime();
    Edit108->SetText(kNone);
    // The calculation system of a job not read from the meter is the station's, not the shown job's.
    Edit12->SetText(StationCalcSystem());
    if (MeterFamily == 1) SetOwnIdentityDefaults();
}

// The ZT regime was the shown job's, unless the interface accepted it for the run under way, whose
// meter this is. The switch to MID recalculates the shown tariff, which sets a calculation mode:
// the new job has none until its meter reports one. Only the regime goes: the meter's texts and the
// tariffs stay as the new job keeps them (the MID preset's writes to the tariff page would store the
// page shown, the set speed of the last test among it), so a ZT job read or loaded before gives the
// same job.
void TForm1::RestoreFreshRegime() {
    if (ApprovalRegime != 0 || ZtAcceptedForRun) return;
    SetTaksometr(false, false);
    Edit12->SetText(StationCalcSystem());
    Edit108->SetText(kNone);
}
