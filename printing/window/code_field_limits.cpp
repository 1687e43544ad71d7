// The length limit and the letters of the texts the documents' QR codes carry: the identity code of the
// tariff annex holds fourteen of them, and at this length each code still fits its place on the page and
// reads at a scanner's resolution.

#include "app/field_kinds.h"
#include "app/form1.h"
#include "platform/runtime/cp1250.h"
#include "platform/runtime/polish_text.h"
#include "printing/window/code_fields.h"

namespace printing {

namespace {

QString LetterCount(int count) {
    return QString::fromStdString(runtime::CountOf(count, runtime::kLetterNoun));
}

}  // namespace

std::vector<TEdit *> CodeFields(TForm1 &w) {
    return {w.Edit7,  w.Edit10, w.Edit15, w.Edit20,  w.Edit21,  w.Edit22,
            w.Edit23, w.Edit35, w.Edit38, w.Edit102, w.Edit110, w.Edit486};
}

bool CodeFieldsFitOrPrintAnyway(TForm1 &w, const PrintChoices &choices) {
    // The fields each chosen document's code carries: annex B's results pages six of them, the
    // change annex two, the tariff annex's identity code (printed with the codes ticked, for a job it
    // is printed for, outside the change procedure) every one.
    std::vector<TEdit *> carried;
    if (choices.annexB)
        carried = choices.changeProcedureOn
                      ? std::vector<TEdit *>{w.Edit21, w.Edit35}
                      : std::vector<TEdit *>{w.Edit21, w.Edit35, w.Edit102, w.Edit7, w.Edit10, w.Edit15};
    if (PrintsTariffAnnex(choices) && choices.meterFamily != 0 && !choices.changeProcedureOn &&
        w.Panel283->Color() == clBlack)
        carried = CodedTexts(w);
    QStringList tooLong, lettersLost;
    for (TEdit *edit : carried) {
        const QString name = edit->FieldName.isEmpty() ? edit->Name() : edit->FieldName;
        if (edit->Text().size() > TForm1::kCodeFieldLength)
            tooLong += QStringLiteral("„%1” (znaków: %2)").arg(name).arg(edit->Text().size());
        const std::string lost = Utf8NotInCp1250(edit->Text().toStdString());
        if (!lost.empty())
            lettersLost += QStringLiteral("„%1” („%2”)").arg(name, QString::fromStdString(lost));
    }
    if (tooLong.isEmpty() && lettersLost.isEmpty()) return true;
    QString question;
    if (!tooLong.isEmpty())
        question += QStringLiteral(
                        "Kody QR dokumentów mieszczą najwyżej %1 każdego pola, a dłuższe są: %2. "
                        "Kod niosący takie pole może nie zostać wydrukowany w całości. ")
                        .arg(LetterCount(TForm1::kCodeFieldLength))
                        .arg(tooLong.join(", "));
    if (!lettersLost.isEmpty())
        question +=
            QStringLiteral("Kody QR dokumentów nie zapiszą znaków pól: %1. Kod poda w ich miejscu „?”. ")
                .arg(lettersLost.join(", "));
    question += QStringLiteral("Drukować mimo to? (Nie: wróć i popraw pole.)");
    return Application->MessageBox(question, QStringLiteral("Drukowanie"), MB_YESNO | MB_ICONWARNING) ==
           IDYES;
}

}  // namespace printing

void TForm1::LimitCodeFields() {
    const QString hint =
        QStringLiteral("Najwyżej %1: tyle mieszczą kody QR dokumentów.").arg(QString::fromStdString(runtime::CountOf(kCodeFieldLength, runtime::kLetterNoun)));
    for (TEdit *edit : printing::CodeFields(*this)) {
        edit->SetMaxLength(kCodeFieldLength);
        edit->SetHint(hint);
    }
}
