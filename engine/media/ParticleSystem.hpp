#pragma once

#include <limits>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// A particle effect. Headless there are no particles to draw, only the life cycle the game sees:
// a system plays for `duration` seconds (or round and round when it loops), emits while its
// emission is on, and stays alive until the last particle emitted has lived `start_lifetime`
// seconds. Its clock is game time times simulation_speed (real time with use_unscaled_time).
//
// Calls take with_children: the same call then goes to every particle system on the active
// objects below this one. With play_on_awake a system starts whenever its object becomes active;
// going inactive stops and clears it.
class ParticleSystem : public Behaviour {
public:
    float duration = 5;
    bool loop = true;
    bool play_on_awake = true;
    float start_lifetime = 5;
    float simulation_speed = 1;
    bool use_unscaled_time = false;
    // How the window draws it: sprites born rate_over_time per second, start_size metres across,
    // moving out at start_speed metres per second and fading over their lifetime.
    float rate_over_time = 10;
    float start_size = 1;
    float start_speed = 2;
    Color start_color{1, 1, 1, 1};

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

    // Starts from the beginning, or resumes a paused system; a playing one goes on as it is.
    void play(bool with_children = true);
    // Ends emission; with StopEmitting the particles in the air live out their lifetime.
    void stop(bool with_children = true,
              ParticleSystemStopBehavior how = ParticleSystemStopBehavior::StopEmitting);
    void pause(bool with_children = true);
    // Removes every particle in the air.
    void clear(bool with_children = true);

    // Playing, also while its last particles die out after stop() or after the end of a system
    // that does not loop.
    bool is_playing() const;
    bool is_paused() const { return state_ == State::Paused; }
    bool is_stopped() const { return !is_playing() && !is_paused(); }
    bool is_emitting() const;
    // Playing, or holding particles.
    bool is_alive(bool with_children = true) const;

    bool emission_enabled() const { return emission_enabled_; }
    void set_emission_enabled(bool on);
    // Seconds into the current cycle.
    double time() const;

private:
    enum class State { Stopped, Playing, Stopping, Paused };
    static constexpr double kNever = -std::numeric_limits<double>::infinity();

    template <class F>
    void each(bool with_children, F&& f);
    double now() const;
    double elapsed() const;
    double last_emission() const;
    bool particles_alive() const;
    bool alive_self() const;
    // Folds the running clock and emission into the stored values before a change of state.
    void settle();
    void resume_emission_after_change();
    void play_self();
    void stop_self(ParticleSystemStopBehavior how);
    void pause_self();
    void clear_self();

    bool emission_enabled_ = true;
    State state_ = State::Stopped;
    double clock_base_ = 0;  // system seconds at the last settle
    double clock_mark_ = 0;  // world seconds at the last settle
    bool emitting_since_settle_ = false;
    double last_emit_ = kNever;
};

}  // namespace engine
