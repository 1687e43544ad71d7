#pragma once
// What the print spooler says of a printer queue: before a job, whether the queue exists and
// takes jobs; after a job, whether the spooler took it. The spooler is the one the process's
// printer support talks to (CUPS_SERVER, else the system's).
#include <QString>

struct TPrintQueueState {
    enum Status {
        Ready,         // takes jobs and prints them
        Stopped,       // takes jobs and holds them until the queue is started again
        NotAccepting,  // refuses new jobs
        Missing,       // no such queue
        Unreachable,   // the spooler does not answer
        Refused        // the spooler refused the job for another reason
    };
    Status status = Ready;
    QString detail;  // the spooler's own words, when it gave any: why it refused, or why the queue stopped

    // True when a job sent to the queue is kept by the spooler.
    bool TakesJobs() const { return status == Ready || status == Stopped; }
};

namespace gui {

// The spooler's answer (an IPP status code and its text) and, when the queue answered, its
// attributes (the state message says why it stopped or refuses jobs), as a queue state.
TPrintQueueState QueueStateOf(int ippStatus, const QString &statusText, bool acceptingJobs, int printerState,
                              const QString &stateMessage);

// Asks the spooler for the queue named `printer` (a name with an instance, "queue/instance",
// names its queue). A spooler that does not answer within a few seconds is Unreachable.
TPrintQueueState QueryPrintQueue(const QString &printer);

// The spooler's answer to the last job this thread sent it.
TPrintQueueState LastSubmission();

}  // namespace gui
