#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;

namespace detail {

enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, FixedStep, Condition };

// The scheduler's record of one started routine (and whatever routine it is awaiting inside).
struct RoutineTask {
    std::coroutine_handle<> root;          // the started routine's frame; owned
    std::coroutine_handle<> resume_point;  // innermost suspended frame
    Behaviour* owner = nullptr;
    WaitKind kind = WaitKind::None;
    double until = 0;              // Seconds / Realtime
    long long frame = 0;           // frame in which the wait began
    long long fixed_step = 0;      // FixedStep
    std::function<bool()> ready;   // Condition: resume when it returns true
    std::uint64_t serial = 0;      // start order
    bool done = false;
    bool counted = false;          // counted among the runtime's live routines
    bool stopped = false;
    bool running = false;

    ~RoutineTask();
    bool finished() const { return done || stopped; }
};

void suspend_on(RoutineTask& task, std::coroutine_handle<> h, WaitKind kind);

}  // namespace detail

// A waiting routine: a coroutine that the engine resumes after game time, real time, frames, fixed
// steps or conditions. Start it with Behaviour::start_routine, or co_await it from another routine.
class Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(handle_type h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        template <class A>
        decltype(auto) await_transform(A&& a);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    handle_type release() { return std::exchange(h_, {}); }

    // Awaiting a routine runs it inside the awaiting one and resumes when it ends.
    struct NestedAwaiter {
        handle_type child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(handle_type parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{h_}; }

private:
    explicit Routine(handle_type h) : h_(h) {}
    handle_type h_;
};

// What start_routine returns: lets the caller stop the routine, test it, or await its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineTask> t) : task_(std::move(t)) {}
    bool running() const { return task_ && !task_->finished(); }
    bool is_done() const { return !running(); }
    explicit operator bool() const { return static_cast<bool>(task_); }
    const std::shared_ptr<detail::RoutineTask>& task() const { return task_; }

private:
    std::shared_ptr<detail::RoutineTask> task_;
};

// ---- waits ---------------------------------------------------------------------------------------

struct TaskAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

// Game time: stands still while the time scale is 0.
struct WaitSeconds : TaskAwaiter {
    double seconds;
    void await_suspend(Routine::handle_type h);
};
// Unscaled time: runs on while the game is paused.
struct WaitRealtime : TaskAwaiter {
    double seconds;
    void await_suspend(Routine::handle_type h);
};
struct NextFrame : TaskAwaiter {
    void await_suspend(Routine::handle_type h);
};
struct EndOfFrame : TaskAwaiter {
    void await_suspend(Routine::handle_type h);
};
struct NextFixedStep : TaskAwaiter {
    void await_suspend(Routine::handle_type h);
};
struct WaitCondition : TaskAwaiter {
    std::function<bool()> ready;
    bool await_ready() const { return false; }
    void await_suspend(Routine::handle_type h);
};

inline WaitSeconds wait_seconds(double s) { return WaitSeconds{{}, s}; }
inline WaitRealtime wait_realtime(double s) { return WaitRealtime{{}, s}; }
inline NextFrame next_frame() { return {}; }
inline EndOfFrame end_of_frame() { return {}; }
inline NextFixedStep next_fixed_step() { return {}; }
inline WaitCondition wait_until(std::function<bool()> pred) { return WaitCondition{{}, std::move(pred)}; }
inline WaitCondition wait_while(std::function<bool()> pred) {
    return WaitCondition{{}, [p = std::move(pred)] { return !p(); }};
}

template <class T>
concept Pollable = requires(const T& t) {
    { t.is_done() } -> std::convertible_to<bool>;
};
template <class T>
concept PollablePtr = requires(const T& t) {
    { t->is_done() } -> std::convertible_to<bool>;
};
template <class T>
concept DirectAwaiter = requires(T& t) { t.await_ready(); };

template <class A>
decltype(auto) Routine::promise_type::await_transform(A&& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, Routine>) {
        return std::forward<A>(a).operator co_await();
    } else if constexpr (DirectAwaiter<D>) {
        return std::forward<A>(a);
    } else if constexpr (Pollable<D>) {
        // Anything that reports is_done() (a routine handle, a scene load, a web request).
        return WaitCondition{{}, [obj = D(a)] { return obj.is_done(); }};
    } else if constexpr (PollablePtr<D>) {
        return WaitCondition{{}, [obj = D(a)] { return obj->is_done(); }};
    } else {
        static_assert(sizeof(D) == 0, "this cannot be awaited in a routine");
    }
}

}  // namespace engine
