// The K-line dispatch in the window: Timer4 takes every message the framer has put into the
// message ring and acts on it by its row (identity, status, counters, measuring points, readouts,
// the start and end of the measuring run).
#include <cstdio>
#include <exception>
#include <optional>

#include "app/form1.h"
#include "device/decoders/measuring_points.h"
#include "device/kline_dispatch.h"
#include "device/window/readout_texts.h"

namespace {

using device::KlineMessage;
using device::KlineRow;

using device_window::DeviceText;
using device_window::SetLocked;

// Opens the measuring-run screen and the verification mode; both tolerate being called again.
void RunStart(TForm1 &w) {
    // Called before most rows, so each of those rows can be the first message of a run.
    w.TestPelgrivator(1);
    w.Legalizacja(1);
}

// A NOVITIUS message opens its run as RunStart does, in the NOVITIUS family. A run that ends the
// layout-change procedure shows the family the procedure began in again with that family's texts
// (a loaded change job's own family among them), so the message switches to its family once more,
// as a fresh program's readout does, whichever family it switched to before the run began.
void NovitiusRunStart(TForm1 &w) {
    RunStart(w);
    // Switching after RunStart makes the family switch the last step, whatever RunStart changed.
    w.ReadoutOfFamily(0);
}

void ShowWarning(TForm1 &w, const std::pair<std::string, std::string> &warning) {
    // The warning's two texts go to the two labels, and the panel is shown to display them.
    w.Label121->SetCaption(QString::fromStdString(warning.first));
    w.Label122->SetCaption(QString::fromStdString(warning.second));
    w.Panel169->Show();
}

// 2E F3: a measuring point of the current test into the received pairs.
void PointResult(TForm1 &w, const KlineMessage &m) {
    const decoders::MeasuringPointInputs inputs{static_cast<int32_t>(w.StationConstK), w.InterfaceStatus,
                                                w.Edit108->Text().toStdString(), w.Edit107->Text().toStdString()};
    // The point is decoded from byte 2 and the bytes after it, together with the station constant,
    // status and edits in inputs.
    const decoders::MeasuringPointResult r = decoders::FunctionsSup(m.d(2) + 100, m.From(3), 0, inputs);
    if (r.TotalDistance) w.TotalDistance = *r.TotalDistance;
    if (!r.IsPoint) return;
    w.ResultsSystem = r.ResultsSystem;
    // A row's value sits at an even index and its point number right after it. For example, row 3
    // uses value 6 and number 7.
    const size_t value = 2 * static_cast<size_t>(r.Row), number = value + 1;
    // Bits 0 to 3 of PointNumberArrays choose which of the four pair arrays receive the point
    // number.
    for (int array = 0; array < 4; ++array)
        if ((r.PointNumberArrays & (1 << array)) != 0) w.DeviceRowPairs[array][number] = r.PointNumber;
    if (r.Array3Value) w.DeviceRowPairs[2][value] = *r.Array3Value;
    if (r.Array4Value) w.DeviceRowPairs[3][value] = *r.Array4Value;
    if (r.DeviceRowDistance) w.DeviceRowDistance[r.Row] = *r.DeviceRowDistance;
    // The measured value goes into arrays 0 and 1 together.
    if (r.MeasuredValue) {
        w.DeviceRowPairs[0][value] = *r.MeasuredValue;
        w.DeviceRowPairs[1][value] = *r.MeasuredValue;
    }
}

void Status(TForm1 &w, const KlineMessage &m) {
    RunStart(w);
    // The status byte is decoded together with the current state, and the outcome overwrites those
    // same members below.
    const device::StatusOutcome s = device::HandleStatus(
        {m.d(3), w.CalcModeState, w.VehicleResults, w.LegPendingA[1], w.Panel13->Caption() == QStringLiteral("ZT")});
    w.InterfaceStatus = s.InterfaceStatus;
    w.CalcModeState = s.CalcModeState;
    w.ResultsAccepted = s.ResultsAccepted;
    if (s.KursSystem) w.KursSystem = *s.KursSystem;
    w.CalcRelativeToK = s.CalcRelativeToK;
    w.CzasX10 = s.CzasX10;
    w.Panel388->SetColor(s.CzasX10 != 0 ? clBlack : clWhite);
    w.VehicleResults = s.VehicleResults;
    w.LegPendingA[1] = s.LegPendingA;
    w.Edit108->SetText(QString::fromStdString(s.Edit108));
    if (s.Warning) ShowWarning(w, *s.Warning);
    // Edit108 keeps the system the interface sent and is locked against typing.
    w.Edit108->SetEnabled(false);
}

void GeneratorAccuracy(TForm1 &w, const KlineMessage &m) {
    const std::string accuracy = device::GeneratorAccuracy(m);
    SetLocked(w.Edit437, accuracy);
    w.ZmianaPending = 1;
    // A "---" accuracy clears relative-to-k calculation and withdraws the change that was just set
    // pending.
    if (accuracy == "---") {
        w.CalcRelativeToK = 0;
        w.ZmianaPending = 0;
    }
}

void MeterDate(TForm1 &w, const KlineMessage &m) {
    const device::MeterDate date = device::DecodeMeterDate(m);
    // All three date edits show the same date. The full date and time is kept separately.
    for (TEdit *edit : {w.Edit485, w.Edit483, w.Edit484}) edit->SetText(QString::fromStdString(date.Date));
    w.MeterDateText = QString::fromStdString(date.DateTime);
}

void InterfaceId(TForm1 &w, const KlineMessage &m) {
    const std::string id = m.Text(3, 10);
    // Only an id with 'K' at index 6 updates the interface edits. InterfaceIdReceived is set for
    // any id.
    if (id.size() > 6 && id[6] == 'K') {
        SetLocked(w.Edit15, id);
        SetLocked(w.Edit14, "Interfejs USB-QM");
        w.ConnectedInterface.number = w.Edit15->Text();
        w.ConnectedInterface.name = w.Edit14->Text();
    }
    w.InterfaceIdReceived = 1;
}

// The "Z/U" panel of the layout-change procedure and its view label.
void ShowChangeView(TForm1 &w, uint8_t view) {
    w.Label423->SetCaption(view == 0 ? QStringLiteral("Przed zmianą") : QStringLiteral("Po zmianie"));
    w.ZmianaView = view;
}

void CentreChangeLabel(TForm1 &w) { TForm1::SetCenterPosition(w.Label423, w.Panel343); }

void LitChangePanel(TForm1 &w) {
    w.Panel342->SetColor(clWhite);
    w.Panel342->Font().SetColor(clBlack);
}

// Opens the change procedure's "before" view with the NOVITIUS taxi and tariff panels.
void ChangeBefore(TForm1 &w) {
    w.TestPelgrivator(1);
    LitChangePanel(w);
    ShowChangeView(w, 0);
    w.TestReturn = 1;
    w.Legalizacja(1);
    w.SetTaxiNovitius();
    w.SetPaneleTaryf(0, 0, 1);
    w.ZmianaUkladow(1);
    CentreChangeLabel(w);
}

// Opens the layout-change "before" view, setting MeterFamily to 0 before the taxi and tariff
// panels are set.
void LayoutChangeBefore(TForm1 &w) {
    w.TestPelgrivator(1);
    w.Panel342->Show();
    LitChangePanel(w);
    ShowChangeView(w, 0);
    w.Panel162->SetColor(clInactiveCaptionText);
    w.TestReturn = 1;
    w.Legalizacja(1);
    w.ZmianaUkladow(1);
    w.MeterFamily = 0;
    w.SetTaxiTivar();
    w.SetPaneleTaryf(1, 0, 1);
    CentreChangeLabel(w);
}

// Clears the previous results, counters and tariffs. TivarReadoutFlag 0 makes the next totaliser
// record the start state.
void TotaliserTestStart(TForm1 &w) {
    w.SetTaxiNovitius();
    w.SetTaksometr(true);
    w.TivarReadoutFlag = 0;
    w.Panel162->SetColor(clInactiveCaptionText);
    w.Legalizacja(1);
    // Setting this keeps RunEnd from storing results for the current tariff.
    w.DistanceTestDone = 1;
    w.Panel37->SetEnabled(false);
    w.UsunWyniki();
    w.UsunLiczniki();
    w.UsunTaryfy();
}

void RunEnd(TForm1 &w) {
    w.Panel169->Hide();
    w.TestPelgrivator(0);
    // Results are stored only under approval regime 0 and only when no distance test ran.
    if (w.ApprovalRegime == 0 && w.DistanceTestDone == 0) {
        w.ZapiszWynikiFunkcja(w.CurrentTariff, 0);
        w.EnableLiczniki(true);
        w.SetPanelAktywna(static_cast<int8_t>(w.CurrentTariff));
    }
    // The readout stage returns to 0 during the change procedure or in calculation system S.
    if (w.ChangeProcedureOn() || w.Edit108->Text() == QStringLiteral("S")) w.TivarReadoutStage = 0;
}

void Handle2E(TForm1 &w, const KlineMessage &m, KlineRow row) {
    // The payload length excludes the three leading bytes. A message shorter than three bytes
    // gives 0.
    const uint8_t length = static_cast<uint8_t>(m.size() >= 3 ? m.size() - 3 : 0);
    switch (row) {
        case KlineRow::PointResult:
            RunStart(w);
            PointResult(w, m);
            break;
        case KlineRow::InterfaceText: SetLocked(w.Edit28, m.Text(3)); break;
        case KlineRow::TestSelection: {
            RunStart(w);
            const device::TestSelection s = device::SelectTest(m.d(3), m.d(4));
            w.ScheduledLayout = s.ScheduledLayout;
            w.TestTariffSel = s.TestTariffSel;
            w.KlineModeFlags = s.KlineModeFlags;
            break;
        }
        case KlineRow::TivarData:
            RunStart(w);
            w.ReadoutOfFamily(1);
            w.SetPaneleTaryf(1, 0, 1);
            w.GetDataTivar(m.From(3), 0, true);
            break;
        case KlineRow::TariffSelect:
            RunStart(w);
            // The tariff is taken from bits 4 to 6 of byte 2. For example, 0x35 gives tariff 3.
            w.CurrentTariff = (m.d(2) >> 4) & 7;
            w.UpdatePnelTaryf(w.CurrentTariff);
            break;
        case KlineRow::Status: Status(w, m); break;
        case KlineRow::GeneratorAccuracy: GeneratorAccuracy(w, m); break;
        case KlineRow::StationConstant:
            RunStart(w);
            w.StationConstK = m.Count24();
            break;
        case KlineRow::SlotDeviceByte:
            // A slot byte is kept only when the status bit is set, a tariff below 16 is selected
            // and MeterFamily is 1.
            if ((w.InterfaceStatus & device::kStatusSlotByte) != 0 && w.TestTariffSel < 16 && w.MeterFamily == 1) {
                // The slot is the tariff plus the layout. For example, tariff 3 in layout 8 gives
                // slot 11. A sum of 16 or more is dropped.
                const int slot = w.TestTariffSel + w.ScheduledLayout;
                if (slot < 16) w.SlotDeviceByte[slot] = m.d(3);
            }
            break;
        case KlineRow::ThirdCounter:
            RunStart(w);
            // Receiving the third counter marks the results as measured in the vehicle.
            w.LicznikiKeep[2] = m.Count24();
            w.VehicleResults = 1;
            break;
        case KlineRow::SetSpeed:
            RunStart(w);
            SetLocked(w.Edit36, decoders::BufToFloat(m.From(3), 0, 2, 2, 100));
            break;
        case KlineRow::SecondCounter:
            RunStart(w);
            w.LicznikiKeep[1] = m.Count24();
            break;
        case KlineRow::MeterDate: MeterDate(w, m); break;
        case KlineRow::NovitiusIdentity:
            w.ReadoutOfFamily(0);
            // Under approval regime 0, the panel is greyed before the run starts.
            if (w.ApprovalRegime == 0) w.Panel162->SetColor(clInactiveCaptionText);
            NovitiusRunStart(w);
            w.SetTaksometr(false);
            w.GetDataNovitius(m.From(3), length);
            break;
        case KlineRow::NovitiusCounters:
            w.ReadoutOfFamily(0);
            NovitiusRunStart(w);
            w.GetLicznikiMID(m.From(3), length, 0);
            break;
        case KlineRow::NovitiusTrip:
            w.ReadoutOfFamily(0);
            NovitiusRunStart(w);
            w.GetKursNovitius(m.From(3), length);
            break;
        case KlineRow::ZtAccepted:
            w.ZtAcceptedForRun = true;
            // Only with an approval regime set does the ZT acceptance grey the panel and accept
            // the results.
            if (w.ApprovalRegime != 0) {
                w.Panel162->SetColor(clInactiveCaptionText);
                w.SetTaksometr(true);
                w.ResultsAccepted = 1;
            }
            w.ZtCameWithJob = true;
            RunStart(w);
            break;
        case KlineRow::InterfaceId: InterfaceId(w, m); break;
        case KlineRow::InterfaceVersion:
            w.Label155->SetCaption(QStringLiteral("SOFT:") + DeviceText(m.Text(3, 8)));
            w.ConnectedInterface.version = w.Label155->Caption();
            break;
        case KlineRow::NovitiusTariff:
            w.ReadoutOfFamily(0);
            NovitiusRunStart(w);
            // Byte 2 carries the tariff number, which GetTaryfyNovitius checks against 1..8.
            w.GetTaryfyNovitius(m.From(3), length, m.d(2));
            break;
        // The first counter is a single byte, unlike the 24-bit second and third.
        case KlineRow::FirstCounter: w.LicznikiKeep[0] = m.d(3); break;
        case KlineRow::ChangeBefore: ChangeBefore(w); break;
        case KlineRow::ChangeAfter:
            ShowChangeView(w, 1);
            w.TestReturn = 1;
            CentreChangeLabel(w);
            break;
        case KlineRow::TotaliserTestStart: {
            // The set speed the interface announced for this test came before it: the new job's.
            const QString setSpeed = w.Edit36->Text();
            // The family is chosen from the record before TotaliserTestStart clears the job.
            w.ReadoutOfTotaliserRecord(m.From(4));
            TotaliserTestStart(w);
            // Restored after TotaliserTestStart and before the record is decoded.
            w.Edit36->SetText(setSpeed);
            w.GetDataTivar(m.From(4), 0, false);
            break;
        }
        case KlineRow::TotaliserDistance:
            w.ReadoutOfTotaliserRecord(m.From(4));
            // Marking the distance test as done keeps RunEnd from storing results.
            w.DistanceTestDone = 1;
            w.GetDataTivar(m.From(4), 0, false);
            break;
        case KlineRow::TotaliserRecord:
            w.ReadoutOfTotaliserRecord(m.From(4));
            w.GetDataTivar(m.From(4), 0, false);
            break;
        case KlineRow::ZtResults:
            w.DistanceTestDone = 1;
            // The ZT results are read from byte 2 onward and also mark the distance test as done.
            w.ZapiszWynikiZT(m.From(2));
            break;
        default: break;
    }
}

void HandleMessage(TForm1 &w, const KlineMessage &m) {
    // Layout-change and run-end rows are handled here. Every other row goes to Handle2E.
    const KlineRow row = device::ClassifyKlineMessage(m);
    switch (row) {
        case KlineRow::None: break;
        case KlineRow::LayoutChangeBefore: LayoutChangeBefore(w); break;
        case KlineRow::LayoutChangeAfter:
            ShowChangeView(w, 1);
            CentreChangeLabel(w);
            break;
        case KlineRow::LayoutChangeMask:
            w.ChangedTariffsMask = m.d(3);
            // The mask byte is kept and also shown as text in Edit8.
            w.Edit8->SetText(QString::fromStdString(device::GetChangeTar(m.d(3))));
            break;
        case KlineRow::RunEnd: RunEnd(w); break;
        default: Handle2E(w, m, row); break;
    }
}

// The failure of one message as the officer is told it: the message's first bytes and the cause.
std::string MessageFailure(const KlineMessage &m, const std::exception &error) {
    std::string bytes;
    // At most the first three bytes are printed as space-separated hex, e.g. "0A 1B 2C".
    for (size_t i = 0; i < std::min<size_t>(m.size(), 3); ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%s%02X", i == 0 ? "" : " ", m.d(i));
        bytes += hex;
    }
    return "Nie można odczytać komunikatu interfejsu " + bytes + ": " + error.what();
}

}  // namespace

void TForm1::Timer4Timer(TObject *) { TimerDecodePacketKline(); }

void TForm1::TimerDecodePacketKline() {
    // The end index is taken once, so messages the framer adds during this loop wait for the next
    // tick.
    const uint32_t end = KlinePacketRing.WriteIndex;
    // Only the first failure of a tick is kept and reported.
    std::optional<std::string> failure;
    while (KlinePacketRing.ReadIndex != end) {
        // The message leaves the ring before it is handled: one that fails is not handled again
        // and never holds up the messages behind it.
        const device::KlineSlot slot = KlinePacketRing.Front();
        KlinePacketRing.Pop();
        const KlineMessage message(slot);
        try {
            HandleMessage(*this, message);
        } catch (const std::exception &error) {
            // What the message changed before the failure stays; the next message goes on.
            if (!failure) failure = MessageFailure(message, error);
        }
    }
    // Reported once the tick has handled every message, by the timer's error report.
    if (failure) throw Exception(*failure);
}
