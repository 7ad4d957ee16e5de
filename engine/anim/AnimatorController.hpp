#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.hpp"
#include "engine/core/Fields.hpp"

namespace engine {

// Fixed values, because scene documents store these enumerations as numbers.
enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float default_float = 0;
    int default_int = 0;
    bool default_bool = false;

    void describe(Fields& f) {
        f("name", name);
        f("type", type);
        f("defaultFloat", default_float);
        f("defaultInt", default_int);
        f("defaultBool", default_bool);
    }
};

// One test of a transition: If / IfNot for bools and triggers, Greater / Less for numbers,
// Equals / NotEqual for integers.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;

    void describe(Fields& f) {
        f("parameter", parameter);
        f("mode", mode);
        f("threshold", threshold);
    }
};

// A way from one state (or from any state, when `from` is empty) to another. It is taken when every
// condition holds and, with an exit time, once the source state's normalised time has passed
// `exit_time`. Triggers it tests are used up when it is taken. `duration` is the cross-fade in
// seconds; while it runs no other transition is considered.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool has_exit_time = false;
    float exit_time = 1;
    float duration = 0;

    void describe(Fields& f) {
        f("from", from);
        f("to", to);
        f("conditions", conditions);
        f("hasExitTime", has_exit_time);
        f("exitTime", exit_time);
        f("duration", duration);
    }

    // Builder steps.
    AnimatorTransition& when(std::string parameter);      // bool true or trigger set
    AnimatorTransition& when_not(std::string parameter);  // bool false
    AnimatorTransition& when_greater(std::string parameter, float threshold);
    AnimatorTransition& when_less(std::string parameter, float threshold);
    AnimatorTransition& when_equals(std::string parameter, int value);
    AnimatorTransition& when_not_equals(std::string parameter, int value);
    AnimatorTransition& after_exit_time(float normalized_time);
    AnimatorTransition& with_duration(float seconds);
};

// A clip playing in the state machine: its length in seconds, whether it loops, its playback speed
// and its timed events.
struct AnimatorState {
    std::string name;
    float length = 1;
    bool loop = true;
    float speed = 1;
    std::vector<AnimationEvent> events;

    void describe(Fields& f) {
        f("name", name);
        f("length", length);
        f("loop", loop);
        f("speed", speed);
        f("events", events);
    }

    AnimatorState& add_event(std::string function_name, float seconds);
    AnimatorState& add_event_normalized(std::string function_name, float normalized_time);
};

// The state machine of an animator, as data: parameters, states, transitions. Scene documents set
// it field by field; tests build it with the add_ calls. The first state is the default unless
// `default_state` names another. `ik_pass` asks for the inverse-kinematics pass every frame.
struct AnimatorController {
    // What an animator reads every frame first.
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    bool ik_pass = false;
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::string default_state;

    void describe(Fields& f) {
        f("name", name);
        f("parameters", parameters);
        f("states", states);
        f("transitions", transitions);
        f("defaultState", default_state);
        f("ikPass", ik_pass);
    }

    AnimatorController& add_trigger(std::string name);
    AnimatorController& add_bool(std::string name, bool initial = false);
    AnimatorController& add_float(std::string name, float initial = 0);
    AnimatorController& add_int(std::string name, int initial = 0);
    AnimatorState& add_state(std::string name, float length = 1, bool loop = true);
    AnimatorTransition& add_transition(std::string from, std::string to);
    AnimatorTransition& add_any_state_transition(std::string to) { return add_transition("", std::move(to)); }

    const AnimatorState* find_state(std::string_view state_name) const;
    const AnimatorParameter* find_parameter(std::string_view parameter_name) const;
    // The state an animator starts in: default_state if it exists, else the first; null without states.
    const AnimatorState* entry_state() const;
};

}  // namespace engine
