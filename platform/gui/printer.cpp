#include "platform/gui/printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QTransform>
#include <algorithm>

namespace {

std::string QueueMessage(const QString &printer, const TPrintQueueState &state) {
    static const char *const kWhy[] = {"jest gotowa", "jest zatrzymana", "nie przyjmuje zadań", "nie istnieje",
                                       "jest nieosiągalna: serwer wydruku nie odpowiada",
                                       "nie przyjęła zadania"};
    QString message = QString("Drukarka „%1” %2").arg(printer, kWhy[state.status]);
    if (!state.detail.isEmpty()) message += " (" + state.detail + ")";
    return message.toStdString();
}

}  // namespace

EPrintQueue::EPrintQueue(const QString &printer, const TPrintQueueState &state)
    : EPrinter(QueueMessage(printer, state)), printer_(printer), state_(state) {}

TPrinter::TPrinter()
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      canvas_(std::make_unique<gui::PainterCanvas>(printer_.get(), false)),
      printerDotsPerInch_(printer_->resolution()) {}

TPrinter::~TPrinter() {
    if (printing_) Abort();
}

void TPrinter::CheckPrinting(bool printing) const {
    if (printing_ == printing) return;
    throw EPrinter(printing_ ? "Trwa drukowanie" : "Drukarka nie drukuje");
}

void TPrinter::BeginDoc() {
    CheckPrinting(false);
    printer_->setDocName(title_);
    if (pdfFileName_.isEmpty()) {
        queueState_ = gui::QueryPrintQueue(printerName_);
        // The Qt printer cannot be set to a queue that was gone when it was chosen: it stays on
        // another printer, or on PDF.
        if (queueState_.TakesJobs() &&
            (printer_->outputFormat() != QPrinter::NativeFormat || printer_->printerName() != printerName_))
            queueState_ = {TPrintQueueState::Missing, {}};
        if (!queueState_.TakesJobs()) throw EPrintQueue(printerName_, queueState_);
    } else {
        printer_->setOutputFileName(PdfJobFile(pdfJobs_));
    }
    if (!canvas_->Open()) {
        throw EPrinter(
            pdfFileName_.isEmpty()
                ? "Drukarka nie rozpoczęła zadania"
                : QString("Nie można utworzyć pliku „%1”").arg(printer_->outputFileName()).toStdString());
    }
    if (!pdfFileName_.isEmpty()) {
        // The documents name the vehicle and people: nobody but the station's user reads them.
        QFile::setPermissions(printer_->outputFileName(), QFile::ReadOwner | QFile::WriteOwner);
        ++pdfJobs_;
        writtenFiles_.append(QFileInfo(printer_->outputFileName()).absoluteFilePath());
    }
    MapSheet();
    printing_ = true;
    aborted_ = false;
    pageNumber_ = 1;
}

void TPrinter::NewPage() {
    CheckPrinting(true);
    printer_->newPage();
    MapSheet();
    ++pageNumber_;
}

void TPrinter::EndDoc() {
    CheckPrinting(true);
    printing_ = false;
    if (!canvas_->Close()) {
        if (pdfFileName_.isEmpty()) throw EPrinter("Drukarka nie dokończyła zadania");
        QFile::remove(printer_->outputFileName());
        writtenFiles_.removeLast();
        throw EPrinter(QString("Nie można zapisać pliku „%1”").arg(printer_->outputFileName()).toStdString());
    }
    if (pdfFileName_.isEmpty()) {
        const TPrintQueueState taken = gui::LastSubmission();
        if (!taken.TakesJobs()) throw EPrintQueue(printerName_, taken);
    }
}

void TPrinter::Abort() {
    CheckPrinting(true);
    printer_->abort();
    canvas_->Close();
    if (!pdfFileName_.isEmpty()) {
        QFile::remove(printer_->outputFileName());
        writtenFiles_.removeLast();
    }
    printing_ = false;
    aborted_ = true;
}

TPrinterOrientation TPrinter::Orientation() const {
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation orientation) {
    printer_->setPageOrientation(orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int TPrinter::PageWidth() const {
    return printer_->pageLayout().fullRectPixels(printer_->resolution()).width();
}

int TPrinter::PageHeight() const {
    return printer_->pageLayout().fullRectPixels(printer_->resolution()).height();
}

void TPrinter::MapSheet() {
    const QPageLayout layout = printer_->pageLayout();
    const double dotsPerPoint = printer_->resolution() / 72.0;
    const QRectF sheet = layout.fullRectPoints();
    // The unprintable borders lie along the sheet's edges; a landscape page is the sheet turned a
    // quarter anticlockwise.
    const QMarginsF &m = unprintable_;
    const QMarginsF borders = layout.orientation() == QPageLayout::Landscape
                                  ? QMarginsF(m.bottom(), m.left(), m.top(), m.right())
                                  : m;
    const QRectF printable = sheet.marginsRemoved(borders);
    const double scale = std::min(printable.width() / sheet.width(), printable.height() / sheet.height());
    // The shrunk sheet is centred in the printable area.
    QTransform transform;
    transform.translate((printable.left() + (printable.width() - scale * sheet.width()) / 2) * dotsPerPoint,
                        (printable.top() + (printable.height() - scale * sheet.height()) / 2) * dotsPerPoint);
    transform.scale(scale, scale);
    canvas_->SetTransform(transform);
}

int TPrinter::PixelsPerInch() const {
    return printer_->resolution();
}

void TPrinter::UsePdfFile(const QString &fileName, int dotsPerInch) {
    CheckPrinting(false);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setResolution(dotsPerInch);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setFullPage(true);
    printer_->setPageMargins(QMarginsF(0, 0, 0, 0));
    pdfFileName_ = fileName;
    unprintable_ = {};
    printerName_.clear();
    queueState_ = {};
    pdfJobs_ = 0;
    writtenFiles_.clear();
}

void TPrinter::UseSystemPrinter(const QString &name) {
    CheckPrinting(false);
    printer_->setOutputFileName(QString());  // native output, no file left from a print to PDF
    printer_->setPrinterName(name);
    // Every printer job laid out alike, whatever resolution a print to a file left.
    printer_->setResolution(printerDotsPerInch_);
    // The whole sheet is drawn on, mapped onto the printer's printable area (MapSheet).
    printer_->setFullPage(true);
    unprintable_ = UnprintableBorders();
    printerName_ = name;
    queueState_ = {};
    pdfFileName_.clear();
    writtenFiles_.clear();
}

QMarginsF TPrinter::UnprintableBorders() {
    // Setting the paper again makes the printer support read the printable area for it as the
    // page's smallest margins; they are read for the sheet upright.
    const QPageLayout::Orientation orientation = printer_->pageLayout().orientation();
    printer_->setPageOrientation(QPageLayout::Portrait);
    printer_->setPageSize(printer_->pageLayout().pageSize());
    QPageLayout upright = printer_->pageLayout();
    upright.setUnits(QPageLayout::Point);
    printer_->setPageOrientation(orientation);
    return upright.minimumMargins();
}

QString TPrinter::PdfJobFile(int job) const {
    return PdfJobFile(pdfFileName_, job);
}

QString TPrinter::PdfJobFile(const QString &first, int job) {
    if (job == 0 || first.isEmpty()) return first;
    const QFileInfo file(first);
    const QString numbered = file.completeBaseName() + "-" + QString::number(job + 1);
    return file.dir().filePath(file.suffix().isEmpty() ? numbered : numbered + "." + file.suffix());
}

TPrinter *Printer() {
    // Never destroyed: a Qt printer must not outlive the application object, which ends first.
    static TPrinter *printer = new TPrinter;
    return printer;
}
