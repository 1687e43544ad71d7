#pragma once
// A folder on a small disk of its own (a tmpfs mounted over a temporary folder), which Fill() fills
// but a few bytes, as a station's disk that is nearly full. The mount is not made in a namespace of the
// test's own, since a namespace belongs to one thread and the window's threads must see the same folder.
// Mounting needs root; elsewhere Error() says why.
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

class FullDisk {
public:
    FullDisk() {
        if (mount("tmpfs", folder_.path().toLocal8Bit().constData(), "tmpfs", 0, "size=4m") != 0)
            error_ = QString("no disk of its own: %1").arg(std::strerror(errno));
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;
    ~FullDisk() {
        if (error_.isEmpty()) umount2(folder_.path().toLocal8Bit().constData(), MNT_DETACH);
    }

    const QString &Error() const { return error_; }
    QString Path() const { return folder_.path(); }
    // Takes the disk's free space but `left` bytes with a file of its own.
    void Fill(qint64 left) {
        struct statvfs disk {};
        if (statvfs(folder_.path().toLocal8Bit().constData(), &disk) != 0) return;
        qint64 taken = static_cast<qint64>(disk.f_bavail) * static_cast<qint64>(disk.f_frsize) - left;
        QFile filler(folder_.filePath(".filler"));
        if (!filler.open(QIODevice::Append)) return;
        const QByteArray block(4096, 'x');
        for (; taken >= block.size() && filler.write(block) == block.size(); taken -= block.size()) {
        }
        filler.flush();
    }

private:
    QTemporaryDir folder_;
    QString error_;
};
