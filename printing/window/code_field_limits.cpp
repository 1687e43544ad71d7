// The length limit of the texts the documents' QR codes carry: the identity code of the tariff
// annex holds fourteen of them, and at this length each code still fits its place on the page and
// reads at a scanner's resolution.
#include "app/form1.h"

void TForm1::LimitCodeFields() {
    const QString hint = QStringLiteral("Najwyżej %1 znaków: tyle mieszczą kody QR dokumentów.").arg(kCodeFieldLength);
    for (TEdit *edit : {Edit7, Edit10, Edit15, Edit20, Edit21, Edit22, Edit23, Edit35, Edit38, Edit102, Edit110,
                        Edit486}) {
        edit->SetMaxLength(kCodeFieldLength);
        edit->SetHint(hint);
    }
}
