#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine::pool {

// One pool as scene data: the template it copies and how many copies it makes up front.
struct PoolDescription {
    std::string name;
    Ref<GameObject> prefab;
    int size = 0;

    void describe(Fields& f);
};

// Object pools addressed by name, like the pool package of a commercial engine. When it wakes it
// makes `size` inactive copies of each pool's template on an inactive shelf under its own object. A spawn takes a free
// copy (or makes another when all are out), places it and activates it; a despawn, now or after a
// delay in game time, deactivates it and puts it back under the manager for the next spawn.
class PoolManager : public Behaviour {
public:
    std::vector<PoolDescription> pools;

    void describe(Fields& f) override;
    void awake() override;
    void update() override;
    void on_destroy() override;

    GameObject* spawn(const std::string& pool, const Vec3& position, const Quat& rotation, Transform* parent);
    // False (with a logged warning) when the object is not one of this pool's copies; it is then
    // deactivated after the delay all the same, but not kept for reuse.
    bool despawn(const std::string& pool, GameObject* obj, double delay);

    // Copies of the pool that are out (spawned and not yet despawned), and copies kept in all.
    int spawned_count(const std::string& pool) const;
    int size(const std::string& pool) const;
    bool holds(const std::string& pool) const { return find(pool) != nullptr; }

private:
    struct Pool {
        std::string name;
        Ref<GameObject> prefab;
        std::vector<Ref<GameObject>> copies;
        std::vector<bool> out;
    };
    struct Due {
        Ref<GameObject> obj;
        double at = 0;
        std::string pool;
    };
    Pool* find(const std::string& name);
    const Pool* find(const std::string& name) const;
    GameObject* make_copy(Pool& p);
    void put_back(const std::string& pool, GameObject* obj);

    Ref<GameObject> shelf_;  // inactive holder of the free copies: they never wake while kept
    std::vector<Pool> live_;
    std::vector<Due> due_;
};

// The pools of the loaded scenes, found by name. A name no manager holds is logged and gives nothing.
GameObject* spawn(const std::string& pool, const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0),
                  Transform* parent = nullptr);
void despawn(const std::string& pool, GameObject* obj, double delay = 0);
PoolManager* manager_of(const std::string& pool);

}  // namespace engine::pool
