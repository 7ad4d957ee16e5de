/*
 * Keeps reset callbacks in a function-local static, ready for use by static initialisers, and runs
 * them in registration order.
 */
#include "engine/core/Statics.hpp"

#include <mutex>
#include <vector>

namespace engine::statics {
namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
std::mutex& mutex() {
    static std::mutex m;
    return m;
}
}  // namespace

void on_reset(std::function<void()> reset) {
    std::lock_guard lock(mutex());
    resets().push_back(std::move(reset));
}

void reset_all() {
    std::vector<std::function<void()>> copy;
    {
        std::lock_guard lock(mutex());
        // Callbacks run on a copy without the lock, so one may call on_reset() itself.
        copy = resets();
    }
    for (auto& r : copy) r();
}

}  // namespace engine::statics
