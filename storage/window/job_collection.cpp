// Saving the job the main window shows: each field of the ten new records is taken from the
// control or member its layout names.
#include <algorithm>
#include <stdexcept>

#include "app/form1.h"
#include "app/none_text.h"
#include "app/version.h"
#include "platform/runtime/datetime.h"
#include "storage/field_values.h"
#include "storage/option_flags.h"
#include "tariffchange/change_job_fields.h"

using storage::FieldSpec;
using storage::FieldValue;
using storage::Source;
using storage::When;

namespace {

// Every text of the records is taken as UTF-8, which QString::toStdString gives.
std::string Utf8(const QString &text) {
    return text.toStdString();
}

// Joins `count` elements of `texts` from index `first` into one line list. The caller keeps `first
// + count` within `texts`; for example, first 2 and count 3 take elements 2, 3 and 4.
template <class Strings>
std::string LinesOf(const Strings &texts, size_t first, size_t count) {
    std::vector<std::string> lines;
    for (size_t i = first; i < first + count; ++i) lines.push_back(std::string(texts[i]));
    return storage::LineList(lines);
}

// Gives the mask bit for one yes/no value: set with bit 3 gives 8, and unset gives 0 whatever the
// bit.
int32_t MaskBit(bool set, int bit) {
    return set ? int32_t{1} << bit : 0;
}

}  // namespace

// Looks a control up by its name in the layout and casts it to `T`. A missing name and a control
// of another type both end in the logic_error, so a layout that names a wrong control stops the
// collection instead of saving an empty field.
template <class T>
T *TForm1::Named(std::string_view name) const {
    auto *control =
        dynamic_cast<T *>(FindComponent(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))));
    if (!control) throw std::logic_error("the window has no control " + std::string(name));
    return control;
}
// Explicit instantiation lets other translation units call Named<TMemo>, since the template is
// defined only here.
template TMemo *TForm1::Named<TMemo>(std::string_view) const;  // the certificate's memos

// The change procedure's state is held only in this panel's colour: white means on. CollectJob and
// MemberInteger both read it.
bool TForm1::ChangeProcedureOn() const {
    return Panel342->Color() == clWhite;
}

// A memo of that name gives its whole text. Any other name must be an edit, or Named throws.
QString TForm1::ControlText(std::string_view name) const {
    if (auto *memo = dynamic_cast<TMemo *>(
            FindComponent(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))))
        return memo->Text();
    return Named<TEdit>(name)->Text();
}

// The heading holds the two lines of the address the documents print; a third line typed there
// would run into the branch's name on the line after them, so it stays off the record.
QString TForm1::StationHeading() const {
    // Always yields four CRLF-ended lines: Edit473, the first two lines of Memo4 and Edit482.
    const TStrings &lines = Memo4->Lines();
    return Edit473->Text() + "\r\n" + lines.StringOrEmpty(0) + "\r\n" + lines.StringOrEmpty(1) + "\r\n" +
           Edit482->Text() + "\r\n";
}

QString TForm1::PlateText() const {
    // Builds the eight-character plate from three parts at columns 0–2, 3–4 and 5–7. Longer parts
    // are cut, and shorter ones leave spaces. For example, "GD", "12" and "3456" give "GD 12345".
    QString plate(8, QLatin1Char(' '));
    const auto place = [&plate](const QString &text, int at, int length) {
        for (int i = 0; i < length && i < text.size(); ++i) plate[at + i] = text[i];
    };
    place(Edit111->Text(), 0, 3);
    place(Edit457->Text(), 3, 2);
    place(Edit458->Text(), 5, 3);
    return plate;
}

// The check period is printed on every protocol, so it is kept as shown; the protocol's own date
// only when it is printed.
std::string TForm1::ProtocolDates() const {
    // Three lines in a fixed order: the two dates of the check period, then the protocol's date or
    // kNone.
    return storage::LineList({Utf8(Edit483->Text()), Utf8(Edit484->Text()), Utf8(ProtocolDateKept())});
}

QString TForm1::ProtocolDateKept() const {
    // A black Panel282 marks the protocol's date as printed.
    return Panel282->Color() == clBlack ? Edit485->Text() : kNone;
}

// Maps the member names the layouts use for MemberInteger and Flag fields to their values, with
// booleans as 0 or 1. A name not listed here throws, so CollectJob returns no job.
int32_t TForm1::MemberInteger(std::string_view name) const {
    if (name == "ZmianaTestedMask") return static_cast<int32_t>(ZmianaTestedMask);
    if (name == "LayoutChangeTestMask") return static_cast<int32_t>(LayoutChangeTestMask);
    if (name == "MeterFamily") return MeterFamily;
    if (name == "ChangeProcedure") return ChangeProcedureOn() ? 1 : 0;
    if (name == "VehicleResults") return VehicleResults ? 1 : 0;
    if (name == "DistanceTestDone") return DistanceTestDone ? 1 : 0;
    if (name == "CzasX10") return CzasX10 ? 1 : 0;
    if (name == "CalcRelativeToK") return CalcRelativeToK ? 1 : 0;
    throw std::logic_error("no integer member " + std::string(name));
}

// Same mapping for text members; an unknown name throws as in MemberInteger.
std::string TForm1::MemberText(std::string_view name) const {
    if (name == "NrBoczny") return Utf8(NrBoczny);
    if (name == "TrybFiskalny") return Utf8(TrybFiskalny);
    if (name == "MeterDateText") return Utf8(MeterDateText);
    throw std::logic_error("no text member " + std::string(name));
}

// Values of the change procedure's fields, looked up by field name. Names not handled give no
// value, so CollectJob leaves the field out.
std::optional<FieldValue> TForm1::ChangeProcedureValue(const FieldSpec &fieldSpec) const {
    if (fieldSpec.name == "ProtocolPanelMask") {
        int32_t mask = 0;
        int bit = 0;
        // Bits 0–12 are set for the first thirteen panels captioned "TAK"; bits 13–15 for the last
        // three captioned "NIE". For example, Panel347 at "TAK" and Panel363 at "NIE" give 1 +
        // 8192 = 8193.
        for (TPanel *panel : {Panel347, Panel348, Panel349, Panel350, Panel354, Panel355, Panel356, Panel357,
                              Panel358, Panel359, Panel360, Panel361, Panel362})
            mask |= MaskBit(panel->Caption() == QStringLiteral("TAK"), bit++);
        for (TPanel *panel : {Panel363, Panel364, Panel365})
            mask |= MaskBit(panel->Caption() == QStringLiteral("NIE"), bit++);
        return mask;
    }
    if (fieldSpec.name == "ChangedTariffsMask") return static_cast<int32_t>(ChangedTariffsMask);
    // The layout's slot indexes the page codes directly.
    if (fieldSpec.name == "LayoutPageCode")
        return int32_t{LayoutPageCodes[static_cast<size_t>(fieldSpec.slot)]};
    // Columns 17 and 18 of LegZU are read from fixed edits, Edit498–Edit507 and Edit518–Edit524.
    // These two tests must stay before the general LegZU case, which would otherwise take these
    // columns.
    if (fieldSpec.name == "LegZU" && fieldSpec.column == 17) {
        std::vector<std::string> lines;
        for (int n = 498; n <= 507; ++n) lines.push_back(Utf8(ControlText("Edit" + std::to_string(n))));
        return storage::LineList(lines);
    }
    if (fieldSpec.name == "LegZU" && fieldSpec.column == 18) {
        std::vector<std::string> lines;
        for (int n = 518; n <= 524; ++n) lines.push_back(Utf8(ControlText("Edit" + std::to_string(n))));
        return storage::LineList(lines);
    }
    if (fieldSpec.name == "LegZU")
        return storage::LineList(tariffchange::LayoutFieldLines(*this, fieldSpec.column));
    if (fieldSpec.name == "GroupMask")
        return tariffchange::LayoutMask(*this, tariffchange::kSegmentMaskField);
    if (fieldSpec.name == "ActiveBeforeMask")
        return tariffchange::LayoutMask(*this, tariffchange::kEnabledBeforeField);
    if (fieldSpec.name == "ActiveAfterMask")
        return tariffchange::LayoutMask(*this, tariffchange::kEnabledAfterField);
    return std::nullopt;
}

// Gives one field's value from the control or member its layout names. The meaning of slot, row
// and column depends on the source; for TariffParamList, for example, column is a count. No value
// means CollectJob leaves the field unset.
std::optional<FieldValue> TForm1::JobFieldValue(const FieldSpec &fieldSpec, const SaveMoment &moment) const {
    const auto slot = static_cast<size_t>(fieldSpec.slot);
    const auto row = static_cast<size_t>(fieldSpec.row);
    const auto column = static_cast<size_t>(fieldSpec.column);
    switch (fieldSpec.source) {
        case Source::None:
        case Source::OldChecklist:
        case Source::Link:
        case Source::AutoNumber:
            return std::nullopt;
        case Source::ControlText:
            return Utf8(ControlText(fieldSpec.name));
        case Source::LabelCaption:
            return Utf8(Named<TLabel>(fieldSpec.name)->Caption());
        case Source::PanelBlack:
            // The FieldValue alternative follows the returned type: bool here, int32_t for
            // PanelNotWhite.
            return Named<TPanel>(fieldSpec.name)->Color() == clBlack;
        case Source::PanelNotWhite:
            return int32_t{Named<TPanel>(fieldSpec.name)->Color() != clWhite};
        case Source::Heading:
            return Utf8(StationHeading());
        case Source::PageCodes:
            return std::string(TariffPageCode.begin(), TariffPageCode.end());
        case Source::RadioTivar:
            return int32_t{RadioButton1->Checked()};
        case Source::Plate:
            return Utf8(PlateText());
        case Source::SaveDate:
            return moment.dateText;
        case Source::CalcSystem:
            // 0 when Edit12 shows "S", 1 for any other text.
            return int32_t{Edit12->Text() != QStringLiteral("S")};
        case Source::ApplicantKind:
            return GetWnioskodawce();
        case Source::MemberText:
            return MemberText(fieldSpec.name);
        case Source::MemberInteger:
        case Source::Flag:
            return MemberInteger(fieldSpec.name);
        case Source::Version:
            return std::string(kProductVersion);
        case Source::SlotActive:
            // Only a flag of exactly 1 counts as active, while any nonzero tick counts as ticked.
            return TariffEnabledFlags[slot] == 1;
        case Source::SlotTicked:
            return TariffCheckFlags[slot] != 0;
        case Source::TariffParam:
            return TariffParams[row][slot];
        case Source::TariffParamList:
            // The slot is the first parameter and the column is how many follow, for example slot
            // 0 and column 4 give parameters 0 to 3.
            return LinesOf(TariffParams[row], slot, column);
        case Source::StationConst:
            return StalaStTaryf[slot];
        // The first station constant that is neither empty nor "---" stands for the whole job;
        // kNone when no slot has one.
        case Source::JobStationConst: {
            const auto measured = std::find_if(StalaStTaryf.begin(), StalaStTaryf.end(), [](const std::string &st) {
                return !st.empty() && st != "---";
            });
            return measured != StalaStTaryf.end() ? *measured : kNone.toStdString();
        }
        case Source::GroupUnit:
            return TariffGroupUnits[row][slot];
        case Source::GroupUnitList:
            return LinesOf(TariffGroupUnits[row], 0, evaluation::kGroups);
        case Source::JdoplList:
            return LinesOf(TariffJdoplaty, 0, evaluation::kSlots);
        case Source::Checklist: {
            std::vector<std::string> lines;
            for (TPanel *panel : InspectionItemPanels) lines.push_back(Utf8(panel->Caption()));
            return storage::LineList(lines);
        }
        case Source::GroupDates: {
            std::vector<std::string> lines;
            // All first texts of the pairs come before all second texts. For example, pairs
            // (a1,a2) and (b1,b2) give a1, b1, a2, b2.
            for (size_t k = 0; k < 2; ++k)
                for (const auto &pair : TariffGroupTexts) lines.push_back(Utf8(pair[k]));
            return storage::LineList(lines);
        }
        case Source::MaxSurcharges:
            return LinesOf(GroupMaxSurcharge, 0, GroupMaxSurcharge.size());
        case Source::TimeCounter:
            return CounterStore[evaluation::kTimeTest][row][column][slot];
        case Source::DistanceCounter:
            return CounterStore[evaluation::kDistanceTest][row][column][slot];
        case Source::ResultNominal:
            // Column 0 picks the time test's nominal row; any other column picks the distance
            // test's.
            return FareRowStore[column == 0 ? evaluation::kTimeNom : evaluation::kDistanceNom][slot][row];
        case Source::ResultUnits:
            return FareGridStore[column][evaluation::kUnits][slot][row];
        case Source::KeptCount:
            return std::to_string(LicznikiKeep[row]);
        case Source::KeptCountList:
            return storage::LineList({std::to_string(LicznikiKeep[row])});
        case Source::SlotFactor:
            return storage::Thousandths(SlotFactor[slot]);
        case Source::SlotDeviceByte:
            return int32_t{SlotDeviceByte[slot]};
        case Source::RegimeZT:
            // 1 for the ZT regime (ApprovalRegime 0), 0 otherwise.
            return int32_t{ApprovalRegime == 0};
        case Source::SaveYear:
            return moment.year;
        case Source::SaveMonth:
            return moment.month;
        case Source::SaveDay:
            return moment.day;
        case Source::GroupFlagsZero: {
            int32_t mask = 0;
            // Bit g is set when group g's flag is zero. For example, flags 0, 2, 0 give bits 0 and
            // 2, that is 5.
            for (int g = 0; g < evaluation::kGroups; ++g)
                mask |= MaskBit(TariffGroupFlag[static_cast<size_t>(g)] == 0, g);
            return mask;
        }
        case Source::ZakresRow:
            // A row equal to kZakres takes ZakresTexts; any other row takes WymaganiaTexts.
            return (fieldSpec.row == storage::kZakres ? ZakresTexts : WymaganiaTexts).ShownRow;
        case Source::ProtocolDates:
            return ProtocolDates();
        case Source::ZmianaData:
            return ChangeProcedureValue(fieldSpec);
        case Source::KeptCourses:
            return KeptCoursesText();
        case Source::MeterOptionFlags:
            return storage::OptionFlagsText(TivarOptionFlags);
    }
    // Reached only for a source value the switch does not name; the field is then left unset.
    return std::nullopt;
}

// Builds the record of every job table from its layout. A field is skipped when its When condition
// does not hold for the shown procedure and family, or when it has no value.
storage::JobRecord TForm1::CollectJob() const {
    const bool change = ChangeProcedureOn();
    const auto applies = [&](When when) {
        switch (when) {
            case When::Always:
                return true;
            case When::NotChange:
                return !change;
            case When::NotChangeNovitius:
                return !change && MeterFamily == 0;
            case When::NotChangeOwn:
                return !change && MeterFamily == 1;
            case When::Change:
                return change;
            case When::Never:
                return false;
        }
        return false;
    };
    // The date is read once, so the save's date text and its year, month and day fields all give
    // the same day.
    SaveMoment moment;
    const TDateTime today = Date();
    moment.dateText = DateToStr(today);
    DecodeDate(today, moment.year, moment.month, moment.day);

    storage::JobRecord job;
    for (int t = 0; t < storage::kJobTableCount; ++t)
        for (const FieldSpec &fieldSpec : storage::LayoutOf(t)) {
            if (!applies(fieldSpec.when)) continue;
            if (std::optional<FieldValue> value = JobFieldValue(fieldSpec, moment))
                job[static_cast<size_t>(t)][fieldSpec.field] = std::move(*value);
        }
    return job;
}

std::vector<storage::DictionaryEntry> TForm1::CollectDictionary() const {
    std::vector<storage::DictionaryEntry> entries;
    for (int n = 0; n < 6; ++n) {
        entries.push_back({storage::kDeviceField, Utf8(Memo8->Lines().StringOrEmpty(n))});
        entries.push_back({storage::kSealField, Utf8(Memo9->Lines().StringOrEmpty(n))});
    }
    entries.push_back(
        {storage::kPersonField, Utf8(Edit10->Text()), storage::kPositionField, Utf8(Edit9->Text())});
    entries.push_back({storage::kManufacturerField, Utf8(Memo3->Text())});
    entries.push_back({storage::kPlaceField, Utf8(Memo2->Text())});
    entries.push_back({storage::kApplicantField, Utf8(Memo5->Text())});
    return entries;
}

// The record as shown is kept apart from the copy that gets the station's calculation system. If
// SaveJob throws, KeepSavedRecord is not reached, so the kept record changes only after a save
// that completes.
void TForm1::write_gen_db() {
    const storage::JobRecord shown = CollectJob();
    storage::JobRecord job = shown;
    KeepStationCalcSystemIn(job);
    storage::SaveJob(TTable::Session(), JobTables(), job, CollectDictionary());
    KeepSavedRecord(shown);
}
