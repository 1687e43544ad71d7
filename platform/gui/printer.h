#pragma once
// The printer object: one print job at a time between BeginDoc and EndDoc (or Abort), drawn on
// its canvas in device pixels of the whole sheet, with the origin at the sheet's top left.
// Orientation may change inside a job; it applies from the next page on, and PageWidth and
// PageHeight always describe the sheet to come, which is A4. Output goes to the printer chosen in
// the print dialog, asked for A4 paper (or, lacking it, given its own) with the sheet shrunk with
// its proportions kept onto the paper's printable area, or to PDF files of whole A4 sheets: the
// first job to the chosen file name, every later job to that name with "-2", "-3", ... before the
// extension, so that no job overwrites another; the files are readable by their owner only from
// their first byte, and a file is kept only once it is written whole.
#include <QMarginsF>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/gui/canvas.h"
#include "platform/gui/print_queue.h"
#include "platform/runtime/errors.h"

class OwnerOnlyFile;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

enum TPrinterOrientation { poPortrait, poLandscape };

class EPrinter : public Exception {
public:
    using Exception::Exception;
};

// A job that the printer's queue or its spooler does not take.
class EPrintQueue : public EPrinter {
public:
    EPrintQueue(const QString &printer, const TPrintQueueState &state);
    const QString &PrinterName() const { return printer_; }
    const TPrintQueueState &State() const { return state_; }

private:
    QString printer_;
    TPrintQueueState state_;
};

class TPrinter {
public:
    TPrinter();
    TPrinter(const TPrinter &) = delete;
    TPrinter &operator=(const TPrinter &) = delete;
    ~TPrinter();

    // On a printer, BeginDoc first asks the spooler whether the queue takes jobs, and EndDoc whether
    // it took the job; either throws EPrintQueue when not. A job that cannot be finished throws
    // EPrinter: for a file, one that cannot be created or written whole, which is then removed.
    void BeginDoc();
    void NewPage();
    void EndDoc();
    // Ends the job without finishing it; a PDF file of the job is removed.
    void Abort();
    bool Printing() const { return printing_; }
    bool Aborted() const { return aborted_; }
    int PageNumber() const { return pageNumber_; }

    // The job's name (the title of a PDF file); taken at BeginDoc.
    QString Title() const { return title_; }
    void SetTitle(const QString &title) { title_ = title; }
    TPrinterOrientation Orientation() const;
    void SetOrientation(TPrinterOrientation orientation);
    int PageWidth() const;
    int PageHeight() const;
    int PixelsPerInch() const;

    TCanvas *Canvas() { return canvas_.get(); }

    // Output to PDF files (see above) on A4 paper with no margins, at the given resolution.
    void UsePdfFile(const QString &fileName, int dotsPerInch);
    // Output to the system printer of this name, with its own printable area.
    void UseSystemPrinter(const QString &name);
    // The printer output goes to; empty for PDF files.
    const QString &PrinterName() const { return printerName_; }
    // The PDF file chosen for output; empty for a printer.
    const QString &PdfFile() const { return pdfFileName_; }
    // What the spooler said of the printer's queue when the last job began (Ready for files).
    const TPrintQueueState &QueueState() const { return queueState_; }
    QPrinter &QtPrinter() { return *printer_; }
    // The PDF files written since the output was last chosen, in order; none for a printer.
    const QStringList &WrittenFiles() const { return writtenFiles_; }
    // The PDF file that job `job` (0 the first) since the output was chosen goes to; empty for a
    // printer.
    QString PdfJobFile(int job) const;
    // The file that job `job` of a print to the PDF file `first` goes to.
    static QString PdfJobFile(const QString &first, int job);

private:
    void CheckPrinting(bool printing) const;
    // The device the job draws on: a PDF file's writer, else the printer.
    QPagedPaintDevice &Device();
    void BeginPdfFile();
    // Closes the job's PDF file and puts it in place; throws EPrinter, the file not put in place,
    // when it was not written whole.
    void EndPdfFile(bool drawn);
    // The job's file, not put in place, is no longer counted as written.
    void ForgetPdfFile();
    // Maps the whole sheet onto the printable area of the page to come.
    void MapSheet();
    // The printer's unprintable borders on the paper it is set to, in points, the sheet upright.
    QMarginsF UnprintableBorders();

    std::unique_ptr<QPrinter> printer_;  // also holds the page layout of a print to files
    std::unique_ptr<OwnerOnlyFile> pdfFile_;
    std::unique_ptr<QPdfWriter> pdfWriter_;
    std::unique_ptr<gui::PainterCanvas> canvas_;
    QString title_;
    bool printing_ = false;
    bool aborted_ = false;
    int pageNumber_ = 0;
    int printerDotsPerInch_;
    QString pdfFileName_;  // empty: a system printer
    QString printerName_;
    QMarginsF unprintable_;  // points; none for PDF files
    TPrintQueueState queueState_;
    int pdfJobs_ = 0;
    QStringList writtenFiles_;
};

// The process's printer.
TPrinter *Printer();
