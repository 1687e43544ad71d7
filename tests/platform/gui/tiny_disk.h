#pragma once
// A folder on a 64 KiB disk of its own, which a print soon fills: a tmpfs mounted over a temporary
// folder in a mount namespace private to the test's process (so nothing outside sees it). Mounting
// needs root; elsewhere the folder stays a plain one and Error() says why.
#include <sched.h>
#include <sys/mount.h>

#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

class TinyDisk {
public:
    TinyDisk() {
        const QByteArray path = folder_.path().toLocal8Bit();
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k") != 0) {
            error_ = QString("no private 64 KiB disk: %1").arg(std::strerror(errno));
            return;
        }
        mounted_ = true;
    }
    TinyDisk(const TinyDisk &) = delete;
    TinyDisk &operator=(const TinyDisk &) = delete;
    ~TinyDisk() {
        if (mounted_) umount2(folder_.path().toLocal8Bit().constData(), MNT_DETACH);
    }

    const QString &Error() const { return error_; }
    QString FilePath(const QString &name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
    QString error_;
    bool mounted_ = false;
};
