// The operator's entries in the grid's NOM and N cells: stored for the current slot and test,
// evaluated, and the slot marked as tested while it has a nominal value.
#include "app/form1.h"
#include "evaluation/cell_text.h"
#include "evaluation/checked_number.h"
#include "evaluation/result_storage.h"
#include "evaluation/tariff_name.h"

namespace {

// A cell's text as the stores keep it: its number, or "---" for a cell without one (while a text
// the cell will refuse is still being typed too).
std::string Kept(const TEdit *cell, bool unitsColumn) {
    const runtime::TypedNumber read =
        runtime::ReadTypedNumber(cell->Text().toStdString(), evaluation::CellRange(unitsColumn));
    return read.kind == runtime::TypedNumber::Value ? read.text : std::string(evaluation::kMissing);
}

}  // namespace

void TForm1::Edit298Change(TObject *) {
    if (RecalcGuard != 1) return;
    StoreGridCells();
}

void TForm1::StoreGridCells() {
    using namespace evaluation;
    const int test = ShownTest();
    const int slot = LayoutBase + CurrentTariff;
    for (int row = 0; row < kMeasuringRows; ++row) {
        FareRowStore[test == kTimeTest ? kTimeNom : kDistanceNom][slot][row] = Kept(FareGridColumns[row], false);
        FareGridStore[test][kUnits][slot][row] = Kept(FareGridColumns[kGridRows + row], true);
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
