// The pick list of earlier entries (Panel236): the ">" buttons beside the fields open it for their
// field, "POBIERZ" puts the picked entry into the field, "USUŃ" frees an entry.
#include <array>
#include <vector>

#include "app/form1.h"
#include "app/none_text.h"
#include "storage/dictionary.h"

namespace {

// The look of one dictionary kind. SzukajDB picks it by kind number, so the kind must lie in 0 to
// kDictionaryKinds - 1.
struct KindLook {
    const char *caption;
    double widths[2];  // of columns 0 and 1, fractions of the grid width
};

// The row order is the kind order. Kind 0 splits the grid 40/60 between value and position; every
// other kind gives column 0 almost the whole width.
constexpr std::array<KindLook, storage::kDictionaryKinds> kLooks = {{
    {"Imię i nazwisko / Stanowisko służbowe", {0.4, 0.6}},
    {"Umieszczenie cech zabezpieczających", {0.99, 0.01}},
    {"Dane dotyczące elementów (urządzeń dodatkowych)", {0.99, 0.01}},
    {"Miejsce przeprowadzenia sprawdzenia:", {0.99, 0.01}},
    {"Wnioskodawca:", {0.99, 0.01}},
    {"Producent:", {0.99, 0.01}},
}};

// The kind of the entries the field of a selector takes.
int KindOfSelector(int selector) {
    // Traced: selector 0 gives kind 0, 1–6 give 1, 7–12 give 2, and 13, 14 and 15 give 3, 4 and 5.
    if (selector == 0) return 0;
    if (selector <= 6) return 1;
    if (selector <= 12) return 2;
    return selector - 10;  // 13 places, 14 applicants, 15 manufacturers
}

// Closes the tables however the listing ends.
struct ClosedOnExit {
    std::vector<TTable *> tables;
    // Runs when the block ends, even if opening or listing throws, so neither table stays open.
    ~ClosedOnExit() {
        for (TTable *table : tables) table->Close();
    }
};

// A job-list search edit filled by a pick takes part in the search.
void MakeSearchEditActive(TEdit *edit, const QString &text) {
    edit->SetText(text);
    edit->Font().SetColor(clBlack);
    edit->Font().SetStyle(0);
    edit->SetColor(clWhite);
}

}  // namespace

void TForm1::SzukajDB(int kind) {
    // StringGridSet returns at once while this stays 0, so a freshly listed grid writes nothing
    // until a pick sets it.
    SzukajPicked = 0;
    std::vector<storage::DictionaryRow> rows;
    {
        // The block scope closes both tables before the grid is filled.
        const ClosedOnExit closer{{Table1, Table6}};
        storage::OpenJobFile(Table1->Table());
        Table6->Open();
        rows = storage::ListDictionary(Table1->Table(), Table6->Table(), kind);
    }
    // An empty listing still shows one row with kNone in both cells. StringGridSet never writes
    // that row into a field.
    if (rows.empty()) rows.push_back({kNone.toStdString(), kNone.toStdString()});
    StringGrid1->SetRowCount(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        StringGrid1->SetCells(0, row, QString::fromStdString(rows[r].value));
        StringGrid1->SetCells(1, row, QString::fromStdString(rows[r].position));
        // Column 2 holds the record number, or stays blank when the number is not positive.
        StringGrid1->SetCells(2, row, rows[r].recordNumber > 0 ? QString::number(rows[r].recordNumber) : QString());
    }
    // The last picked row is kept unless the new list is shorter. For example, SzukajRow 5 with 3
    // rows falls back to 0.
    if (SzukajRow >= StringGrid1->RowCount()) SzukajRow = 0;
    StringGrid1->SetRow(SzukajRow);

    const KindLook &look = kLooks[static_cast<size_t>(kind)];
    Label146->SetCaption(QString::fromUtf8(look.caption));
    for (int col = 0; col < 2; ++col)
        StringGrid1->SetColWidths(col, static_cast<int>(look.widths[col] * StringGrid1->Width()));
    // CloseDictionary shows these panels again.
    Panel167->Hide();
    Panel239->Hide();
    Panel236->Show();
}

void TForm1::StringGridSet() {
    if (SzukajPicked == 0) return;
    const int row = StringGrid1->Row();
    const QString value = StringGrid1->Cells(0, row);
    const QString position = StringGrid1->Cells(1, row);
    // A row counts as the placeholder only when both cells are kNone.
    const bool placeholder = value == kNone && position == kNone;
    const int selector = SzukajSelector;
    if (selector == 0 && !placeholder) {
        if (SzukajAltTarget != 0) {
            MakeSearchEditActive(Edit469, value);
        } else {
            Edit10->SetText(value);
            Edit9->SetText(position);
        }
    } else if (selector == 15 && !placeholder) {
        Memo3->SetText(value);
    } else if (value != kNone) {
        if (selector >= 1 && selector <= 6) {
            MarkNameEdits[static_cast<size_t>(selector - 1)]->SetText(value);
        } else if (selector >= 7 && selector <= 12) {
            ExtraDeviceEdits[static_cast<size_t>(selector - 7)]->SetText(value);
        } else if (selector == 13) {
            Memo2->SetText(value);
        } else if (selector == 14) {
            if (SzukajAltTarget != 0)
                MakeSearchEditActive(Edit470, value.left(17));
            else
                Memo5->SetText(value);
        }
    }
    // The row is remembered even when nothing was written, so the next opening starts on it.
    SzukajRow = row;
    CloseDictionary();
}

void TForm1::CloseDictionary() {
    // SzukajAltTarget is reset here, so the next opening writes into the form's fields unless its
    // button sets it again.
    if (SzukajAltTarget != 0) {
        Panel38->Show();
    } else {
        Panel239->Show();
        if (Panel165->Visible()) Panel167->Show();
    }
    SzukajAltTarget = 0;
    Panel236->Hide();
}

void TForm1::DeleteStringGridRow(int recordNumber) {
    // The kind comes from the selector of the last opening, and the same kind is listed again
    // after the entry is freed.
    const int kind = KindOfSelector(SzukajSelector);
    {
        const ClosedOnExit closer{{Table6}};
        Table6->Open();
        storage::FreeDictionaryEntry(Table6->Table(), recordNumber, kind);
    }
    // Listing again resets SzukajPicked, so a further pick must set it anew.
    SzukajDB(kind);
}

void TForm1::DictionaryButtonClick(TObject *Sender) {
    struct Opening {
        TButton *button;
        int selector;
        bool searchEdit;  // the pick goes to a job-list search edit
    };
    const Opening openings[] = {
        {Button2, 0, false},   {Button4, 1, false},   {Button5, 2, false},  {Button6, 3, false},
        {Button7, 4, false},   {Button8, 5, false},   {Button9, 6, false},  {Button10, 7, false},
        {Button11, 8, false},  {Button12, 9, false},  {Button13, 10, false}, {Button14, 11, false},
        {Button15, 12, false}, {Button16, 13, false}, {Button17, 14, false}, {Button18, 14, true},
        {Button19, 0, true},   {Button3, 15, false},
    };
    // Button17 and Button18 share selector 14, and Button2 and Button19 share selector 0; they
    // differ only in searchEdit. A Sender that is not in the table does nothing.
    for (const Opening &opening : openings) {
        if (opening.button != Sender) continue;
        SzukajSelector = opening.selector;
        SzukajDB(KindOfSelector(opening.selector));
        // This is set only for the search-edit buttons, and it holds until CloseDictionary clears
        // it.
        if (opening.searchEdit) SzukajAltTarget = 1;
        return;
    }
}
