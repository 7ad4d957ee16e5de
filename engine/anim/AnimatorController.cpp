/*
 * Builds an animator's state machine as plain data and looks entries up by name. The builder calls
 * append to vectors or set fields, then return a reference so that calls can be chained. Two local
 * helpers do the appending for the condition and parameter calls. Names are stored as given and
 * not checked against existing entries, so a transition may be added before the states it names.
 */
#include "engine/anim/AnimatorController.hpp"

#include <utility>

namespace engine {
namespace {
// Conditions accumulate: each call in a chain adds one more test that must hold, and none replaces
// an earlier one.
AnimatorTransition& with_condition(AnimatorTransition& t, std::string parameter, AnimatorConditionMode mode,
                                   float threshold) {
    t.conditions.push_back({std::move(parameter), mode, threshold});
    return t;
}
// Callers fill the default that belongs to the type and pass zero or false for the others.
AnimatorController& with_parameter(AnimatorController& c, std::string name, AnimatorParameterType type,
                                   float f, int i, bool b) {
    c.parameters.push_back({std::move(name), type, f, i, b});
    return c;
}
}  // namespace

AnimatorTransition& AnimatorTransition::when(std::string p) {
    return with_condition(*this, std::move(p), AnimatorConditionMode::If, 0);
}
AnimatorTransition& AnimatorTransition::when_not(std::string p) {
    return with_condition(*this, std::move(p), AnimatorConditionMode::IfNot, 0);
}
AnimatorTransition& AnimatorTransition::when_greater(std::string p, float v) {
    return with_condition(*this, std::move(p), AnimatorConditionMode::Greater, v);
}
AnimatorTransition& AnimatorTransition::when_less(std::string p, float v) {
    return with_condition(*this, std::move(p), AnimatorConditionMode::Less, v);
}
AnimatorTransition& AnimatorTransition::when_equals(std::string p, int v) {
    // The threshold field is a float, so integers beyond 16,777,216 in magnitude may be rounded:
    // 16,777,217 is stored as 16,777,216.
    return with_condition(*this, std::move(p), AnimatorConditionMode::Equals, static_cast<float>(v));
}
AnimatorTransition& AnimatorTransition::when_not_equals(std::string p, int v) {
    return with_condition(*this, std::move(p), AnimatorConditionMode::NotEqual, static_cast<float>(v));
}
AnimatorTransition& AnimatorTransition::after_exit_time(float normalized_time) {
    // The flag must be set along with the time, since exit_time already holds 1 on transitions
    // that have no exit time.
    has_exit_time = true;
    exit_time = normalized_time;
    return *this;
}
AnimatorTransition& AnimatorTransition::with_duration(float seconds) {
    duration = seconds;
    return *this;
}

AnimatorState& AnimatorState::add_event(std::string function_name, float seconds) {
    // The last value tells how the time is read: false for seconds, true for a fraction of the
    // state's length.
    events.push_back({std::move(function_name), seconds, false});
    return *this;
}
AnimatorState& AnimatorState::add_event_normalized(std::string function_name, float normalized_time) {
    events.push_back({std::move(function_name), normalized_time, true});
    return *this;
}

AnimatorController& AnimatorController::add_trigger(std::string n) {
    return with_parameter(*this, std::move(n), AnimatorParameterType::Trigger, 0, 0, false);
}
AnimatorController& AnimatorController::add_bool(std::string n, bool initial) {
    return with_parameter(*this, std::move(n), AnimatorParameterType::Bool, 0, 0, initial);
}
AnimatorController& AnimatorController::add_float(std::string n, float initial) {
    return with_parameter(*this, std::move(n), AnimatorParameterType::Float, initial, 0, false);
}
AnimatorController& AnimatorController::add_int(std::string n, int initial) {
    return with_parameter(*this, std::move(n), AnimatorParameterType::Int, 0, initial, false);
}

AnimatorState& AnimatorController::add_state(std::string n, float length, bool loop) {
    AnimatorState s;
    s.name = std::move(n);
    s.length = length;
    s.loop = loop;
    // The returned reference points into the vector, so finish chaining on it before adding
    // another state, which may move the elements.
    states.push_back(std::move(s));
    return states.back();
}

AnimatorTransition& AnimatorController::add_transition(std::string from, std::string to) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions.push_back(std::move(t));
    return transitions.back();
}

// Scans in insertion order, so the first of two equal names wins. The pointer lasts only until the
// vector changes.
const AnimatorState* AnimatorController::find_state(std::string_view n) const {
    for (const auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorController::find_parameter(std::string_view n) const {
    for (const auto& p : parameters)
        if (p.name == n) return &p;
    return nullptr;
}

const AnimatorState* AnimatorController::entry_state() const {
    // The empty check matters when a state has an empty name, which would otherwise match an unset
    // default. With states Idle and Run, "Run" gives Run, while "Jump" or an empty default gives
    // Idle.
    if (const AnimatorState* s = find_state(default_state); s && !default_state.empty()) return s;
    return states.empty() ? nullptr : &states.front();
}

}  // namespace engine
