// The remembered text files: a change of one of their fields rewrites the file, so that the next
// start shows the last values. Also the applicant kind, the calculation system kept in the first
// job record, and the tyre-size edits that move the focus on.
#include <algorithm>
#include <span>
#include <stdexcept>

#include "app/form1.h"
#include "platform/gui/application.h"

namespace {

constexpr int kOfficeLines = 6;
constexpr int kOfficeLineLength = 45;
constexpr int kStationSettingField = 42;  // GenData, first record: "0" for "S", "1" for "D"

// Rewrites a remembered file. A failure is reported once, until the file can be written again;
// the typed text stays in its field either way. A loaded job's texts in the fields are the job's,
// not the station's: a load writes nothing, so it needs no free space.
template <class Write>
void Remember(TForm1 &form, const std::string &fileName, Write write) {
    if (form.JobLoading != 0) return;
    try {
        write();
        form.UnwritableTextFiles.erase(fileName);
    } catch (const Exception &error) {
        if (form.UnwritableTextFiles.insert(fileName).second) Application->HandleException(error);
    }
}

void Remember(TForm1 &form, const TMemo *memo, const char *fileName) {
    Remember(form, fileName, [&] { memo->Lines().SaveToFile(QString::fromLatin1(fileName)); });
}

// The edits' texts as they settle: a text the officer is still typing is kept only once its field's
// check takes it, so that a start before the field is left never shows a refused text.
QStringList TextsOf(std::span<TEdit *const> edits) {
    QStringList texts;
    for (const TEdit *edit : edits) texts.append(edit->SettledText());
    return texts;
}

// The edits' texts into the memo that buffers their file, and the file rewritten. While a saved job
// fills the edits (MarksLoading) the memo keeps the job's lines, so that saving the job again keeps
// them, and while a loaded job's texts are shown the file stays as it was.
void RememberEdits(TForm1 &form, const char *fileName) {
    const TForm1::RememberedFile file = form.RememberedFileNamed(fileName);
    const std::vector<TEdit *> &edits = file.edits;
    if (form.MarksLoading == 0) form.BufferEditTexts(file.buffer, edits);
    if (!form.RemembersStationTexts()) return;
    const QStringList texts = TextsOf(edits);
    Remember(form, fileName, [&] { WriteTextFileLines(QString::fromLatin1(fileName), texts); });
}

// The line of "poz.txt" that keeps the edit follows it; Memo21 holds the station's lines.
void RememberPlace(TForm1 &form, const TEdit *edit) {
    if (!form.RemembersStationTexts()) return;
    const std::vector<TEdit *> places = form.RememberedFileNamed("poz.txt").edits;
    const int line = static_cast<int>(std::find(places.begin(), places.end(), edit) - places.begin());
    TStrings &lines = form.Memo21->Lines();
    while (lines.Count() <= line) lines.Add(QStringLiteral("---"));
    lines.SetStrings(line, edit->SettledText());
    Remember(form, form.Memo21, "poz.txt");
}

}  // namespace

std::vector<TForm1::RememberedFile> TForm1::RememberedFiles() const {
    return {{"ee.txt", {ExtraDeviceEdits.begin(), ExtraDeviceEdits.end()}, nullptr, Memo8},
            {"em.txt", {MarkNameEdits.begin(), MarkNameEdits.end()}, nullptr, Memo9},
            {"ems.txt", {MarkCountEdits.begin(), MarkCountEdits.end()}, nullptr, Memo13},
            {"poz.txt", {Edit483, Edit485, Edit484, Edit508, Edit510}},
            {"mp.txt", {}, Memo2},
            {"lz.txt", {Edit495, Edit496, Edit497}, Memo19}};
}

TForm1::RememberedFile TForm1::RememberedFileNamed(std::string_view name) const {
    for (RememberedFile &file : RememberedFiles())
        if (file.name == name) return file;
    throw std::logic_error("no remembered file " + std::string(name));
}

void TForm1::BufferEditTexts(TMemo *memo, std::span<TEdit *const> edits) {
    const QStringList texts = TextsOf(edits);
    memo->Lines().Clear();
    if (texts.count(QStringLiteral("---")) != texts.size())
        for (const QString &text : texts) memo->Lines().Add(text);
}

void TForm1::Edit459Change(TObject *) {
    RememberEdits(*this, "ee.txt");
}

void TForm1::Edit16Change(TObject *) {
    if (FormLoading != 0) return;
    RememberEdits(*this, "em.txt");
    RememberEdits(*this, "ems.txt");
}

void TForm1::Edit483Change(TObject *) { RememberPlace(*this, Edit483); }
void TForm1::Edit485Change(TObject *) { RememberPlace(*this, Edit485); }
void TForm1::Edit484Change(TObject *) { RememberPlace(*this, Edit484); }
void TForm1::Edit508Change(TObject *) { RememberPlace(*this, Edit508); }
void TForm1::Edit510Change(TObject *) { RememberPlace(*this, Edit510); }

// The memo's lines as they settle, as the edits' texts above.
void TForm1::Memo2Change(TObject *) {
    if (!RemembersStationTexts()) return;
    const QStringList lines = RememberedFileNamed("mp.txt").memo->SettledLines();
    Remember(*this, "mp.txt", [&] { WriteTextFileLines(QStringLiteral("mp.txt"), lines); });
}

QStringList TForm1::AnnexListLines() const {
    const RememberedFile file = RememberedFileNamed("lz.txt");
    QStringList lines;
    for (const TEdit *edit : file.edits) lines.append(edit->Text());
    for (int line = 0; line < kOfficeLines; ++line) lines.append(file.memo->Lines().StringOrEmpty(line));
    return lines;
}

void TForm1::SaveAnnexTitles() {
    const QStringList lines = AnnexListLines();
    Memo16->Lines().Clear();
    for (const QString &line : lines) Memo16->Lines().Add(line);
    Memo16->Lines().SaveToFile(QStringLiteral("lz.txt"));
    AnnexListKept = lines;
}

void TForm1::Button20Click(TObject *) {
    Label156->SetCaption(Memo19->Lines().StringOrEmpty(0) + QStringLiteral("\r\n") + Memo19->Lines().StringOrEmpty(1));
    Panel390->Hide();
    Panel239->SetEnabled(true);
    Panel389->SetBounds(Panel389->Left(), Panel389->Top(), Label156->Width() + 2 * Label156->Left(),
                        Label156->Height() + 2 * Label156->Top());
    Remember(*this, "lz.txt", [this] { SaveAnnexTitles(); });
}

void TForm1::Memo19Change(TObject *) {
    if (!Panel390->Visible()) return;
    TStrings &lines = Memo19->Lines();
    // Each write below runs this handler again on the shorter text.
    if (lines.Count() > 0 && lines[0].size() > kOfficeLineLength) {
        lines.SetStrings(0, lines[0].left(kOfficeLineLength));
        return;
    }
    if (lines.Count() > kOfficeLines) {
        TStringList kept;
        kept.Add(lines[0]);
        for (int i = 1; i < kOfficeLines; ++i) kept.Add(OfficeLinesBefore.value(i));
        OfficeLinesBefore = kept.Lines();
        lines.Assign(kept);
        return;
    }
    for (int i = 1; i < lines.Count(); ++i) {
        if (lines[i].size() > kOfficeLineLength) {
            lines.SetStrings(i, lines[i].left(kOfficeLineLength));
            return;
        }
    }
    OfficeLinesBefore = lines.Lines();
}

QString TForm1::StationCalcSystem() {
    const bool wasActive = Table1->Active();
    storage::OpenJobFile(Table1->Table());
    QString system = QStringLiteral("S");
    if (Table1->RecordCount() >= 1) {
        const int recNo = Table1->RecNo();
        Table1->First();
        try {
            if (Table1->FieldText(kStationSettingField) != QStringLiteral("0")) system = QStringLiteral("D");
        } catch (const tables::EDamagedRecord &) {
        }
        Table1->SetRecNo(recNo);
    }
    Table1->SetActive(wasActive);
    return system;
}

// Every change of Edit12 is kept in the first job; before there is one, no change is kept and the
// station's system is the one a start and every fresh job show ("S"). The first save keeps that one,
// not the saved job's own (a readout's, a loaded job's), so the next fresh job shows the same system
// whether the job before it was read or loaded, and the field is never left empty ("D").
void TForm1::KeepStationCalcSystemIn(storage::JobRecord &job) {
    const bool wasActive = Table1->Active();
    storage::OpenJobFile(Table1->Table(), storage::kSaveRefused);
    const bool first = Table1->RecordCount() < 1;
    Table1->SetActive(wasActive);
    if (first) job[storage::kGenData][kStationSettingField] = std::string(StationCalcSystem() == QStringLiteral("S") ? "0" : "1");
}

void TForm1::Edit12Change(TObject *) {
    // While the officer types, the system kept is the one the typing settles to: a text that is
    // neither is refused when the field is left, naming it, and writes nothing before.
    const QString system = Edit12->SettledText();
    if (system != QStringLiteral("S") && system != QStringLiteral("D")) {
        Edit12->SetText(QStringLiteral("S"));  // runs this handler again
        return;
    }
    // A loaded job shows its own system; the station's setting stays as kept, as a load writes nothing.
    if (JobLoading != 0) return;
    const bool wasActive = Table1->Active();
    storage::OpenJobFile(Table1->Table());
    const int recNo = Table1->RecNo();
    if (Table1->RecordCount() >= 1) {
        Table1->First();
        // Kept in the first job, written only when it keeps the other system (the start shows the
        // kept one and writes nothing). A damaged first job, or one that a damaged page of the file
        // keeps from being written, is left as it is: the setting is not kept there, and the next
        // start reads it from the first job that reads whole.
        try {
            const bool keptS = Table1->FieldText(kStationSettingField) == QStringLiteral("0");
            if (keptS != (system == QStringLiteral("S"))) {
                Table1->Edit();
                Table1->SetFieldText(kStationSettingField, keptS ? QStringLiteral("1") : QStringLiteral("0"));
                Table1->Post();
            }
        } catch (const tables::EDamagedRecord &) {
        } catch (const tables::EDamagedPage &) {
        }
    }
    Table1->SetRecNo(recNo);
    Table1->SetActive(wasActive);
}

void TForm1::Edit111Change(TObject *) {
    const QString width = Edit111->Text();
    if (width.size() == 3 && width != QStringLiteral("---") && Panel49->Visible() && Panel239->Visible())
        MoveToTyrePart(Edit457);
}

void TForm1::Edit457Change(TObject *) {
    const QString profile = Edit457->Text();
    if (profile.size() == 2 && profile != QStringLiteral("--") && Panel49->Visible() && Panel239->Visible())
        MoveToTyrePart(Edit458);
}

// A part of the tyre size that is full hands the keys on to the next part with its whole text
// selected, as Tab does: the next keys replace what it held instead of meeting its length limit.
void TForm1::MoveToTyrePart(TEdit *part) {
    part->SetFocus();
    part->SelectAll();
}

void TForm1::SetWnioskodawce(int kind) {
    TPanel *const panels[] = {Panel232, Panel233, Panel234};
    const int chosen = kind == 1 || kind == 2 ? kind : 0;
    // The chosen panel black with a white caption, the others white with a black one.
    for (int i = 0; i < 3; ++i) {
        panels[i]->SetColor(i == chosen ? clBlack : clWhite);
        panels[i]->Font().SetColor(i == chosen ? clWhite : clBlack);
    }
}

int32_t TForm1::GetWnioskodawce() const {
    if (Panel232->Color() == clBlack) return 0;
    if (Panel233->Color() == clBlack) return 1;
    if (Panel234->Color() == clBlack) return 2;
    return 0;
}

void TForm1::Panel232Click(TObject *) { SetWnioskodawce(0); }
void TForm1::Panel233Click(TObject *) { SetWnioskodawce(1); }
void TForm1::Panel234Click(TObject *) { SetWnioskodawce(2); }
