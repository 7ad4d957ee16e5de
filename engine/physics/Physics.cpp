/*
 * Answers ray, sweep and overlap queries against the Bullet world, and passes gravity and layer
 * settings on to it. A query first brings in newly joined colliders, then runs a Bullet test with
 * a collector that maps each raw result to a collider slot and filters it by layer mask and
 * trigger flag. Casts turn Bullet's fraction of the path back into a distance. With no world,
 * queries come back empty, and so do casts with no direction or no positive distance.
 */
#include "engine/physics/Physics.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsInternal.hpp"

namespace engine::physics {

using detail::ColliderSlot;
using detail::from_bt;
using detail::ObjectInfo;
using detail::to_bt;

namespace {

// An endless query stops here: far beyond the city, near enough for single precision.
constexpr float kLongest = 10000.0f;

// Null when there is no world. sync_fresh has to run before the test, or colliders that joined
// since the last step would be missed.
PhysicsWorld::Impl* world_for_query() {
    PhysicsWorld* w = PhysicsWorld::find();
    if (!w) return nullptr;
    w->impl().sync_fresh();
    return &w->impl();
}

// Runs on broadphase candidates, so objects without an ObjectInfo, or with one marked empty, are
// dropped before the costlier shape test.
bool queryable(const btBroadphaseProxy* proxy) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* info = static_cast<const ObjectInfo*>(o->getUserPointer());
    return info && !info->empty;
}

// Bullet reports the child of a compound, or the triangle of a mesh, through m_triangleIndex. A
// lone convex shape comes without shape info and gives -1.
int child_of(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// Gathers ray hits in one of two ways: with all set, the nearest hit of each slot along the full
// ray; otherwise a single nearest hit, shortening the ray as it goes.
struct RayCollector : btCollisionWorld::RayResultCallback {
    struct Hit {
        const ColliderSlot* slot;
        btScalar fraction;
        btVector3 normal;
    };
    RayCollector(const PhysicsWorld::Impl& w, std::uint32_t m, bool t, bool a)
        : impl(w), mask(m), triggers(t), all(a) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return queryable(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        const ColliderSlot* s = impl.resolve(r.m_collisionObject, child_of(r.m_localShapeInfo));
        // The value returned is the fraction at which Bullet cuts off the rest of the ray. A
        // refused collider returns it unchanged, so it cannot hide something behind it.
        if (!s || !impl.accepts(*s, mask, triggers)) return m_closestHitFraction;
        btVector3 n = normal_in_world
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (all) {
            // One collider can be reported several times, as with a mesh whose triangles are
            // crossed twice. Hits at 0.6 and then 0.3 on the same slot leave one entry at 0.3.
            auto it = std::find_if(hits.begin(), hits.end(), [s](const Hit& h) { return h.slot == s; });
            if (it == hits.end())
                hits.push_back({s, r.m_hitFraction, n});
            else if (r.m_hitFraction < it->fraction)
                *it = {s, r.m_hitFraction, n};
            // The fraction stays at its starting value here; lowering it would lose the colliders
            // farther along.
            return m_closestHitFraction;
        }
        if (hits.empty())
            hits.push_back({s, r.m_hitFraction, n});
        else if (r.m_hitFraction < hits[0].fraction)
            hits[0] = {s, r.m_hitFraction, n};
        m_closestHitFraction = hits[0].fraction;
        // Bullet's own hasHit() reads this member, so it is kept in line with the stored hit.
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;
    }

    const PhysicsWorld::Impl& impl;
    std::uint32_t mask;
    bool triggers;
    bool all;
    std::vector<Hit> hits;
};

// Keeps the first obstacle along a sweep; slot stays null when nothing acceptable was met.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const PhysicsWorld::Impl& w, std::uint32_t m, bool t) : impl(w), mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return queryable(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
        const ColliderSlot* s = impl.resolve(r.m_hitCollisionObject, child_of(r.m_localShapeInfo));
        // A shape that already overlaps where the sweep starts is not in its way.
        if (!s || !impl.accepts(*s, mask, triggers) || r.m_hitFraction <= 0) return m_closestHitFraction;
        // The slot test lets a first hit at exactly 1, the end of the path, count although the
        // closest fraction also starts at 1. Between equal fractions the one reported first stays.
        if (slot && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        slot = s;
        m_closestHitFraction = r.m_hitFraction;
        normal = normal_in_world
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite the member's name, Bullet gives a sweep's hit point in world space, so unlike
        // the normal it is not turned.
        point = r.m_hitPointLocal;
        return m_closestHitFraction;
    }

    const PhysicsWorld::Impl& impl;
    std::uint32_t mask;
    bool triggers;
    const ColliderSlot* slot = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
};

// Collects the slots that touch a probe object. A slot is added once per contact point, so the
// caller has to remove duplicates.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const PhysicsWorld::Impl& w, const btCollisionObject& p, std::uint32_t m, bool t)
        : impl(w), probe(p), mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != &probe && queryable(proxy);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet may put the probe on either side of the pair, so the other side's wrapper and
        // index are picked to match.
        const bool first_is_probe = w0->getCollisionObject() == &probe;
        const btCollisionObjectWrapper* w = first_is_probe ? w1 : w0;
        int child = first_is_probe ? i1 : i0;
        // Without an index in the contact itself, the wrapper's own index names the child.
        if (child < 0) child = w->m_index;
        const ColliderSlot* s = impl.resolve(w->getCollisionObject(), child);
        // Bullet also reports points that are still slightly apart; a positive distance is such a
        // gap, while zero counts as touching.
        if (s && cp.getDistance() <= 0 && impl.accepts(*s, mask, triggers)) found.push_back(s);
        return 0;
    }

    const PhysicsWorld::Impl& impl;
    const btCollisionObject& probe;
    std::uint32_t mask;
    bool triggers;
    std::vector<const ColliderSlot*> found;
};

std::optional<RaycastHit> sweep(const btConvexShape& shape, const Vec3& origin, const Quat& orientation,
                                const Vec3& direction, float max_distance, std::uint32_t mask,
                                bool triggers) {
    const float len = glm::length(direction);
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (len < 1e-9f || !(max_distance > 0)) return std::nullopt;
    PhysicsWorld::Impl* w = world_for_query();
    if (!w) return std::nullopt;
    const Vec3 dir = direction / len;
    const float dist = std::min(max_distance, kLongest);
    SweepCollector cb(*w, mask, triggers);
    w->world.convexSweepTest(&shape, to_bt(origin, orientation), to_bt(origin + dir * dist, orientation), cb);
    if (!cb.slot) return std::nullopt;
    // This is how far the shape's origin travelled, not how far away the contact point is. A hit
    // at fraction 0.25 of a 20 unit sweep gives 5, whatever the length of the direction passed in.
    const float d = cb.m_closestHitFraction * dist;
    return w->make_hit(*cb.slot, from_bt(cb.point), glm::normalize(from_bt(cb.normal)), d);
}

// Shared by raycast and raycast_all. Without all the result has at most one hit; with it, one per
// collider, sorted from near to far.
std::vector<RaycastHit> ray(const Vec3& origin, const Vec3& direction, float max_distance, std::uint32_t mask,
                            bool triggers, bool all) {
    const float len = glm::length(direction);
    if (len < 1e-9f || !(max_distance > 0)) return {};
    PhysicsWorld::Impl* w = world_for_query();
    if (!w) return {};
    const Vec3 dir = direction / len;
    const float dist = std::min(max_distance, kLongest);
    RayCollector cb(*w, mask, triggers, all);
    w->world.rayTest(to_bt(origin), to_bt(origin + dir * dist), cb);
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RayCollector::Hit& a, const RayCollector::Hit& b) {
                         // Bullet's reporting order is no guide, so ties go by slot id to keep the
                         // result repeatable.
                         return a.fraction != b.fraction ? a.fraction < b.fraction : a.slot->id < b.slot->id;
                     });
    std::vector<RaycastHit> out;
    out.reserve(cb.hits.size());
    for (const auto& h : cb.hits) {
        const float d = h.fraction * dist;
        out.push_back(w->make_hit(*h.slot, origin + dir * d, glm::normalize(from_bt(h.normal)), d));
    }
    return out;
}

}  // namespace

std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                  std::uint32_t layer_mask, bool hit_triggers) {
    auto hits = ray(origin, direction, max_distance, layer_mask, hit_triggers, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> raycast_all(const Vec3& origin, const Vec3& direction, float max_distance,
                                    std::uint32_t layer_mask, bool hit_triggers) {
    return ray(origin, direction, max_distance, layer_mask, hit_triggers, true);
}

std::optional<RaycastHit> linecast(const Vec3& start, const Vec3& end, std::uint32_t layer_mask,
                                   bool hit_triggers) {
    const Vec3 d = end - start;
    // The segment's length serves as the distance limit; equal start and end have no direction and
    // give no hit.
    return raycast(start, d, glm::length(d), layer_mask, hit_triggers);
}

std::optional<RaycastHit> sphere_cast(const Vec3& origin, float radius, const Vec3& direction,
                                      float max_distance, std::uint32_t layer_mask, bool hit_triggers) {
    // Zero and negative radii become a tiny sphere, so such a cast acts almost like a ray.
    btSphereShape shape(std::max(radius, 1e-4f));
    return sweep(shape, origin, Quat(1, 0, 0, 0), direction, max_distance, layer_mask, hit_triggers);
}

std::optional<RaycastHit> box_cast(const Vec3& center, const Vec3& half_extents, const Vec3& direction,
                                   const Quat& orientation, float max_distance, std::uint32_t layer_mask,
                                   bool hit_triggers) {
    // Negative extents count as their size, and a flat box keeps a little thickness on each axis.
    const Vec3 he = glm::max(glm::abs(half_extents), Vec3(1e-4f));
    btBoxShape shape(to_bt(he));
    // Keeps the collision margin well inside thin boxes: a smallest half extent of 0.1 gives 0.02,
    // and from 0.2 upward it stays at 0.04.
    shape.setMargin(std::min(0.04f, 0.2f * std::min({he.x, he.y, he.z})));
    return sweep(shape, center, glm::normalize(orientation), direction, max_distance, layer_mask,
                 hit_triggers);
}

std::vector<Collider*> overlap_sphere(const Vec3& center, float radius, std::uint32_t layer_mask,
                                      bool hit_triggers) {
    PhysicsWorld::Impl* w = world_for_query();
    if (!w || !(radius >= 0)) return {};
    btSphereShape shape(std::max(radius, 1e-4f));
    // The probe lives on the stack for this one test and is not added to the world.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(to_bt(center, Quat(1, 0, 0, 0)));
    OverlapCollector cb(*w, probe, layer_mask, hit_triggers);
    w->world.contactTest(&probe, cb);
    // Sorting by id puts repeated slots side by side, which std::unique needs to remove them.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderSlot* a, const ColliderSlot* b) { return a->id < b->id; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    std::vector<Collider*> out;
    out.reserve(cb.found.size());
    for (const ColliderSlot* s : cb.found) out.push_back(s->collider);
    return out;
}

Vec3 gravity() {
    return PhysicsWorld::current().gravity();
}
void set_gravity(const Vec3& g) {
    PhysicsWorld::current().set_gravity(g);
}

void ignore_layer_collision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::current().impl().set_layer_meets(layer1, layer2, !ignore);
}

bool get_ignore_layer_collision(int layer1, int layer2) {
    // An out-of-range layer has no bits and therefore reads as ignored. For layers 3 and 5, bit 5
    // of layer 3's mask decides.
    return (layer_collision_mask(layer1) & layer_bit(layer2)) == 0;
}

std::uint32_t layer_collision_mask(int layer) {
    // Guards the array index below. With no world, a valid layer meets every layer.
    if (layer < 0 || layer >= 32) return 0;
    PhysicsWorld* w = PhysicsWorld::find();
    return w ? w->impl().layer_meets[static_cast<std::size_t>(layer)] : all_layers;
}

void sync_transforms() {
    if (PhysicsWorld* w = PhysicsWorld::find()) w->sync_transforms();
}

}  // namespace engine::physics
