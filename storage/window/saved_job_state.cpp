// Whether the shown job is what its saved record holds. A save or a load keeps the record as the
// window collects it; a course that ends later, a value typed or an option the record keeps makes
// the window collect another, and the job is then one changed since its save: the sign in the status
// line says so, and a print asks first (print_run.cpp).
#include "app/form1.h"

using storage::Source;

namespace {

const QString kSavedSign = QStringLiteral("Zlecenie zapisane w bazie");
const QString kChangedSign = QStringLiteral("Zlecenie zmienione od zapisu – niezapisane");

// The moment of a save is that save's own, not a change of the job.
bool OfTheSaveMoment(Source source) {
    return source == Source::SaveDate || source == Source::SaveYear || source == Source::SaveMonth ||
           source == Source::SaveDay;
}

// What a field of the record is to the officer.
QString ChangeName(Source source) {
    switch (source) {
        case Source::KeptCourses:
            return QStringLiteral("kursy taksometru");
        case Source::ProtocolDates:
            return QStringLiteral("daty protokołu");
        case Source::TimeCounter:
        case Source::DistanceCounter:
        case Source::ResultNominal:
        case Source::ResultUnits:
        case Source::KeptCount:
        case Source::KeptCountList:
        case Source::SlotFactor:
            return QStringLiteral("wyniki i liczniki");
        case Source::PageCodes:
        case Source::SlotActive:
        case Source::SlotTicked:
        case Source::TariffParam:
        case Source::TariffParamList:
        case Source::StationConst:
        case Source::JobStationConst:
        case Source::GroupUnit:
        case Source::GroupUnitList:
        case Source::JdoplList:
        case Source::GroupDates:
        case Source::MaxSurcharges:
        case Source::GroupFlagsZero:
        case Source::SlotDeviceByte:
            return QStringLiteral("taryfy");
        case Source::Checklist:
            return QStringLiteral("oględziny");
        case Source::ZakresRow:
            return QStringLiteral("podstawa prawna");
        case Source::ZmianaData:
            return QStringLiteral("dane zmiany układu taryf");
        default:
            return QStringLiteral("dane zlecenia");
    }
}

}  // namespace

void TForm1::KeepSavedRecord(storage::JobRecord record) {
    SavedRecord = std::move(record);
    ShowSaveState();
}

QStringList TForm1::ChangedSinceSave() const {
    if (!SavedRecord) return {};
    const storage::JobRecord now = CollectJob();
    QStringList changed;
    for (int t = 0; t < storage::kJobTableCount; ++t) {
        const storage::RecordValues &saved = (*SavedRecord)[static_cast<size_t>(t)];
        const storage::RecordValues &shown = now[static_cast<size_t>(t)];
        for (const storage::FieldSpec &field : storage::LayoutOf(t)) {
            if (OfTheSaveMoment(field.source)) continue;
            const auto before = saved.find(field.field), after = shown.find(field.field);
            const bool same = before == saved.end() ? after == shown.end()
                                                    : after != shown.end() && after->second == before->second;
            const QString name = ChangeName(field.source);
            if (!same && !changed.contains(name)) changed += name;
        }
    }
    return changed;
}

void TForm1::ShowSaveState() {
    if (!SavedRecord) {
        SavedJobLabel->SetCaption(QString());
        return;
    }
    const bool changed = !ChangedSinceSave().isEmpty();
    SavedJobLabel->Font().SetColor(changed ? clRed : clLime);
    SavedJobLabel->SetCaption(changed ? kChangedSign : kSavedSign);
}

void TForm1::SavedJobTimerTimer(TObject *) {
    ShowSaveState();
}

void TForm1::RestSaveStateTimer() {
    SavedJobTimer->HasWork = [this] { return SavedRecord.has_value() || !SavedJobLabel->Caption().isEmpty(); };
}
