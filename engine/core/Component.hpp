#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Fields.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Behaviour;

namespace detail {
struct Invocation;
// The per-frame hooks the runtime keeps lists for; a behaviour is listed only for those its type
// overrides.
enum FrameHook : std::uint8_t { FixedUpdateHook = 1, UpdateHook = 2, LateUpdateHook = 4, AllFrameHooks = 7 };
template <class T>
void note_frame_hooks(T& component);
}  // namespace detail

// Something attached to a game object. Components describe their fields once (describe), which
// serves scene documents, template copies, message registration and inspection.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o) {}
    Component& operator=(const Component&) { return *this; }
    ~Component() override;

    GameObject* game_object() const { return owner_; }
    GameObject* gameObject() const { return owner_; }
    // Kept beside the component (the object's own never changes), so a component's hot path reads
    // its transform without a visit to its object.
    Transform* transform() const { return transform_; }
    std::string name() const override;
    const std::string& tag() const;
    bool compare_tag(const std::string& tag) const;

    template <class T>
    T* get_component() const;

    // The component's reflected fields, by the game's names. Messages by name are registered here too.
    virtual void describe(Fields&) {}
    // Registry name of the component's type ("Rigidbody", "QuestManager").
    virtual const char* type_name() const;

    bool awoken() const { return awoken_; }
    virtual class Behaviour* as_behaviour() { return nullptr; }

    virtual void awake() {}
    virtual void on_destroy() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class Behaviour;
    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;
    bool awoken_ = false;
    bool destroy_pending_ = false;
    bool in_active_object_ = false;  // its object's active_in_hierarchy(), kept by the object
};

// A component with an enabled flag and the full set of life-cycle hooks.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_), frame_hooks_(o.frame_hooks_) {}
    Behaviour& operator=(const Behaviour&) { return *this; }
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void set_enabled(bool e);
    // Enabled, and its object active in the hierarchy.
    bool is_active_and_enabled() const { return enabled_ && in_active_object_; }

    // Routines: run at once up to their first wait. On an inactive object this logs an error and does nothing.
    RoutineHandle start_routine(Routine routine);
    void stop_routine(const RoutineHandle& handle);
    void stop_all_routines();

    // Scheduled calls by name, in game time. They survive deactivation and disabling.
    void invoke(const std::string& name, double delay, std::function<void()> fn);
    void invoke_repeating(const std::string& name, double delay, double period, std::function<void()> fn);
    void cancel_invoke();
    void cancel_invoke(const std::string& name);
    bool is_invoking(const std::string& name) const;
    bool is_invoking() const;

    // Life cycle, called by the engine.
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixed_update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_application_quit() {}
    virtual void on_application_pause(bool /*paused*/) {}
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_trigger_stay(Collider& /*other*/) {}
    virtual void on_trigger_exit(Collider& /*other*/) {}
    virtual void on_collision_enter(Collision& /*collision*/) {}
    virtual void on_collision_stay(Collision& /*collision*/) {}
    virtual void on_collision_exit(Collision& /*collision*/) {}
    virtual void on_animator_ik(int /*layer*/) {}

    bool started() const { return started_; }
    Behaviour* as_behaviour() override { return this; }

private:
    friend class GameObject;
    friend class Runtime;
    template <class T>
    friend void detail::note_frame_hooks(T& component);
    bool enabled_ = true;
    bool started_ = false;
    bool start_queued_ = false;
    bool enable_notified_ = false;  // on_enable ran and on_disable has not yet
    bool doomed_ = false;           // destroyed while waking: out of the frame at once
    bool in_frame_ = false;         // in (or joining) the runtime's per-frame hook lists
    std::uint8_t frame_hooks_ = detail::AllFrameHooks;  // overridden per-frame hooks (unknown type: all)
    std::uint8_t hooks_joining_ = 0;                    // lists it joins at their next phase
    std::uint32_t hook_slots_[3] = {};                  // place in each list it is in
    std::uint64_t serial_ = 0;                          // creation order
    std::size_t registry_index_ = 0;
    std::vector<std::weak_ptr<detail::RoutineTask>> routines_;
    std::vector<std::shared_ptr<detail::Invocation>> invocations_;
};

namespace detail {

// Which of the per-frame hooks T overrides, known at compile time: a hook T does not override names
// Behaviour's own member. One T cannot name (private, or hidden by an overload) counts as overridden.
template <class T>
constexpr std::uint8_t frame_hooks_of() {
    using Hook = void (Behaviour::*)();
    std::uint8_t hooks = 0;
#define ENGINE_FRAME_HOOK(fn, bit)                                                      \
    if constexpr (requires { &T::fn; }) {                                               \
        if constexpr (!std::is_same_v<decltype(&T::fn), Hook>) hooks |= bit;            \
    } else {                                                                            \
        hooks |= bit;                                                                   \
    }
    ENGINE_FRAME_HOOK(fixed_update, FixedUpdateHook)
    ENGINE_FRAME_HOOK(update, UpdateHook)
    ENGINE_FRAME_HOOK(late_update, LateUpdateHook)
#undef ENGINE_FRAME_HOOK
    return hooks;
}

template <class T>
void note_frame_hooks(T& component) {
    if constexpr (std::is_base_of_v<Behaviour, T>) static_cast<Behaviour&>(component).frame_hooks_ = frame_hooks_of<T>();
}

// dynamic_cast<T*>(c), remembering the answer for each dynamic type: where the T sits in an object
// of that type (or that there is none) never changes, and the library's cast compares type names
// along the way. One table per thread, by (dynamic type, T); a pair whose slot another took is cast
// again.
struct CastEntry {
    const std::type_info* type = nullptr;
    const std::type_info* target = nullptr;
    std::ptrdiff_t offset = 0;  // from the component to its T (below it too, for a second base)
    bool is = false;
};
inline thread_local CastEntry cast_table[1024];

template <class T>
T* component_cast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const std::type_info* type = &typeid(*c);
        const std::type_info* target = &typeid(T);
        const auto key = reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull ^
                         reinterpret_cast<std::uintptr_t>(target) * 0xC2B2AE3D27D4EB4Full;
        CastEntry& e = cast_table[key >> 54];
        if (e.type != type || e.target != target) {
            T* t = dynamic_cast<T*>(c);
            e.type = type;
            e.target = target;
            e.is = t != nullptr;
            e.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
            return t;
        }
        return !e.is ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
    }
}

}  // namespace detail

}  // namespace engine
