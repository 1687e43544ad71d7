#include "platform/gui/printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTransform>
#include <algorithm>

#include "platform/gui/owner_only_file.h"
#include "platform/gui/spooler_calls.h"

namespace {

std::string QueueMessage(const QString &printer, const TPrintQueueState &state) {
    static const char *const kWhy[] = {"jest gotowa", "jest zatrzymana", "nie przyjmuje zadań", "nie istnieje",
                                       "jest nieosiągalna: serwer wydruku nie odpowiada",
                                       "nie przyjęła zadania"};
    QString message = QString("Drukarka „%1” %2").arg(printer, kWhy[state.status]);
    if (!state.detail.isEmpty()) message += " (" + state.detail + ")";
    return message.toStdString();
}

// The toolkit's printer; made once the toolkit's calls to the spooler are bounded, since it asks the
// spooler for the default printer.
std::unique_ptr<QPrinter> NewQtPrinter() {
    gui::ReachSpooler();
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

// The sheet every document is laid out on, turned as the page.
QPageLayout A4Sheet(QPageLayout::Orientation orientation) {
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF());
}

}  // namespace

EPrintQueue::EPrintQueue(const QString &printer, const TPrintQueueState &state)
    : EPrinter(QueueMessage(printer, state)), printer_(printer), state_(state) {}

TPrinter::TPrinter()
    : printer_(NewQtPrinter()),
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
        if (!canvas_->Open()) throw EPrinter("Drukarka nie rozpoczęła zadania");
    } else {
        BeginPdfFile();
    }
    MapSheet();
    printing_ = true;
    aborted_ = false;
    pageNumber_ = 1;
}

void TPrinter::BeginPdfFile() {
    const QString file = PdfJobFile(pdfJobs_);
    pdfFile_ = std::make_unique<OwnerOnlyFile>();
    if (!pdfFile_->Create(file)) {
        const int failure = pdfFile_->Failure();
        const bool folder = pdfFile_->FolderRefused();
        pdfFile_.reset();
        // The file is written beside the earlier one and put in its place only whole, so the folder
        // itself must take a new file.
        if (folder)
            throw EPrinter(QString("nie utworzono pliku „%1”: %2 w folderze „%3”%4. Wybierz inny folder albo "
                                   "przywróć prawo zapisu do tego folderu")
                               .arg(file, FileFailureText(failure), QFileInfo(file).absolutePath(),
                                    QFileInfo::exists(file)
                                        ? QString(", a plik powstaje w nim obok poprzedniego i zastępuje go "
                                                  "dopiero cały. Poprzedni plik pozostał bez zmian")
                                        : QString())
                               .toStdString());
        throw EPrinter(
            QString("nie utworzono pliku „%1”: %2").arg(file, FileFailureText(failure)).toStdString());
    }
    pdfWriter_ = std::make_unique<QPdfWriter>(pdfFile_.get());
    pdfWriter_->setResolution(printer_->resolution());
    pdfWriter_->setPageLayout(printer_->pageLayout());
    pdfWriter_->setTitle(title_);
    canvas_->SetDevice(pdfWriter_.get());
    ++pdfJobs_;
    writtenFiles_.append(QFileInfo(file).absoluteFilePath());
    if (!canvas_->Open()) EndPdfFile(false);
}

void TPrinter::EndPdfFile(bool drawn) {
    const bool written = canvas_->Close() && drawn;
    canvas_->SetDevice(printer_.get());
    pdfWriter_.reset();
    // A file not drawn whole is not put in place: it goes with its writer.
    const bool whole = written && pdfFile_->Finish();
    const int failure = pdfFile_->Failure();
    pdfFile_.reset();
    if (whole) return;
    const QString file = writtenFiles_.last();
    ForgetPdfFile();
    throw EPrinter(QString("nie zapisano pliku „%1”: %2")
                       .arg(file, failure != 0 ? FileFailureText(failure) : QString("błąd zapisu"))
                       .toStdString());
}

void TPrinter::ForgetPdfFile() {
    writtenFiles_.removeLast();
}

QPagedPaintDevice &TPrinter::Device() {
    if (pdfWriter_) return *pdfWriter_;
    return *printer_;
}

void TPrinter::NewPage() {
    CheckPrinting(true);
    Device().newPage();
    MapSheet();
    ++pageNumber_;
}

void TPrinter::EndDoc() {
    CheckPrinting(true);
    printing_ = false;
    if (!pdfFileName_.isEmpty()) {
        EndPdfFile(true);
        return;
    }
    if (!canvas_->Close()) throw EPrinter("Drukarka nie dokończyła zadania");
    const TPrintQueueState taken = gui::LastSubmission();
    if (!taken.TakesJobs()) throw EPrintQueue(printerName_, taken);
}

void TPrinter::Abort() {
    CheckPrinting(true);
    printing_ = false;
    aborted_ = true;
    if (pdfFileName_.isEmpty()) {
        printer_->abort();
        canvas_->Close();
        return;
    }
    canvas_->Close();
    canvas_->SetDevice(printer_.get());
    pdfWriter_.reset();
    pdfFile_.reset();
    ForgetPdfFile();
}

TPrinterOrientation TPrinter::Orientation() const {
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation orientation) {
    const QPageLayout::Orientation turned = orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    printer_->setPageOrientation(turned);
    if (pdfWriter_) pdfWriter_->setPageOrientation(turned);
}

int TPrinter::PageWidth() const {
    return A4Sheet(printer_->pageLayout().orientation()).fullRectPixels(printer_->resolution()).width();
}

int TPrinter::PageHeight() const {
    return A4Sheet(printer_->pageLayout().orientation()).fullRectPixels(printer_->resolution()).height();
}

void TPrinter::MapSheet() {
    const QPageLayout layout = printer_->pageLayout();
    const double dotsPerPoint = printer_->resolution() / 72.0;
    const QRectF sheet = A4Sheet(layout.orientation()).fullRectPoints();
    // The unprintable borders lie along the paper's edges. A landscape page lies on the paper
    // turned a quarter one way or the other, as the printer's driver turns it: its sides along the
    // paper's top and bottom, its top and bottom along the paper's sides. It keeps inside the
    // larger border of each pair, which holds whichever way it is turned.
    const QMarginsF &m = unprintable_;
    const double ends = std::max(m.top(), m.bottom()), sides = std::max(m.left(), m.right());
    const QMarginsF borders =
        layout.orientation() == QPageLayout::Landscape ? QMarginsF(ends, sides, ends, sides) : m;
    const QRectF printable = QRectF(layout.fullRectPoints()).marginsRemoved(borders);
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
    // The toolkit asks the spooler about the printer here; a spooler that does not answer leaves
    // the Qt printer as it is, and the job's beginning reports it.
    const bool spooler = gui::ReachSpooler() == gui::SpoolerReach::Answers;
    printer_->setOutputFileName(QString());  // native output, no file left from a print to PDF
    if (spooler) printer_->setPrinterName(name);
    // Every printer job laid out alike, whatever resolution a print to a file left.
    printer_->setResolution(printerDotsPerInch_);
    // The whole sheet is drawn on, mapped onto the printable area of the paper (MapSheet).
    printer_->setFullPage(true);
    unprintable_ = spooler ? UnprintableBorders() : QMarginsF();
    printerName_ = name;
    queueState_ = {};
    pdfFileName_.clear();
    writtenFiles_.clear();
}

QMarginsF TPrinter::UnprintableBorders() {
    // Setting the paper makes the printer support read the printable area for it as the page's
    // smallest margins; they are read for the sheet upright. The documents are A4: a printer
    // without A4 keeps its own paper, onto which the A4 sheet is shrunk.
    const QPageLayout::Orientation orientation = printer_->pageLayout().orientation();
    printer_->setPageOrientation(QPageLayout::Portrait);
    const QPrinterInfo printer(*printer_);
    const QList<QPageSize> papers = printer.supportedPageSizes();
    const bool hasA4 = std::any_of(papers.begin(), papers.end(),
                                   [](const QPageSize &paper) { return paper.isEquivalentTo(QPageSize(QPageSize::A4)); });
    printer_->setPageSize(hasA4 ? QPageSize(QPageSize::A4) : printer.defaultPageSize());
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
