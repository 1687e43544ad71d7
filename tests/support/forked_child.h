#pragma once
// A test's work run in a child process, so that the parent can kill it at a moment of its choosing (or
// let it end) and then look at what it left on disk. The child tells the parent of its steps through a
// pipe, a few bytes at a time; the parent waits for a step, watches for the end, kills and reaps.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {

// ThreadSanitizer stops a child forked beside running threads (the key derivation's) as soon as it
// starts threads of its own, as a child that opens a table does: tests of such children run in the
// other stages.
inline constexpr bool kForkBesideThreadsIsChecked =
#if defined(__SANITIZE_THREAD__)
    false;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
    false;
#else
    true;
#endif
#else
    true;
#endif

// The child's side of the pipe: each call sends its text to the parent.
class ChildReport {
public:
    explicit ChildReport(int fd) : fd_(fd) {}
    void operator()(std::string_view text) const {
        while (!text.empty()) {
            const ssize_t n = ::write(fd_, text.data(), text.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;  // the parent is gone: nobody to tell
            text.remove_prefix(static_cast<size_t>(n));
        }
    }

private:
    int fd_;
};

class ForkedChild {
public:
    // Forks; the child runs `body` and ends with the code it returns, 1 when it throws. Nothing of the
    // parent's (its exit handlers, its test framework) runs in the child after that.
    explicit ForkedChild(const std::function<int(const ChildReport &)> &body) {
        int ends[2];
        if (::pipe(ends) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
        pid_ = ::fork();
        if (pid_ < 0) {
            const int error = errno;
            ::close(ends[0]);
            ::close(ends[1]);
            throw std::system_error(error, std::generic_category(), "fork");
        }
        if (pid_ == 0) {
            ::close(ends[0]);
            int code = 1;
            try {
                code = body(ChildReport(ends[1]));
            } catch (...) {
            }
            ::_exit(code);
        }
        ::close(ends[1]);
        reports_ = ends[0];
    }
    ForkedChild(const ForkedChild &) = delete;
    ForkedChild &operator=(const ForkedChild &) = delete;
    // A child still running when the test leaves is killed, so that none outlives its test.
    ~ForkedChild() {
        Kill();
        ::close(reports_);
    }

    // The next byte the child sent, waiting for it; '\0' when the child ended without sending more.
    char Next() {
        char byte = 0;
        ssize_t n;
        while ((n = ::read(reports_, &byte, 1)) < 0 && errno == EINTR) {
        }
        return n == 1 ? byte : '\0';
    }
    // Everything the child sends until it ends (or, if it was killed, everything it had sent).
    std::string Rest() {
        std::string text;
        for (char byte; (byte = Next()) != '\0';) text += byte;
        return text;
    }

    // Whether the child has ended, without waiting.
    bool Ended() {
        if (!reaped_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
        return reaped_;
    }
    // Waits for the child's end.
    void Wait() {
        while (!reaped_) {
            if (::waitpid(pid_, &status_, 0) == pid_ || errno != EINTR) reaped_ = true;
        }
    }
    // Kills the child unless it has already ended, and reaps it.
    void Kill() {
        if (!Ended()) ::kill(pid_, SIGKILL);
        Wait();
    }
    // Kills the child `delay` after now, watching it (not sleeping) meanwhile.
    void KillAfter(std::chrono::steady_clock::duration delay) {
        const auto at = std::chrono::steady_clock::now() + delay;
        while (std::chrono::steady_clock::now() < at && !Ended()) {
        }
        Kill();
    }

    // After the end: whether a kill ended it, and the code it ended with (-1 when killed).
    bool Killed() const { return reaped_ && WIFSIGNALED(status_); }
    int ExitCode() const { return reaped_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
    int Status() const { return status_; }

private:
    pid_t pid_ = -1;
    int reports_ = -1;
    int status_ = 0;
    bool reaped_ = false;
};

// The time one round of work takes in a child that repeats it, reporting after each round: the
// span over which kills are then spread. The child is killed once its second round has ended.
inline std::chrono::steady_clock::duration RoundSpan(const std::function<int(const ChildReport &)> &repeating) {
    ForkedChild child(repeating);
    if (child.Next() == '\0') return {};
    const auto start = std::chrono::steady_clock::now();
    if (child.Next() == '\0') return {};
    return std::chrono::steady_clock::now() - start;
}

}  // namespace testsupport
