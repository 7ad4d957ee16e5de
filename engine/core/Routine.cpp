/*
 * Moves control between nested routine frames and records on the task what a suspended routine
 * waits for. Awaiting a routine transfers straight into the child, and the child's end transfers
 * back to its parent, with resume_point following the innermost frame. The wait awaiters fill in
 * the task's kind and wake condition, which the runtime reads once control returns to it.
 */
#include "engine/core/Routine.hpp"

#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(handle_type h) noexcept {
    auto& p = h.promise();
    if (p.task) {
        if (p.continuation && !p.task->stopped) {
            p.task->resume_point = p.continuation;
            return p.continuation;
        }
        // A routine without a continuation is the outermost one, so its end is the end of the
        // whole task.
        if (!p.continuation) p.task->done = true;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    log::error("A routine stopped on an error: " + what);
    // With stopped set, the final awaiter does not continue the parent: an error in a nested
    // routine ends the whole task.
    if (task) task->stopped = true;
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(handle_type parent) noexcept {
    auto& cp = child.promise();
    cp.task = parent.promise().task;
    cp.continuation = parent;
    if (cp.task) cp.task->resume_point = child;
    return child;
}

namespace {
detail::RoutineTask& task_of(Routine::handle_type h) { return *h.promise().task; }
}  // namespace

void WaitSeconds::await_suspend(Routine::handle_type h) {
    auto& t = task_of(h);
    detail::suspend_on(t, h, detail::WaitKind::Seconds);
    t.until = Runtime::current().time_state().time + seconds;
}

void WaitRealtime::await_suspend(Routine::handle_type h) {
    auto& t = task_of(h);
    detail::suspend_on(t, h, detail::WaitKind::Realtime);
    t.until = Runtime::current().time_state().unscaled_time + seconds;
}

void NextFrame::await_suspend(Routine::handle_type h) { detail::suspend_on(task_of(h), h, detail::WaitKind::NextFrame); }

void EndOfFrame::await_suspend(Routine::handle_type h) {
    auto& t = task_of(h);
    detail::suspend_on(t, h, detail::WaitKind::EndOfFrame);
    auto& ts = Runtime::current().time_state();
    // Awaited during frame 7's end-of-frame pass, this gives 8, so the routine cannot resume twice
    // in one pass; awaited earlier in frame 7, it gives 7.
    t.until = static_cast<double>(ts.in_end_of_frame ? ts.frame_count + 1 : ts.frame_count);
}

void NextFixedStep::await_suspend(Routine::handle_type h) {
    auto& t = task_of(h);
    detail::suspend_on(t, h, detail::WaitKind::FixedStep);
    t.fixed_step = Runtime::current().time_state().fixed_step_count + 1;
}

void WaitCondition::await_suspend(Routine::handle_type h) {
    auto& t = task_of(h);
    detail::suspend_on(t, h, detail::WaitKind::Condition);
    t.ready = std::move(ready);
}

}  // namespace engine
