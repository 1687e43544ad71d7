// The print options screen: command 1 opens it, 31 prints the chosen documents, 32 closes it.
#include <span>

#include "app/command_table.h"
#include "app/form1.h"
#include "printing/print_run_plan.h"

// Hides Panel239 and shows the options screen Panel7, which command 32 reverses, then sets the
// certificate ticks for the job as it stands.
void TForm1::PrintOptionsCommand() {
    // A duplicate is printed only of a job shown from the list, not of the one being verified.
    const bool verifying = Lit(Panel162);
    // While verifying, the duplicate tick is cleared to white before being hidden, so the hidden
    // tick is not left set.
    if (verifying) Panel383->SetColor(clWhite);
    Panel383->SetVisible(!verifying);
    Label425->SetVisible(!verifying);
    Panel239->Hide();
    Panel7->Show();
    Panel324->Hide();
    Label227->Hide();
    SetVisibleWersjeSwiadectwa(false);
    OfferCertificateTicks();
}

// Both documents are asked about as if chosen, under the current change procedure and verdict. A
// tick not offered is cleared and disabled; an offered one keeps its colour.
void TForm1::OfferCertificateTicks() {
    printing::PrintChoices job;
    job.certificate = job.tariffAnnex = true;
    job.changeProcedureOn = Lit(Panel342);
    job.verdictPositive = GetPrzekroczenie() == 0;
    for (const auto &[tick, offered] : {std::pair{Panel249, printing::PrintsCertificate(job)},
                                        std::pair{Panel250, printing::PrintsTariffAnnex(job)}}) {
        if (!offered) tick->SetColor(clWhite);
        tick->SetEnabled(offered);
    }
}

// The argument is ignored: every call hides the four version controls.
void TForm1::SetVisibleWersjeSwiadectwa(bool) {
    for (TControl *control : std::initializer_list<TControl *>{Panel321, Panel322, Label223, Label224})
        control->Hide();
}

void TForm1::Panel249Click(TObject *) {
    Panel249->SetColor(Panel249->Color() == clWhite ? clBlack : clWhite);
    SetVisibleWersjeSwiadectwa(false);
}

// The array is static, so the span returned stays valid after the call.
std::span<const commands::Row> commands::PrintingRows() {
    static constexpr Row rows[] = {
        {1, [](TForm1 &form, int32_t) { form.PrintOptionsCommand(); }},
        {31, [](TForm1 &form, int32_t) { form.PrintFromOptionsScreen(); }},
        {32,
         [](TForm1 &form, int32_t) {
             form.Panel7->Hide();
             form.Panel239->Show();
         }},
    };
    return rows;
}
