#include "platform/gui/print_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/gui/application.h"
#include "platform/gui/printer.h"

namespace {

// Qt's print dialog, standing on the PDF file when asked to. Its "Print" with a PDF file chosen
// asks the file check once the dialog has set the printer up and before it closes, so the check
// holds whatever the dialog's own parts are; Qt's own question about the one file it knows is left
// out by sending "Print" straight on to accept(), the file check standing in for it.
class CheckedPrintDialog : public QPrintDialog {
public:
    CheckedPrintDialog(QPrinter *printer, const TPdfFileCheck &check, bool standOnFile)
        : QPrintDialog(printer), check_(check), standOnFile_(standOnFile) {
        auto *buttons = findChild<QDialogButtonBox *>();
        if (!check_ || buttons == nullptr) return;
        disconnect(buttons, SIGNAL(accepted()), this, nullptr);
        connect(buttons, &QDialogButtonBox::accepted, this, &QPrintDialog::accept);
    }

    void done(int result) override {
        if (result == Accepted && check_ && printer()->outputFormat() == QPrinter::PdfFormat &&
            !check_(printer()->outputFileName()))
            return;
        QPrintDialog::done(result);
    }

protected:
    void showEvent(QShowEvent *event) override {
        QPrintDialog::showEvent(event);
        if (standOnFile_) StandOnFile();
    }

private:
    // Chooses the dialog's entry for printing to a file, which offers the printer's file name.
    void StandOnFile() {
        const QString fileEntry = QPrintDialog::tr("Print to File (PDF)");
        for (QComboBox *destinations : findChildren<QComboBox *>()) {
            const int entry = destinations->findText(fileEntry);
            if (entry < 0) continue;
            destinations->setCurrentIndex(entry);
            return;
        }
    }

    TPdfFileCheck check_;
    bool standOnFile_;
};

}  // namespace

bool TPrintDialog::Execute(const TPdfFileCheck &check) {
    TPrinter &printer = *Printer();
    if (Application->PrintDialogResponder) {
        const std::optional<TPrintDialogAnswer> answer = Application->PrintDialogResponder();
        if (!answer) return false;
        if (answer->printer.isEmpty()) {
            if (check && !check(answer->pdfFile)) return false;
            printer.UsePdfFile(answer->pdfFile, kTestDotsPerInch);
        } else {
            printer.UseSystemPrinter(answer->printer);
        }
        return true;
    }
    QPrinter &qtPrinter = printer.QtPrinter();
    if (!documentName_.isEmpty()) qtPrinter.setDocName(documentName_);
    // The file offered is the program's whichever destination the dialog opens on; the dialog
    // opens on the last printer printed on (at first the default one) unless the last print
    // went to a file.
    if (!pdfFile_.isEmpty()) qtPrinter.setOutputFileName(pdfFile_);
    const bool toFile = fileFirst_ || !printer.PdfFile().isEmpty() || QPrinterInfo::availablePrinterNames().isEmpty();
    if (!toFile) {
        qtPrinter.setOutputFormat(QPrinter::NativeFormat);
        if (!printer.PrinterName().isEmpty()) qtPrinter.setPrinterName(printer.PrinterName());
    }
    CheckedPrintDialog dialog(&qtPrinter, check, toFile);
    if (dialog.exec() != QDialog::Accepted) return false;
    if (qtPrinter.outputFormat() == QPrinter::PdfFormat)
        printer.UsePdfFile(qtPrinter.outputFileName(), qtPrinter.resolution());
    else
        printer.UseSystemPrinter(qtPrinter.printerName());
    return true;
}
