// Start-up reading of the remembered texts: extra devices, seal marks and counts, places of the
// protocol, and the seal remarks. A file that cannot be read leaves its fields as they are. A load
// sets them aside with the legal basis, as the station's, until the next job shows them again.
#include <algorithm>
#include <span>

#include "app/form1.h"
#include "app/none_text.h"

namespace {

// Loads the file into the memo; false when it cannot be read.
bool LoadInto(TMemo *memo, const QString &fileName) {
    std::optional<QStringList> lines = ReadOptionalTextFile(fileName);
    if (lines) memo->Lines().Replace(std::move(*lines));
    return lines.has_value();
}

QString TextOf(const TControl *field) {
    if (const auto *memo = dynamic_cast<const TMemo *>(field)) return memo->Text();
    return static_cast<const TEdit *>(field)->Text();
}

void SetTextOf(TControl *field, const QString &text) {
    if (auto *memo = dynamic_cast<TMemo *>(field))
        memo->SetText(text);
    else
        static_cast<TEdit *>(field)->SetText(text);
}

// The fields the remembered files keep, and the memos that buffer the edits' lines for the job's
// record, each after its edits.
std::vector<TControl *> RememberedFields(const TForm1 &w) {
    std::vector<TControl *> fields;
    for (const auto *edits : {&w.ExtraDeviceEdits, &w.MarkNameEdits, &w.MarkCountEdits})
        fields.insert(fields.end(), edits->begin(), edits->end());
    const std::initializer_list<TControl *> others = {w.Memo8,   w.Memo9,   w.Memo13,  w.Edit483, w.Edit485,
                                                      w.Edit484, w.Edit508, w.Edit510, w.Memo2};
    fields.insert(fields.end(), others.begin(), others.end());
    return fields;
}

// Lines 0.. of the memo into the edits, an empty line shown as emptyShown; edits beyond the last
// line keep their texts.
void LinesToEdits(const TMemo *memo, std::span<TEdit *const> edits, const QString &emptyShown) {
    const size_t count = std::min(edits.size(), static_cast<size_t>(memo->Lines().Count()));
    for (size_t i = 0; i < count; ++i) {
        const QString line = memo->Lines()[static_cast<int>(i)];
        edits[i]->SetText(line.isEmpty() ? emptyShown : line);
    }
}

}  // namespace

void TForm1::LoadRememberedTexts() {
    if (LoadInto(Memo16, QStringLiteral("ee.txt"))) {
        LinesToEdits(Memo16, ExtraDeviceEdits, QString());
        BufferEditTexts(Memo8, ExtraDeviceEdits);
    }
    if (LoadInto(Memo16, QStringLiteral("em.txt"))) {
        LinesToEdits(Memo16, MarkNameEdits, kNone);
        BufferEditTexts(Memo9, MarkNameEdits);
    }
    if (LoadInto(Memo16, QStringLiteral("ems.txt"))) {
        LinesToEdits(Memo16, MarkCountEdits, kNone);
        BufferEditTexts(Memo13, MarkCountEdits);
    }
    const std::vector<TEdit *> places = RememberedFileNamed("poz.txt").edits;
    for (TEdit *edit : std::span(places).first(4)) edit->SetText(kNone);
    if (LoadInto(Memo21, QStringLiteral("poz.txt"))) {
        const int lines = static_cast<int>(places.size());
        while (Memo21->Lines().Count() < lines) Memo21->Lines().Add(kNone);
        for (int i = 0; i < lines; ++i) places[i]->SetText(Memo21->Lines()[i]);
    }
    LoadInto(Memo2, QStringLiteral("mp.txt"));
}

bool TForm1::RemembersStationTexts() const {
    return FormLoading == 0 && JobLoading == 0 && !StationTextsAside;
}

// Kept from the first of several loads: the texts of the station are those before it.
void TForm1::SetStationTextsAside() {
    if (StationTextsAside) return;
    StationTexts kept;
    for (TControl *field : RememberedFields(*this)) kept.fields.emplace_back(field, TextOf(field));
    kept.legalBasis = {std::pair{Memo10->Text(), ZakresTexts.ShownRow},
                       std::pair{Memo22->Text(), WymaganiaTexts.ShownRow}};
    StationTextsAside = std::move(kept);
}

// The texts go back while they are still aside, so that nothing is written: the files hold them.
void TForm1::ShowStationTextsAgain() {
    if (!StationTextsAside) return;
    for (const auto &[field, text] : StationTextsAside->fields) SetTextOf(field, text);
    Memo10->SetText(StationTextsAside->legalBasis[0].first);
    ZakresTexts.ShownRow = StationTextsAside->legalBasis[0].second;
    Memo22->SetText(StationTextsAside->legalBasis[1].first);
    WymaganiaTexts.ShownRow = StationTextsAside->legalBasis[1].second;
    StationTextsAside.reset();
}

QString TForm1::StationTextOf(const TControl *field) const {
    if (StationTextsAside)
        for (const auto &[kept, text] : StationTextsAside->fields)
            if (kept == field) return text;
    return TextOf(field);
}
