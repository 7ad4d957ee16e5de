#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"

// The state of one tween, shared by the manager (owner) and the handles (weak). Internal to the tween
// layer.
namespace engine::tween::detail {

struct TweenData {
    // What it drives, filled by the maker of the tween.
    Ref<Object> target;
    bool has_target = false;
    std::function<void(TweenData&)> capture;       // reads the start values (once)
    std::function<void(TweenData&, float)> apply;  // sets the value for an eased progress
    std::function<void(TweenData&)> increment;     // an incremental loop ended: shift by one change
    std::function<void(TweenData&)> reset;         // back to the values before any incremental loop

    // Settings.
    double duration = 0;
    double delay = 0;
    int loops = 1;
    LoopType loop_type = LoopType::Restart;
    TimeMode time_mode = TimeMode::Game;
    float time_scale = 1;
    Ease ease = Ease::OutQuad;
    float overshoot = 1.70158f;
    std::function<float(float)> curve;
    std::string id;
    bool relative = false;
    bool from = false;
    bool snapping = false;
    bool auto_kill = true;

    // Callbacks.
    std::function<void()> on_start, on_update, on_step_complete, on_complete, on_kill;

    // State.
    long long created_frame = 0;
    double delay_elapsed = 0;
    double position = 0;  // seconds into the current loop
    int completed_loops = 0;
    bool captured = false;
    bool started = false;
    bool playing = true;
    bool complete = false;
    bool killed = false;

    bool target_lost() const { return has_target && !target; }
};

// Moves the tween on by dt seconds of its own time.
void advance(TweenData& t, double dt);
void complete_now(TweenData& t);
void kill_now(TweenData& t, bool complete);
void restart_now(TweenData& t, bool include_delay);
void rewind_now(TweenData& t);
// Hands a new tween to the runtime's manager and returns its handle.
Tween start(std::shared_ptr<TweenData> t);

}  // namespace engine::tween::detail
