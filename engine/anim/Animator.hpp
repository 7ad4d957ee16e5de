#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/math/Math.hpp"

namespace engine {

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
// Normal: game time after update(); AnimatePhysics: fixed steps; UnscaledTime: real time (menus, pause).
enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

// One parameter write, as the game's code made it (tests read the list). Triggers: 1 set, 0 reset;
// bools 1 or 0.
struct AnimatorParameterWrite {
    std::string parameter;
    AnimatorParameterType type;
    float value;
    long long frame;
    double time;  // game time
};

// The animation state machine of an object. It runs the controller's states with their clocks and
// timed events, takes transitions on triggers, bools and numbers, and offers the inverse-kinematics
// goals to the object's behaviours through on_animator_ik(layer) when the controller asks for the
// pass. Nothing is drawn headless; the states, times and parameters are what the game sees.
//
// Parameters keep their values while the animator is disabled or its object inactive. The state
// machine starts again in its entry state when it is enabled after being disabled, unless
// keep_animator_state_on_disable. An animator whose controller declares no parameters accepts any
// name (created by the first write); one that declares them warns once per unknown name. With no
// states at all, play and cross_fade enter a looping 1 s state of the given name, so that a bare
// animator in a test or on a stand-in model still reports what was played.
class alignas(64) Animator : public Behaviour {
    // What a frame's advance reads comes first, in the cache line after the component's own fields:
    // a city's animators are visited once a frame each, scattered over the heap.
    detail::ClipClock clock_;
    double fade_left_ = 0;

public:
    float speed = 1;
    AnimatorUpdateMode update_mode = AnimatorUpdateMode::Normal;

private:
    int state_index_ = -1;     // into controller.states; -1 for the stand-in state of a bare animator
    unsigned generation_ = 0;  // bumped by every state change, so an event handler's play() wins
    // Bumped by every parameter write. A state whose ways out test parameters only (no exit time)
    // cannot leave until one is written: the last fruitless look is remembered by both counters.
    unsigned params_version_ = 0;
    struct Settled {
        unsigned generation = 0;
        unsigned params_version = 0;
        std::uint32_t transitions = 0;
        bool valid = false;
    } settled_;
    bool has_state_ = false;
    bool was_disabled_ = false;

public:
    bool apply_root_motion = true;
    bool keep_animator_state_on_disable = false;
    AnimatorController controller;

    Animator() = default;
    // Template copies are made from the description: settings only, never what it is doing.
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

    // A stable integer for a parameter name (the same in every run and build).
    static int string_to_hash(std::string_view name);

    // ---- parameters
    void set_trigger(std::string_view name);
    void set_trigger(int id);
    void reset_trigger(std::string_view name);
    void reset_trigger(int id);
    bool is_trigger_set(std::string_view name) const;
    void set_bool(std::string_view name, bool value);
    void set_bool(int id, bool value);
    bool get_bool(std::string_view name) const;
    bool get_bool(int id) const;
    void set_float(std::string_view name, float value);
    void set_float(int id, float value);
    float get_float(std::string_view name) const;
    float get_float(int id) const;
    void set_integer(std::string_view name, int value);
    void set_integer(int id, int value);
    int get_integer(std::string_view name) const;
    int get_integer(int id) const;
    bool has_parameter(std::string_view name) const;

    // Every write in order (the oldest are dropped past the setting anim.parameter_record_limit,
    // default 1000), and the names of the triggers set, in order.
    const std::vector<AnimatorParameterWrite>& parameter_writes() const { return writes_; }
    std::vector<std::string> triggers_set() const;
    void clear_parameter_writes() { writes_.clear(); }

    // ---- states
    // Both start the state from normalized_time (its beginning by default), also when it is the
    // current one. cross_fade blends over `seconds`, during which no transition is taken.
    void play(std::string_view state, float normalized_time = 0);
    void cross_fade(std::string_view state, float seconds);
    void set_controller(const AnimatorController& c);
    bool has_state(std::string_view state) const;
    const std::string& current_state_name() const { return state_name_; }
    bool is_in_state(std::string_view state) const { return state_name_ == state; }
    // Seconds and normalised time (grows past 1: the integer part counts the completed loops).
    double current_state_time() const { return clock_.time; }
    double current_state_normalized_time() const;
    float current_state_length() const;
    bool is_in_transition() const { return fade_left_ > 0; }
    // Runs the state machine for the seconds (scaled by speed); the engine calls it every frame.
    void advance(double seconds);

    // ---- inverse kinematics (meaningful inside on_animator_ik; kept until changed)
    bool ik_pass() const { return controller.ik_pass; }
    void set_ik_position(AvatarIKGoal goal, const Vec3& position) { goal_(goal).position = position; }
    void set_ik_rotation(AvatarIKGoal goal, const Quat& rotation) { goal_(goal).rotation = rotation; }
    void set_ik_position_weight(AvatarIKGoal goal, float w) { goal_(goal).position_weight = clamp01(w); }
    void set_ik_rotation_weight(AvatarIKGoal goal, float w) { goal_(goal).rotation_weight = clamp01(w); }
    Vec3 get_ik_position(AvatarIKGoal goal) const { return goal_(goal).position; }
    Quat get_ik_rotation(AvatarIKGoal goal) const { return goal_(goal).rotation; }
    float get_ik_position_weight(AvatarIKGoal goal) const { return goal_(goal).position_weight; }
    float get_ik_rotation_weight(AvatarIKGoal goal) const { return goal_(goal).rotation_weight; }
    void set_look_at_position(const Vec3& p) { look_at_position_ = p; }
    void set_look_at_weight(float w) { look_at_weight_ = clamp01(w); }
    const Vec3& look_at_position() const { return look_at_position_; }
    float look_at_weight() const { return look_at_weight_; }
    // Calls on_animator_ik(0) on every active behaviour of the object (the engine does, each frame).
    void run_ik_pass();

    // Raised when what current_state_name() or is_active_and_enabled() report may have changed: a
    // state entered (played, faded to, reached by a transition, the entry state), the animator
    // enabled or disabled. Lets a watcher leave the animator alone while nothing happens.
    Event<> state_changed;

    // Ask for the memory a frame's walks over the animators read, ahead of the visit: what advance()
    // and update_mode take, what the controller's lists and ik_pass take, and the state it is in
    // (which the controller's line tells).
    static void prefetch_clock(const Animator* a) { __builtin_prefetch(&a->clock_); }
    static void prefetch_controller(const Animator* a) { __builtin_prefetch(&a->controller); }
    static void prefetch_state(const Animator* a) {
        const auto& states = a->controller.states;
        if (a->state_index_ < 0 || static_cast<std::size_t>(a->state_index_) >= states.size()) return;
        const char* at = reinterpret_cast<const char*>(&states[static_cast<std::size_t>(a->state_index_)]);
        __builtin_prefetch(at);
        __builtin_prefetch(at + sizeof(AnimatorState) - 1);
    }

private:
    struct Param {
        std::string name;
        int hash;
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Goal {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        float position_weight = 0;
        float rotation_weight = 0;
    };

    void ensure_params() const;
    const Param* lookup(std::string_view name) const;
    Param* param_for_write(std::string_view name, AnimatorParameterType type);
    std::string name_of(int id) const;
    void warn_once(const std::string& what) const;
    void record(const std::string& name, AnimatorParameterType type, float value);
    void write_bool(std::string_view name, AnimatorParameterType type, bool value);
    void write_number(std::string_view name, AnimatorParameterType type, float f, int i);
    const AnimatorState* current_state() const;
    bool enter(std::string_view state, double normalized_time, float fade_seconds);
    bool condition_holds(const AnimatorCondition& c) const;
    bool exit_time_passed(const AnimatorTransition& t, double before, double now) const;
    void take_transitions(double normalized_before);
    Goal& goal_(AvatarIKGoal g) { return goals_[static_cast<std::size_t>(g) & 3u]; }
    const Goal& goal_(AvatarIKGoal g) const { return goals_[static_cast<std::size_t>(g) & 3u]; }

    std::string state_name_;
    mutable std::vector<Param> params_;
    mutable bool params_ready_ = false;
    mutable std::vector<std::string> warned_;
    std::vector<AnimatorParameterWrite> writes_;
    std::array<Goal, 4> goals_{};
    Vec3 look_at_position_{0, 0, 0};
    float look_at_weight_ = 0;
};

}  // namespace engine
