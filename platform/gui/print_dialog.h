#pragma once
// The print dialog: offers the machine's printers and printing to a PDF file, and sets up the
// process's printer (Printer()) with the choice. Cancelling changes nothing. Tests answer it through
// Application's PrintDialogResponder.
#include <QString>
#include <functional>

#include "platform/gui/component.h"

// Asked with the PDF file chosen before the dialog closes: true lets the print go there. A print
// writes more files than the one named; the question about replacing them all stands in for the
// dialog's own question about that one.
using TPdfFileCheck = std::function<bool(const QString &pdfFile)>;

class TPrintDialog : public TComponent {
public:
    explicit TPrintDialog(TComponent *owner = nullptr) : TComponent(owner) {}

    // True when the operator chose where to print. A PDF file that `check` refuses keeps the dialog
    // open for another choice (a responder's answer is then taken as cancelled). The dialog opens
    // on the last destination chosen.
    bool Execute(const TPdfFileCheck &check = {});

    // The document's name, and the PDF file offered when the output is a file: the dialog stands
    // on it when the last print went to a file or the machine has no printer, and a new print
    // never follows an old file name into another folder.
    void SetDocument(const QString &name, const QString &pdfFile) {
        documentName_ = name;
        pdfFile_ = pdfFile;
        fileFirst_ = false;
    }
    // Stands on the PDF file whatever the last print went to, until the document is set again.
    void OfferFileFirst() { fileFirst_ = true; }
    QString OfferedFile() const { return pdfFile_; }

    // The resolution of the PDF files a responder's answer prints to.
    static constexpr int kTestDotsPerInch = 600;

private:
    QString documentName_;
    QString pdfFile_;
    bool fileFirst_ = false;
};
