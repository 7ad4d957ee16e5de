#include "engine/sdk/AdsWorker.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.hpp"

namespace engine::ads::detail {

Worker::~Worker() {
    shutdown();
}

bool Worker::post(double delay_seconds, std::function<void()> job) {
    bool started = false;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        auto delay = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::max(0.0, delay_seconds)));
        queue_.push_back({Clock::now() + delay, next_seq_++, std::move(job)});
        std::push_heap(queue_.begin(), queue_.end(), later);
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
            thread_id_ = thread_.get_id();
            started = true;
        }
    }
    wake_.notify_one();
    if (started && on_start_) on_start_();
    return true;
}

bool Worker::on_worker_thread() const {
    std::lock_guard lock(mutex_);
    return thread_.joinable() && std::this_thread::get_id() == thread_id_;
}

bool Worker::shutdown() {
    std::thread thread;
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) return true;
        if (std::this_thread::get_id() == thread_id_) return false;
        stopping_ = true;
        thread = std::move(thread_);
    }
    wake_.notify_all();
    thread.join();
    std::vector<Job> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(queue_);
        stopping_ = false;
        thread_id_ = {};
    }
    idle_.notify_all();
    // The dropped jobs' captures are released here, outside the lock.
    return true;
}

bool Worker::idle_locked() const {
    return !running_job_ && (queue_.empty() || queue_.front().due > Clock::now());
}

bool Worker::wait_until_idle(double max_seconds) {
    std::unique_lock lock(mutex_);
    auto limit = Clock::now() +
                 std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(max_seconds));
    // A job that falls due while we wait wakes the worker, whose end of job wakes us; the bounded
    // re-check covers a job falling due with the worker already awake.
    while (!idle_locked()) {
        if (Clock::now() >= limit) return false;
        idle_.wait_until(lock, std::min(limit, Clock::now() + std::chrono::milliseconds(20)));
    }
    return true;
}

bool Worker::wait_for(const std::function<bool()>& done, double max_seconds) {
    auto limit = Clock::now() +
                 std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(max_seconds));
    while (!done()) {
        if (Clock::now() >= limit) return false;
        // done() runs without the lock: it may well ask the SDK something.
        std::unique_lock lock(mutex_);
        idle_.wait_until(lock, std::min(limit, Clock::now() + std::chrono::milliseconds(20)));
    }
    return true;
}

void Worker::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        if (stopping_) break;
        if (queue_.empty()) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        if (Clock::time_point due = queue_.front().due; due > Clock::now()) {
            idle_.notify_all();
            wake_.wait_until(lock, due);  // a copy: the queue may grow while we wait
            continue;
        }
        std::pop_heap(queue_.begin(), queue_.end(), later);
        Job job = std::move(queue_.back());
        queue_.pop_back();
        running_job_ = true;
        lock.unlock();
        try {
            job.fn();
        } catch (const std::exception& e) {
            log::error(std::string("ads: a callback failed: ") + e.what());
        } catch (...) {
            log::error("ads: a callback failed");
        }
        job.fn = nullptr;  // captures go before the next job, outside the lock
        lock.lock();
        running_job_ = false;
        idle_.notify_all();
    }
    running_job_ = false;
}

}  // namespace engine::ads::detail
