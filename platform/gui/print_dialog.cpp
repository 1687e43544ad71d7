#include "platform/gui/print_dialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/gui/application.h"
#include "platform/gui/printer.h"

namespace {

// Qt's print dialog, whose "Print" with a PDF file chosen asks the file check instead of Qt's own
// question about replacing the one file it knows. Qt's other checks of the file (a folder, a file
// that cannot be written) still come first.
class CheckedPrintDialog : public QPrintDialog {
public:
    CheckedPrintDialog(QPrinter *printer, const TPdfFileCheck &check)
        : QPrintDialog(printer), check_(check), file_(findChild<QLineEdit *>("filename")) {
        auto *buttons = findChild<QDialogButtonBox *>();
        if (!check_ || file_ == nullptr || buttons == nullptr) return;
        disconnect(buttons, SIGNAL(accepted()), this, nullptr);
        connect(buttons, &QDialogButtonBox::accepted, this, &CheckedPrintDialog::PrintClicked);
    }

    void accept() override {
        if (check_ && ToFile() && !check_(file_->text())) return;
        QPrintDialog::accept();
    }

private:
    bool ToFile() const { return file_ != nullptr && file_->isEnabled(); }

    void PrintClicked() {
        const QFileInfo file(file_->text());
        // Qt's checks would ask about a file that can be replaced; the check asks about it instead.
        if (ToFile() && file.isFile() && file.isWritable()) {
            accept();
            return;
        }
        // Qt's checks warn of what cannot be written and, when it passes, accept.
        if (!QMetaObject::invokeMethod(this, "_q_checkFields")) accept();
    }

    TPdfFileCheck check_;
    QLineEdit *file_;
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
    if (!pdfFile_.isEmpty() &&
        (fileFirst_ || qtPrinter.outputFormat() == QPrinter::PdfFormat ||
         QPrinterInfo::availablePrinterNames().isEmpty()))
        qtPrinter.setOutputFileName(pdfFile_);
    CheckedPrintDialog dialog(&qtPrinter, check);
    if (dialog.exec() != QDialog::Accepted) return false;
    if (qtPrinter.outputFormat() == QPrinter::PdfFormat)
        printer.UsePdfFile(qtPrinter.outputFileName(), qtPrinter.resolution());
    else
        printer.UseSystemPrinter(qtPrinter.printerName());
    return true;
}
