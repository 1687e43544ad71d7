// The operator's entries in the grid's NOM and N cells: stored for the current slot and test,
// evaluated, and the slot marked as tested while it has a nominal value.
#include "app/form1.h"
#include "evaluation/cell_text.h"
#include "evaluation/result_storage.h"
#include "evaluation/tariff_name.h"

void TForm1::Edit298Change(TObject *) {
    if (RecalcGuard != 1) return;
    StoreGridCells();
}

void TForm1::StoreGridCells() {
    using namespace evaluation;
    const int test = ShownTest();
    const int slot = LayoutBase + CurrentTariff;
    for (int row = 0; row < kMeasuringRows; ++row) {
        FareRowStore[test == kTimeTest ? kTimeNom : kDistanceNom][slot][row] =
            KeptCellText(FareGridColumns[row]->Text().toStdString(), false);
        FareGridStore[test][kUnits][slot][row] =
            KeptCellText(FareGridColumns[kGridRows + row]->Text().toStdString(), true);
    }
    UpdateEdit(CurrentTariff, test);
    MarkSlotTested(slot);
}

// A slot is marked tested or unmarked by the one rule a loaded job follows too: the own family
// names it by its page letter and place (the place alone where the letter is not known), a NOVITIUS
// meter by the tariff number.
void TForm1::MarkSlotTested(int slot) {
    const bool own = MeterFamily == 1;
    QString &marked = TestedTariffNames[own ? slot : CurrentTariff];
    QString name;
    if (evaluation::SlotTested(*this, slot))
        name = own ? QString::fromStdString(
                         evaluation::OwnTestedTariffName(TariffPageCode[slot / 4], slot % 4 + 1))
                   : QString::number(CurrentTariff + 1);
    if (name.isEmpty() && marked.isEmpty()) return;
    marked = name;
    ListTestedSlots();
    GetPrzekroczenie();  // the evaluation judged the list before the slot joined or left it
}

// Edit8 lists every tested slot in slot order, each followed by ",".
void TForm1::ListTestedSlots() {
    QString list;
    for (const QString &name : TestedTariffNames)
        if (!name.isEmpty()) list += name + ',';
    Edit8->SetText(list);
}
