#include "engine/core/Runtime.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Statics.hpp"

namespace engine {
namespace {
Runtime* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Runtime::Runtime(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<FixedClock>(60.0)), rng_(12345u) {
    previous_ = g_current;
    g_current = this;
    started_ = std::chrono::steady_clock::now();
    statics::reset_all();
    settings::clear();
    main_thread::clear();
    scenes_ = std::make_unique<SceneManager>(*this);
}

Runtime::~Runtime() {
    // Scene objects first (their on_disable and on_destroy may still use engine systems), then the
    // systems, then the templates that live outside every scene.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<GameObject*> roots;
        for (auto& o : objects_)
            if (!o->transform_->parent_ && !o->destroy_pending_ && (pass == 1 || !o->is_template()))
                roots.push_back(o.get());
        for (GameObject* r : roots) destroy_now(r);
        compact();
        graveyard_.clear();
        if (pass == 0) {
            for (auto it = service_order_.rbegin(); it != service_order_.rend(); ++it) services_.erase(*it);
            service_order_.clear();
        }
    }
    tasks_.clear();
    invocations_.clear();
    scenes_.reset();
    main_thread::clear();
    if (g_current == this) g_current = previous_;
}

Runtime& Runtime::current() {
    if (!g_current) throw std::logic_error("no engine runtime is running");
    return *g_current;
}

Runtime* Runtime::current_or_null() { return g_current; }

// ---- frame ------------------------------------------------------------------------------------

void Runtime::step() { step(clock_->next_frame_seconds()); }

void Runtime::step(double real_seconds) {
    Runtime* saved = g_current;
    g_current = this;
    main_thread::drain();

    time_.frame_count++;
    time_.unscaled_delta = real_seconds;
    time_.delta = real_seconds * time_.time_scale;
    time_.time += time_.delta;
    time_.unscaled_time += real_seconds;
    hooks.frame_start.raise();

    run_fixed_steps();
    run_starts();
    run_updates();
    hooks.after_update.raise();
    resume_routines();
    run_scheduled();
    run_late_updates();
    hooks.late.raise();
    scenes_->process_due_loads();
    hooks.render.raise();
    run_end_of_frame();
    run_destructions();
    hooks.frame_end.raise();
    compact();
    graveyard_.clear();
    g_current = saved;
}

void Runtime::run_fixed_steps() {
    time_.fixed_accumulator += time_.delta;
    int steps = 0;
    while (time_.fixed_accumulator + 1e-9 >= time_.fixed_delta && time_.delta > 0) {
        if (steps == time_.max_fixed_steps) {
            // Falling behind: drop the backlog rather than spiral.
            time_.fixed_accumulator = 0;
            break;
        }
        time_.fixed_accumulator -= time_.fixed_delta;
        ++steps;
        time_.in_fixed = true;
        time_.fixed_time += time_.fixed_delta;
        time_.fixed_step_count++;
        std::size_t n = behaviours_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->started_ && !b->doomed_ && b->enabled_ && b->owner_->active_in_hierarchy_) b->fixed_update();
        }
        hooks.fixed_step.raise();
        std::size_t nt = tasks_.size();
        for (std::size_t i = 0; i < nt; ++i) {
            auto task = tasks_[i];
            if (!task->finished() && !task->running && task->kind == detail::WaitKind::FixedStep &&
                time_.fixed_step_count >= task->fixed_step)
                resume(*task);
        }
        time_.in_fixed = false;
    }
}

void Runtime::run_starts() {
    std::vector<Behaviour*> batch;
    batch.swap(pending_starts_);
    for (Behaviour* b : batch) {
        if (!b) continue;
        b->start_queued_ = false;
        if (b->started_ || b->destroy_pending_ || b->doomed_) continue;
        if (!b->enabled_ || !b->owner_->active_in_hierarchy_) continue;  // queued again when enabled
        b->started_ = true;
        b->start();
    }
}

void Runtime::run_updates() {
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && !b->doomed_ && b->enabled_ && b->owner_->active_in_hierarchy_) b->update();
    }
}

void Runtime::run_late_updates() {
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && !b->doomed_ && b->enabled_ && b->owner_->active_in_hierarchy_) b->late_update();
    }
}

// ---- routines ---------------------------------------------------------------------------------

namespace detail {

RoutineTask::~RoutineTask() {
    if (root) root.destroy();
}

void suspend_on(RoutineTask& task, std::coroutine_handle<> h, WaitKind kind) {
    auto& t = Runtime::current().time_state();
    task.resume_point = h;
    task.kind = kind;
    task.frame = t.frame_count;
}

}  // namespace detail

RoutineHandle Runtime::start_routine(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner || !owner->owner_ || !owner->owner_->active_in_hierarchy_) {
        log::error("Coroutine couldn't be started because the game object '" +
                   (owner && owner->owner_ ? owner->owner_->name() : std::string("?")) + "' is inactive!");
        return {};
    }
    auto task = std::make_shared<detail::RoutineTask>();
    auto h = routine.release();
    h.promise().task = task.get();
    task->owner = owner;
    task->root = h;
    task->resume_point = h;
    owner->routines_.push_back(task);
    tasks_.push_back(task);
    resume(*task);
    return RoutineHandle(task);
}

void Runtime::resume(detail::RoutineTask& task) {
    if (task.finished() || task.running) return;
    task.kind = detail::WaitKind::None;
    task.ready = nullptr;
    task.running = true;
    task.resume_point.resume();
    task.running = false;
    if (task.finished() && task.root) {
        auto root = std::exchange(task.root, {});
        root.destroy();
    }
}

void Runtime::stop_routine(const std::shared_ptr<detail::RoutineTask>& task) {
    if (!task || task->finished()) return;
    task->stopped = true;
    task->ready = nullptr;
    // A routine that stops itself runs on to its next wait; its frame goes then.
    if (!task->running && task->root) {
        auto root = std::exchange(task->root, {});
        root.destroy();
    }
}

void Runtime::stop_routines_of(Behaviour* b) {
    auto list = std::move(b->routines_);
    b->routines_.clear();
    for (auto& w : list)
        if (auto t = w.lock()) stop_routine(t);
}

std::size_t Runtime::routine_count() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished(); }));
}

void Runtime::resume_routines() {
    std::size_t n = tasks_.size();
    const double now = time_.time, real = time_.unscaled_time;
    const long long frame = time_.frame_count;
    for (std::size_t i = 0; i < n; ++i) {
        detail::RoutineTask* task = tasks_[i].get();
        if (task->finished() || task->running || task->frame >= frame) continue;
        bool ready = false;
        switch (task->kind) {
            case detail::WaitKind::Seconds: ready = now >= task->until - kTimeEpsilon; break;
            case detail::WaitKind::Realtime: ready = real >= task->until - kTimeEpsilon; break;
            case detail::WaitKind::NextFrame: ready = true; break;
            case detail::WaitKind::Condition: ready = !task->ready || task->ready(); break;
            default: break;
        }
        if (ready) {
            auto keep = tasks_[i];
            resume(*keep);
        }
    }
}

void Runtime::run_end_of_frame() {
    time_.in_end_of_frame = true;
    std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto task = tasks_[i];
        if (!task->finished() && !task->running && task->kind == detail::WaitKind::EndOfFrame &&
            time_.frame_count >= static_cast<long long>(task->until))
            resume(*task);
    }
    time_.in_end_of_frame = false;
}

// ---- scheduled calls --------------------------------------------------------------------------

void Runtime::schedule(Behaviour* owner, const std::string& name, double delay, double period,
                       std::function<void()> fn) {
    auto inv = std::make_unique<Invocation>();
    inv->owner = owner;
    inv->name = name;
    inv->due = time_.time + std::max(0.0, delay);
    inv->period = period;
    inv->frame = time_.frame_count;
    inv->fn = std::move(fn);
    invocations_.push_back(std::move(inv));
}

void Runtime::cancel_scheduled(Behaviour* owner, const std::string* name) {
    for (auto& inv : invocations_)
        if (inv->owner == owner && (!name || inv->name == *name)) inv->cancelled = true;
}

bool Runtime::is_scheduled(const Behaviour* owner, const std::string* name) const {
    for (const auto& inv : invocations_)
        if (!inv->cancelled && inv->owner == owner && (!name || inv->name == *name)) return true;
    return false;
}

void Runtime::run_scheduled() {
    std::vector<Invocation*> due;
    for (auto& inv : invocations_)
        if (!inv->cancelled && inv->frame < time_.frame_count && time_.time >= inv->due - kTimeEpsilon)
            due.push_back(inv.get());
    std::stable_sort(due.begin(), due.end(), [](const Invocation* a, const Invocation* b) { return a->due < b->due; });
    for (Invocation* inv : due) {
        if (inv->cancelled) continue;
        if (inv->period < 0) {
            inv->cancelled = true;
        } else {
            inv->due = inv->period > 0 ? inv->due + inv->period : time_.time;
            inv->frame = time_.frame_count;
        }
        auto fn = inv->fn;  // the call may cancel (and so clear) its own entry
        fn();
    }
    std::erase_if(invocations_, [](const auto& inv) { return inv->cancelled; });
}

// ---- objects ----------------------------------------------------------------------------------

GameObject* Runtime::create_object(const std::string& name, Scene* scene, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    GameObject* g = go.get();
    g->name_ = name;
    g->scene_ = parent ? parent->game_object()->scene_ : scene;
    auto t = std::make_unique<Transform>();
    g->transform_ = t.get();
    t->owner_ = g;
    g->components_.push_back(std::move(t));
    g->asleep_ = building_ > 0;
    objects_.push_back(std::move(go));
    if (parent) {
        g->transform_->parent_ = parent;
        parent->children_.push_back(g->transform_);
    }
    refresh_hierarchy(g);
    return g;
}

void Runtime::on_component_added(Component* c) {
    if (Behaviour* b = c->as_behaviour()) {
        b->registry_index_ = behaviours_.size();
        behaviours_.push_back(b);
    }
    GameObject* go = c->owner_;
    if (!go->active_in_hierarchy_) return;
    awaken(c);
    if (Behaviour* b = c->as_behaviour(); b && b->enabled_ && go->active_in_hierarchy_ && !b->enable_notified_)
        enable_behaviour(b);
}

void Runtime::awaken(Component* c) {
    c->awoken_ = true;
    ++waking_;
    c->awake();
    --waking_;
}

void Runtime::enable_behaviour(Behaviour* b) {
    b->enable_notified_ = true;
    if (!b->started_) queue_start(b);
    ++waking_;
    b->on_enable();
    --waking_;
}

void Runtime::disable_behaviour(Behaviour* b) {
    b->enable_notified_ = false;
    b->on_disable();
}

void Runtime::queue_start(Behaviour* b) {
    if (b->start_queued_ || b->started_) return;
    b->start_queued_ = true;
    pending_starts_.push_back(b);
}

void Runtime::behaviour_enabled_changed(Behaviour* b) {
    GameObject* go = b->owner_;
    if (!go || !go->active_in_hierarchy_ || b->destroy_pending_) return;
    if (b->enabled_) {
        if (!b->awoken_) awaken(b);
        if (b->enabled_ && !b->enable_notified_ && go->active_in_hierarchy_) enable_behaviour(b);
    } else if (b->enable_notified_) {
        disable_behaviour(b);
    }
}

void Runtime::hierarchy_activation_changed(GameObject* go) { refresh_hierarchy(go); }

void Runtime::refresh_hierarchy(GameObject* go) {
    Transform* parent = go->transform_->parent_;
    bool parent_active = parent ? parent->owner_->active_in_hierarchy_ : true;
    bool now = !go->is_template() && !go->asleep_ && !go->destroy_pending_ && go->active_self_ && parent_active;
    if (now == go->active_in_hierarchy_) return;
    go->active_in_hierarchy_ = now;
    if (now)
        activate(go);
    else
        deactivate(go);
    auto children = go->transform_->children_;
    for (Transform* c : children)
        if (c->owner_ && c->parent_ == go->transform_) refresh_hierarchy(c->owner_);
}

void Runtime::activate(GameObject* go) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        if (!go->active_in_hierarchy_) return;  // a callback switched it off again
        Component* c = go->components_[i].get();
        if (c->destroy_pending_) continue;
        if (!c->awoken_) awaken(c);
        if (Behaviour* b = c->as_behaviour(); b && b->enabled_ && !b->enable_notified_ && go->active_in_hierarchy_)
            enable_behaviour(b);
    }
}

void Runtime::deactivate(GameObject* go) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Behaviour* b = go->components_[i]->as_behaviour();
        if (!b) continue;
        if (b->enable_notified_) disable_behaviour(b);
        stop_routines_of(b);
    }
}

void Runtime::wake(GameObject* root) {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->asleep_ = false;
        for (Transform* c : g->transform_->children_) stack.push_back(c->owner_);
    }
    refresh_hierarchy(root);
}

void Runtime::move_to_scene(GameObject* root, Scene* scene) {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = scene;
        for (Transform* c : g->transform_->children_) stack.push_back(c->owner_);
    }
}

void Runtime::dont_destroy_on_load(GameObject* obj) {
    if (!obj || obj->is_template()) return;
    GameObject* root = obj->transform_->root()->owner_;
    if (root != obj) log::warning("dont_destroy_on_load only works for root objects; keeping '" + root->name() + "'");
    move_to_scene(root, scenes_->persistent());
}

void Runtime::destroy(Object* obj, double delay) {
    if (!obj) return;
    pending_destroys_.push_back({Ref<Object>(obj), time_.time + std::max(0.0, delay)});
    if (delay <= 0 && waking_ > 0) doom(obj);
}

// An object destroyed while something wakes (a duplicate service removing itself in awake or
// on_enable) takes no part in the frame: no start, no update of any kind, only its destruction
// hooks at the end of the frame. Destruction asked for elsewhere keeps the frame as it is.
void Runtime::doom(Object* obj) {
    if (auto* c = dynamic_cast<Component*>(obj)) {
        if (Behaviour* b = c->as_behaviour()) b->doomed_ = true;
        return;
    }
    auto* go = dynamic_cast<GameObject*>(obj);
    if (!go) return;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components_)
            if (Behaviour* b = c->as_behaviour()) b->doomed_ = true;
        for (Transform* t : g->transform_->children_) stack.push_back(t->owner_);
    }
}

void Runtime::destroy_immediate(Object* obj) {
    if (!obj || !obj->alive()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        destroy_now(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        destroy_component_now(c);
    }
}

void Runtime::run_destructions() {
    std::vector<Ref<Object>> due;
    for (auto& p : pending_destroys_)
        if (time_.time >= p.due - kTimeEpsilon) due.push_back(p.target);
    std::erase_if(pending_destroys_,
                  [&](const PendingDestroy& p) { return !p.target || time_.time >= p.due - kTimeEpsilon; });
    // An earlier destruction in this batch may have taken a later one with it; its reference is empty then.
    for (auto& r : due)
        if (Object* o = r.object()) destroy_immediate(o);
}

void Runtime::destroy_now(GameObject* go) {
    if (!go || !go->alive() || go->destroy_pending_) return;
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.push_back(g);
        for (auto it = g->transform_->children_.rbegin(); it != g->transform_->children_.rend(); ++it)
            stack.push_back((*it)->owner_);
    }
    for (GameObject* g : subtree) g->destroy_pending_ = true;
    for (GameObject* g : subtree) {
        for (auto& c : g->components_) {
            c->destroy_pending_ = true;
            if (Behaviour* b = c->as_behaviour()) {
                if (b->enable_notified_) disable_behaviour(b);
                stop_routines_of(b);
                cancel_scheduled(b, nullptr);
            }
        }
    }
    for (GameObject* g : subtree)
        for (std::size_t i = 0; i < g->components_.size(); ++i)
            if (g->components_[i]->awoken_) g->components_[i]->on_destroy();
    if (Transform* p = go->transform_->parent_) {
        std::erase(p->children_, go->transform_);
        go->transform_->parent_ = nullptr;
    }
    for (GameObject* g : subtree) {
        g->active_in_hierarchy_ = false;
        for (auto& c : g->components_) {
            if (Behaviour* b = c->as_behaviour()) {
                // Again: on_disable and on_destroy may have started routines or scheduled calls.
                stop_routines_of(b);
                cancel_scheduled(b, nullptr);
                unregister_behaviour(b);
            }
            c->mark_destroyed();
        }
        g->mark_destroyed();
    }
    dirty_ = true;
}

void Runtime::destroy_component_now(Component* c) {
    GameObject* go = c->owner_;
    if (!go || c == go->transform_ || c->destroy_pending_) {
        if (c == go->transform_) log::error("a Transform cannot be removed from its object");
        return;
    }
    c->destroy_pending_ = true;
    if (Behaviour* b = c->as_behaviour()) {
        if (b->enable_notified_) disable_behaviour(b);
        stop_routines_of(b);
        cancel_scheduled(b, nullptr);
        unregister_behaviour(b);
    }
    if (c->awoken_) c->on_destroy();
    c->mark_destroyed();
    auto it = std::find_if(go->components_.begin(), go->components_.end(), [c](const auto& p) { return p.get() == c; });
    if (it != go->components_.end()) {
        // Freed with the graveyard at the end of the frame, never under a caller's feet.
        auto holder = std::unique_ptr<GameObject>(new GameObject());
        holder->components_.push_back(std::move(*it));
        holder->components_.back()->owner_ = nullptr;
        go->components_.erase(it);
        holder->mark_destroyed();
        graveyard_.push_back(std::move(holder));
    }
}

void Runtime::unregister_behaviour(Behaviour* b) {
    if (b->registry_index_ < behaviours_.size() && behaviours_[b->registry_index_] == b) {
        behaviours_[b->registry_index_] = nullptr;
        behaviour_holes_ = true;
    }
    std::replace(pending_starts_.begin(), pending_starts_.end(), b, static_cast<Behaviour*>(nullptr));
}

void Runtime::compact() {
    if (dirty_) {
        for (auto& o : objects_)
            if (!o->alive()) graveyard_.push_back(std::move(o));
        std::erase_if(objects_, [](const auto& o) { return !o; });
        dirty_ = false;
    }
    if (behaviour_holes_) {
        behaviour_holes_ = false;
        std::erase(behaviours_, nullptr);
        for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->registry_index_ = i;
    }
    std::erase(pending_starts_, nullptr);
    std::erase_if(tasks_, [](const auto& t) { return t->finished() && !t->running; });
}

// ---- application ------------------------------------------------------------------------------

void Runtime::quit() {
    if (quitting_) return;
    quitting_ = true;
    quit_requested_ = true;
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]) b->on_application_quit();
    hooks.quit.raise();
}

void Runtime::set_paused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->owner_->active_in_hierarchy_) b->on_application_pause(paused);
}

// ---- free functions ---------------------------------------------------------------------------

void destroy(Object* obj, double delay) { Runtime::current().destroy(obj, delay); }
void destroy_immediate(Object* obj) { Runtime::current().destroy_immediate(obj); }
void dont_destroy_on_load(GameObject* obj) { Runtime::current().dont_destroy_on_load(obj); }

}  // namespace engine
