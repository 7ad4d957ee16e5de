/*
 * Keeps a mutex-guarded queue of callables that any thread can fill and drain() empties in posting
 * order.
 */
#include "engine/core/MainThread.hpp"

#include <mutex>
#include <vector>

namespace engine::main_thread {
namespace {

std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;

}  // namespace

void post(std::function<void()> work) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(work));
}

int drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        // Running the batch unlocked lets work post more; those items wait for the next drain.
        batch.swap(g_queue);
    }
    for (auto& w : batch) w();
    return static_cast<int>(batch.size());
}

void clear() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
}

}  // namespace engine::main_thread
