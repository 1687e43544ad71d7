#include "tests/platform/gui/private_cups.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cstdlib>

#include "tests/support/command_output.h"

namespace {

void Write(const QString &file, const QString &text, QFile::Permissions permissions = {}) {
    QFile out(file);
    ASSERT_TRUE(out.open(QFile::WriteOnly | QFile::Truncate)) << file.toStdString();
    out.write(text.toUtf8());
    out.close();
    if (permissions) out.setPermissions(permissions);
}

// The queue's device: keeps the job's document and name as job-<id>.pdf (job-<id>.ps when the
// spooler's filters made PostScript of it) and job-<id>.title in the folder its URI names, the
// document last so that a whole job is seen at once.
const char *const kBackend = R"sh(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct keep "Unknown" "Job keeper"'; exit 0; fi
dir="${DEVICE_URI#keep:}"
printf '%s' "$3" > "$dir/job-$1.title"
if [ -n "$6" ]; then cat "$6" > "$dir/job-$1.part"; else cat > "$dir/job-$1.part"; fi
case "$(head -c 2 "$dir/job-$1.part")" in "%!") kind=ps ;; *) kind=pdf ;; esac
mv "$dir/job-$1.part" "$dir/job-$1.$kind"
)sh";

// Makes a queue take PDF as it comes, whatever filters its driver names.
const char *const kTakesPdfAsItComes = "*cupsFilter: \"application/pdf 0 -\"\n";

// A PostScript printer on one paper only, with this printable area, turning landscape pages as
// `landscape` says (Plus90, Minus90).
QString Ppd(const PrinterPaper &paper, const QString &landscape = "Plus90") {
    // The printable area's lower left and upper right corners, from the paper's lower left.
    const QString area = QString("%1 %2 %3 %4")
                             .arg(paper.left)
                             .arg(paper.bottom)
                             .arg(paper.width - paper.right)
                             .arg(paper.height - paper.top);
    const QString size = QString("%1 %2").arg(paper.width).arg(paper.height);
    return QString(R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "KEEP.PPD"
*Manufacturer: "Test"
*Product: "(Keeper)"
*ModelName: "Keeper"
*ShortNickName: "Keeper"
*NickName: "Keeper"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: %4
*TTRasterizer: Type42
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: %1
*PageSize %1/%1: "<</PageSize[%2]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: %1
*PageRegion %1/%1: "<</PageSize[%2]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: %1
*ImageableArea %1/%1: "%3"
*DefaultPaperDimension: %1
*PaperDimension %1/%1: "%2"
*DefaultResolution: 600dpi
)ppd")
        .arg(paper.name, size, area, landscape);
}

// Whether something listens on the Unix socket `path`.
bool TakesConnections(const QString &path) {
    const QByteArray name = path.toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(name.size()) >= sizeof address.sun_path) return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) return false;
    const bool taken = connect(probe, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    close(probe);
    return taken;
}

}  // namespace

PrivateCups::PrivateCups() {
    QDir root(folder_.path());
    for (const char *dir : {"etc/ppd", "spool/tmp", "cache", "state", "tmp", "bin/backend", "jobs"}) root.mkpath(dir);
    // The spooler runs its filters as an unprivileged user, who reaches them and the job's files
    // through these folders, and writes its temporary files into the last.
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                          QFile::ReadGroup | QFile::ExeGroup;
    for (const char *dir : {"", "bin", "spool"}) QFile::setPermissions(root.filePath(dir), everyone);
    QFile::setPermissions(root.filePath("spool/tmp"), everyone | QFile::WriteGroup | QFile::WriteOther);
    // The spooler runs from a copy of its own: a security profile bound to the system's cupsd would
    // keep it out of the test's folder.
    const QString cupsdCopy = Path("bin/cupsd");
    if (!QFile::copy("/usr/sbin/cupsd", cupsdCopy)) {
        error_ = "no /usr/sbin/cupsd (scripts/deps.sh installs the cups package)";
        return;
    }
    // The spooler runs its helpers from its own bin folder: the system's, but our backend.
    QFile::link("/usr/lib/cups/daemon", Path("bin/daemon"));
    QFile::link("/usr/lib/cups/filter", Path("bin/filter"));
    // Run as root, the spooler runs a backend only readable by its owner as root too, which can
    // write into the test's folder.
    Write(Path("bin/backend/keep"), kBackend, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    socket_ = Path("cups.sock");
    Write(Path("etc/cupsd.conf"), QString(R"(Listen %1
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)")
                                      .arg(socket_));
    const QString files = QString(R"(ServerRoot %1/etc
RequestRoot %1/spool
TempDir %1/spool/tmp
CacheDir %1/cache
StateDir %1/state
ServerBin %1/bin
DataDir /usr/share/cups
ErrorLog %1/error_log
AccessLog %1/access_log
PageLog %1/page_log
Printcap %1/printcap
FileDevice No
)")
                              .arg(folder_.path());
    Write(Path("etc/cups-files.conf"), files);
    Start();
}

void PrivateCups::Start() {
    const QByteArray cupsd = Path("bin/cupsd").toLocal8Bit();
    const QByteArray conf = Path("etc/cupsd.conf").toLocal8Bit(), filesConf = Path("etc/cups-files.conf").toLocal8Bit();
    const pid_t pid = fork();
    if (pid == 0) {
        // The spooler ends with the test's process however that ends, and keeps off its output.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int devNull = open("/dev/null", O_RDWR);
        for (int fd : {0, 1, 2}) dup2(devNull, fd);
        execl(cupsd.constData(), cupsd.constData(), "-f", "-c", conf.constData(), "-s", filesConf.constData(),
              static_cast<char *>(nullptr));
        _exit(127);
    }
    pid_ = pid;
    // The process's printer support asks the spooler named here from now on.
    setenv("CUPS_SERVER", socket_.toLocal8Bit().constData(), 1);
    cupsSetServer(socket_.toLocal8Bit().constData());
    // The socket is tried in the process, which costs nothing; the spooler is asked whether it runs
    // once it takes connections there.
    for (int tries = 0; tries < 2500; ++tries) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid_ = 0;
            error_ = "cupsd ended at its start: " + QString::fromStdString(Log());
            return;
        }
        if (TakesConnections(socket_) &&
            RunCommand("lpstat -h '" + socket_.toStdString() + "' -r 2>&1").find("is running") != std::string::npos)
            return;
        QThread::msleep(2);
    }
    error_ = "cupsd did not answer on " + socket_;
}

PrivateCups::~PrivateCups() {
    Stop();
    CloseHung();
    unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

void PrivateCups::Stop() {
    if (pid_ == 0) return;
    const auto pid = static_cast<pid_t>(pid_);
    // cupsd notes a SIGTERM and ends at its next wake, within milliseconds; one that arrives just
    // before it begins waiting for events, with none to come, leaves it waiting for good. The signal
    // is sent again every 100 ms until it ends, and after ten seconds it is killed.
    int status = 0;
    for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; waited += 2) {
        if (waited % 100 == 0) kill(pid, waited < 10000 ? SIGTERM : SIGKILL);
        QThread::msleep(2);
    }
    pid_ = 0;
}

void PrivateCups::CloseHung() {
    for (int connection : hungConnections_) close(connection);
    hungConnections_.clear();
    hungBytes_.clear();
    if (hungListener_ >= 0) close(hungListener_);
    hungListener_ = -1;
}

int PrivateCups::HungRequests() {
    // The connections waiting in the backlog are taken and read, never answered.
    for (int connection; hungListener_ >= 0 && (connection = accept4(hungListener_, nullptr, nullptr,
                                                                     SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;)
        hungConnections_.push_back(connection);
    char buffer[4096];
    for (int connection : hungConnections_)
        for (ssize_t n; (n = read(connection, buffer, sizeof buffer)) > 0;)
            hungBytes_.append(buffer, static_cast<size_t>(n));
    // Every request line ends so, whatever its method.
    int requests = 0;
    for (size_t at = 0; (at = hungBytes_.find(" HTTP/1.1\r\n", at)) != std::string::npos; ++at) ++requests;
    return requests;
}

void PrivateCups::Resume() {
    CloseHung();
    unlink(socket_.toLocal8Bit().constData());
    Start();
    ASSERT_EQ(error_, "");
}

void PrivateCups::Hang() {
    Stop();
    const QByteArray path = socket_.toLocal8Bit();
    unlink(path.constData());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(path.size()), sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    hungListener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(hungListener_, 0);
    // The system takes the connections into the backlog; nothing reads them.
    ASSERT_EQ(bind(hungListener_, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(listen(hungListener_, 64), 0);
}

std::string PrivateCups::Admin(const std::string &command) {
    const std::string output = RunCommand(command + " -h '" + socket_.toStdString() + "' 2>&1; echo \"exit $?\"");
    EXPECT_NE(output.find("exit 0"), std::string::npos) << command << ": " << output;
    return output;
}

void PrivateCups::AddQueue(const QString &name, double sideMargin, double topBottomMargin) {
    AddQueue(name, PrinterPaper{"A4", 595, 842, sideMargin, topBottomMargin, sideMargin, topBottomMargin});
}

void PrivateCups::AddQueue(const QString &name, const PrinterPaper &paper) {
    AddQueueWithPpd(name, Ppd(paper) + kTakesPdfAsItComes);
}

void PrivateCups::AddPostScriptQueue(const QString &name, const PrinterPaper &paper, const QString &landscape) {
    AddQueueWithPpd(name, Ppd(paper, landscape));
}

void PrivateCups::AddDriverQueue(const QString &name, const QString &driver) {
    const std::string ppd = RunCommand("/usr/lib/cups/daemon/cups-driverd cat '" + driver.toStdString() + "' 2>/dev/null");
    ASSERT_NE(ppd.find("*PPD-Adobe"), std::string::npos) << driver.toStdString();
    AddQueueWithPpd(name, QString::fromStdString(ppd) + kTakesPdfAsItComes);
}

void PrivateCups::AddQueueWithPpd(const QString &name, const QString &ppdText) {
    const QString ppd = Path(name + ".ppd");
    Write(ppd, ppdText);
    const QString jobs = Path("jobs/" + name);
    QDir().mkpath(jobs);
    // -E after the queue's name starts the queue and makes it take jobs.
    Admin(QString("lpadmin -p '%1' -E -v 'keep:%2' -P '%3'").arg(name, jobs, ppd).toStdString());
}

std::string PrivateCups::Log() const {
    return RunCommand("cat '" + Path("error_log").toStdString() + "'; lpstat -h '" + socket_.toStdString() +
                      "' -W all -l -o 2>&1");
}

QStringList PrivateCups::Received(const QString &queue, int count) const {
    const QDir jobs(Path("jobs/" + queue));
    QStringList files;
    for (int tries = 0; tries < 1000; ++tries) {
        files = jobs.entryList({"job-*.pdf", "job-*.ps"}, QDir::Files);
        if (files.size() >= count) break;
        QThread::msleep(10);
    }
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return a.section('-', 1).section('.', 0, 0).toInt() < b.section('-', 1).section('.', 0, 0).toInt();
    });
    for (QString &file : files) file = jobs.filePath(file);
    return files;
}

QStringList PrivateCups::ReceivedTitles(const QString &queue, int count) const {
    QStringList titles;
    for (QString file : Received(queue, count)) {
        QFile title(file.section('.', 0, -2) + ".title");
        titles.append(title.open(QFile::ReadOnly) ? QString::fromUtf8(title.readAll()) : QString());
    }
    return titles;
}
