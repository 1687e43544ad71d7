// Work off the calling thread: started, waited for, its failure raised to the waiter, and stopped
// and waited for when the task goes, at the program's end too.
#include "platform/runtime/background_task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <string>

namespace {

// Blocks until `stop` is asked for.
void AwaitStop(const std::stop_token &stop) {
    std::mutex mutex;
    std::condition_variable_any asked;
    std::unique_lock lock(mutex);
    asked.wait(lock, stop, [] { return false; });
}

TEST(BackgroundTask, RunsTheWorkOnItsOwnThreadAndGivesItsResultOnce) {
    runtime::BackgroundTask<std::string> task;
    EXPECT_FALSE(task.Started());
    EXPECT_FALSE(task.Running());
    std::latch release(1);
    std::thread::id ranOn;
    task.Start([&] {
        ranOn = std::this_thread::get_id();
        release.wait();
        return std::string("built");
    });
    EXPECT_TRUE(task.Started());
    EXPECT_TRUE(task.Running());  // held until released
    release.count_down();
    task.Wait();
    EXPECT_FALSE(task.Running());
    EXPECT_TRUE(task.Started());  // the result is still there
    EXPECT_EQ(task.Get(), "built");
    EXPECT_FALSE(task.Started());
    EXPECT_NE(ranOn, std::this_thread::get_id());

    // Started again, it runs the new work.
    task.Start([] { return std::string("again"); });
    EXPECT_EQ(task.Get(), "again");
}

TEST(BackgroundTask, RaisesWhatTheWorkThrewToTheOneWhoTakesTheResult) {
    runtime::BackgroundTask<int> task([]() -> int { throw std::runtime_error("the file is damaged"); });
    task.Wait();  // waiting alone raises nothing
    try {
        task.Get();
        FAIL() << "no exception";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "the file is damaged");
    }
    EXPECT_FALSE(task.Started());
}

// A task that goes asks its work to stop and waits for it: a task started again, moved over or
// destroyed never leaves work running behind it.
TEST(BackgroundTask, AsksItsWorkToStopAndWaitsForItWhenItGoes) {
    std::atomic<int> stopped = 0;
    const auto untilStopped = [&](std::stop_token stop) {
        AwaitStop(stop);
        ++stopped;
    };
    {
        runtime::BackgroundTask<void> task(untilStopped);
        runtime::BackgroundTask<void> moved = std::move(task);
        EXPECT_TRUE(moved.Running());
        moved = runtime::BackgroundTask<void>(untilStopped);  // the former work ends first
        EXPECT_EQ(stopped, 1);
        EXPECT_TRUE(moved.Running());
    }
    EXPECT_EQ(stopped, 2);
}

// A task kept in a static is stopped and waited for when the program ends: its work writes only
// once it is asked to stop.
TEST(BackgroundTaskDeathTest, AStaticTaskIsWaitedForWhenTheProgramEnds) {
    EXPECT_EXIT(
        {
            static runtime::BackgroundTask<void> task([](std::stop_token stop) {
                AwaitStop(stop);
                std::fputs("work finished", stderr);
            });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "work finished");
}

}  // namespace
