/*
 * Moves the tweens on once a frame and offers bulk control by id or target. start() stamps a new
 * tween with the frame number and adds it to the current runtime's manager; after each update,
 * step() passes the frame time to advance(), which handles delay, loops and callbacks and sets
 * values through apply_at(). Callbacks may kill, pause or add tweens in the middle of a pass, so
 * flags are read again after them, and ended tweens leave the list only when the pass is over.
 */
#include "engine/tween/TweenManager.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/tween/TweenData.hpp"

namespace engine::tween {

namespace detail {
namespace {

// Slack in seconds for rounding: sixty steps of 1/60 may add up to slightly less than 1, and the
// loop should still end on that frame.
constexpr double kEpsilon = 1e-6;

// The value of loop `loop` at linear progress u: a yo-yo runs its odd loops backwards.
void apply_at(TweenData& t, int loop, double u) {
    if (t.target_lost() || !t.apply) return;
    float p = static_cast<float>(std::clamp(u, 0.0, 1.0));
    // Reversed before easing, so the way back retraces the same curve: loop 1 at 0.25 shows what
    // loop 0 showed at 0.75. An even number of loops therefore ends on the start value.
    if (t.loop_type == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
    float e = t.curve ? t.curve(p) : evaluate(t.ease, p, t.overshoot);
    t.apply(t, e);
}

void call(const std::function<void()>& fn) {
    if (fn) {
        auto copy = fn;  // the callback may replace itself
        copy();
    }
}

void capture(TweenData& t) {
    // Start values are read once; a restart goes back to these and does not read new ones.
    if (t.captured) return;
    t.captured = true;
    if (t.capture) t.capture(t);
}

int last_loop(const TweenData& t) {
    // Zero-based: 3 loops give 2, and 0 or 1 give 0. An endless tween uses the loop it is in, so
    // completing it ends that loop.
    return t.loops < 0 ? t.completed_loops : std::max(t.loops, 1) - 1;
}

void finish(TweenData& t) {
    // Set before the callback, so that on_complete sees a complete tween and a restart inside it
    // can clear the flag again.
    t.complete = true;
    call(t.on_complete);
    // on_complete may have restarted it.
    if (t.auto_kill && !t.killed && t.complete) kill_now(t, false);
}

// Stops a tween whose target is gone: no callbacks, since their objects may be gone too.
void drop(TweenData& t) {
    t.killed = true;
    t.playing = false;
}

}  // namespace

// One call may end several loops. With a duration of 0.5 and a step of 1.2 from the start, an
// endless tween ends loops 0 and 1 and shows loop 2 at 0.2 / 0.5 = 0.4.
void advance(TweenData& t, double dt) {
    if (t.killed) return;
    // Comes before the pause test, so a paused tween with a lost target is dropped too.
    if (t.target_lost()) return drop(t);
    if (!t.playing || t.complete || dt <= 0) return;
    if (t.delay_elapsed < t.delay) {
        t.delay_elapsed += dt;
        if (t.delay_elapsed < t.delay - kEpsilon) return;
        // Time beyond the delay goes to the motion: with a delay of 0.5, 0.49 elapsed and a step
        // of 0.03, 0.02 is left.
        dt = std::max(0.0, t.delay_elapsed - t.delay);
        t.delay_elapsed = t.delay;
    }
    // Only after the delay, so changes made to the target while waiting count as its start.
    capture(t);
    if (!t.started) {
        t.started = true;
        call(t.on_start);
        if (t.killed || !t.playing) return;
    }
    t.position += dt;
    // A duration this short would divide by zero below and never leave the loop.
    bool instant = t.duration <= kEpsilon;
    while (instant || t.position >= t.duration - kEpsilon) {
        // A loop ended.
        bool last = t.loops >= 0 && t.completed_loops + 1 >= std::max(t.loops, 1);
        // Each loop's exact end is set even if the frame overshoots it, so the next loop begins
        // from a full value.
        apply_at(t, t.completed_loops, 1.0);
        if (t.killed) return;  // by whoever listens to the value it set
        ++t.completed_loops;
        if (last) {
            t.position = t.duration;
            call(t.on_update);
            if (t.killed) return;
            call(t.on_step_complete);
            // If the callback called complete(), finish() has already run, and a second run would
            // repeat on_complete.
            if (t.killed || t.complete) return;
            return finish(t);
        }
        // Carries the overshoot into the next loop. A loop that ended within the slack would leave
        // a tiny negative position, hence the floor at 0.
        t.position = instant ? 0 : std::max(0.0, t.position - t.duration);
        if (t.loop_type == LoopType::Incremental && t.increment) t.increment(t);
        call(t.on_step_complete);
        // A pause in the callback leaves the carried time in position, to be used when it plays
        // on.
        if (t.killed || !t.playing || t.complete) return;
        // Counted loops are spread out as well: three loops of zero duration take three frames.
        if (instant) break;  // an endless loop of nothing moves once a frame
    }
    apply_at(t, t.completed_loops, instant ? 1.0 : t.position / t.duration);
    if (!t.killed) call(t.on_update);
}

// Jumps to the end without calling on_start, on_update or on_step_complete; only on_complete runs,
// and on_kill if it is auto-killed.
void complete_now(TweenData& t) {
    if (t.killed || t.complete) return;
    if (t.target_lost()) return drop(t);
    capture(t);
    t.started = true;
    int last = last_loop(t);
    // Makes up the shifts of the loops skipped: with 4 loops and 1 completed, i runs over 1 and 2,
    // and the last loop then ends in the right place.
    if (t.loop_type == LoopType::Incremental && t.increment)
        for (int i = t.completed_loops; i < last; ++i) t.increment(t);
    t.position = t.duration;
    t.delay_elapsed = t.delay;
    apply_at(t, last, 1.0);
    t.completed_loops = last + 1;
    finish(t);
}

void kill_now(TweenData& t, bool complete) {
    if (t.killed) return;
    if (complete && !t.complete) {
        bool saved = t.auto_kill;
        t.auto_kill = false;  // killed just below, once
        complete_now(t);
        t.auto_kill = saved;
        // on_complete may have killed it already, and on_kill must not run twice.
        if (t.killed) return;
    }
    // Set before on_kill, so a kill() from inside that callback returns at once.
    t.killed = true;
    t.playing = false;
    call(t.on_kill);
}

void rewind_now(TweenData& t) {
    if (t.killed) return;
    // Undoes incremental shifts before the value at progress 0 is applied below; the other way
    // round, the shifted start would show. started stays set, so on_start does not run again.
    if (t.captured && t.reset) t.reset(t);
    t.position = 0;
    t.completed_loops = 0;
    t.complete = false;
    t.delay_elapsed = 0;
    t.playing = false;
    if (t.captured) apply_at(t, 0, 0.0);
}

void restart_now(TweenData& t, bool include_delay) {
    if (t.killed) return;
    rewind_now(t);
    // A delay marked as fully elapsed makes advance() skip the waiting.
    t.delay_elapsed = include_delay ? 0 : t.delay;
    t.playing = true;
}

Tween start(std::shared_ptr<TweenData> t) {
    // step() compares this with the current frame to leave a new tween alone until the next one.
    t->created_frame = time::frame_count();
    // Made before the pointer is moved into the manager, which then keeps the tween alive; the
    // handle does not.
    Tween handle(t);
    Runtime::current().service<TweenManager>().add(std::move(t));
    return handle;
}

}  // namespace detail

TweenManager::TweenManager() : runtime_(Runtime::current()) {
    token_ = runtime_.hooks.after_update.subscribe([this] { step(); });
}

TweenManager::~TweenManager() {
    // The subscribed callback holds this, so it must not outlive the manager.
    runtime_.hooks.after_update.unsubscribe(token_);
}

void TweenManager::add(std::shared_ptr<detail::TweenData> t) {
    tweens_.push_back(std::move(t));
}

void TweenManager::step() {
    long long frame = time::frame_count();
    double game = time::delta_time();
    double real = time::unscaled_delta_time();
    // Tweens made by callbacks during this pass wait for the next frame anyway.
    std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Copied, and reached by index, because a callback may add a tween and make the vector
        // reallocate.
        auto t = tweens_[i];
        if (t->killed || t->created_frame == frame) continue;
        double dt = (t->time_mode == TimeMode::Real ? real : game) * t->time_scale;
        detail::advance(*t, dt);
    }
    // Removing only here keeps the indexes of the pass above valid.
    std::erase_if(tweens_, [](const auto& t) { return t->killed || t->target_lost(); });
}

// Returns a copy of the list, so callers can run callbacks that add or kill tweens while they go
// through it.
std::vector<std::shared_ptr<detail::TweenData>> TweenManager::live() const {
    std::vector<std::shared_ptr<detail::TweenData>> out;
    for (const auto& t : tweens_)
        if (!t->killed && !t->target_lost()) out.push_back(t);
    return out;
}

std::size_t TweenManager::count() const {
    return live().size();
}

// ---- free functions ---------------------------------------------------------------------------------

namespace {

// Without a runtime or a manager there is nothing to reach, so the bulk functions return 0 and the
// queries find nothing.
std::vector<std::shared_ptr<detail::TweenData>> all() {
    Runtime* rt = Runtime::current_or_null();
    if (!rt) return {};
    auto* m = rt->find_service<TweenManager>();
    return m ? m->live() : std::vector<std::shared_ptr<detail::TweenData>>{};
}

template <class Pred, class Op>
std::size_t each(Pred pred, Op op) {
    std::size_t n = 0;
    // killed is tested again because the callbacks of an earlier tween may have killed this one
    // since the list was made. The count is of tweens matched, so pausing one already paused
    // counts too.
    for (auto& t : all())
        if (!t->killed && pred(*t)) {
            op(*t);
            ++n;
        }
    return n;
}

auto by_id(const std::string& id) {
    return [id](const detail::TweenData& t) { return t.id == id; };
}
auto by_target(const Object* target) {
    // A null target matches nothing; otherwise it would catch the tweens that have no target.
    return [target](const detail::TweenData& t) { return target && t.target.get_object() == target; };
}
auto any() {
    return [](const detail::TweenData&) { return true; };
}
auto killer(bool complete) {
    return [complete](detail::TweenData& t) { detail::kill_now(t, complete); };
}
void pauser(detail::TweenData& t) {
    t.playing = false;
}
void player(detail::TweenData& t) {
    // Same rule as Tween::play(): a complete tween is counted but stays stopped.
    if (!t.complete) t.playing = true;
}
auto restarter(bool include_delay) {
    return [include_delay](detail::TweenData& t) { detail::restart_now(t, include_delay); };
}
void completer(detail::TweenData& t) {
    detail::complete_now(t);
}

bool tweening(const detail::TweenData& t, bool only_playing) {
    // Stricter than live(), which keeps complete tweens that were not auto-killed.
    return !t.killed && !t.complete && (!only_playing || t.playing);
}

}  // namespace

std::size_t kill(const std::string& id, bool complete) {
    return each(by_id(id), killer(complete));
}
std::size_t kill(const Object* target, bool complete) {
    return each(by_target(target), killer(complete));
}
std::size_t kill_all(bool complete) {
    return each(any(), killer(complete));
}
std::size_t pause(const std::string& id) {
    return each(by_id(id), pauser);
}
std::size_t pause(const Object* target) {
    return each(by_target(target), pauser);
}
std::size_t pause_all() {
    return each(any(), pauser);
}
std::size_t play(const std::string& id) {
    return each(by_id(id), player);
}
std::size_t play(const Object* target) {
    return each(by_target(target), player);
}
std::size_t play_all() {
    return each(any(), player);
}
std::size_t restart(const std::string& id, bool include_delay) {
    return each(by_id(id), restarter(include_delay));
}
std::size_t restart(const Object* target, bool include_delay) {
    return each(by_target(target), restarter(include_delay));
}
std::size_t complete(const std::string& id) {
    return each(by_id(id), completer);
}
std::size_t complete(const Object* target) {
    return each(by_target(target), completer);
}

bool is_tweening(const Object* target, bool only_playing) {
    auto match = by_target(target);
    for (auto& t : all())
        if (match(*t) && tweening(*t, only_playing)) return true;
    return false;
}

bool is_tweening(const std::string& id, bool only_playing) {
    for (auto& t : all())
        if (t->id == id && tweening(*t, only_playing)) return true;
    return false;
}

std::vector<Tween> tweens_of(const Object* target) {
    std::vector<Tween> out;
    auto match = by_target(target);
    // The handles are weak, so holding the list does not keep its tweens alive.
    for (auto& t : all())
        if (match(*t)) out.emplace_back(t);
    return out;
}

std::vector<Tween> tweens_with_id(const std::string& id) {
    std::vector<Tween> out;
    for (auto& t : all())
        if (t->id == id) out.emplace_back(t);
    return out;
}

std::size_t active_count() {
    // Includes paused tweens and complete ones that were not auto-killed.
    return all().size();
}

}  // namespace engine::tween
