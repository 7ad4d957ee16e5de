/*
 * Implements the handle through which callers set up, control and query a tween. The handle holds
 * only a weak pointer, so each change first looks the tween up and does nothing if it is gone or
 * killed. Setters store fields that advance() and the functions around it read later, while
 * restart, rewind, complete and kill go straight to the detail functions, which may run callbacks
 * before they return.
 */
#include "engine/tween/Tween.hpp"

#include <cmath>

#include "engine/tween/TweenData.hpp"

namespace engine::tween {

Tween::Tween(std::shared_ptr<detail::TweenData> data) : data_(data) {}

namespace {
// The tween, if it is still there to be changed.
std::shared_ptr<detail::TweenData> live(const std::weak_ptr<detail::TweenData>& w) {
    // A killed tween can stay in the manager's list until the end of its pass, so a successful
    // lock alone does not mean it may be changed.
    auto t = w.lock();
    return t && !t->killed ? t : nullptr;
}
}  // namespace

template <class F>
Tween& Tween::edit(F&& f) {
    // The local shared pointer keeps the data alive while f runs, even if a callback kills the
    // tween.
    if (auto t = live(data_)) f(*t);
    return *this;
}

Tween& Tween::set_ease(Ease ease, float overshoot) {
    return edit([&](detail::TweenData& t) {
        t.ease = ease;
        t.overshoot = overshoot;
        // A custom curve takes precedence over the ease, so an old one has to go for the new ease
        // to show.
        t.curve = nullptr;
    });
}
Tween& Tween::set_ease(std::function<float(float)> curve) {
    return edit([&](detail::TweenData& t) { t.curve = std::move(curve); });
}
Tween& Tween::set_loops(int loops, LoopType type) {
    return edit([&](detail::TweenData& t) {
        // Any negative count means endless. 0 is stored as it is but runs as one loop.
        t.loops = loops < 0 ? -1 : loops;
        t.loop_type = type;
    });
}
Tween& Tween::set_delay(float seconds) {
    // NaN, infinite and negative delays become 0; an infinite one would never run out.
    return edit([&](detail::TweenData& t) { t.delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0; });
}
Tween& Tween::set_update(bool real_time) {
    return set_update(real_time ? TimeMode::Real : TimeMode::Game);
}
Tween& Tween::set_update(TimeMode mode) {
    return edit([&](detail::TweenData& t) { t.time_mode = mode; });
}
Tween& Tween::set_time_scale(float scale) {
    // NaN and negative scales become 0, which holds the tween still, since advance() ignores a
    // step of 0.
    return edit([&](detail::TweenData& t) { t.time_scale = scale > 0 ? scale : 0; });
}
Tween& Tween::set_id(const std::string& id) {
    return edit([&](detail::TweenData& t) { t.id = id; });
}
Tween& Tween::set_target(const Object* target) {
    return edit([&](detail::TweenData& t) {
        t.target = const_cast<Object*>(target);
        // Tells a tween that never had a target from one whose target was destroyed; only the
        // latter counts as lost.
        t.has_target = target != nullptr;
    });
}
Tween& Tween::set_relative(bool relative) {
    return edit([&](detail::TweenData& t) { t.relative = relative; });
}
Tween& Tween::set_snapping(bool snapping) {
    return edit([&](detail::TweenData& t) { t.snapping = snapping; });
}
Tween& Tween::set_auto_kill(bool auto_kill) {
    // Read at the moment of completion, so switching it on afterwards does not kill a tween that
    // is already complete.
    return edit([&](detail::TweenData& t) { t.auto_kill = auto_kill; });
}
Tween& Tween::from() {
    // The start values are read now, with the roles swapped, and the given value shows at once.
    return edit([&](detail::TweenData& t) {
        // Works only before the start values are read; on a tween that has begun, or on a second
        // call, nothing happens.
        if (!t.captured && !t.target_lost()) {
            t.from = true;
            t.captured = true;
            if (t.capture) t.capture(t);
            if (t.apply) t.apply(t, 0.0f);
        };
    });
}

Tween& Tween::on_start(std::function<void()> fn) {
    // Has no effect once the tween has started. complete() also marks it as started without
    // calling this.
    return edit([&](detail::TweenData& t) { t.on_start = std::move(fn); });
}
Tween& Tween::on_update(std::function<void()> fn) {
    return edit([&](detail::TweenData& t) { t.on_update = std::move(fn); });
}
Tween& Tween::on_step_complete(std::function<void()> fn) {
    return edit([&](detail::TweenData& t) { t.on_step_complete = std::move(fn); });
}
Tween& Tween::on_complete(std::function<void()> fn) {
    return edit([&](detail::TweenData& t) { t.on_complete = std::move(fn); });
}
Tween& Tween::on_kill(std::function<void()> fn) {
    return edit([&](detail::TweenData& t) { t.on_kill = std::move(fn); });
}

Tween& Tween::play() {
    return edit([&](detail::TweenData& t) {
        // A complete tween needs restart() or rewind() first, as those clear the complete flag.
        if (!t.complete) t.playing = true;
    });
}
Tween& Tween::pause() {
    return edit([&](detail::TweenData& t) { t.playing = false; });
}
Tween& Tween::toggle_pause() {
    return edit([&](detail::TweenData& t) {
        if (t.playing)
            t.playing = false;
        else if (!t.complete)
            t.playing = true;
    });
}
Tween& Tween::restart(bool include_delay) {
    return edit([&](detail::TweenData& t) { detail::restart_now(t, include_delay); });
}
Tween& Tween::rewind() {
    return edit([&](detail::TweenData& t) { detail::rewind_now(t); });
}
Tween& Tween::complete() {
    return edit([&](detail::TweenData& t) { detail::complete_now(t); });
}

void Tween::kill(bool complete) {
    if (auto t = live(data_)) detail::kill_now(*t, complete);
}

bool Tween::is_active() const {
    auto t = live(data_);
    return t && !t->target_lost();
}
bool Tween::is_playing() const {
    auto t = live(data_);
    // Completing does not clear playing, so both flags are tested.
    return t && !t->target_lost() && t->playing && !t->complete;
}
bool Tween::is_complete() const {
    // Skips live() on purpose of the result: a tween killed on completion still reports complete
    // while its data exists. Once the data is freed this turns false, and is_done() holds through
    // is_active().
    auto t = data_.lock();
    return t && t->complete;
}
bool Tween::is_done() const {
    return !is_active() || is_complete();
}
float Tween::duration() const {
    // Like the getters below, answers for a killed tween too while its data exists, then falls
    // back to zero or an empty string.
    auto t = data_.lock();
    return t ? static_cast<float>(t->duration) : 0.0f;
}
float Tween::delay() const {
    auto t = data_.lock();
    return t ? static_cast<float>(t->delay) : 0.0f;
}
float Tween::elapsed() const {
    auto t = data_.lock();
    return t ? static_cast<float>(t->position) : 0.0f;
}
int Tween::completed_loops() const {
    auto t = data_.lock();
    return t ? t->completed_loops : 0;
}
int Tween::loops() const {
    auto t = data_.lock();
    return t ? t->loops : 0;
}
std::string Tween::id() const {
    auto t = data_.lock();
    return t ? t->id : std::string();
}

}  // namespace engine::tween
