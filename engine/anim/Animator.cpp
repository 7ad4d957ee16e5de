/*
 * Runs animation state machines from the runtime's hooks. Enabled animators sit in a shared
 * roster, which advances each in the phase its update mode names and runs the inverse-kinematics
 * pass at render. An advance moves the state's clock, fires its events, counts down a running fade
 * and then looks for a transition. State changes go through enter(), which bumps generation_;
 * parameter writes bump params_version_. Together the two counters show when an earlier decision
 * is stale: after an event handler has run, or when a fruitless look for transitions could be
 * skipped.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "engine/anim/Roster.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Settings.hpp"

namespace engine {
namespace {

// Slack for comparing exit times, so a fraction of the state's length, not seconds.
constexpr double kEpsilon = 1e-6;
constexpr float kBareStateLength = 1.0f;
const settings::Integer record_limit_setting("anim.parameter_record_limit", 1000, 1, 10000000,
                                             "parameter writes an animator keeps for inspection");

// Names seen by string_to_hash, so that writes by id can be recorded and warned about by name.
struct HashNames {
    // Guards the map below, which all animators share; string_to_hash and name_of both take it.
    std::mutex mutex;
    std::unordered_map<int, std::string> names;
};
// Built on first use, so string_to_hash also works while another file's static constants are being
// initialised.
HashNames& hash_names() {
    static HashNames h;
    return h;
}

// 32-bit FNV-1a. Going through unsigned char gives bytes above 127 the same hash whether or not
// char is signed, and the result may be a negative int.
int fnv1a(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Animators advance after update() (or in fixed steps); the inverse-kinematics pass runs at render.
struct AnimatorRoster : detail::Roster<Animator> {
    AnimatorRoster() {
        auto& rt = Runtime::current();
        on(rt.hooks.after_update, [this, &rt] {
            // The prefetches come in two stages: finding the current state's address means reading
            // the controller, which the first stage has asked for.
            for_each_active(
                [&](Animator& a) {
                    if (a.update_mode == AnimatorUpdateMode::Normal) a.advance(rt.time_state().delta);
                    if (a.update_mode == AnimatorUpdateMode::UnscaledTime)
                        a.advance(rt.time_state().unscaled_delta);
                },
                [](const Animator* a) {
                    Animator::prefetch_clock(a);
                    Animator::prefetch_controller(a);
                },
                [](const Animator* a) { Animator::prefetch_state(a); });
        });
        // Most animators wait for neither: these walks read one line of each.
        on(rt.hooks.fixed_step, [this, &rt] {
            for_each_active(
                [&](Animator& a) {
                    if (a.update_mode == AnimatorUpdateMode::AnimatePhysics)
                        a.advance(rt.time_state().fixed_delta);
                },
                [](const Animator* a) { Animator::prefetch_clock(a); });
        });
        on(rt.hooks.render, [this] {
            for_each_active(
                [](Animator& a) {
                    // run_ik_pass() does not test the flag itself, so a direct call runs the pass
                    // regardless.
                    if (a.ik_pass()) a.run_ik_pass();
                },
                [](const Animator* a) { Animator::prefetch_controller(a); });
        });
    }
};

}  // namespace

ENGINE_COMPONENT(Animator)

void Animator::describe(Fields& f) {
    f("controller", controller);
    f("applyRootMotion", apply_root_motion);
    f("speed", speed);
    f("updateMode", update_mode);
    f("keepAnimatorStateOnDisable", keep_animator_state_on_disable);
}

void Animator::on_enable() {
    // A state played before the first enabling is kept, since was_disabled_ is still false then.
    // One played while disabled is replaced by the entry state unless
    // keep_animator_state_on_disable is set.
    if (!has_state_ || (was_disabled_ && !keep_animator_state_on_disable)) {
        has_state_ = false;
        state_name_.clear();
        state_index_ = -1;
        fade_left_ = 0;
        if (const AnimatorState* entry = controller.entry_state()) enter(entry->name, 0, 0);
    }
    was_disabled_ = false;
    detail::Roster<Animator>::join<AnimatorRoster>(this);
    // Reports the enabling itself. If an entry state was just started, enter() has raised the
    // event already, so listeners can hear it twice.
    if (!state_changed.empty()) state_changed.raise();
}

void Animator::on_disable() {
    // Lets the next on_enable() tell a return from the first start.
    was_disabled_ = true;
    detail::Roster<Animator>::leave<AnimatorRoster>(this);
    if (!state_changed.empty()) state_changed.raise();
}

int Animator::string_to_hash(std::string_view name) {
    int h = fnv1a(name);
    auto& names = hash_names();
    std::lock_guard lock(names.mutex);
    names.names.try_emplace(h, std::string(name));
    return h;
}

// ---- parameters ------------------------------------------------------------------------------

void Animator::ensure_params() const {
    // The list is built from the controller's defaults on first use, from const getters too, hence
    // the mutable members. Later edits to controller.parameters go unnoticed until
    // set_controller() clears the flag.
    if (params_ready_) return;
    params_ready_ = true;
    params_.clear();
    for (const auto& p : controller.parameters)
        params_.push_back({p.name, fnv1a(p.name), p.type, p.default_float, p.default_int, p.default_bool});
}

const Animator::Param* Animator::lookup(std::string_view name) const {
    ensure_params();
    for (const auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::warn_once(const std::string& what) const {
    // Keyed by the whole message, so each unknown name gets its own single warning;
    // set_controller() forgets them.
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.push_back(what);
    log::warning("Animator on '" + (game_object() ? game_object()->name() : std::string("?")) + "': " + what);
}

// Returns null only for a name missing from a controller that declares parameters. The pointer
// lasts until the next parameter is added, as params_ may then reallocate.
Animator::Param* Animator::param_for_write(std::string_view name, AnimatorParameterType type) {
    if (const Param* p = lookup(name)) return const_cast<Param*>(p);
    if (!controller.parameters.empty()) {
        warn_once("parameter '" + std::string(name) + "' does not exist");
        return nullptr;
    }
    // The first write fixes the type: a parameter created by set_integer() stays an Int, and later
    // floats are truncated into it.
    params_.push_back({std::string(name), fnv1a(name), type});
    ++params_version_;
    return &params_.back();
}

// The animator's own parameters are searched first, so a declared name is found even if
// string_to_hash() never saw it. An id known to neither becomes text such as "#42", which the
// callers then use as the parameter's name.
std::string Animator::name_of(int id) const {
    ensure_params();
    for (const auto& p : params_)
        if (p.hash == id) return p.name;
    auto& names = hash_names();
    std::lock_guard lock(names.mutex);
    auto it = names.names.find(id);
    return it != names.names.end() ? it->second : "#" + std::to_string(id);
}

void Animator::record(const std::string& name, AnimatorParameterType type, float value) {
    const auto limit = static_cast<std::size_t>(record_limit_setting.get());
    // Makes room for the new entry: with a limit of 1000 and 1000 held, one goes. If the limit has
    // dropped to 10, 991 go, leaving 9 plus the new one.
    if (writes_.size() >= limit)
        writes_.erase(writes_.begin(), writes_.begin() + static_cast<long>(writes_.size() - limit + 1));
    auto& t = Runtime::current().time_state();
    writes_.push_back({name, type, value, t.frame_count, t.time});
}

void Animator::write_bool(std::string_view name, AnimatorParameterType type, bool value) {
    // Recorded before the lookup, so a write to an unknown parameter still shows in the list.
    record(std::string(name), type, value ? 1.0f : 0.0f);
    if (Param* p = param_for_write(name, type)) {
        p->b = value;
        ++params_version_;
    }
}

// The record keeps the type and value of the call, while the parameter keeps its own type:
// set_float() with 2.7 on an Int records 2.7 and stores 2.
void Animator::write_number(std::string_view name, AnimatorParameterType type, float f, int i) {
    record(std::string(name), type, type == AnimatorParameterType::Int ? static_cast<float>(i) : f);
    Param* p = param_for_write(name, type);
    if (!p) return;
    ++params_version_;
    if (p->type == AnimatorParameterType::Int) {
        p->i = type == AnimatorParameterType::Int ? i : static_cast<int>(f);
    } else {
        p->f = type == AnimatorParameterType::Int ? static_cast<float>(i) : f;
    }
}

void Animator::set_trigger(std::string_view n) {
    write_bool(n, AnimatorParameterType::Trigger, true);
}
void Animator::set_trigger(int id) {
    set_trigger(name_of(id));
}
void Animator::reset_trigger(std::string_view n) {
    write_bool(n, AnimatorParameterType::Trigger, false);
}
void Animator::reset_trigger(int id) {
    reset_trigger(name_of(id));
}
bool Animator::is_trigger_set(std::string_view n) const {
    const Param* p = lookup(n);
    return p && p->b;
}
void Animator::set_bool(std::string_view n, bool v) {
    write_bool(n, AnimatorParameterType::Bool, v);
}
void Animator::set_bool(int id, bool v) {
    set_bool(name_of(id), v);
}
bool Animator::get_bool(std::string_view n) const {
    const Param* p = lookup(n);
    return p && p->b;
}
bool Animator::get_bool(int id) const {
    return get_bool(name_of(id));
}
void Animator::set_float(std::string_view n, float v) {
    write_number(n, AnimatorParameterType::Float, v, 0);
}
void Animator::set_float(int id, float v) {
    set_float(name_of(id), v);
}
float Animator::get_float(std::string_view n) const {
    const Param* p = lookup(n);
    if (!p) return 0;
    return p->type == AnimatorParameterType::Int ? static_cast<float>(p->i) : p->f;
}
float Animator::get_float(int id) const {
    return get_float(name_of(id));
}
void Animator::set_integer(std::string_view n, int v) {
    write_number(n, AnimatorParameterType::Int, 0, v);
}
void Animator::set_integer(int id, int v) {
    set_integer(name_of(id), v);
}
int Animator::get_integer(std::string_view n) const {
    const Param* p = lookup(n);
    if (!p) return 0;
    // Truncates toward zero: 2.7 reads as 2 and -1.5 as -1.
    return p->type == AnimatorParameterType::Int ? p->i : static_cast<int>(p->f);
}
int Animator::get_integer(int id) const {
    return get_integer(name_of(id));
}
bool Animator::has_parameter(std::string_view n) const {
    return lookup(n) != nullptr;
}

// Read from the write record, not from current values: a trigger since consumed or reset is still
// listed, and one set twice appears twice.
std::vector<std::string> Animator::triggers_set() const {
    std::vector<std::string> out;
    for (const auto& w : writes_)
        if (w.type == AnimatorParameterType::Trigger && w.value != 0) out.push_back(w.parameter);
    return out;
}

// ---- states ----------------------------------------------------------------------------------

const AnimatorState* Animator::current_state() const {
    if (!has_state_ || state_index_ < 0 || state_index_ >= static_cast<int>(controller.states.size()))
        return nullptr;
    const AnimatorState& s = controller.states[static_cast<std::size_t>(state_index_)];
    // The index is a shortcut and the name decides. The controller is public, so its states may
    // have been reordered since enter(); a mismatch falls back to a search by name.
    return s.name == state_name_ ? &s : controller.find_state(state_name_);
}

float Animator::current_state_length() const {
    if (!has_state_) return 0;
    const AnimatorState* s = current_state();
    return s ? s->length : kBareStateLength;
}

double Animator::current_state_normalized_time() const {
    float len = current_state_length();
    if (!has_state_) return 0;
    // 3 s into a 2 s state gives 1.5. A state without length counts as finished, which also avoids
    // dividing by zero.
    return len > 0 ? clock_.time / len : 1.0;
}

bool Animator::has_state(std::string_view state) const {
    return controller.find_state(state) != nullptr;
}

// The one way into a state. An unknown name fails and leaves the current state untouched, unless
// the controller has no states at all.
bool Animator::enter(std::string_view state, double normalized_time, float fade_seconds) {
    const AnimatorState* s = controller.find_state(state);
    if (!s && !controller.states.empty()) {
        warn_once("no state named '" + std::string(state) + "'");
        return false;
    }
    // The temporary copy lets `state` be a view of state_name_ itself, as in
    // play(current_state_name()). It must not be read after this line.
    state_name_ = std::string(state);
    state_index_ = s ? static_cast<int>(s - controller.states.data()) : -1;
    has_state_ = true;
    float len = s ? s->length : kBareStateLength;
    // A fresh clock makes an event exactly at the starting point due. Starting a 2 s state at 0.5
    // sets the clock to 1 s, and events before that are passed over.
    clock_ = detail::ClipClock{};
    clock_.time = std::max(0.0, normalized_time) * len;
    fade_left_ = std::max(0.0f, fade_seconds);
    ++generation_;
    // Raised last, so listeners see the finished change. A listener may itself play another state,
    // so callers cannot assume this one is still current.
    if (!state_changed.empty()) state_changed.raise();
    return true;
}

void Animator::play(std::string_view state, float normalized_time) {
    enter(state, normalized_time, 0);
}

void Animator::cross_fade(std::string_view state, float seconds) {
    enter(state, 0, seconds);
}

void Animator::set_controller(const AnimatorController& c) {
    controller = c;
    // Values set under the old controller are dropped; the next access starts from the new
    // defaults.
    params_ready_ = false;
    // The remembered look compares only the number of transitions, which a different controller
    // could share.
    settled_.valid = false;
    warned_.clear();
    has_state_ = false;
    state_name_.clear();
    state_index_ = -1;
    fade_left_ = 0;
    if (const AnimatorState* entry = controller.entry_state()) enter(entry->name, 0, 0);
    // enter() raises the event itself, so this covers only a controller that started no state.
    if (!has_state_ && !state_changed.empty()) state_changed.raise();
}

void Animator::advance(double seconds) {
    if (!has_state_) return;
    const AnimatorState* s = current_state();
    const float length = s ? s->length : kBareStateLength;
    // Both speeds multiply: 0.1 s at animator speed 2 and state speed 0.5 moves the clock by 0.1
    // s. A negative product leaves it where it is.
    const double step = seconds * speed * (s ? s->speed : 1.0f);
    // Taken before the clock moves, because a looping state's exit point is sought between the two
    // times.
    const double before = length > 0 ? clock_.time / length : 1.0;
    if (s && !s->events.empty()) {
        const unsigned generation = generation_;
        // A handler may destroy this animator, so `self` has to be tested before any member is
        // read.
        Ref<Animator> self(this);
        detail::advance_clip(clock_, step, length, s->loop, s->events, [&](const AnimationEvent& e) {
            return detail::send_event(game_object(), e) && self && generation_ == generation;
        });
        // An event handler that switched the animator off, or played another state, has the last word.
        if (!self || !is_active_and_enabled() || generation_ != generation) return;
    } else {
        detail::advance_clock(clock_, step);
    }
    if (fade_left_ > 0) {
        // Fades follow the animator's speed but not the state's. The absolute value lets a fade
        // end under negative speed too, while speed 0 holds it.
        fade_left_ -= std::abs(seconds * speed);
        if (fade_left_ > 0) return;
        fade_left_ = 0;
    }
    take_transitions(before);
}

// A missing parameter fails the condition in every mode, IfNot included. Bools and triggers
// compare as 1 or 0.
bool Animator::condition_holds(const AnimatorCondition& c) const {
    const Param* p = lookup(c.parameter);
    if (!p) return false;
    const float value = p->type == AnimatorParameterType::Int     ? static_cast<float>(p->i)
                        : p->type == AnimatorParameterType::Float ? p->f
                                                                  : (p->b ? 1.0f : 0.0f);
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return value != 0;
        case AnimatorConditionMode::IfNot:
            return value == 0;
        case AnimatorConditionMode::Greater:
            return value > c.threshold;
        case AnimatorConditionMode::Less:
            return value < c.threshold;
        case AnimatorConditionMode::Equals:
            return value == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return value != c.threshold;
    }
    return false;
}

bool Animator::exit_time_passed(const AnimatorTransition& t, double before, double now) const {
    if (!t.has_exit_time) return true;
    const AnimatorState* s = current_state();
    const bool loop = s ? s->loop : true;
    // Here the exit stays open once reached. On a looping state, an exit time of 1 or more
    // therefore counts loops from its start: 2 means after two full loops.
    if (!loop || t.exit_time >= 1) return now >= t.exit_time - kEpsilon;
    // A looping state offers an exit point once per cycle: the first one after `before`.
    double next = std::floor(before - t.exit_time) + 1 + t.exit_time;
    // With exit time 0.75, a step from 1.70 to 1.80 gives next = 1.75 and passes; one from 1.80 to
    // 1.90 gives 2.75 and waits for the next loop.
    return next <= now + kEpsilon;
}

void Animator::take_transitions(double before) {
    // Nothing written and no state change since a look that found no way out, and none of the ways
    // out waits for an exit time: the same look would find nothing again.
    if (settled_.valid && settled_.generation == generation_ && settled_.params_version == params_version_ &&
        settled_.transitions == controller.transitions.size())
        return;
    // Set once any way out of this state has an exit time. Time alone may then open it, so the
    // look cannot be remembered as settled.
    bool timed = false;
    const double now = current_state_normalized_time();
    auto applies = [&](const AnimatorTransition& t) {
        if (!exit_time_passed(t, before, now)) return false;
        for (const auto& c : t.conditions)
            if (!condition_holds(c)) return false;
        return true;
    };
    // Transitions from any state come first and never lead back into the state itself.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : controller.transitions) {
            const bool any = t.from.empty();
            // The first pass keeps transitions with an empty `from` that lead elsewhere, the
            // second those that name the current state. Within a pass, list order decides.
            if (pass == 0 ? (!any || t.to == state_name_) : (any || t.from != state_name_)) continue;
            timed = timed || t.has_exit_time;
            if (!applies(t)) continue;
            const AnimatorTransition taken = t;  // entering may not invalidate it, but be safe
            // Taking a transition uses up the triggers it tested; bools and numbers stay as they
            // are.
            for (const auto& c : taken.conditions)
                if (Param* p = const_cast<Param*>(lookup(c.parameter));
                    p && p->type == AnimatorParameterType::Trigger)
                    p->b = false;
            enter(taken.to, 0, taken.duration);
            // At most one transition per advance, and the new state starts at 0 without inheriting
            // leftover time.
            return;
        }
    }
    settled_ = {generation_, params_version_, static_cast<std::uint32_t>(controller.transitions.size()),
                !timed};
}

// ---- inverse kinematics ----------------------------------------------------------------------

void Animator::run_ik_pass() {
    GameObject* go = game_object();
    if (!go) return;
    // Collected before any call, since a handler may add or remove components and upset a walk
    // over the live list. Each is checked again just before its turn, as an earlier handler may
    // have destroyed or disabled it.
    std::vector<Ref<Behaviour>> behaviours;
    for (const auto& c : go->components())
        if (Behaviour* b = c->as_behaviour()) behaviours.emplace_back(b);
    for (auto& b : behaviours)
        if (b && b->is_active_and_enabled()) b->on_animator_ik(0);
}

}  // namespace engine
