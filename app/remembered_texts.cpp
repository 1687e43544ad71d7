// Start-up reading of the remembered texts: extra devices, seal marks and counts, places of the
// protocol, and the seal remarks. A file that cannot be read leaves its fields as they are.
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
