#pragma once
// What a print run says of its jobs: the documents each job holds (its name in the printer's
// queue), and to the officer why documents were not printed or wait in a stopped queue.
#include <QString>
#include <QStringList>

#include "platform/gui/print_queue.h"
#include "printing/print_run_plan.h"

namespace printing {

// The documents of the job's pages, each once, in the order they print.
QStringList JobDocuments(const PlannedJob &job);
// The job's name: the print's name and its documents.
QString JobTitle(const QString &printName, const PlannedJob &job);

// Why the printer's queue did not take a job, as the officer reads it.
QString QueueFailure(const QString &printer, const TPrintQueueState &state);
// The documents not printed and why, and the offer to save them as a PDF file.
QString UnprintedQuestion(const QStringList &documents, const QString &reason);
// The notice that the documents sent to a stopped printer wait in its queue, with the spooler's
// reason for the stop when it gave one.
QString StoppedPrinterNotice(const QString &printer, const TPrintQueueState &state);

}  // namespace printing
