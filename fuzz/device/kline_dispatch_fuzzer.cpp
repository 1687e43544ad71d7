// Any bytes as the stream of both device channels: framed into K-line messages and meter records,
// and every message sent down the window-less part of its dispatch row (the computed rows, then
// the decoder the row hands its bytes to, with the lengths the window passes); every record into
// one course store. Nothing may read outside a message or depend on bytes of an earlier one, and
// results are stored only in a tariff and a slot of the window's tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "device/decoders/course_records.h"
#include "device/decoders/identity_records.h"
#include "device/decoders/measuring_points.h"
#include "device/decoders/mid_counters.h"
#include "device/decoders/novitius_text.h"
#include "device/decoders/tariff_pages.h"
#include "device/decoders/tivar_records.h"
#include "device/decoders/totaliser_record.h"
#include "device/kline_dispatch.h"
#include "device/meter_framing.h"
#include "fuzz/device/kline_rings.h"

namespace {

using device::KlineMessage;
using device::KlineRow;

// The members the computed rows carry from one message to the next.
struct DispatchModel {
    // TestTariffSel starts at 0xFF, so a readout that plans to store results before any
    // TestSelection row has set a tariff fails the check in StoreResults; LegPendingA also starts
    // at 0xFF and is changed only by HandleStatus.
    std::uint8_t CalcModeState = 0, VehicleResults = 0, LegPendingA = 0xFF, InterfaceStatus = 0;
    std::uint8_t TivarReadoutFlag = 0, TivarReadoutStage = 0, MidReadoutPending = 1, TestTariffSel = 0xFF;
    std::uint8_t ScheduledLayout = 0;
    bool FourthPageCoded = false;
};

// Results are stored in the tariff the test selection named: one of the eight tariff buttons, in
// one of the sixteen slots.
void StoreResults(const DispatchModel &model) {
    // The operands promote to int, so the sum cannot wrap: 0xFF + 0xFF gives 510 and aborts, and
    // ScheduledLayout 12 with TestTariffSel 5 gives slot 17, which aborts too.
    if (model.TestTariffSel >= 8 || model.ScheduledLayout + model.TestTariffSel >= 16) std::abort();
}

void TariffPage(DispatchModel &model, std::span<const std::uint8_t> record) {
    const auto page = decoders::DecodeTariffPage(record);
    if (!page) return;
    // Only page 4 sets this flag, and it stays set across later messages, where Totalisers hands
    // it to the totaliser plan.
    if (page->Page == 4) model.FourthPageCoded = page->PageCode >= 1;
    // The plan depends on the page number, the readout stage and the selected tariff, all carried
    // over from earlier messages in the model.
    const decoders::PageReadoutPlan plan =
        decoders::PlanPageReadout(page->Page, model.TivarReadoutStage, model.TestTariffSel);
    if (plan.StoreResults) StoreResults(model);
    // Stage 2 marks the readout complete for the plans of later pages and totalisers.
    if (plan.Completes) model.TivarReadoutStage = 2;
}

// A readout of the totalisers, in system D where the results may wait for the fourth page.
void Totalisers(DispatchModel &model, bool novitius) {
    // The novitius flag tells the two callers apart: records of the own family pass false and
    // NovitiusCounters passes true.
    const decoders::MidReadoutPlan plan =
        decoders::PlanMidReadout({novitius, model.MidReadoutPending, model.TivarReadoutStage, 0,
                                  model.TestTariffSel, false, model.FourthPageCoded, false});
    if (plan.StoreResults) StoreResults(model);
    model.TivarReadoutStage = plan.TivarReadoutStage;
    // A plan that does not end the row clears the pending readout to 0; only an ended row keeps
    // the plan's value.
    model.MidReadoutPending = plan.EndRow ? plan.MidReadoutPending : 0;
}

void OwnFamilyRecord(DispatchModel &model, std::span<const std::uint8_t> record, bool full) {
    // full is true only for TivarData records, which start at byte 3; the totaliser rows pass
    // records from byte 4 with full false.
    switch (decoders::ClassifyTivarRecord(record, full)) {
        case decoders::TivarRecordKind::TariffPage: TariffPage(model, record); break;
        case decoders::TivarRecordKind::Identity: decoders::DecodeIdentityRecord(record); break;
        case decoders::TivarRecordKind::ChangeCounters: decoders::DecodeChangeCounters(record); break;
        case decoders::TivarRecordKind::TotaliserRecord:
            decoders::DecodeTotaliserRecord(record, model.TivarReadoutFlag);
            break;
        case decoders::TivarRecordKind::Totalisers:
            // When the counters fail to decode, Totalisers is not run, so the model keeps its
            // readout state.
            if (const auto counters = decoders::DecodeOwnFamilyCounters(record)) {
                decoders::CountersOf(*counters);
                decoders::RegistersOf(*counters);
                Totalisers(model, false);
            }
            break;
        case decoders::TivarRecordKind::None: break;
    }
}

void NovitiusCounters(DispatchModel &model, std::span<const std::uint8_t> text) {
    const decoders::NovitiusLines lines(text);
    const decoders::CounterTexts readout = decoders::CountersOf(lines);
    decoders::RegistersOf(lines);
    Totalisers(model, true);
    decoders::EndRow(readout, true, 0, readout);
}

void Dispatch(DispatchModel &model, const KlineMessage &m) {
    // Rows whose data starts at byte 3 share this view; the totaliser rows take m.From(4) instead.
    const std::span<const std::uint8_t> fromD3 = m.From(3);
    switch (device::ClassifyKlineMessage(m)) {
        case KlineRow::PointResult:
            // The decode gets the InterfaceStatus left by the last Status row, so its outcome
            // depends on the order of earlier messages.
            decoders::FunctionsSup(m.d(2) + 100, fromD3, 0, {10000, model.InterfaceStatus, "D", "1000"});
            break;
        case KlineRow::TestSelection: {
            const device::TestSelection selection = device::SelectTest(m.d(3), m.d(4));
            // Later page and totaliser readouts check their stored results against this tariff and
            // layout.
            model.TestTariffSel = selection.TestTariffSel;
            model.ScheduledLayout = selection.ScheduledLayout;
            break;
        }
        case KlineRow::TivarData: OwnFamilyRecord(model, fromD3, true); break;
        case KlineRow::Status: {
            const device::StatusOutcome s = device::HandleStatus(
                {m.d(3), model.CalcModeState, model.VehicleResults, model.LegPendingA, false});
            model.CalcModeState = s.CalcModeState;
            model.VehicleResults = s.VehicleResults;
            model.LegPendingA = s.LegPendingA;
            model.InterfaceStatus = s.InterfaceStatus;
            // Whatever the status byte is, the mode text must come out as "S" or "D".
            if (s.Edit108 != "S" && s.Edit108 != "D") std::abort();
            break;
        }
        case KlineRow::GeneratorAccuracy: device::GeneratorAccuracy(m); break;
        case KlineRow::MeterDate: device::DecodeMeterDate(m); break;
        case KlineRow::SetSpeed: decoders::BufToFloat(fromD3, 0, 2, 2, 100); break;
        case KlineRow::InterfaceId:
        case KlineRow::InterfaceVersion:
        case KlineRow::InterfaceText: m.Text(3, 10); break;
        case KlineRow::NovitiusIdentity: decoders::GetDataNovitius(fromD3); break;
        case KlineRow::NovitiusCounters: NovitiusCounters(model, fromD3); break;
        case KlineRow::NovitiusTrip: decoders::GetKursNovitius(fromD3); break;
        case KlineRow::NovitiusTariff: decoders::GetTaryfyNovitius(fromD3, m.d(2)); break;
        case KlineRow::TotaliserTestStart:
            // The flag is cleared before the record is decoded, so DecodeTotaliserRecord sees 0
            // for a test start.
            model.TivarReadoutFlag = 0;
            OwnFamilyRecord(model, m.From(4), false);
            break;
        case KlineRow::TotaliserDistance:
        case KlineRow::TotaliserRecord: OwnFamilyRecord(model, m.From(4), false); break;
        case KlineRow::LayoutChangeMask: device::GetChangeTar(m.d(3)); break;
        default: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::span<const std::uint8_t> stream(data, size);

    // The rings come from StartedKlineRings by reference, while the model is fresh for each input.
    KlineRings &kline = StartedKlineRings();
    device::KlineByteRing &buffer = kline.bytes;
    device::KlineMessageRing &ring = kline.messages;
    DispatchModel model;
    // The loop runs while input is left or the ring still holds unread bytes. Append returns how
    // many bytes it took, so at moves only by those; 600 bytes offered in full go in as 256, 256
    // and 88.
    for (std::size_t at = 0; at < stream.size() || buffer.ReadIndex != buffer.Ring.WriteIndex;) {
        at += buffer.Append(stream.subspan(at, std::min<std::size_t>(256, stream.size() - at)));
        device::FrameKlineMessages(buffer, ring);
        // Each framed message is dispatched and popped before the next chunk is appended.
        for (; !ring.Empty(); ring.Pop()) Dispatch(model, KlineMessage(ring.Front()));
    }

    device::MeterByteRing meterBytes;
    device::MeterRecordRing records;
    decoders::CourseStore store;
    // An empty input gives 0 as the second context value, so data[0] is never read past the end.
    const decoders::CourseContext context{{'A', 0, 'C', 'E'}, size > 0 ? data[0] : std::uint8_t{0}};
    // The same bytes are read a second time as a meter stream, through rings of their own, with
    // the same chunking.
    for (std::size_t at = 0; at < stream.size() || meterBytes.ReadIndex != meterBytes.Ring.WriteIndex;) {
        at += meterBytes.Append(stream.subspan(at, std::min<std::size_t>(256, stream.size() - at)));
        device::FrameMeterRecords(meterBytes, records);
        // Every record goes into the one store, so a record is decoded with what earlier records
        // left there.
        for (; !records.Empty(); records.Pop()) decoders::GetDataTivarTIV(store, records.Front(), context);
    }
    return 0;
}
