/*
 * Works out from a few stored numbers and the current time whether an effect is playing, emitting
 * or still holding particles. The methods that change state first call settle, which writes the
 * clock and the last emission down as of now, then switch the state and decide anew whether
 * emission runs from here on. The public calls reach those methods through each, for this system
 * alone or with the ones below it. The queries store nothing.
 */
#include "engine/media/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

ENGINE_COMPONENT(ParticleSystem)

void ParticleSystem::describe(Fields& f) {
    f("duration", duration);
    f("loop", loop);
    f("playOnAwake", play_on_awake);
    f("startLifetime", start_lifetime);
    f("simulationSpeed", simulation_speed);
    f("useUnscaledTime", use_unscaled_time);
    f("emissionEnabled", emission_enabled_);
    f("rateOverTime", rate_over_time);
    f("startSize", start_size);
    f("startSpeed", start_speed);
    f("startColor", start_color);
}

void ParticleSystem::on_enable() {
    if (play_on_awake) play(false);
}

void ParticleSystem::on_disable() {
    stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

// The systems are gathered as Refs before the first call, so one that is gone by its turn is
// skipped.
template <class F>
void ParticleSystem::each(bool with_children, F&& f) {
    if (!with_children || !game_object()) {
        f(*this);
        return;
    }
    std::vector<Ref<ParticleSystem>> systems;
    for (ParticleSystem* p : game_object()->get_components_in_children<ParticleSystem>(false))
        systems.emplace_back(p);
    // The search may not return this system itself, yet the call must still reach it, so it is put
    // in front.
    if (std::find(systems.begin(), systems.end(), Ref<ParticleSystem>(this)) == systems.end())
        systems.emplace(systems.begin(), this);
    for (auto& p : systems)
        if (p) f(*p);
}

// ---- the clock ---------------------------------------------------------------------------------
// Nothing ticks: the state is worked out from the time when asked, so idle effects cost nothing.

double ParticleSystem::now() const {
    auto& t = Runtime::current().time_state();
    return use_unscaled_time ? t.unscaled_time : t.time;
}

// With base 2, mark 10 and speed 0.5, world time 14 gives 2 + 4 * 0.5 = 4. While paused the base
// stands alone, so world time does not count.
double ParticleSystem::elapsed() const {
    if (state_ == State::Paused) return clock_base_;
    return clock_base_ + (now() - clock_mark_) * simulation_speed;
}

// The latest birth on the system's clock. Without a loop it stops at the duration: asked at 7 with
// duration 5, it is 5. If the last settle was already past that end, nothing was born since and
// the stored value holds.
double ParticleSystem::last_emission() const {
    if (!emitting_since_settle_) return last_emit_;
    double end = loop ? elapsed() : std::min(elapsed(), static_cast<double>(duration));
    return end < clock_base_ ? last_emit_ : std::max(last_emit_, end);
}

bool ParticleSystem::particles_alive() const {
    double last = last_emission();
    return last != kNever && elapsed() < last + start_lifetime;
}

// The order matters: last_emission needs the old base and mark, elapsed needs the old mark, and
// the mark moves last.
void ParticleSystem::settle() {
    last_emit_ = last_emission();
    clock_base_ = elapsed();
    clock_mark_ = now();
}

// Call this after settle and after the change; the flag describes the span that starts at that
// settle.
void ParticleSystem::resume_emission_after_change() {
    emitting_since_settle_ = state_ == State::Playing && emission_enabled_;
}

// ---- state -------------------------------------------------------------------------------------

bool ParticleSystem::is_playing() const {
    // state_ does not move on when time runs out: a finished system still says Playing or
    // Stopping, and the clock decides here.
    switch (state_) {
        case State::Playing:
            return loop || elapsed() < duration || particles_alive();
        case State::Stopping:
            return particles_alive();
        default:
            return false;
    }
}

bool ParticleSystem::is_emitting() const {
    return state_ == State::Playing && emission_enabled_ && (loop || elapsed() < duration);
}

bool ParticleSystem::alive_self() const {
    return is_playing() || (state_ == State::Paused && particles_alive());
}

bool ParticleSystem::is_alive(bool with_children) const {
    if (alive_self()) return true;
    if (!with_children || !game_object()) return false;
    for (ParticleSystem* p : game_object()->get_components_in_children<ParticleSystem>(false))
        if (p->alive_self()) return true;
    return false;
}

double ParticleSystem::time() const {
    double e = elapsed();
    if (duration <= 0) return 0;
    return loop ? std::fmod(e, static_cast<double>(duration)) : std::min(e, static_cast<double>(duration));
}

void ParticleSystem::set_emission_enabled(bool on) {
    // Must come before the switch, or turning emission off would drop the particles born since the
    // last settle.
    settle();
    emission_enabled_ = on;
    resume_emission_after_change();
}

void ParticleSystem::play_self() {
    settle();
    // settle has just moved the mark to now, so the time spent paused is left out.
    if (state_ == State::Paused) {
        state_ = State::Playing;
    } else if (!(state_ == State::Playing && is_playing())) {
        // Start over; particles still in the air keep their remaining lifetime.
        if (last_emit_ != kNever) last_emit_ -= clock_base_;
        // Clock 7 with the last birth at 5 becomes clock 0 with the birth at -2, so a lifetime of
        // 5 still ends 3 seconds from now. The shift above needs the old base, hence this order.
        clock_base_ = 0;
        state_ = State::Playing;
    }
    resume_emission_after_change();
}

void ParticleSystem::stop_self(ParticleSystemStopBehavior how) {
    if (state_ == State::Stopped && how == ParticleSystemStopBehavior::StopEmitting) return;
    settle();
    state_ = State::Stopping;
    resume_emission_after_change();
    // Emission is already off here, so nothing counts as born after the clear, and clear_self
    // turns Stopping into Stopped.
    if (how == ParticleSystemStopBehavior::StopEmittingAndClear) clear_self();
}

void ParticleSystem::pause_self() {
    if (state_ == State::Paused) return;
    settle();
    state_ = State::Paused;
    resume_emission_after_change();
}

// A system that is emitting keeps doing so, and its particles count again from this moment.
void ParticleSystem::clear_self() {
    settle();
    last_emit_ = kNever;
    if (state_ == State::Stopping) state_ = State::Stopped;
}

void ParticleSystem::play(bool with_children) {
    each(with_children, [](ParticleSystem& p) { p.play_self(); });
}
void ParticleSystem::stop(bool with_children, ParticleSystemStopBehavior how) {
    each(with_children, [how](ParticleSystem& p) { p.stop_self(how); });
}
void ParticleSystem::pause(bool with_children) {
    each(with_children, [](ParticleSystem& p) { p.pause_self(); });
}
void ParticleSystem::clear(bool with_children) {
    each(with_children, [](ParticleSystem& p) { p.clear_self(); });
}

}  // namespace engine
