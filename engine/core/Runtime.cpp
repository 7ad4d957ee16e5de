/*
 * Drives the engine frame by frame and keeps the objects, routines and scheduled calls that take
 * part in it. A step advances the clocks, then runs fixed steps, starts, updates, routines,
 * scheduled calls, late updates, end-of-frame waits and destructions in that order. Activation
 * changes flow through refresh_hierarchy to awake, on_enable and sync_frame, which keeps the hook
 * lists in line with each behaviour's state. Callbacks may change almost anything, so batches are
 * swapped out before they are walked and hook-list entries are nulled rather than erased.
 * Destroyed objects pass through the graveyard and are freed when the frame ends.
 */
#include "engine/core/Runtime.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Statics.hpp"

namespace engine {

namespace detail {
// One scheduled call by name. Owned by the due-time heap and by its behaviour's list.
struct Invocation {
    Behaviour* owner;
    std::string name;
    double due;
    double period;  // < 0: once
    // Frame in which the call was made or last run; run_scheduled holds it back until a later one.
    long long frame;
    std::uint64_t serial;
    std::function<void()> fn;
    bool cancelled = false;
};
}  // namespace detail

namespace {
Runtime* g_current = nullptr;
// Tolerance in seconds, so rounding in the summed clock does not delay a call by a frame: a wait
// until 1.0 already counts as due at 0.9999995.
constexpr double kTimeEpsilon = 1e-6;
// Heaps drop cancelled entries when they come up, and are rebuilt when those pile up.
constexpr std::size_t kStaleSlack = 64;

bool by_serial(const std::shared_ptr<detail::RoutineTask>& a, const std::shared_ptr<detail::RoutineTask>& b) {
    return a->serial < b->serial;
}
// The standard heap functions keep the greatest element in front. Ordering by "later" therefore
// puts the earliest wait there, and of two equal times the one with the lower serial.
template <class E>
bool wakes_later(const E& a, const E& b) {
    return a.until > b.until || (a.until == b.until && a.serial > b.serial);
}
struct DueLater {
    template <class D>
    bool operator()(const D& a, const D& b) const {
        return a.due > b.due || (a.due == b.due && a.serial > b.serial);
    }
};
}  // namespace

// Becomes the current runtime before anything else is set up, so code run by the resets or by the
// scene manager's constructor can already call Runtime::current(). The runtime that was current
// before is remembered and put back by the destructor.
Runtime::Runtime(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<FixedClock>(60.0)), rng_(12345u) {
    previous_ = g_current;
    g_current = this;
    started_ = std::chrono::steady_clock::now();
    statics::reset_all();
    settings::clear();
    main_thread::clear();
    scenes_ = std::make_unique<SceneManager>(*this);
}

Runtime::~Runtime() {
    // Scene objects first (their on_disable and on_destroy may still use engine systems), then the
    // systems, then the templates that live outside every scene.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<GameObject*> roots;
        // Only roots are collected, since destroy_now takes the whole subtree. The second pass
        // takes whatever roots are left: the templates, and objects that callbacks of the first
        // pass created.
        for (auto& o : objects_)
            if (!o->transform_->parent_ && !o->destroy_pending_ && (pass == 1 || !o->is_template()))
                roots.push_back(o.get());
        for (GameObject* r : roots) destroy_now(r);
        compact();
        graveyard_.clear();
        if (pass == 0) {
            // Erased back to front along service_order_, after the scene objects and while the
            // templates still exist.
            for (auto it = service_order_.rbegin(); it != service_order_.rend(); ++it) services_.erase(*it);
            service_order_.clear();
        }
    }
    // Dropping a wait releases its task, and a task that nobody else holds destroys its coroutine
    // frame here. The scene manager still exists at this point, so destructors inside those frames
    // run before it goes.
    seconds_waits_.clear();
    realtime_waits_.clear();
    polled_waits_.items.clear();
    fixed_waits_.items.clear();
    end_of_frame_waits_.items.clear();
    scheduled_.clear();
    scenes_.reset();
    main_thread::clear();
    if (g_current == this) g_current = previous_;
}

Runtime& Runtime::current() {
    if (!g_current) throw std::logic_error("no engine runtime is running");
    return *g_current;
}

Runtime* Runtime::current_or_null() { return g_current; }

// ---- frame ------------------------------------------------------------------------------------

void Runtime::step() { step(clock_->next_frame_seconds()); }

// Makes this runtime the current one for the length of the frame and puts the earlier one back at
// the end, so several runtimes can be stepped in turn.
void Runtime::step(double real_seconds) {
    Runtime* saved = g_current;
    g_current = this;
    main_thread::drain();

    // The clocks move before the frame's hooks, which therefore see the new values. With a time
    // scale of 0.5, a frame of 0.02 real seconds adds 0.01 to time and 0.02 to unscaled_time.
    time_.frame_count++;
    time_.unscaled_delta = real_seconds;
    time_.delta = real_seconds * time_.time_scale;
    time_.time += time_.delta;
    time_.unscaled_time += real_seconds;
    hooks.frame_start.raise();

    run_fixed_steps();
    run_starts();
    run_updates();
    hooks.after_update.raise();
    resume_routines();
    run_scheduled();
    run_late_updates();
    hooks.late.raise();
    scenes_->process_due_loads();
    hooks.render.raise();
    run_end_of_frame();
    run_destructions();
    hooks.frame_end.raise();
    // Comes after the last hook: compact moves dead objects into the graveyard and clearing it
    // frees them. Freed any earlier, an object could vanish while a callback or a batch of this
    // frame still points to it.
    compact();
    graveyard_.clear();
    g_current = saved;
}

void Runtime::run_fixed_steps() {
    // Unused time carries over to the next frame. With a fixed_delta of 0.02, a delta of 0.05 runs
    // two steps and leaves 0.01. The small tolerance in the loop lets a sum that rounding left
    // just short still count as a full step, and a delta of 0 runs none, even with time left over.
    time_.fixed_accumulator += time_.delta;
    int steps = 0;
    while (time_.fixed_accumulator + 1e-9 >= time_.fixed_delta && time_.delta > 0) {
        if (steps == time_.max_fixed_steps) {
            // Falling behind: drop the backlog rather than spiral.
            time_.fixed_accumulator = 0;
            break;
        }
        time_.fixed_accumulator -= time_.fixed_delta;
        ++steps;
        time_.in_fixed = true;
        time_.fixed_time += time_.fixed_delta;
        time_.fixed_step_count++;
        run_hook<&Behaviour::fixed_update>(hook_lists_[0]);
        hooks.fixed_step.raise();
        auto& batch = fixed_batch_;
        // Taken out after fixed_update and the hook, so waits begun there are in the batch too. A
        // routine that waits again while the batch is walked lands in fixed_waits_ and is looked
        // at in the next step.
        fixed_waits_.take(batch);
        for (auto& task : batch) {
            if (task->finished()) continue;
            // A wait begun in fixed_update of step 12 asks for step 13, so it goes back into the
            // list here; one begun before step 12 asks for 12 and resumes now.
            if (time_.fixed_step_count >= task->fixed_step)
                resume(std::move(task));
            else
                fixed_waits_.push(std::move(task));
        }
        batch.clear();
        time_.in_fixed = false;
    }
}

void Runtime::run_starts() {
    auto& batch = start_batch_;
    batch.clear();
    // The swap leaves the queue empty, so a behaviour enabled by one of these start() calls is
    // queued for the next frame. One destroyed meanwhile stays in the batch, but its memory lasts
    // until the frame ends and destroy_pending_ skips it below.
    batch.swap(pending_starts_);
    for (Behaviour* b : batch) {
        if (!b) continue;
        b->start_queued_ = false;
        if (b->started_ || b->destroy_pending_ || b->doomed_) continue;
        if (!b->enabled_ || !b->owner_->active_in_hierarchy_) continue;  // queued again when enabled
        // Set before the call, so that switching itself off and on inside start() does not queue
        // it a second time.
        b->started_ = true;
        b->start();
        // Being started is one of the conditions for the hook lists, so this is where a new
        // behaviour joins them, in time for this frame's update. If start() switched it off, it
        // stays out.
        sync_frame(b);
    }
}

void Runtime::run_updates() { run_hook<&Behaviour::update>(hook_lists_[1]); }

void Runtime::run_late_updates() { run_hook<&Behaviour::late_update>(hook_lists_[2]); }

template <void (Behaviour::*Hook)()>
void Runtime::run_hook(HookList& list) {
    // The list's position in hook_lists_ is the hook's number: 0 for fixed_update, 1 for update, 2
    // for late_update. The same number selects the bit in frame_hooks_ and the entry in
    // hook_slots_.
    prepare(list, static_cast<int>(&list - hook_lists_));
    // Only prepare() moves entries; a behaviour leaving during the pass just empties its slot.
    const std::size_t n = list.items.size();
    Behaviour* const* items = list.items.data();
    constexpr std::size_t kAhead = 8;  // behaviours live apart in memory: ask for the next ones early
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n && items[i + kAhead]) __builtin_prefetch(items[i + kAhead]);
        // The slot is read at its turn, so a behaviour that an earlier callback of this pass took
        // out is skipped.
        if (Behaviour* b = items[i]) (b->*Hook)();
    }
}

// ---- per-frame hook lists ---------------------------------------------------------------------

void Runtime::sync_frame(Behaviour* b) {
    // The full condition for getting per-frame hooks. Call this function after changing any part
    // of it; the comparison with in_frame_ makes extra calls harmless and keeps a behaviour from
    // being listed twice.
    const bool runnable = b->started_ && b->enabled_ && !b->destroy_pending_ && !b->doomed_ && b->owner_ &&
                          b->owner_->active_in_hierarchy_ && b->frame_hooks_ != 0;
    if (runnable == b->in_frame_) return;
    b->in_frame_ = runnable;
    for (int h = 0; h < 3; ++h) {
        // Bit h stands for list h: a behaviour whose frame_hooks_ is 6 takes part in lists 1 and
        // 2, update and late_update, and skips list 0.
        const auto bit = static_cast<std::uint8_t>(1u << h);
        if (!(b->frame_hooks_ & bit)) continue;
        HookList& list = hook_lists_[h];
        if (runnable) {
            // Newcomers wait in joining until the next prepare(), as growing items here could move
            // the array that run_hook is walking.
            list.joining.push_back(b);
            b->hooks_joining_ |= bit;
        } else if (b->hooks_joining_ & bit) {
            // Left before prepare() gave it a slot, so hook_slots_ holds no valid index for it yet
            // and the entry has to be searched for in joining.
            std::replace(list.joining.begin(), list.joining.end(), b, static_cast<Behaviour*>(nullptr));
            b->hooks_joining_ &= static_cast<std::uint8_t>(~bit);
        } else {
            // Nulling instead of erasing keeps the slot numbers of all other behaviours right, and
            // also the pass that may be running over this list.
            list.items[b->hook_slots_[h]] = nullptr;
            ++list.holes;
        }
    }
}

void Runtime::prepare(HookList& list, int hook) {
    auto& items = list.items;
    auto reindex = [&](std::size_t from) {
        for (std::size_t i = from; i < items.size(); ++i) items[i]->hook_slots_[hook] = static_cast<std::uint32_t>(i);
    };
    // Squeezing moves entries and renumbers them, so it waits until a quarter of the list is
    // empty: of 100 entries, 25 holes trigger it and 24 do not.
    if (list.holes > 0 && list.holes * 4 >= items.size()) {
        std::erase(items, nullptr);
        list.holes = 0;
        reindex(0);
    }
    // Behaviours that joined and left again before this pass leave holes; with only those, none joins.
    std::erase(list.joining, nullptr);
    if (list.joining.empty()) return;
    const auto bit = static_cast<std::uint8_t>(1u << hook);
    // From here on they have slots in items, so sync_frame must remove them through hook_slots_
    // and no longer through joining.
    for (Behaviour* b : list.joining) b->hooks_joining_ &= static_cast<std::uint8_t>(~bit);
    auto older = [](const Behaviour* a, const Behaviour* b) { return a->serial_ < b->serial_; };
    std::sort(list.joining.begin(), list.joining.end(), older);
    // The list is kept in serial order with holes in between, so the last entry that is not null
    // carries the highest serial.
    auto last = std::find_if(items.rbegin(), items.rend(), [](const Behaviour* b) { return b != nullptr; });
    // With 3, 5 and 9 listed, newcomers 10 and 12 are simply appended. A behaviour with serial 4
    // that was switched on again belongs in the middle and needs the merge, which keeps the hooks
    // running in the order the behaviours were added.
    if (last == items.rend() || (*last)->serial_ < list.joining.front()->serial_) {
        // The usual case: behaviours newer than every listed one.
        std::size_t from = items.size();
        items.insert(items.end(), list.joining.begin(), list.joining.end());
        reindex(from);
    } else {
        // The holes must go before the merge, because the comparison reads serial_ through each
        // pointer.
        std::erase(items, nullptr);
        list.holes = 0;
        std::vector<Behaviour*> merged;
        merged.reserve(items.size() + list.joining.size());
        std::merge(items.begin(), items.end(), list.joining.begin(), list.joining.end(), std::back_inserter(merged),
                   older);
        items.swap(merged);
        reindex(0);
    }
    list.joining.clear();
}

// ---- routines ---------------------------------------------------------------------------------

namespace detail {

// Frees the coroutine frame of a task that is dropped while it still waits. Where resume() or
// stop_routine() destroyed the frame, they emptied root first, so nothing is destroyed twice.
RoutineTask::~RoutineTask() {
    if (root) root.destroy();
}

// Records where and in which frame a task paused; resume_routines uses the frame to hold it back
// until a later one. This files nothing: the awaiter still adds its wake condition, and resume()
// queues the task after the coroutine has handed back control.
void suspend_on(RoutineTask& task, std::coroutine_handle<> h, WaitKind kind) {
    auto& t = Runtime::current().time_state();
    task.resume_point = h;
    task.kind = kind;
    task.frame = t.frame_count;
}

}  // namespace detail

// Runs the routine at once up to its first wait. An empty routine, a missing owner or an inactive
// object gives an empty handle, which reports that it is not running, and the unused frame is
// destroyed along with the parameter.
RoutineHandle Runtime::start_routine(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner || !owner->owner_ || !owner->owner_->active_in_hierarchy_) {
        log::error("Coroutine couldn't be started because the game object '" +
                   (owner && owner->owner_ ? owner->owner_->name() : std::string("?")) + "' is inactive!");
        return {};
    }
    auto task = std::make_shared<detail::RoutineTask>();
    auto h = routine.release();
    // A plain pointer back to the task, which owns the frame and so outlives it. Nested routines
    // copy this pointer from their parent.
    h.promise().task = task.get();
    task->owner = owner;
    task->root = h;
    task->resume_point = h;
    task->serial = next_routine_serial_++;
    task->counted = true;
    ++live_routines_;
    // Weak records, used to stop the routines along with their behaviour. The sweep comes at sizes
    // 16, 32, 64 and so on, so its cost stays small however many routines are started.
    auto& mine = owner->routines_;
    // Drop the records of ended routines now and then, so a behaviour that starts many keeps few.
    if (mine.size() >= 16 && (mine.size() & (mine.size() - 1)) == 0)
        std::erase_if(mine, [](const auto& w) { return w.expired(); });
    mine.push_back(task);
    // Runs after the task is recorded, so that if the first stretch of the routine switches off
    // its own object, the routine is found there and stopped.
    resume(task);
    return RoutineHandle(task);
}

void Runtime::retire(detail::RoutineTask& task) {
    // The flag makes a second call harmless: the live count drops once for each task.
    if (task.counted) {
        task.counted = false;
        --live_routines_;
    }
}

void Runtime::resume(TaskPtr task) {
    if (task->finished() || task->running) return;
    // Cleared before running, so a suspension that sets no kind of its own is not filed under the
    // previous wait.
    task->kind = detail::WaitKind::None;
    task->ready = nullptr;
    // While this is set, a stop from inside merely marks the task, as a coroutine frame must not
    // be destroyed while it executes. It also turns away a nested attempt to resume the same task.
    task->running = true;
    task->resume_point.resume();
    task->running = false;
    if (task->finished()) {
        if (task->root) {
            // Root is emptied before the frame goes, so destructors in the frame that reach this
            // task, and later the task's own destructor, find nothing left to destroy.
            auto root = std::exchange(task->root, {});
            root.destroy();
        }
        retire(*task);
        return;
    }
    enqueue(std::move(task));
}

// Files a suspended routine with the point of the frame that resumes it.
void Runtime::enqueue(TaskPtr task) {
    switch (task->kind) {
        case detail::WaitKind::Seconds:
        case detail::WaitKind::Realtime: {
            auto& heap = task->kind == detail::WaitKind::Seconds ? seconds_waits_ : realtime_waits_;
            // The heap entry carries its own copy of until and serial, so it can be ordered
            // without following the task pointer.
            double until = task->until;
            std::uint64_t serial = task->serial;
            heap.push_back({until, serial, std::move(task)});
            std::push_heap(heap.begin(), heap.end(), wakes_later<TimedWait>);
            break;
        }
        case detail::WaitKind::NextFrame:
        case detail::WaitKind::Condition: polled_waits_.push(std::move(task)); break;
        case detail::WaitKind::FixedStep: fixed_waits_.push(std::move(task)); break;
        case detail::WaitKind::EndOfFrame: end_of_frame_waits_.push(std::move(task)); break;
        case detail::WaitKind::None: break;  // awaiting nothing the engine knows: it never resumes
    }
}

// Tracks whether the pushes arrived in start order, which lets take() skip the sort. Serials 4 and
// 7 keep the list sorted; a 5 after them clears the flag.
void Runtime::WaitList::push(TaskPtr t) {
    if (!items.empty() && items.back()->serial > t->serial) sorted = false;
    items.push_back(std::move(t));
}

// Hands over all tasks in start order and leaves the list empty, so what is pushed while the
// caller walks the batch waits for the next take. The swap also passes the old buffer back for
// reuse.
void Runtime::WaitList::take(std::vector<TaskPtr>& out) {
    out.clear();
    out.swap(items);
    if (!sorted) std::sort(out.begin(), out.end(), by_serial);
    sorted = true;
}

void Runtime::stop_routine(const std::shared_ptr<detail::RoutineTask>& task) {
    if (!task || task->finished()) return;
    task->stopped = true;
    task->ready = nullptr;
    // A routine that stops itself runs on to its next wait; its frame goes then.
    if (!task->running) {
        if (task->root) {
            auto root = std::exchange(task->root, {});
            root.destroy();
        }
        retire(*task);
        // The entry of a stopped time wait stays in its heap, where it could sit for long, so it
        // is counted. The other lists are emptied at each of their passes, which skip finished
        // tasks, and need no count.
        if (task->kind == detail::WaitKind::Seconds || task->kind == detail::WaitKind::Realtime) {
            ++stale_timed_;
            prune_timed();
        }
    }
}

void Runtime::prune_timed() {
    // A rebuild walks both heaps, so it waits for at least 64 stale entries that make up half of
    // the total: 64 stale among 128 are pruned, 64 among 129 are not.
    if (stale_timed_ < kStaleSlack || stale_timed_ * 2 < seconds_waits_.size() + realtime_waits_.size()) return;
    for (auto* heap : {&seconds_waits_, &realtime_waits_}) {
        std::erase_if(*heap, [](const TimedWait& w) { return w.task->finished(); });
        std::make_heap(heap->begin(), heap->end(), wakes_later<TimedWait>);
    }
    stale_timed_ = 0;
}

void Runtime::stop_routines_of(Behaviour* b) {
    // Moved out first, because stopping a routine destroys its frame, and destructors in it may
    // reach this behaviour's list again.
    auto list = std::move(b->routines_);
    b->routines_.clear();
    for (auto& w : list)
        if (auto t = w.lock()) stop_routine(t);
}

// Moves the time waits that are due into batch_ (stopped ones are dropped on the way).
void Runtime::take_due(std::vector<TimedWait>& heap, double now) {
    // The earliest wait is in front, so the first one that is not yet due ends the search.
    while (!heap.empty() && now >= heap.front().until - kTimeEpsilon) {
        std::pop_heap(heap.begin(), heap.end(), wakes_later<TimedWait>);
        TaskPtr task = std::move(heap.back().task);
        heap.pop_back();
        if (task->finished()) {
            if (stale_timed_ > 0) --stale_timed_;
            continue;
        }
        batch_.push_back(std::move(task));
    }
}

void Runtime::resume_routines() {
    const long long frame = time_.frame_count;
    // Everything due this frame, resumed in start order as one pass: time waits that are due, then
    // merged with the routines polled every frame (next frame, conditions).
    batch_.clear();
    take_due(seconds_waits_, time_.time);
    take_due(realtime_waits_, time_.unscaled_time);
    // The heaps hand out tasks by wake time, one heap after the other, while the merge below needs
    // both inputs in start order. The polled tasks already come sorted from take().
    std::sort(batch_.begin(), batch_.end(), by_serial);
    auto& polled = polled_batch_;
    polled_waits_.take(polled);
    auto& all = resume_batch_;
    all.clear();
    if (batch_.empty()) {
        all.swap(polled);
    } else {
        all.reserve(batch_.size() + polled.size());
        std::merge(std::make_move_iterator(batch_.begin()), std::make_move_iterator(batch_.end()),
                   std::make_move_iterator(polled.begin()), std::make_move_iterator(polled.end()),
                   std::back_inserter(all), by_serial);
        batch_.clear();
    }
    for (auto& task : all) {
        if (task->finished()) continue;
        if (task->frame >= frame) {
            enqueue(std::move(task));  // began waiting in this frame: first tested in the next
            continue;
        }
        // A condition that does not hold yet goes straight back to the polled list. Passing it
        // through resume() would clear its kind and predicate and run the routine.
        if (task->kind == detail::WaitKind::Condition && task->ready && !task->ready()) {
            polled_waits_.push(std::move(task));
            continue;
        }
        resume(std::move(task));
    }
    all.clear();
    polled.clear();
}

void Runtime::run_end_of_frame() {
    // EndOfFrame reads this flag: a routine that awaits the end of the frame again during this
    // pass asks for the next frame and is put back by the test below if it turns up early.
    time_.in_end_of_frame = true;
    auto& batch = end_of_frame_batch_;
    end_of_frame_waits_.take(batch);
    for (auto& task : batch) {
        if (task->finished()) continue;
        if (time_.frame_count >= static_cast<long long>(task->until))
            resume(std::move(task));
        else
            end_of_frame_waits_.push(std::move(task));
    }
    batch.clear();
    time_.in_end_of_frame = false;
}

// ---- scheduled calls --------------------------------------------------------------------------

void Runtime::schedule(Behaviour* owner, const std::string& name, double delay, double period,
                       std::function<void()> fn) {
    auto call = std::make_shared<detail::Invocation>();
    call->owner = owner;
    call->name = name;
    // Measured in scaled game time, with a negative delay counting as zero. Because of the frame
    // recorded below, even a call without delay runs in a later frame.
    call->due = time_.time + std::max(0.0, delay);
    call->period = period;
    call->frame = time_.frame_count;
    call->serial = next_call_serial_++;
    call->fn = std::move(fn);
    owner->invocations_.push_back(call);
    // Values in braces are evaluated from left to right, so due and serial are read before call is
    // moved away.
    scheduled_.push_back({call->due, call->serial, std::move(call)});
    std::push_heap(scheduled_.begin(), scheduled_.end(), DueLater{});
}

void Runtime::cancel_scheduled(Behaviour* owner, const std::string* name) {
    // A null name cancels all of the behaviour's calls. The heap's entries are merely flagged and
    // stay until they come up or until enough have gathered for the rebuild below.
    std::erase_if(owner->invocations_, [&](const std::shared_ptr<detail::Invocation>& call) {
        if (name && call->name != *name) return false;
        call->cancelled = true;
        ++stale_scheduled_;
        return true;
    });
    if (stale_scheduled_ >= kStaleSlack && stale_scheduled_ * 2 >= scheduled_.size()) {
        std::erase_if(scheduled_, [](const Due& d) { return d.call->cancelled; });
        std::make_heap(scheduled_.begin(), scheduled_.end(), DueLater{});
        stale_scheduled_ = 0;
    }
}

// A one-off call is off the list before its function runs, so it reports false from inside its own
// callback, whereas a repeating call still reports true.
bool Runtime::is_scheduled(const Behaviour* owner, const std::string* name) const {
    for (const auto& call : owner->invocations_)
        if (!call->cancelled && (!name || call->name == *name)) return true;
    return false;
}

void Runtime::run_scheduled() {
    // The calls that are due, earliest first (ties in the order they were made); one made in this
    // frame waits for the next.
    auto& due = due_calls_;
    auto& later = later_calls_;
    while (!scheduled_.empty() && time_.time >= scheduled_.front().due - kTimeEpsilon) {
        std::pop_heap(scheduled_.begin(), scheduled_.end(), DueLater{});
        auto call = std::move(scheduled_.back().call);
        scheduled_.pop_back();
        if (call->cancelled) {
            if (stale_scheduled_ > 0) --stale_scheduled_;
        } else {
            (call->frame < time_.frame_count ? due : later).push_back(std::move(call));
        }
    }
    // Put back after the loop has ended. These calls are due already, so pushed back inside it
    // they would be popped again without end.
    for (auto& call : later) {
        double at = call->due;
        std::uint64_t serial = call->serial;
        scheduled_.push_back({at, serial, std::move(call)});
        std::push_heap(scheduled_.begin(), scheduled_.end(), DueLater{});
    }
    for (auto& call : due) {
        if (call->cancelled) continue;  // an earlier call cancelled it
        if (call->period < 0) {
            // Removed before the function runs, so the callback can schedule the same name again
            // without the old call being in the way.
            call->cancelled = true;
            std::erase(call->owner->invocations_, call);
        } else {
            // Counting from the due time avoids drift: a call due at 1.0 with a period of 0.5 that
            // runs at 1.02 is next due at 1.5. Calls missed in a long frame are made up one per
            // frame. A period of 0 makes the call due again in the next frame.
            call->due = call->period > 0 ? call->due + call->period : time_.time;
            call->frame = time_.frame_count;
            // Filed again before the function runs, so a callback that cancels its own repetition
            // flags an entry that is already in the heap.
            scheduled_.push_back({call->due, call->serial, call});
            std::push_heap(scheduled_.begin(), scheduled_.end(), DueLater{});
        }
        auto fn = call->fn;  // the call may cancel (and so clear) its own entry
        fn();
    }
    due.clear();
    later.clear();
}

// ---- objects ----------------------------------------------------------------------------------

GameObject* Runtime::create_object(const std::string& name, Scene* scene, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    GameObject* g = go.get();
    g->name_ = name;
    // A child takes its parent's scene, and the scene argument counts for roots alone.
    g->scene_ = parent ? parent->game_object()->scene_ : scene;
    auto t = std::make_unique<Transform>();
    g->transform_ = t.get();
    g->attach(*t);
    g->components_.push_back(std::move(t));
    // Objects made while building_ is above zero sleep, which keeps them inactive and their
    // components unawoken until wake() is called.
    g->asleep_ = building_ > 0;
    objects_.push_back(std::move(go));
    if (parent) {
        g->transform_->parent_ = parent;
        parent->children_.push_back(g->transform_);
    }
    // Must follow the parent link, since an object under an inactive parent is inactive itself.
    refresh_hierarchy(g);
    return g;
}

void Runtime::on_component_added(Component* c) {
    if (Behaviour* b = c->as_behaviour()) {
        b->registry_index_ = behaviours_.size();
        b->serial_ = next_serial_++;
        behaviours_.push_back(b);
    }
    GameObject* go = c->owner_;
    // On an inactive object awake and on_enable are left to activate(), which runs them when the
    // object is first switched on.
    if (!go->active_in_hierarchy_) return;
    awaken(c);
    // Tested again after awake, which may have disabled the behaviour, switched off its object or
    // already caused on_enable.
    if (Behaviour* b = c->as_behaviour(); b && b->enabled_ && go->active_in_hierarchy_ && !b->enable_notified_)
        enable_behaviour(b);
}

void Runtime::awaken(Component* c) {
    // Set before the callback, so an activation change inside awake() does not wake the component
    // again. Destruction also reads it: without awake there is no on_destroy.
    c->awoken_ = true;
    // A depth counter rather than a flag, as one awake may create objects that wake in turn. While
    // it is above zero, destroy() without a delay also dooms its target.
    ++waking_;
    c->awake();
    --waking_;
}

void Runtime::enable_behaviour(Behaviour* b) {
    // Pairs each on_enable with one on_disable. It is set ahead of the callback, so a behaviour
    // that disables itself inside on_enable still gets its on_disable.
    b->enable_notified_ = true;
    if (!b->started_) queue_start(b);
    ++waking_;
    b->on_enable();
    --waking_;
}

void Runtime::disable_behaviour(Behaviour* b) {
    b->enable_notified_ = false;
    b->on_disable();
}

void Runtime::queue_start(Behaviour* b) {
    // A behaviour starts once in its life: switching it off and on again after start() does not
    // queue it again.
    if (b->start_queued_ || b->started_) return;
    b->start_queued_ = true;
    pending_starts_.push_back(b);
}

void Runtime::behaviour_enabled_changed(Behaviour* b) {
    GameObject* go = b->owner_;
    // On an inactive object the changed flag alone is enough, as activate() reads it when the
    // object comes on.
    if (!go || !go->active_in_hierarchy_ || b->destroy_pending_) return;
    if (b->enabled_) {
        if (!b->awoken_) awaken(b);
        if (b->enabled_ && !b->enable_notified_ && go->active_in_hierarchy_) enable_behaviour(b);
    } else if (b->enable_notified_) {
        disable_behaviour(b);
    }
    sync_frame(b);
}

void Runtime::hierarchy_activation_changed(GameObject* go) { refresh_hierarchy(go); }

void Runtime::refresh_hierarchy(GameObject* go) {
    Transform* parent = go->transform_->parent_;
    bool parent_active = parent ? parent->owner_->active_in_hierarchy_ : true;
    bool now = !go->is_template() && !go->asleep_ && !go->destroy_pending_ && go->active_self_ && parent_active;
    // Children depend on this object through its active state, so when that is unchanged the walk
    // can end here.
    if (now == go->active_in_hierarchy_) return;
    go->set_active_in_hierarchy(now);
    if (now)
        activate(go);
    else
        deactivate(go);
    // A copy, because callbacks may add, move or destroy children during the walk. The check in
    // the loop skips those that have since left this parent.
    auto children = go->transform_->children_;
    for (Transform* c : children)
        if (c->owner_ && c->parent_ == go->transform_) refresh_hierarchy(c->owner_);
}

void Runtime::activate(GameObject* go) {
    // Goes by index and reads the size anew each time, since a callback may add components and so
    // move the vector's storage.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        if (!go->active_in_hierarchy_) return;  // a callback switched it off again
        Component* c = go->components_[i].get();
        if (c->destroy_pending_) continue;
        if (!c->awoken_) awaken(c);
        if (Behaviour* b = c->as_behaviour()) {
            if (b->enabled_ && !b->enable_notified_ && go->active_in_hierarchy_) enable_behaviour(b);
            sync_frame(b);
        }
    }
}

void Runtime::deactivate(GameObject* go) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Behaviour* b = go->components_[i]->as_behaviour();
        if (!b) continue;
        if (b->enable_notified_) disable_behaviour(b);
        sync_frame(b);
        // Routines stop along with the object; a behaviour that is merely disabled through
        // behaviour_enabled_changed keeps its own. Scheduled calls are left alone here as well.
        stop_routines_of(b);
    }
}

void Runtime::wake(GameObject* root) {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // The whole subtree is unmarked before the refresh, so activation reaches the children
        // too; one still asleep would stay inactive.
        g->asleep_ = false;
        for (Transform* c : g->transform_->children_) stack.push_back(c->owner_);
    }
    refresh_hierarchy(root);
}

void Runtime::move_to_scene(GameObject* root, Scene* scene) {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = scene;
        for (Transform* c : g->transform_->children_) stack.push_back(c->owner_);
    }
}

void Runtime::dont_destroy_on_load(GameObject* obj) {
    if (!obj || obj->is_template()) return;
    GameObject* root = obj->transform_->root()->owner_;
    if (root != obj) log::warning("dont_destroy_on_load only works for root objects; keeping '" + root->name() + "'");
    move_to_scene(root, scenes_->persistent());
}

void Runtime::destroy(Object* obj, double delay) {
    if (!obj) return;
    // The request is just filed, and run_destructions carries it out at the end of a frame. The
    // delay runs in scaled game time.
    pending_destroys_.push_back({Ref<Object>(obj), time_.time + std::max(0.0, delay)});
    if (delay <= 0 && waking_ > 0) doom(obj);
}

// An object destroyed while something wakes (a duplicate service removing itself in awake or
// on_enable) takes no part in the frame: no start, no update of any kind, only its destruction
// hooks at the end of the frame. Destruction asked for elsewhere keeps the frame as it is.
void Runtime::doom(Object* obj) {
    if (auto* c = dynamic_cast<Component*>(obj)) {
        if (Behaviour* b = c->as_behaviour()) {
            b->doomed_ = true;
            sync_frame(b);
        }
        return;
    }
    auto* go = dynamic_cast<GameObject*>(obj);
    if (!go) return;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components_)
            if (Behaviour* b = c->as_behaviour()) {
                b->doomed_ = true;
                sync_frame(b);
            }
        for (Transform* t : g->transform_->children_) stack.push_back(t->owner_);
    }
}

void Runtime::destroy_immediate(Object* obj) {
    if (!obj || !obj->alive()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        destroy_now(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        destroy_component_now(c);
    }
}

void Runtime::run_destructions() {
    // Due targets are copied out first, because their destruction hooks may call destroy() and
    // change pending_destroys_. Requests made there wait for the next frame.
    std::vector<Ref<Object>> due;
    for (auto& p : pending_destroys_)
        if (time_.time >= p.due - kTimeEpsilon) due.push_back(p.target);
    std::erase_if(pending_destroys_,
                  [&](const PendingDestroy& p) { return !p.target || time_.time >= p.due - kTimeEpsilon; });
    // An earlier destruction in this batch may have taken a later one with it; its reference is empty then.
    for (auto& r : due)
        if (Object* o = r.object()) destroy_immediate(o);
}

void Runtime::destroy_now(GameObject* go) {
    // Works through the subtree in phases: mark everything, disable, call on_destroy, unlink, then
    // mark as destroyed. Hooks can thus still reach the other objects of the tree, as none is
    // marked destroyed before the last on_destroy has returned.
    if (!go || !go->alive() || go->destroy_pending_) return;
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.push_back(g);
        // Pushed in reverse so that the stack yields children in their own order, each parent
        // ahead of its children.
        for (auto it = g->transform_->children_.rbegin(); it != g->transform_->children_.rend(); ++it)
            stack.push_back((*it)->owner_);
    }
    // Marked before any callback, so a hook that destroys part of this tree again returns at the
    // check on top.
    for (GameObject* g : subtree) g->destroy_pending_ = true;
    for (GameObject* g : subtree) {
        for (auto& c : g->components_) {
            c->destroy_pending_ = true;
            if (Behaviour* b = c->as_behaviour()) {
                if (b->enable_notified_) disable_behaviour(b);
                stop_routines_of(b);
                cancel_scheduled(b, nullptr);
            }
        }
    }
    for (GameObject* g : subtree)
        for (std::size_t i = 0; i < g->components_.size(); ++i)
            if (g->components_[i]->awoken_) g->components_[i]->on_destroy();
    // The top object alone needs unlinking; the links below it join objects that go together.
    if (Transform* p = go->transform_->parent_) {
        std::erase(p->children_, go->transform_);
        go->transform_->parent_ = nullptr;
        go->transform_->touch();
    }
    for (GameObject* g : subtree) {
        g->set_active_in_hierarchy(false);
        for (auto& c : g->components_) {
            if (Behaviour* b = c->as_behaviour()) {
                // Again: on_disable and on_destroy may have started routines or scheduled calls.
                stop_routines_of(b);
                cancel_scheduled(b, nullptr);
                unregister_behaviour(b);
            }
            c->mark_destroyed();
        }
        g->mark_destroyed();
    }
    dirty_ = true;
}

void Runtime::destroy_component_now(Component* c) {
    GameObject* go = c->owner_;
    // The transform belongs to its object for life. The pending check also ends a repeated call
    // made from the component's own hooks.
    if (!go || c == go->transform_ || c->destroy_pending_) {
        if (c == go->transform_) log::error("a Transform cannot be removed from its object");
        return;
    }
    c->destroy_pending_ = true;
    if (Behaviour* b = c->as_behaviour()) {
        if (b->enable_notified_) disable_behaviour(b);
        stop_routines_of(b);
        cancel_scheduled(b, nullptr);
        unregister_behaviour(b);
    }
    if (c->awoken_) c->on_destroy();
    c->mark_destroyed();
    auto it = std::find_if(go->components_.begin(), go->components_.end(), [c](const auto& p) { return p.get() == c; });
    if (it != go->components_.end()) {
        // Freed with the graveyard at the end of the frame, never under a caller's feet.
        auto holder = std::unique_ptr<GameObject>(new GameObject());
        // The graveyard holds game objects, so the component is parked in an otherwise empty one,
        // cut off from its former owner below.
        holder->components_.push_back(std::move(*it));
        Component& gone = *holder->components_.back();
        gone.owner_ = nullptr;
        gone.transform_ = nullptr;
        gone.in_active_object_ = false;
        go->components_.erase(it);
        holder->mark_destroyed();
        graveyard_.push_back(std::move(holder));
    }
}

void Runtime::unregister_behaviour(Behaviour* b) {
    sync_frame(b);  // being destroyed: leaves the hook lists
    // Nulled instead of erased, so loops that walk behaviours_ by index, as quit() and
    // set_paused() do, neither skip nor repeat anyone. compact() closes the gaps later.
    if (b->registry_index_ < behaviours_.size() && behaviours_[b->registry_index_] == b) {
        behaviours_[b->registry_index_] = nullptr;
        behaviour_holes_ = true;
    }
    std::replace(pending_starts_.begin(), pending_starts_.end(), b, static_cast<Behaviour*>(nullptr));
}

void Runtime::compact() {
    if (dirty_) {
        for (auto& o : objects_)
            if (!o->alive()) graveyard_.push_back(std::move(o));
        std::erase_if(objects_, [](const auto& o) { return !o; });
        dirty_ = false;
    }
    if (behaviour_holes_) {
        behaviour_holes_ = false;
        std::erase(behaviours_, nullptr);
        // Erasing shifted the entries, and unregister_behaviour finds a behaviour through this
        // index.
        for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->registry_index_ = i;
    }
    std::erase(pending_starts_, nullptr);
}

// ---- application ------------------------------------------------------------------------------

void Runtime::quit() {
    if (quitting_) return;
    quitting_ = true;
    quit_requested_ = true;
    // The count is fixed beforehand, so behaviours added by these callbacks are not told. Unlike a
    // pause, quitting also reaches behaviours on inactive objects.
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]) b->on_application_quit();
    hooks.quit.raise();
}

void Runtime::set_paused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->owner_->active_in_hierarchy_) b->on_application_pause(paused);
}

// ---- free functions ---------------------------------------------------------------------------

void destroy(Object* obj, double delay) { Runtime::current().destroy(obj, delay); }
void destroy_immediate(Object* obj) { Runtime::current().destroy_immediate(obj); }
void dont_destroy_on_load(GameObject* obj) { Runtime::current().dont_destroy_on_load(obj); }

}  // namespace engine
