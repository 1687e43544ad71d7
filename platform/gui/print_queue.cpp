#include "platform/gui/print_queue.h"

#include <cups/cups.h>

namespace gui {
namespace {

constexpr int kStoppedPrinter = IPP_PSTATE_STOPPED;

// How long the spooler is waited for, to connect and then for each part of its answer: a spooler
// that takes the connection and never answers is one that does not answer.
constexpr int kSpoolerSeconds = 4;

int GiveUpWaiting(http_t *, void *) {
    return 0;
}

}  // namespace

TPrintQueueState QueueStateOf(int ippStatus, const QString &statusText, bool acceptingJobs, int printerState) {
    if (ippStatus <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        if (!acceptingJobs) return {TPrintQueueState::NotAccepting, {}};
        return {printerState == kStoppedPrinter ? TPrintQueueState::Stopped : TPrintQueueState::Ready, {}};
    }
    switch (ippStatus) {
    case IPP_STATUS_ERROR_NOT_FOUND:
        return {TPrintQueueState::Missing, statusText};
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return {TPrintQueueState::NotAccepting, statusText};
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
        return {TPrintQueueState::Unreachable, statusText};
    default:
        return {TPrintQueueState::Refused, statusText};
    }
}

TPrintQueueState QueryPrintQueue(const QString &printer) {
    const QByteArray queue = printer.section('/', 0, 0).toUtf8();
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.constData());
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const kWanted[] = {"printer-is-accepting-jobs", "printer-state"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kWanted);
    http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                kSpoolerSeconds * 1000, nullptr);
    if (http == nullptr) {
        ippDelete(request);
        return {TPrintQueueState::Unreachable, {}};
    }
    httpSetTimeout(http, kSpoolerSeconds, GiveUpWaiting, nullptr);
    ipp_t *response = cupsDoRequest(http, request, "/");
    httpClose(http);
    bool accepting = false;
    int state = 0;
    if (response != nullptr) {
        if (ipp_attribute_t *a = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
            accepting = ippGetBoolean(a, 0) != 0;
        if (ipp_attribute_t *a = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM)) state = ippGetInteger(a, 0);
        ippDelete(response);
    }
    return QueueStateOf(cupsLastError(), QString::fromUtf8(cupsLastErrorString()), accepting, state);
}

TPrintQueueState LastSubmission() {
    // The job was sent, so a good answer means the spooler holds it, whatever the queue's state.
    return QueueStateOf(cupsLastError(), QString::fromUtf8(cupsLastErrorString()), true, 0);
}

}  // namespace gui
