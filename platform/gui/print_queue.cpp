#include "platform/gui/print_queue.h"

#include <cups/cups.h>

#include "platform/gui/spooler_calls.h"

namespace gui {
namespace {

constexpr int kStoppedPrinter = IPP_PSTATE_STOPPED;

// The spooler's words as a reason in brackets: without their closing full stop.
QString Reason(QString text) {
    text = text.trimmed();
    while (text.endsWith('.')) text.chop(1);
    return text;
}

// Why a queue stopped or refuses jobs, as its administrator said it: the spooler's own words for a
// queue stopped or refusing without a reason only repeat the state, in English, and are left out.
QString StateReason(const QString &message) {
    const QString reason = Reason(message);
    return reason == QLatin1String("Paused") || reason == QLatin1String("Rejecting Jobs") ? QString() : reason;
}

}  // namespace

TPrintQueueState QueueStateOf(int ippStatus, const QString &statusText, bool acceptingJobs, int printerState,
                              const QString &stateMessage) {
    if (ippStatus <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        if (!acceptingJobs) return {TPrintQueueState::NotAccepting, StateReason(stateMessage)};
        if (printerState == kStoppedPrinter) return {TPrintQueueState::Stopped, StateReason(stateMessage)};
        return {TPrintQueueState::Ready, {}};
    }
    switch (ippStatus) {
    // The spooler's text for these only says, in its own language, what the state says.
    case IPP_STATUS_ERROR_NOT_FOUND:
        return {TPrintQueueState::Missing, {}};
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return {TPrintQueueState::NotAccepting, {}};
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
        // The library's text here is the system's (in English, "Success" after a timeout): the
        // reason is that the spooler does not answer, and it is said in full.
        return {TPrintQueueState::Unreachable, {}};
    default:
        return {TPrintQueueState::Refused, Reason(statusText)};
    }
}

TPrintQueueState QueryPrintQueue(const QString &printer) {
    const QByteArray queue = printer.section('/', 0, 0).toUtf8();
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.constData());
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const kWanted[] = {"printer-is-accepting-jobs", "printer-state", "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, kWanted);
    http_t *http = ConnectToSpooler();
    if (http == nullptr) {
        ippDelete(request);
        return {TPrintQueueState::Unreachable, {}};
    }
    ipp_t *response = cupsDoRequest(http, request, "/");
    httpClose(http);
    bool accepting = false;
    int state = 0;
    QString message;
    if (response != nullptr) {
        if (ipp_attribute_t *a = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
            accepting = ippGetBoolean(a, 0) != 0;
        if (ipp_attribute_t *a = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM)) state = ippGetInteger(a, 0);
        if (ipp_attribute_t *a = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
            message = QString::fromUtf8(ippGetString(a, 0, nullptr));
        ippDelete(response);
    }
    return QueueStateOf(cupsLastError(), QString::fromUtf8(cupsLastErrorString()), accepting, state, message);
}

TPrintQueueState LastSubmission() {
    // The job was sent, so a good answer means the spooler holds it, whatever the queue's state.
    return QueueStateOf(cupsLastError(), QString::fromUtf8(cupsLastErrorString()), true, 0, {});
}

}  // namespace gui
