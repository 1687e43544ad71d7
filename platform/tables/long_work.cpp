/*
 * Holds one process-wide runner behind a mutex. RunLongWork copies it under the lock and calls the
 * copy unlocked, or runs the work inline when no runner is set.
 */
#include "platform/tables/long_work.h"

#include <mutex>

namespace tables {
namespace {

std::mutex runnerLock;
LongWorkRunner runner;

}  // namespace

void SetLongWorkRunner(LongWorkRunner newRunner) {
    const std::lock_guard lock(runnerLock);
    runner = std::move(newRunner);
}

void RunLongWork(const std::string &what, const std::function<void()> &work) {
    LongWorkRunner current;
    {
        const std::lock_guard lock(runnerLock);
        current = runner;
    }
    if (current)
        current(what, work);
    else
        work();
}

}  // namespace tables
