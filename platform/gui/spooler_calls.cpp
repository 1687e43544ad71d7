#include "platform/gui/spooler_calls.h"

#include <cups/cups.h>

// The printing library's default connection of the calling thread, the one the toolkit's calls go
// through. The library exports it, though its public headers keep it to itself.
extern "C" http_t *_cupsConnect(void);

namespace gui {
namespace {

// Where the toolkit is pointed while the spooler does not answer: a socket that cannot exist.
constexpr char kNoSpooler[] = "/nonexistent/no-spooler.sock";

// The spooler this thread prints on while its toolkit is pointed at none.
thread_local QByteArray pointedAway;

int GiveUp(http_t *, void *) {
    return 0;
}

// Gives up and makes every later wait on the connection end at once (after 10 ms).
int GiveUpForGood(http_t *http, void *) {
    httpSetTimeout(http, 0.01, GiveUpForGood, nullptr);
    return 0;
}

SpoolerReach Ask() {
    http_t *http = ConnectToSpooler();
    if (http == nullptr) return SpoolerReach::Absent;
    // Any answer will do, a "no default printer" too.
    ipp_t *response = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    httpClose(http);
    ippDelete(response);
    return response != nullptr ? SpoolerReach::Answers : SpoolerReach::Silent;
}

}  // namespace

QByteArray SpoolerName() {
    const QByteArray current = cupsServer();
    return current == kNoSpooler ? pointedAway : current;
}

http_t *ConnectToSpooler() {
    http_t *http = httpConnect2(SpoolerName().constData(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                kSpoolerSeconds * 1000, nullptr);
    if (http != nullptr) httpSetTimeout(http, kSpoolerSeconds, GiveUp, nullptr);
    return http;
}

SpoolerReach ReachSpooler() {
    const QByteArray spooler = SpoolerName();
    if (cupsServer() != spooler) cupsSetServer(spooler.constData());
    const SpoolerReach reach = Ask();
    if (reach != SpoolerReach::Answers) {
        pointedAway = spooler;
        cupsSetServer(kNoSpooler);
        return reach;
    }
    BoundToolkitCalls();
    return reach;
}

void ReachSpoolerBeforeToolkitCalls() {
    if (cupsServer() != QByteArray(kNoSpooler)) ReachSpooler();
}

void BoundToolkitCalls() {
    if (cupsServer() == QByteArray(kNoSpooler)) return;
    if (http_t *toolkit = _cupsConnect()) httpSetTimeout(toolkit, kSpoolerSeconds, GiveUpForGood, nullptr);
}

}  // namespace gui
