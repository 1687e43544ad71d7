// Working modes: verification ("Leg.", Panel162) and manual setting ("Ust.", Panel163). Starting a
// verification afresh starts a fresh job (fresh_job.cpp).
#include "app/form1.h"

bool TForm1::Lit(const TPanel *modePanel) {
    return modePanel->Color() == clWhite;
}

void TForm1::SetLit(TPanel *modePanel, bool lit) {
    modePanel->SetColor(lit ? clWhite : clInactiveCaptionText);
    modePanel->Font().SetColor(lit ? clBlack : clWhite);
}

void TForm1::ShowChannelStatus(TPanel *statusPanel, bool connected) {
    statusPanel->SetColor(connected ? clGreen : clRed);
    statusPanel->Font().SetColor(connected ? clWhite : clBlack);
}

void TForm1::Legalizacja(uint8_t flag) {
    if (flag == 0) {
        SetLit(Panel162, false);
        SetLit(Panel163, true);
        if (CurrentPage == 3) Panel8->Show();
        EnableWynikiLiczniki(true);
        EnableParametry(true);
        EnableTaryfy(true);
        Panel13->SetEnabled(true);
        return;
    }
    const bool layoutChangeEnds = Lit(Panel342) && TestReturn == 0;
    if (layoutChangeEnds) {
        ZmianaUkladow(0);
        SetLit(Panel342, false);
        // A run after the procedure's own begins a job of its own: the texts shown again are those of
        // the family the procedure began in, so that family is shown again and the run's readout
        // switches it, as in a fresh program.
        if (Panel165->Visible()) SetTaxiFamily(ZuFamilyBefore);
    }
    if (!Lit(Panel162) || LegResetPending != 0) ResetWorkingRecord();
    if (layoutChangeEnds) ShowRemarksKeptAside();
    SetLit(Panel163, false);
    SetLit(Panel162, true);
    if (CurrentPage == 3) Panel8->Hide();
}
