#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/MainThread.hpp"
#include "engine/core/Object.hpp"

// Callbacks from other threads (the ads SDK's worker, for instance) touch nothing of the scene: they
// raise a flag that a behaviour reads in its next update, or hand the call to the main thread.
namespace engine {

// A flag any thread may raise and the main thread consumes. What the other thread keeps (setter())
// stays valid when the owner is gone. A copied owner gets a flag of its own.
class ThreadFlag {
public:
    ThreadFlag() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    ThreadFlag(const ThreadFlag& o) : ThreadFlag() { flag_->store(o.get()); }
    ThreadFlag& operator=(const ThreadFlag& o) {
        flag_->store(o.get());
        return *this;
    }

    void set() { flag_->store(true); }
    void clear() { flag_->store(false); }
    bool get() const { return flag_->load(); }
    explicit operator bool() const { return get(); }
    // Clears the flag and says whether it was set.
    bool consume() { return flag_->exchange(false); }
    // For the other thread: raises the flag from anywhere.
    std::function<void()> setter() const {
        return [flag = flag_] { flag->store(true); };
    }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

// Wraps fn(object, args...) for another thread: called there, it runs fn on the main thread before the
// next frame, and only if the object still exists by then.
template <class U, class F>
auto on_main_thread(U* object, F fn) {
    return [self = Ref<U>(object), fn = std::move(fn)](auto... args) {
        main_thread::post([self, fn, ... args = std::move(args)]() mutable {
            if (U* u = self.get()) fn(*u, std::move(args)...);
        });
    };
}

}  // namespace engine
