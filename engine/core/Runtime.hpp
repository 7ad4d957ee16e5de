#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Time.hpp"

namespace engine {

class Scene;
class SceneManager;

// A per-runtime engine system (physics world, navigation, tweens): created on first use, destroyed
// with the runtime after every object is gone.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
};

// The engine's main loop and the owner of every object. One is current at a time.
class Runtime {
public:
    explicit Runtime(std::unique_ptr<Clock> clock = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static Runtime* current_or_null();

    // One frame on the runtime's clock, or on the given real seconds.
    void step();
    void step(double real_seconds);
    Clock& clock() { return *clock_; }

    // ---- time
    struct TimeState {
        double time_scale = 1.0;
        double delta = 0, unscaled_delta = 0;
        double time = 0, unscaled_time = 0;
        double fixed_time = 0;
        double fixed_delta = 0.02;
        double fixed_accumulator = 0;
        long long frame_count = 0;
        long long fixed_step_count = 0;
        bool in_fixed = false;
        bool in_end_of_frame = false;
        int max_fixed_steps = 8;
    };
    TimeState& time_state() { return time_; }

    // ---- objects
    GameObject* create_object(const std::string& name, Scene* scene, Transform* parent = nullptr);
    // Objects made while building (a scene document, a template copy) stay asleep until wake().
    void begin_building() { ++building_; }
    void end_building() { --building_; }
    bool building() const { return building_ > 0; }
    // Brings a built hierarchy to life: awake and on_enable for each component, parents first.
    void wake(GameObject* root);
    void destroy(Object* obj, double delay = 0);
    void destroy_immediate(Object* obj);
    void dont_destroy_on_load(GameObject* obj);
    void move_to_scene(GameObject* root, Scene* scene);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Components of live objects in loaded scenes, in creation order.
    template <class T>
    std::vector<T*> find_objects_of_type(bool include_inactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (o->is_template() || o->destroy_pending_) continue;
            if (!include_inactive && !o->active_in_hierarchy()) continue;
            for (const auto& c : o->components())
                if (auto* t = detail::component_cast<T>(c.get()); t && !c->destroy_pending_) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* find_object_of_type(bool include_inactive = false) const {
        for (const auto& o : objects_) {
            if (o->is_template() || o->destroy_pending_) continue;
            if (!include_inactive && !o->active_in_hierarchy()) continue;
            for (const auto& c : o->components())
                if (auto* t = detail::component_cast<T>(c.get()); t && !c->destroy_pending_) return t;
        }
        return nullptr;
    }

    // ---- life cycle (used by GameObject and Behaviour)
    void on_component_added(Component* c);
    void hierarchy_activation_changed(GameObject* go);
    void behaviour_enabled_changed(Behaviour* b);

    // ---- routines and scheduled calls
    RoutineHandle start_routine(Behaviour* owner, Routine routine);
    void stop_routine(const std::shared_ptr<detail::RoutineTask>& task);
    void stop_routines_of(Behaviour* b);
    std::size_t routine_count() const { return live_routines_; }

    void schedule(Behaviour* owner, const std::string& name, double delay, double period, std::function<void()> fn);
    void cancel_scheduled(Behaviour* owner, const std::string* name);
    bool is_scheduled(const Behaviour* owner, const std::string* name) const;

    // ---- engine systems
    template <class S>
    S& service() {
        auto it = services_.find(std::type_index(typeid(S)));
        if (it == services_.end()) {
            auto s = std::make_unique<S>();
            S& ref = *s;
            service_order_.push_back(std::type_index(typeid(S)));
            services_.emplace(std::type_index(typeid(S)), std::move(s));
            return ref;
        }
        return static_cast<S&>(*it->second);
    }
    template <class S>
    S* find_service() {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // Hooks the engine layers plug into, run in the frame order.
    struct Hooks {
        Event<> frame_start;    // after the main-thread queue, before fixed steps
        Event<> fixed_step;     // after fixed_update: the physics step and its callbacks
        Event<> after_update;   // after update(): animators, navigation agents, tweens
        Event<> late;           // after late_update()
        Event<> render;         // rendering, the inverse-kinematics pass
        Event<> frame_end;      // after destructions
        Event<> quit;           // after every behaviour's on_application_quit: the preference store saves
    };
    Hooks hooks;

    SceneManager& scenes() { return *scenes_; }
    std::mt19937& random_engine() { return rng_; }

    // ---- application
    void quit();
    bool quitting() const { return quitting_; }
    bool quit_requested() const { return quit_requested_; }
    void request_quit() { quit_requested_ = true; }
    void set_paused(bool paused);
    bool paused() const { return paused_; }

private:
    using TaskPtr = std::shared_ptr<detail::RoutineTask>;

    // Behaviours that override one per-frame hook and can run (started, enabled, active, not being
    // destroyed), in creation order. Leaving empties a slot at once; joining waits for the list's
    // next phase, so what changes during a phase takes part from the next one.
    struct HookList {
        std::vector<Behaviour*> items;    // by creation order, with empty slots where some left
        std::vector<Behaviour*> joining;  // merged in at the start of the list's next phase
        std::size_t holes = 0;
    };
    // Routines waiting on something polled at one point of the frame, kept in start order.
    struct WaitList {
        std::vector<TaskPtr> items;
        bool sorted = true;
        void push(TaskPtr t);
        void take(std::vector<TaskPtr>& out);  // hands the waiters over in start order
    };
    // A wait on game or real time, ordered by wake time.
    struct TimedWait {
        double until;
        std::uint64_t serial;
        TaskPtr task;
    };
    struct Due {
        double due;
        std::uint64_t serial;
        std::shared_ptr<detail::Invocation> call;
    };

    template <void (Behaviour::*Hook)()>
    void run_hook(HookList& list);
    void prepare(HookList& list, int hook);
    void sync_frame(Behaviour* b);
    void resume(TaskPtr task);
    void enqueue(TaskPtr task);
    void retire(detail::RoutineTask& task);
    void take_due(std::vector<TimedWait>& heap, double now);
    void prune_timed();
    void run_fixed_steps();
    void run_starts();
    void run_updates();
    void resume_routines();
    void run_scheduled();
    void run_late_updates();
    void run_end_of_frame();
    void run_destructions();
    void activate(GameObject* go);
    void deactivate(GameObject* go);
    void refresh_hierarchy(GameObject* go);
    void destroy_now(GameObject* go);
    void doom(Object* obj);
    void awaken(Component* c);
    void destroy_component_now(Component* c);
    void queue_start(Behaviour* b);
    void compact();
    void unregister_behaviour(Behaviour* b);
    void enable_behaviour(Behaviour* b);
    void disable_behaviour(Behaviour* b);

    std::unique_ptr<Clock> clock_;
    TimeState time_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pending_starts_;
    HookList hook_lists_[3];  // fixed_update, update, late_update
    std::uint64_t next_serial_ = 0;
    // Routines: time waits in wake-time heaps, the others in the list of the point that resumes them.
    std::vector<TimedWait> seconds_waits_, realtime_waits_;
    std::size_t stale_timed_ = 0;  // stopped routines still in the heaps
    WaitList polled_waits_;        // next frame and conditions
    WaitList fixed_waits_;
    WaitList end_of_frame_waits_;
    // Reused by the passes, so a frame allocates no lists of its own.
    std::vector<TaskPtr> batch_, polled_batch_, resume_batch_, fixed_batch_, end_of_frame_batch_;
    std::vector<Behaviour*> start_batch_;
    std::size_t live_routines_ = 0;
    std::uint64_t next_routine_serial_ = 0;
    // Scheduled calls in a due-time heap; cancelled ones are dropped when they come up.
    std::vector<Due> scheduled_;
    std::vector<std::shared_ptr<detail::Invocation>> due_calls_, later_calls_;  // reused by each pass
    std::size_t stale_scheduled_ = 0;
    std::uint64_t next_call_serial_ = 0;
    struct PendingDestroy {
        Ref<Object> target;
        double due;
    };
    std::vector<PendingDestroy> pending_destroys_;
    std::unordered_map<std::type_index, std::unique_ptr<RuntimeService>> services_;
    std::vector<std::type_index> service_order_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::unique_ptr<SceneManager> scenes_;
    std::mt19937 rng_;
    int building_ = 0;
    int waking_ = 0;  // depth of awake / on_enable calls under way
    bool dirty_ = false;
    bool behaviour_holes_ = false;
    bool quitting_ = false;
    bool quit_requested_ = false;
    bool paused_ = false;
    Runtime* previous_ = nullptr;
    std::chrono::steady_clock::time_point started_;
    friend double time::realtime_since_startup();
};

// Free functions in the engine's usual style.
void destroy(Object* obj, double delay = 0);
inline void destroy(const RefBase& ref, double delay = 0) { destroy(ref.object(), delay); }
void destroy_immediate(Object* obj);
void dont_destroy_on_load(GameObject* obj);
template <class T>
T* find_object_of_type(bool include_inactive = false) {
    return Runtime::current().find_object_of_type<T>(include_inactive);
}
template <class T>
std::vector<T*> find_objects_of_type(bool include_inactive = false) {
    return Runtime::current().find_objects_of_type<T>(include_inactive);
}

}  // namespace engine
