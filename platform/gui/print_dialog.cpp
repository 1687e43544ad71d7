#include "platform/gui/print_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include "platform/gui/application.h"
#include "platform/gui/printer.h"
#include "platform/gui/spooler_calls.h"

namespace {

// The dialog's entry for printing to a file.
QString FileEntry() {
    return QPrintDialog::tr("Print to File (PDF)");
}

// The paper lists of a destination's properties keep the documents' A4 alone where they have it:
// the documents are printed on A4 whichever paper is chosen, and the toolkit names the others in
// English.
void OfferDocumentsPaperAlone(QWidget &properties) {
    const QPageSize a4(QPageSize::A4);
    for (QComboBox *papers : properties.findChildren<QComboBox *>()) {
        int kept = -1;
        for (int entry = 0; entry < papers->count() && kept < 0; ++entry) {
            const QVariant paper = papers->itemData(entry);
            if (paper.metaType() == QMetaType::fromType<QPageSize>() && paper.value<QPageSize>().isEquivalentTo(a4))
                kept = entry;
        }
        if (kept < 0) continue;
        papers->setCurrentIndex(kept);
        for (int entry = papers->count() - 1; entry >= 0; --entry)
            if (entry != kept) papers->removeItem(entry);
    }
}

// Qt's print dialog, standing on the PDF file when asked to. Its "Print" with a printer chosen
// first asks the spooler (bounded): one that does not answer closes the dialog before Qt asks it
// about the printer, and SpoolerSilent() tells so. With a PDF file chosen, "Print" asks the file
// check once the dialog has set the printer up and before it closes, so the check holds whatever
// the dialog's own parts are; Qt's own question about the one file it knows is left out by sending
// "Print" straight on to accept(), the file check standing in for it. The properties it opens offer
// the documents' paper alone.
class CheckedPrintDialog : public QPrintDialog {
public:
    CheckedPrintDialog(QPrinter *printer, const TPdfFileCheck &check, bool standOnFile)
        : QPrintDialog(printer), check_(check), standOnFile_(standOnFile) {
        // The printing library replaces the toolkit's connection when the spooler closed it: the
        // new one is bounded before each of the officer's actions, any of which may make the
        // toolkit ask the spooler.
        qApp->installEventFilter(this);
        auto *buttons = findChild<QDialogButtonBox *>();
        if (buttons == nullptr) return;
        disconnect(buttons, SIGNAL(accepted()), this, nullptr);
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            if (!FileChosen() && gui::ReachSpooler() != gui::SpoolerReach::Answers) {
                spoolerSilent_ = true;
                reject();
                return;
            }
            accept();
        });
    }

    bool SpoolerSilent() const { return spoolerSilent_; }

    // True for a dialog this one opened, a window of its own under it.
    bool OpenedHere(const QWidget *dialog) const { return dialog != this && Under(dialog, this); }

    void done(int result) override {
        if (result == Accepted && check_ && printer()->outputFormat() == QPrinter::PdfFormat &&
            !check_(printer()->outputFileName()))
            return;
        QPrintDialog::done(result);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            if (MakesToolkitAskSpooler(watched))
                gui::ReachSpoolerBeforeToolkitCalls();
            else
                gui::BoundToolkitCalls();
            break;
        case QEvent::Show:
            if (auto *properties = qobject_cast<QDialog *>(watched); properties != nullptr && OpenedHere(properties))
                OfferDocumentsPaperAlone(*properties);
            break;
        default:
            break;
        }
        return QPrintDialog::eventFilter(watched, event);
    }

    void showEvent(QShowEvent *event) override {
        QPrintDialog::showEvent(event);
        if (standOnFile_) StandOnFile();
    }

private:
    // True when `widget` is `owner` or lies under it, in its window or in one it opened (a list's
    // popup, a dialog).
    static bool Under(const QObject *widget, const QWidget *owner) {
        for (auto *part = qobject_cast<const QWidget *>(widget); part != nullptr; part = part->parentWidget())
            if (part == owner) return true;
        return false;
    }
    // The list of destinations and the printer's properties: choosing a printer or opening its
    // properties makes the toolkit ask the spooler many times over.
    bool MakesToolkitAskSpooler(const QObject *watched) const {
        const QComboBox *destinations = Destinations();
        return (destinations != nullptr && Under(watched, destinations)) ||
               Under(watched, findChild<QPushButton *>(QStringLiteral("properties")));
    }
    // The list of destinations: the one holding the entry for printing to a file.
    QComboBox *Destinations() const {
        for (QComboBox *destinations : findChildren<QComboBox *>())
            if (destinations->findText(FileEntry()) >= 0) return destinations;
        return nullptr;
    }
    bool FileChosen() const {
        const QComboBox *destinations = Destinations();
        return destinations == nullptr || destinations->currentText() == FileEntry();
    }
    // Chooses the dialog's entry for printing to a file, which offers the printer's file name.
    void StandOnFile() {
        if (QComboBox *destinations = Destinations()) destinations->setCurrentIndex(destinations->findText(FileEntry()));
    }

    TPdfFileCheck check_;
    bool standOnFile_;
    bool spoolerSilent_ = false;
};

// Tells the officer that the spooler does not answer; true when the documents are to go to a file.
bool FileWantedWithoutSpooler() {
    return Application->MessageBox("Serwer wydruku nie odpowiada: drukarki są teraz niedostępne.\n\n"
                                   "Zapisać dokumenty do pliku PDF?",
                                   "Drukowanie", MB_YESNO | MB_ICONWARNING) == IDYES;
}

}  // namespace

bool TPrintDialog::Execute(const TPdfFileCheck &check) {
    if (Application->PrintDialogResponder) {
        TPrinter &printer = *Printer();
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
    TPrinter &printer = *Printer();
    bool fileWanted = fileFirst_, spoolerLost = false;
    for (;;) {
        // A spooler that does not answer, or one lost at "Print" (the toolkit then already pointed
        // at none), is told before the dialog, which then offers the file alone; a machine without
        // a spooler offers it untold.
        const gui::SpoolerReach reach = spoolerLost ? gui::SpoolerReach::Silent : gui::ReachSpooler();
        if (reach == gui::SpoolerReach::Silent && !fileWanted) {
            if (!FileWantedWithoutSpooler()) return false;
            fileWanted = true;
        }
        QPrinter &qtPrinter = printer.QtPrinter();
        if (!documentName_.isEmpty()) qtPrinter.setDocName(documentName_);
        // The file offered is the program's whichever destination the dialog opens on; the dialog
        // opens on the last printer printed on (at first the default one) unless the last print
        // went to a file.
        if (!pdfFile_.isEmpty()) qtPrinter.setOutputFileName(pdfFile_);
        const bool toFile =
            fileWanted || reach != gui::SpoolerReach::Answers || !printer.PdfFile().isEmpty() || QPrinterInfo::availablePrinterNames().isEmpty();
        if (!toFile) {
            qtPrinter.setOutputFormat(QPrinter::NativeFormat);
            if (!printer.PrinterName().isEmpty()) qtPrinter.setPrinterName(printer.PrinterName());
        }
        CheckedPrintDialog dialog(&qtPrinter, check, toFile);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        spoolerLost = dialog.SpoolerSilent();
        if (spoolerLost) {
            fileWanted = false;  // asked again, now that the spooler is known not to answer
            continue;
        }
        if (!accepted) return false;
        break;
    }
    QPrinter &qtPrinter = printer.QtPrinter();
    if (qtPrinter.outputFormat() == QPrinter::PdfFormat)
        printer.UsePdfFile(qtPrinter.outputFileName(), qtPrinter.resolution());
    else
        printer.UseSystemPrinter(qtPrinter.printerName());
    return true;
}
