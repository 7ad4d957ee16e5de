#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::ads::detail {

// The ads SDK's own thread: runs jobs when their real-time delay has passed, in due order (equal due
// times in the order they were posted). Started by the first post; stopped by shutdown, which drops
// what has not run.
class Worker {
public:
    Worker() = default;
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Returns false (and drops the job) while the worker is shutting down.
    bool post(double delay_seconds, std::function<void()> job);
    // Stops and joins the thread; false if called from the worker itself (then nothing happens).
    bool shutdown();
    // Waits until no job is due and none is running; false if max_seconds passed first.
    bool wait_until_idle(double max_seconds);
    // Waits until done() holds, checking after every job; false if max_seconds passed first.
    bool wait_for(const std::function<bool()>& done, double max_seconds);
    bool on_worker_thread() const;
    // Called once each time the thread starts (the runtime that owns this start must stop it).
    void set_on_start(std::function<void()> fn) { on_start_ = std::move(fn); }

private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        std::uint64_t seq;
        std::function<void()> fn;
    };
    static bool later(const Job& a, const Job& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
    void run();
    bool idle_locked() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Job> queue_;  // a heap on `later`
    std::uint64_t next_seq_ = 0;
    std::thread thread_;
    std::thread::id thread_id_;
    bool stopping_ = false;
    bool running_job_ = false;
    std::function<void()> on_start_;
};

}  // namespace engine::ads::detail
