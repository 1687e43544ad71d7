#pragma once
// Work off the window's thread, done one way across the program: a task runs its work on a thread
// of its own from Start, the caller waits for it and takes its result (an exception the work threw
// is raised to the one who takes the result), and a task that goes asks its work to stop and waits
// for it, so a task kept in a static is waited for when the program ends.
#include <chrono>
#include <future>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>

namespace runtime {

template <class T>
class BackgroundTask {
public:
    BackgroundTask() = default;
    // Starts `work` at once.
    template <class Work>
    explicit BackgroundTask(Work work) {
        Start(std::move(work));
    }
    BackgroundTask(BackgroundTask &&) = default;
    BackgroundTask &operator=(BackgroundTask &&) = default;
    ~BackgroundTask() = default;  // asks the work to stop (see Start) and waits for its thread

    // Runs `work()`, or `work(stop)` where it takes a std::stop_token, which is asked to stop when
    // the task goes. A task started before waits for its former work first.
    template <class Work>
    void Start(Work work) {
        std::packaged_task<T(std::stop_token)> job([work = std::move(work)](std::stop_token stop) mutable -> T {
            if constexpr (std::is_invocable_v<Work &, std::stop_token>)
                return work(std::move(stop));
            else
                return work();
        });
        std::future<T> result = job.get_future();
        thread_ = std::jthread(std::move(job));
        result_ = std::move(result);
    }
    // From Start until Get.
    bool Started() const { return result_.valid(); }
    // Whether the work is started and still runs after waiting at most `wait` for it.
    bool Running(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) const {
        return Started() && result_.wait_for(wait) != std::future_status::ready;
    }
    // The thread the work runs on (none before Start).
    std::thread::id ThreadId() const { return thread_.get_id(); }
    // Waits until the work has ended and its thread is gone; the result is kept for Get.
    void Wait() {
        if (thread_.joinable()) thread_.join();
    }
    // Waits as Wait does and gives the work's result, or raises what the work threw. Only after
    // Start, once.
    T Get() {
        Wait();
        return std::exchange(result_, {}).get();
    }

private:
    std::future<T> result_;
    std::jthread thread_;  // after result_, so that it is joined before the result goes
};

}  // namespace runtime
