// The legal-basis texts in the window: the editor screen (Panel411) over the scope texts
// ("ZAKRES SPRAWDZEŃ", Memo10) and the requirements ("WYMAGANIA", Memo22), and their start-up load.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <span>

#include "app/form1.h"
#include "storage/job_layout.h"

namespace {

const char *const kDefaultZakres[] = {
    "Rozporządzenie Ministra Gospodarki z dnia 27 grudnia 2007 r. w sprawie wymagań, którym powinny "
    "odpowiadać",
    "taksometry, oraz szczegółowego zakresu sprawdzeń wykonywanych podczas prawnej kontroli metrologicznej "
    "tych",
    "przyrządów pomiarowych (Dz. U. z 2019 r., poz. 1173) §25, §26, §27, §28, §29.",
};
const char *const kDefaultWymagania[] = {
    "Rozporządzenie Ministra Rozwoju z dnia 2 czerwca 2016 r. w sprawie wymagań dla przyrządów pomiarowych "
    "(Dz. U.",
    "poz. 815) §23 ust.1 pkt 1, §25, §26, §39 ust.1 i 2, §40 i 41 oraz ust. 2 pkt 5, ust. 3-5, ust. 14,ust. "
    "16-18, "
    "ust. 28-31 załącznika",
    "nr 7 oraz Rozporządzenie Ministra Gospodarki z dnia 27 grudnia 2007 r. w sprawie wymagań, którym "
    "powinny "
    "odpowiadać",
    "taksometry, oraz szczegółowego zakresu sprawdzeń wykonywanych podczas prawnej kontroli metrologicznej "
    "tych",
    "przyrządów pomiarowych (Dz. U. z 2019 r., poz. 1173) §13-14.",
};

// Index of the sender among the name edits, -1 when it is none of them.
int SlotOf(const std::array<TEdit *, 8> &edits, const TObject *sender) {
    const auto it = std::find(edits.begin(), edits.end(), sender);
    return it == edits.end() ? -1 : static_cast<int>(it - edits.begin());
}

// The object number of a legal-text table: the scope's or the requirements'.
int LegalTableObject(TTable &table) {
    const std::string file = std::filesystem::path(table.Table().TableName()).filename().string();
    return file == storage::TableFileOf(storage::kZakres + 1).file ? storage::kZakres + 1
                                                                   : storage::kWymagania + 1;
}

// The current rows of a legal-text table (of the scope for `mode` 1), as far as they can be read;
// damage met is named in a box (and `damaged` set, when given). True when any row was read.
bool ReadLegalTexts(storage::ZakresRecord &record, TTable &table, uint8_t mode, bool *damaged = nullptr) {
    const int object = mode == 1 ? storage::kZakres + 1 : storage::kWymagania + 1;
    std::string damage;
    const bool read =
        storage::GetReadableZakresDB(record, table.Table(), storage::TableFileOf(object).password, damage);
    if (!damage.empty()) Application->ShowException(QString::fromStdString(damage));
    if (damaged) *damaged = !damage.empty();
    return read;
}

}  // namespace

storage::ZakresRecord &TForm1::EditedTexts() {
    return ZakresEditMode == 1 ? ZakresTexts : WymaganiaTexts;
}

TTable *TForm1::EditedTextsTable() const {
    return ZakresEditMode == 1 ? Table11 : Table12;
}

TMemo *TForm1::EditedTextsMemo() const {
    return ZakresEditMode == 1 ? Memo10 : Memo22;
}

void TForm1::SetZakres(int slot, bool onZakres) {
    ZakresMemoChangeOn = 0;
    ZakresNameChangeOn = 0;
    storage::ZakresRecord &record = onZakres ? ZakresTexts : WymaganiaTexts;
    Memo23->SetText(QString::fromStdString(record.Text[static_cast<size_t>(slot)]));
    record.Selected = slot;
    for (int i = 0; i < storage::kLegalSlots; ++i)
        ZakresNameEdits[static_cast<size_t>(i)]->SetColor(i == slot ? clWhite : clScrollBar);
    SetNameZakres(record);
    ZakresMemoChangeOn = 1;
    ZakresNameChangeOn = 1;
}

int TForm1::PointZakres() const {
    for (int i = 0; i < storage::kLegalSlots; ++i)
        if (ZakresNameEdits[static_cast<size_t>(i)]->Color() == clWhite) return i;
    return -1;
}

void TForm1::SetNameZakres(const storage::ZakresRecord &record) {
    for (int i = 0; i < storage::kLegalSlots; ++i)
        ZakresNameEdits[static_cast<size_t>(i)]->SetText(
            QString::fromStdString(record.Name[static_cast<size_t>(i)]));
}

void TForm1::OpenLegalEditor(const QString &caption, uint8_t mode) {
    Label475->SetCaption(caption);
    Panel167->Hide();
    Panel239->Hide();
    Panel411->Show();
    Panel411->SetEnabled(true);
    Panel413->Hide();
    ZakresEditMode = mode;
    ReadLegalTexts(EditedTexts(), *EditedTextsTable(), mode);
    SetZakres(0, mode == 1);
}

void TForm1::Button21Click(TObject *) {
    OpenLegalEditor(QStringLiteral("ZAKRES SPRAWDZEŃ"), 1);
}

void TForm1::Button22Click(TObject *) {
    OpenLegalEditor(QStringLiteral("WYMAGANIA"), 0);
}

void TForm1::ZakresNameEditClick(TObject *Sender) {
    const int slot = SlotOf(ZakresNameEdits, Sender);
    if (slot >= 0) SetZakres(slot, ZakresEditMode == 1);
}

void TForm1::ZakresNameEditChange(TObject *Sender) {
    const int slot = SlotOf(ZakresNameEdits, Sender);
    if (ZakresNameChangeOn == 1 && slot >= 0)
        EditedTexts().Name[static_cast<size_t>(slot)] =
            ZakresNameEdits[static_cast<size_t>(slot)]->Text().toStdString();
}

void TForm1::Memo23Change(TObject *) {
    if (ZakresMemoChangeOn != 1) return;
    const int slot = PointZakres();
    if (slot >= 0) EditedTexts().Text[static_cast<size_t>(slot)] = Memo23->Text().toStdString();
}

void TForm1::CancelLegalEditor() {
    if (storage::ChangeZakres(EditedTexts())) {
        Panel411->SetEnabled(false);
        SetCenterPosition(Panel413, Panel411);
        Panel413->Show();
    } else {
        SettleTakenLegalText(false);
        Panel239->Show();
        Panel411->Hide();
    }
}

void TForm1::TakeLegalText() {
    LegalTextBeforeTake = EditedTextsMemo()->Text().toStdString();
    EditedTextsMemo()->Lines().Assign(Memo23->Lines());
    CancelLegalEditor();
}

void TForm1::ShowDefaultLegalText(TTable &table, TMemo *memo, const EDatabaseError &error) {
    const int object = LegalTableObject(table);
    const std::string what =
        storage::LegalTextDamage(table.Table(), storage::TableFileOf(object).password, error);
    if (what.empty()) throw;
    memo->Lines().Clear();
    for (const char *line : object == storage::kZakres + 1 ? std::span<const char *const>(kDefaultZakres)
                                                           : std::span<const char *const>(kDefaultWymagania))
        memo->Lines().Add(QString::fromUtf8(line));
    Application->ShowException(QString::fromStdString(storage::LegalTextDamageBox(
        table.Table(), what, "Zamiast tekstu podstawy prawnej zlecenia pokazano tekst domyślny")));
}

// A store the file refuses is named with the file, its path, that nothing was changed and what to do.
void TForm1::CloseLegalEditor(bool save) {
    if (save) {
        TTable &table = *EditedTextsTable();
        try {
            storage::SaveZakresDB(EditedTexts(), table.Table());
        } catch (const tables::ELockedFile &) {
            throw EDatabaseError(std::filesystem::path(table.Table().TableName()).filename().string() +
                                 ": tabela jest zablokowana przez inny program, który używa pliku " +
                                 table.Table().Path() +
                                 ", więc tekstów nie zapisano. Nic nie zostało zmienione. Zamknij tamten "
                                 "program i zapisz teksty ponownie.");
        } catch (const EDatabaseError &error) {
            const std::string what = storage::LegalTextDamage(
                table.Table(), storage::TableFileOf(LegalTableObject(table)).password, error);
            if (!what.empty())
                throw EDatabaseError(storage::LegalTextDamageBox(table.Table(), what, "Tekstów nie zapisano"));
            // A file this account may not write (made read-only, or another account's).
            if (::faccessat(AT_FDCWD, table.Table().Path().c_str(), W_OK, AT_EACCESS) != 0)
                throw EDatabaseError(
                    std::filesystem::path(table.Table().TableName()).filename().string() +
                    ": plik tabeli jest tylko do odczytu, więc tekstów nie zapisano. Nic nie zostało "
                    "zmienione. Plik: " +
                    table.Table().Path() + ". Przywróć mu prawo zapisu i zapisz teksty ponownie.");
            throw;
        }
    }
    SettleTakenLegalText(save);
    Panel413->Hide();
    Panel411->Hide();
    Panel239->Show();
}

// The slot's current row holds the taken text when the editor stored it or the text is unchanged
// since it was loaded; a job saved then keeps that row, so it reloads the text it showed and printed.
void TForm1::SettleTakenLegalText(bool stored) {
    if (!LegalTextBeforeTake) return;
    storage::ZakresRecord &record = EditedTexts();
    const auto slot = static_cast<size_t>(record.Selected);
    if (record.RowNo[slot] >= 0 && (stored || record.TextChanged[slot] == 0)) {
        record.ShownRow = record.RowNo[slot];
        // The text last taken is the station's, also while a loaded job is shown.
        if (StationTextsAside)
            StationTextsAside->legalBasis[ZakresEditMode == 1 ? 0 : 1] = {EditedTextsMemo()->Text(),
                                                                          record.ShownRow};
    } else
        EditedTextsMemo()->SetText(QString::fromStdString(*LegalTextBeforeTake));
    LegalTextBeforeTake.reset();
}

// Slot 0's text into the memo, from the table; an empty table gains the default text. A damaged
// table is read as far as it can be and named in a box; where slot 0's text cannot be read the memo
// shows the default, which is not written into the file.
void TForm1::LoadLegalText(storage::ZakresRecord &record, TTable *table, TMemo *memo,
                           std::span<const char *const> defaults, const char *defaultName, uint8_t mode) {
    bool damaged = false;
    const bool read = ReadLegalTexts(record, *table, mode, &damaged);
    if (read) {
        ZakresEditMode = mode;
        SetZakres(0, mode == 1);
        memo->SetText(QString::fromStdString(record.Text[0]));
    }
    if (!read || (damaged && record.RowNo[0] < 0)) {
        memo->Lines().Clear();
        for (const char *line : defaults) memo->Lines().Add(QString::fromUtf8(line));
    }
    if (!read && !damaged) {
        record.Name[0] = defaultName;
        record.Text[0] = memo->Text().toStdString();
        record.RowNo[0] = 1;
        storage::AddZakresDB(record, table->Table(), 0);
    }
    record.ShownRow = record.RowNo[0];
}

void TForm1::LoadLegalTexts() {
    LoadLegalText(ZakresTexts, Table11, Memo10, kDefaultZakres, "ZAKRES0", 1);
    LoadLegalText(WymaganiaTexts, Table12, Memo22, kDefaultWymagania, "WYMAGANIA0", 0);
}
