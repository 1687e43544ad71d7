#pragma once
// A file that only its owner may read from its first byte: created (or emptied) with mode 0600,
// never through a symbolic link, written straight to the disk with the cause of the first failed
// write kept, so that a file not written whole is known as such.
#include <QIODevice>
#include <QString>

class OwnerOnlyFile : public QIODevice {
public:
    OwnerOnlyFile() = default;
    OwnerOnlyFile(const OwnerOnlyFile &) = delete;
    OwnerOnlyFile &operator=(const OwnerOnlyFile &) = delete;
    ~OwnerOnlyFile() override;

    // Creates `name`, or empties the file of that name, open for writing; false when it cannot,
    // with Failure() set.
    bool Create(const QString &name);
    // Syncs what was written to the disk and closes the file; false when any write or the sync
    // failed, with Failure() set.
    bool Finish();
    // The errno of the first failure; 0 when none.
    int Failure() const { return failure_; }

    bool isSequential() const override { return false; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    void CloseFile();

    int fd_ = -1;
    int failure_ = 0;
};

// The cause of a file operation's failure, in the officer's words.
QString FileFailureText(int error);
