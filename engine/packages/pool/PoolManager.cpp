/*
 * Keeps reusable copies of templates and hands them out by pool name. Waking managers join a
 * shared list, which the free functions search before passing the call to the manager that holds
 * the name. Within a pool, a copy and its out flag share an index, and that flag alone decides
 * whether spawn may take it. Delayed despawns wait in a queue that update drains, and both
 * immediate and delayed ones end in put_back, which frees the copy.
 */
#include "engine/packages/pool/PoolManager.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Statics.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace engine::pool {

ENGINE_COMPONENT(PoolManager)

namespace {
// Managers in the order they woke; the first that holds a name serves it.
Static<std::vector<Ref<PoolManager>>> managers;
}  // namespace

void PoolDescription::describe(Fields& f) {
    f("name", name);
    f("prefab", prefab);
    f("size", size);
}

void PoolManager::describe(Fields& f) { f("pools", pools); }

void PoolManager::awake() {
    managers->push_back(Ref<PoolManager>(this));
    GameObject* shelf = game_object()->create_child("Pooled");
    // The shelf goes inactive before any copy is made under it, so filling the pools wakes none of
    // them.
    shelf->set_active(false);
    shelf_ = shelf;
    for (const auto& d : pools) {
        // Only pools already built count as duplicates, so an entry skipped for lacking a template
        // does not block a later one of the same name.
        if (find(d.name)) {
            log::warning("Pool '" + d.name + "' is listed twice on " + game_object()->name() + "; the first is kept");
            continue;
        }
        if (!d.prefab) {
            log::warning("Pool '" + d.name + "' on " + game_object()->name() + " has no template");
            continue;
        }
        live_.push_back(Pool{d.name, d.prefab, {}, {}});
        // A size of zero still registers the pool; its first spawn then makes the first copy.
        for (int i = 0; i < d.size; ++i) make_copy(live_.back());
    }
}

void PoolManager::on_destroy() {
    auto& list = managers.get();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<PoolManager>& m) { return !m || m.get() == this; }),
               list.end());
}

PoolManager::Pool* PoolManager::find(const std::string& name) {
    for (auto& p : live_)
        if (p.name == name) return &p;
    return nullptr;
}

const PoolManager::Pool* PoolManager::find(const std::string& name) const {
    for (const auto& p : live_)
        if (p.name == name) return &p;
    return nullptr;
}

// Appends to both lists together to keep their indices matched. Returns null, leaving the pool
// unchanged, when the shelf is gone or no copy could be made.
GameObject* PoolManager::make_copy(Pool& p) {
    if (!shelf_) return nullptr;
    GameObject* copy = instantiate(p.prefab.get(), shelf_->transform());
    if (!copy) return nullptr;
    // The copy is inactive in its own right too, otherwise it would wake as soon as spawn moved it
    // off the shelf, before it was placed.
    copy->set_active(false);
    p.copies.emplace_back(copy);
    p.out.push_back(false);
    return copy;
}

GameObject* PoolManager::spawn(const std::string& pool, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    Pool* p = find(pool);
    if (!p) return nullptr;
    GameObject* obj = nullptr;
    std::size_t index = 0;
    // Takes the lowest free index and skips copies destroyed elsewhere, whose slots stay in the
    // list. With two copies both out, nothing is found and a third is made at index 2.
    for (std::size_t i = 0; i < p->copies.size(); ++i) {
        if (p->copies[i] && !p->out[i]) {
            obj = p->copies[i].get();
            index = i;
            break;
        }
    }
    if (!obj) {
        obj = make_copy(*p);
        if (!obj) return nullptr;
        index = p->copies.size() - 1;
    }
    p->out[index] = true;
    // Parent first, then pose, then activation: changing the parent afterwards could shift the
    // pose, and the object's components should wake already in place.
    obj->transform()->set_parent(parent, false);
    obj->transform()->set_position_and_rotation(position, rotation);
    obj->set_active(true);
    return obj;
}

bool PoolManager::despawn(const std::string& pool, GameObject* obj, double delay) {
    if (!obj) return false;
    const Pool* p = find(pool);
    // Tests membership only, not whether the copy is out, so despawning one that is already free
    // also returns true.
    bool ours = p && std::any_of(p->copies.begin(), p->copies.end(), [obj](const Ref<GameObject>& c) { return c.get() == obj; });
    if (!ours) log::warning("Despawn of " + obj->name() + ", which pool '" + pool + "' did not spawn");
    // A second despawn of the same object replaces the first.
    due_.erase(std::remove_if(due_.begin(), due_.end(), [obj](const Due& d) { return d.obj.get() == obj; }),
               due_.end());
    if (delay <= 0) {
        put_back(pool, obj);
    } else {
        // Stored as an absolute game time: a delay of 2 asked for at time 10 falls due in the
        // first update at 12 or later. Until then the copy stays active and counts as out.
        due_.push_back(Due{Ref<GameObject>(obj), time::time() + delay, pool});
    }
    return ours;
}

void PoolManager::update() {
    if (due_.empty()) return;
    const double now = time::time();
    // Due entries leave the queue before any is handled, since deactivating an object can run
    // component code that calls despawn and changes due_ during the loop.
    std::vector<Due> ready;
    for (auto it = due_.begin(); it != due_.end();) {
        if (it->at <= now) {
            ready.push_back(*it);
            it = due_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : ready)
        if (d.obj) put_back(d.pool, d.obj.get());
}

// Deactivates the object whatever happens next. Only a copy of the named pool is also marked free
// and moved back to the shelf.
void PoolManager::put_back(const std::string& pool, GameObject* obj) {
    obj->set_active(false);
    Pool* p = find(pool);
    if (!p) return;
    for (std::size_t i = 0; i < p->copies.size(); ++i) {
        if (p->copies[i].get() == obj) {
            p->out[i] = false;
            if (shelf_) obj->transform()->set_parent(shelf_->transform(), false);
        }
    }
}

int PoolManager::spawned_count(const std::string& pool) const {
    const Pool* p = find(pool);
    if (!p) return 0;
    int n = 0;
    // A copy destroyed while out keeps its flag, so the reference is checked as well.
    for (std::size_t i = 0; i < p->copies.size(); ++i) n += (p->copies[i] && p->out[i]) ? 1 : 0;
    return n;
}

int PoolManager::size(const std::string& pool) const {
    const Pool* p = find(pool);
    if (!p) return 0;
    return static_cast<int>(std::count_if(p->copies.begin(), p->copies.end(), [](const Ref<GameObject>& c) { return bool(c); }));
}

PoolManager* manager_of(const std::string& pool) {
    for (auto& m : managers.get())
        if (m && m->holds(pool)) return m.get();
    return nullptr;
}

GameObject* spawn(const std::string& pool, const Vec3& position, const Quat& rotation, Transform* parent) {
    PoolManager* m = manager_of(pool);
    if (!m) {
        log::error("No object pool named '" + pool + "'");
        return nullptr;
    }
    return m->spawn(pool, position, rotation, parent);
}

// With an unknown pool name the object is left active and untouched, whereas the manager's own
// despawn deactivates objects it does not recognise.
void despawn(const std::string& pool, GameObject* obj, double delay) {
    if (!obj) return;
    PoolManager* m = manager_of(pool);
    if (!m) {
        log::error("No object pool named '" + pool + "' to take back " + obj->name());
        return;
    }
    m->despawn(pool, obj, delay);
}

}  // namespace engine::pool
