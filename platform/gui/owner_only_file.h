#pragma once
// A file that only its owner may read from its first byte: written aside with mode 0600 in the
// folder of its name, straight to the disk with the cause of the first failed write kept, and put in
// place of the name only once it is whole, so that a file not written whole (a failure, an abort, a
// kill) is never found under the name and an earlier file of that name stays until then. A folder or
// a symbolic link under the name is never replaced nor written through.
#include <QIODevice>
#include <QString>

#include <string>

class OwnerOnlyFile : public QIODevice {
public:
    OwnerOnlyFile() = default;
    OwnerOnlyFile(const OwnerOnlyFile &) = delete;
    OwnerOnlyFile &operator=(const OwnerOnlyFile &) = delete;
    ~OwnerOnlyFile() override;

    // Opens a file for writing that is to replace `name` (a file of that name or none); false when
    // it cannot, with Failure() set.
    bool Create(const QString &name);
    // Syncs what was written to the disk, closes the file and puts it in place of its name; false
    // when any write, the sync or the replacement failed, with Failure() set and the name as it was.
    bool Finish();
    // The errno of the first failure; 0 when none.
    int Failure() const { return failure_; }
    // Whether Create failed because the officer may not make the file written aside in the folder
    // (where the file of that name may still be writable).
    bool FolderRefused() const { return folderRefused_; }

    bool isSequential() const override { return false; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    // Closes the file and removes it unless it has been put in place of its name.
    void CloseFile();

    std::string name_, aside_;  // the name to replace; the file written, empty once in place or removed
    int fd_ = -1;
    int failure_ = 0;
    bool folderRefused_ = false;
};

// The cause of a file operation's failure, in the officer's words.
QString FileFailureText(int error);
