#include "platform/gui/owner_only_file.h"

#include "platform/runtime/aside_file.h"
#include "platform/runtime/system_error.h"
#include "platform/runtime/text_file.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

OwnerOnlyFile::~OwnerOnlyFile() {
    CloseFile();
}

namespace {

// Why the file under `name` may not be replaced; 0 when there is none or it is a file the owner
// may write.
int ReplacementRefused(const std::string &name) {
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0) return errno == ENOENT ? 0 : errno;
    if (S_ISLNK(status.st_mode)) return ELOOP;
    if (S_ISDIR(status.st_mode)) return EISDIR;
    if (!S_ISREG(status.st_mode)) return EINVAL;
    return ::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

}  // namespace

bool OwnerOnlyFile::Create(const QString &name) {
    CloseFile();
    folderRefused_ = false;
    name_ = QFile::encodeName(name).toStdString();
    failure_ = ReplacementRefused(name_);
    if (failure_ != 0) return false;
    fd_ = runtime::CreateAside(name_, aside_);
    if (fd_ < 0) {
        failure_ = errno;
        folderRefused_ = failure_ == EACCES || failure_ == EPERM;
        aside_.clear();
        return false;
    }
    // Made the owner's alone before anything is written to it, whatever the umask.
    if (fchmod(fd_, S_IRUSR | S_IWUSR) != 0) {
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
    if (failure_ == 0 && !aside_.empty()) {
        if (::rename(aside_.c_str(), name_.c_str()) == 0) {
            aside_.clear();
            textfile::SyncFolderOf(name_);
        } else {
            failure_ = errno;
        }
    }
    CloseFile();
    return failure_ == 0;
}

// The descriptor outlives the device's close(), which a writer may call when it ends: Finish
// still syncs it.
void OwnerOnlyFile::CloseFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!aside_.empty()) ::unlink(aside_.c_str());
    aside_.clear();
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
