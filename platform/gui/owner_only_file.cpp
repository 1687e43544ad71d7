#include "platform/gui/owner_only_file.h"

#include "platform/runtime/system_error.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

OwnerOnlyFile::~OwnerOnlyFile() {
    CloseFile();
}

bool OwnerOnlyFile::Create(const QString &name) {
    CloseFile();
    failure_ = 0;
    fd_ = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                 S_IRUSR | S_IWUSR);
    // An earlier file of that name keeps its mode when emptied: it is made the owner's alone before
    // anything is written to it.
    if (fd_ < 0 || fchmod(fd_, S_IRUSR | S_IWUSR) != 0) {
        failure_ = errno;
        CloseFile();
        return false;
    }
    return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 OwnerOnlyFile::writeData(const char *data, qint64 size) {
    // Written at the device's position, which a writer may have moved.
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd_, data + done, static_cast<size_t>(size - done), pos() + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (failure_ == 0) failure_ = n < 0 ? errno : ENOSPC;
            return -1;
        }
        done += n;
    }
    return done;
}

bool OwnerOnlyFile::Finish() {
    if (fd_ >= 0 && fsync(fd_) != 0 && failure_ == 0) failure_ = errno;
    if (fd_ >= 0 && ::close(fd_) != 0 && failure_ == 0) failure_ = errno;
    fd_ = -1;
    QIODevice::close();
    return failure_ == 0;
}

// The descriptor outlives the device's close(), which a writer may call when it ends: Finish
// still syncs it.
void OwnerOnlyFile::CloseFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    QIODevice::close();
}

QString FileFailureText(int error) {
    switch (error) {
    case ENOSPC:
        return "brak miejsca na dysku";
    case EDQUOT:
        return "przekroczony przydział miejsca na dysku";
    case EACCES:
    case EPERM:
        return "brak uprawnień do zapisu";
    case EROFS:
        return "dysk jest tylko do odczytu";
    case ENOENT:
        return "nie ma takiego folderu";
    case EISDIR:
        return "pod tą nazwą jest folder";
    case ELOOP:
        return "pod tą nazwą jest dowiązanie symboliczne";
    case EIO:
        return "błąd zapisu na dysku";
    default:
        return QString::fromStdString(runtime::SystemErrorText(error));
    }
}
