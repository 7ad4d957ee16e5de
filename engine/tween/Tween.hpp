#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.hpp"

namespace engine {
class Object;
}

namespace engine::tween {

// What a loop does when it ends: start again, come back, or go on from where it ended by the same change.
enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

// Game time stands still while the time scale is 0; real time runs on (menus, pause screens).
enum class TimeMode { Game = 0, Real = 1 };

namespace detail {
struct TweenData;
}

// A handle to a running tween. It stays safe after the tween has ended or was killed: every call is
// then ignored and the queries say so. Copies name the same tween. The setters return the handle, so a
// tween reads as one expression:
//
//     tween::move(transform, target, 0.5f).set_ease(Ease::OutQuad).set_loops(-1, LoopType::Yoyo);
//
// A tween starts with the next frame: it was made at some point in a frame, so that frame's time is not
// its own. Its start values are read when it starts (after its delay). Defaults: ease OutQuad, one loop,
// game time, killed when it completes.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenData> data);

    // ---- settings
    Tween& set_ease(Ease ease, float overshoot = 1.70158f);
    // A curve of its own: progress 0..1 in, eased progress out.
    Tween& set_ease(std::function<float(float)> curve);
    // loops: how many times it runs (-1: for ever).
    Tween& set_loops(int loops, LoopType type = LoopType::Restart);
    Tween& set_delay(float seconds);
    // true: real time, so it runs while the time scale is 0.
    Tween& set_update(bool real_time);
    Tween& set_update(TimeMode mode);
    Tween& set_time_scale(float scale);
    Tween& set_id(const std::string& id);
    template <std::integral I>
    Tween& set_id(I id) {
        return set_id(std::to_string(id));
    }
    // The object the tween belongs to (kill and is_tweening by target). Object tweens have theirs; a
    // tween of a destroyed target stops without a word.
    Tween& set_target(const Object* target);
    // The end value is added to the start value.
    Tween& set_relative(bool relative = true);
    // Positions and values rounded to whole numbers.
    Tween& set_snapping(bool snapping = true);
    // false: the tween stays when it completes, so it can be restarted (kill it when done with it).
    Tween& set_auto_kill(bool auto_kill);
    // Runs from the given value to the current one instead; the given value is set at once.
    Tween& from();

    // ---- callbacks (each replaces the previous one of its kind)
    Tween& on_start(std::function<void()> fn);          // once, when it first starts (after the delay)
    Tween& on_update(std::function<void()> fn);         // every frame it moves
    Tween& on_step_complete(std::function<void()> fn);  // each loop's end
    Tween& on_complete(std::function<void()> fn);       // the last loop's end, or complete()
    Tween& on_kill(std::function<void()> fn);           // when it is killed (not when its target dies)

    // ---- control
    Tween& play();
    Tween& pause();
    Tween& toggle_pause();
    // Back to the start values and playing from the beginning (the delay again, if asked).
    Tween& restart(bool include_delay = true);
    // Back to the start values, paused.
    Tween& rewind();
    // To the end values at once; on_complete runs.
    Tween& complete();
    // Stops it for good; with complete, it first goes to its end (on_complete runs).
    void kill(bool complete = false);

    // ---- state
    bool is_active() const;   // not killed (a completed tween that is not auto-killed is still active)
    bool is_playing() const;  // active, not paused, not complete
    bool is_complete() const;
    // Ended: complete or killed. A routine may co_await a tween.
    bool is_done() const;
    explicit operator bool() const { return is_active(); }
    float duration() const;
    float delay() const;
    float elapsed() const;  // seconds into the current loop
    int completed_loops() const;
    int loops() const;
    std::string id() const;

    std::shared_ptr<detail::TweenData> data() const { return data_.lock(); }

private:
    template <class F>
    Tween& edit(F&& f);
    std::weak_ptr<detail::TweenData> data_;
};

}  // namespace engine::tween
