#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/MainThread.hpp"
#include "engine/core/Object.hpp"

// The ads SDK calls back on its own thread. Nothing of the game may be touched there, so its callbacks
// only raise a flag that a unit reads in its next update, or hand the call to the main thread.

// A flag the SDK's thread may raise and the main thread consumes. What the SDK keeps (setter()) stays
// valid when the unit is gone. A copied unit gets a flag of its own.
class AdFlag {
public:
    AdFlag() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    AdFlag(const AdFlag& o) : AdFlag() { flag_->store(o.get()); }
    AdFlag& operator=(const AdFlag& o) {
        flag_->store(o.get());
        return *this;
    }

    void set() { flag_->store(true); }
    void clear() { flag_->store(false); }
    bool get() const { return flag_->load(); }
    explicit operator bool() const { return get(); }
    // Clears the flag and says whether it was set.
    bool consume() { return flag_->exchange(false); }
    // For the SDK: raises the flag from any thread.
    std::function<void()> setter() const {
        return [flag = flag_] { flag->store(true); };
    }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

// Wraps fn(unit, args...) for the SDK: called on any thread, it runs fn on the main thread before the
// next frame, and only if the unit still exists by then.
template <class U, class F>
auto on_main_thread(U* unit, F fn) {
    return [self = engine::Ref<U>(unit), fn = std::move(fn)](auto... args) {
        engine::main_thread::post([self, fn, ... args = std::move(args)]() mutable {
            if (U* u = self.get()) fn(*u, std::move(args)...);
        });
    };
}
