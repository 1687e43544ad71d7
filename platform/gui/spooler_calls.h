#pragma once
// Every call to the print spooler is bounded in time, the program's own and the toolkit's.
//
// The program asks the spooler on connections of its own that wait a few seconds at most. The
// toolkit asks it on the printing library's default connection of the calling thread, which waits
// a minute and retries by itself. Before an operation that makes the toolkit ask the spooler (the
// print dialog, choosing a printer, a job), ReachSpooler asks the spooler first: when it answers,
// the toolkit's connection is given the same bound, and once that connection gave up, its later
// waits end at once until the spooler answers again, so that the toolkit's retries do not add up;
// when it does not answer, or there is none to connect to, the toolkit is pointed at no spooler
// until the next ReachSpooler, and its calls fail at once (no printers: the PDF file alone).
#include <QByteArray>

typedef struct _http_s http_t;

namespace gui {

// How long the spooler is waited for, to connect and then for each part of its answer.
constexpr int kSpoolerSeconds = 3;

// The spooler the process prints on (CUPS_SERVER, else the system's), whichever the toolkit is
// pointed at.
QByteArray SpoolerName();

// A connection of the program's own to the spooler, bounded as above; null when it cannot connect.
// The caller closes it (httpClose).
http_t *ConnectToSpooler();

enum class SpoolerReach {
    Answers,
    Absent,  // nothing takes the connection: a machine without a spooler
    Silent   // it takes the connection and does not answer in time
};

// Asks the spooler and sets up the calling thread's toolkit calls as above.
SpoolerReach ReachSpooler();

// Before an action that makes the toolkit ask the spooler many times over (choosing a printer,
// opening its properties): asks the spooler once, as ReachSpooler does, unless the toolkit is
// already pointed at none. A spooler that does not answer then costs the action this one wait: the
// toolkit's own calls fail at once, where each of them would wait again on a new connection.
void ReachSpoolerBeforeToolkitCalls();

// Bounds the toolkit's connection of the calling thread again: the printing library replaces it
// by an unbounded one when the spooler closed it. Called before anything that may make the
// toolkit ask the spooler (an action in the open print dialog); cheap, it asks the spooler nothing.
void BoundToolkitCalls();

}  // namespace gui
