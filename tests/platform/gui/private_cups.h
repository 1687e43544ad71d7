#pragma once
// A print spooler of the test's own: cupsd with its own configuration in a temporary folder,
// listening on a socket there, made the process's spooler while it runs. Its queues take PDF as it
// comes (or through the spooler's filters to PostScript) and hand each job to a backend that keeps
// it in the folder, with the job's name.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

// A printer's paper and its unprintable borders, in points.
struct PrinterPaper {
    QString name = "A4";
    double width = 595, height = 842;
    double left = 0, top = 0, right = 0, bottom = 0;
};

class PrivateCups {
public:
    PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;
    // Stops the spooler and gives the process back the system's.
    ~PrivateCups();

    // Empty when the spooler runs; else why it does not.
    const QString &Error() const { return error_; }
    // What the spooler logged, and the jobs it knows of: why a job did not arrive.
    std::string Log() const;

    // Adds a queue that takes jobs, on A4 paper with this unprintable border (points).
    void AddQueue(const QString &name, double sideMargin, double topBottomMargin);
    // Adds a queue that takes jobs on this paper only.
    void AddQueue(const QString &name, const PrinterPaper &paper);
    // Adds a PostScript printer's queue on this paper: jobs go through the spooler's own filters,
    // which turn landscape pages onto the paper as `landscape` (Plus90, Minus90) says, and its
    // device keeps the PostScript the printer would receive.
    void AddPostScriptQueue(const QString &name, const PrinterPaper &paper, const QString &landscape);
    // Adds a queue made from one of the spooler's stock driver files ("drv:///sample.drv/..."):
    // its papers, printable areas and default paper, but taking PDF as it comes.
    void AddDriverQueue(const QString &name, const QString &driver);
    // Runs one of the spooler's administration commands (lpadmin, cupsreject, cupsdisable, ...)
    // against this spooler; returns its output, failing the test when it fails.
    std::string Admin(const std::string &command);
    // Stops the spooler as if it had gone away.
    void Stop();
    // Stops the spooler and listens in its place, taking connections and never answering.
    void Hang();
    // Starts the spooler again after Hang, with the queues it had.
    void Resume();
    // The requests sent to the listener since Hang, each of which waits for an answer that never
    // comes.
    int HungRequests();

    // The files the queue's device received (PDF, or PostScript), in the order the jobs were sent, once `count` jobs
    // arrived (or the spooler gave up waiting for them); each job's name lies beside it (".title").
    QStringList Received(const QString &queue, int count) const;
    // The names the queue's jobs carried, in order.
    QStringList ReceivedTitles(const QString &queue, int count) const;

private:
    QString Path(const QString &name) const { return folder_.filePath(name); }
    void AddQueueWithPpd(const QString &name, const QString &ppd);
    // Starts cupsd on the configuration in the folder; error_ says why it did not start.
    void Start();
    // Closes the hung listener and the connections it took.
    void CloseHung();

    QTemporaryDir folder_;
    QString socket_;
    QString error_;
    qint64 pid_ = 0;
    int hungListener_ = -1;
    std::vector<int> hungConnections_;
    std::string hungBytes_;
};
