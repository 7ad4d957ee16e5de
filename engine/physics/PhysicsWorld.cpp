#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsInternal.hpp"

namespace engine {

using namespace detail;

namespace {

constexpr float kSleepLinear = 0.1f;    // m/s under which a body may fall asleep
constexpr float kSleepAngular = 0.1f;   // rad/s
constexpr float kContactSlop = 0.005f;  // solid shapes this close count as touching
constexpr float kMinExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;
constexpr float kPlaceholderRadius = 0.05f;
// A kinematic body moved farther than this between steps was placed, not driven: it gets no velocity
// from the jump (a spawner moving a car across the city must not fling what it lands beside).
constexpr float kTeleportDistance = 5.0f;

enum Phase { Enter, Stay, Exit };

const ObjectInfo* info_of(const btCollisionObject* o) {
    return static_cast<const ObjectInfo*>(o->getUserPointer());
}

float combine(PhysicsMaterialCombine a, PhysicsMaterialCombine b, float x, float y) {
    switch (std::max(a, b)) {
        case PhysicsMaterialCombine::Average:
            return 0.5f * (x + y);
        case PhysicsMaterialCombine::Minimum:
            return std::min(x, y);
        case PhysicsMaterialCombine::Multiply:
            return x * y;
        case PhysicsMaterialCombine::Maximum:
            break;
    }
    return std::max(x, y);
}

// Every new contact point of solid colliders: the two colliders' materials give its friction and
// bounce. Contacts with a triangle mesh also take the triangle's face normal near inner edges, so a
// box landing on the seam of two flat triangles does not get kicked sideways (the mesh is body 1).
bool on_contact_added(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int part1, int index1) {
    if (!w0->getCollisionObject()->hasContactResponse() || !w1->getCollisionObject()->hasContactResponse())
        return true;  // a trigger: nothing to mix
    btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    const ColliderSlot* a = resolve(w0->getCollisionObject(), index0);
    const ColliderSlot* b = resolve(w1->getCollisionObject(), index1);
    if (a && b) {
        const PhysicsMaterial& ma = a->collider->material;
        const PhysicsMaterial& mb = b->collider->material;
        cp.m_combinedFriction =
            std::max(0.0f, combine(ma.friction_combine, mb.friction_combine, ma.friction, mb.friction));
        cp.m_combinedRestitution = std::clamp(
            combine(ma.bounce_combine, mb.bounce_combine, ma.bounciness, mb.bounciness), 0.0f, 1.0f);
    }
    return true;
}

Vec3 abs3(const Vec3& v) {
    return Vec3(std::abs(v.x), std::abs(v.y), std::abs(v.z));
}

float fixed_delta() {
    auto* rt = Runtime::current_or_null();
    return rt ? static_cast<float>(rt->time_state().fixed_delta) : 0.02f;
}

// Drag per second as the game's tuning assumes it (v /= 1 + drag * dt), expressed as Bullet's damping,
// which scales velocity by (1 - damping)^dt.
float bullet_damping(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

template <class T>
void erase_value(std::vector<T>& v, const T& x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

}  // namespace

namespace {
// Who meets whom, as broadphase groups: triggers need a body (kinematic or dynamic) on one side,
// solid pairs a dynamic body. The broadphase proxies carry these, so most pairs that can never meet
// (two cars) are turned away before their objects are looked at.
enum Group : int {
    StaticSolid = 1,
    StaticTrigger = 2,
    KinematicSolid = 4,
    BodyTrigger = 8,  // follows a body
    DynamicSolid = 16,
};
constexpr int kAllGroups = StaticSolid | StaticTrigger | KinematicSolid | BodyTrigger | DynamicSolid;

std::pair<int, int> group_of(const ObjectInfo& info) {
    if (info.empty) return {0, 0};
    if (info.trigger)
        return info.motion == Motion::Static ? std::pair{StaticTrigger + 0, KinematicSolid | BodyTrigger | DynamicSolid}
                                             : std::pair{BodyTrigger + 0, kAllGroups};
    switch (info.motion) {
        case Motion::Static:
            return {StaticSolid, BodyTrigger | DynamicSolid};
        case Motion::Kinematic:
            return {KinematicSolid, StaticTrigger | BodyTrigger | DynamicSolid};
        case Motion::Dynamic:
            break;
    }
    return {DynamicSolid, kAllGroups};
}
}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const ObjectInfo* a = info_of(static_cast<btCollisionObject*>(p0->m_clientObject));
    const ObjectInfo* b = info_of(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || a->empty || b->empty) return false;
    if (a->body && a->body == b->body) return false;
    return (a->meets & b->layers) != 0;
}

ColliderSlot* detail::resolve(const btCollisionObject* o, int child) {
    const ObjectInfo* info = o ? info_of(o) : nullptr;
    if (!info) return nullptr;
    if (info->collider) return info->collider;
    const BodySlot* b = info->body_object;
    if (!b || b->solids.empty()) return nullptr;
    if (!b->compound) return b->solids.front();
    return child >= 0 && child < static_cast<int>(b->solids.size()) ? b->solids[static_cast<std::size_t>(child)]
                                                                     : nullptr;
}

void LayeredWorld::performDiscreteCollisionDetection() {
    btDispatcher* d = getDispatcher();
    // A trigger's points say where the shapes overlapped when they were found, and nothing pushes on
    // them: a box leaving a box volume would keep its deep entry point for as long as the pair lives.
    // Only this step's points count.
    for (int i = 0, n = d->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        if (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse()) m->clearManifold();
    }
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    if (mixed_bodies == 0) return;
    // A body's colliders on layers that do not meet the other side's keep their points out of the
    // solver (and so out of the callbacks).
    for (int i = 0, n = d->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = d->getManifoldByIndexInternal(i);
        const ObjectInfo* i0 = info_of(m->getBody0());
        const ObjectInfo* i1 = info_of(m->getBody1());
        const bool mixed = (i0->body_object && i0->body_object->mixed_layers) ||
                           (i1->body_object && i1->body_object->mixed_layers);
        if (!mixed) continue;
        for (int j = m->getNumContacts() - 1; j >= 0; --j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            const ColliderSlot* c0 = resolve(m->getBody0(), pt.m_index0);
            const ColliderSlot* c1 = resolve(m->getBody1(), pt.m_index1);
            if (c0 && c1 && (c0->meets & c1->layer) == 0) m->removeContactPoint(j);
        }
    }
}

void LayeredWorld::owe_kinematic(BodySlot& b) {
    if (b.kinematic_owed == 0) kinematic_due.push_back(&b);
    b.kinematic_owed = 2;
}

void LayeredWorld::saveKinematicState(btScalar dt) {
    // Bullet gives every awake kinematic body the velocity of its move since the last step, from the two
    // poses. A body whose poses were left alone since that was last worked out out of two equal poses
    // gets the same answer again: only bodies changed since, and once more the step after (their poses
    // are equal then), are asked, with the same answers bit for bit.
    std::size_t kept = 0;
    for (BodySlot* b : kinematic_due) {
        btRigidBody& rb = *b->rb;
        if (!rb.isKinematicObject()) {
            b->kinematic_owed = 0;  // a dynamic body: set_motion owes again if it turns kinematic
            continue;
        }
        if (b->in_bullet && rb.getActivationState() != ISLAND_SLEEPING) {
            rb.saveKinematicState(dt);
            --b->kinematic_owed;
        }
        if (b->kinematic_owed > 0) kinematic_due[kept++] = b;
    }
    kinematic_due.resize(kept);
}

void LayeredWorld::updateAabbs() {
    // Bullet refreshes the box of every awake object. Kinematic objects that stood still keep theirs (the
    // same box again would only reorder the broadphase's bookkeeping) and static ones are refreshed where
    // they are moved: the step refreshes what the sync moved (each once) and the dynamic bodies awake.
    for (btCollisionObject* o : aabb_due)
        if (o->getBroadphaseHandle() && o->isActive()) updateSingleAabb(o);
    aabb_due.clear();
    for (btRigidBody* rb : dynamics)
        if (rb->isActive()) updateSingleAabb(rb);
}

void LayeredWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    if (!body->isStaticOrKinematicObject()) dynamics.push_back(body);
}

void LayeredWorld::removeRigidBody(btRigidBody* body) {
    erase_value(dynamics, body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

// ---- service ------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    fixed_token_ = Runtime::current().hooks.fixed_step.subscribe([this] { step(fixed_delta()); });
}

PhysicsWorld::~PhysicsWorld() {
    if (auto* rt = Runtime::current_or_null()) rt->hooks.fixed_step.unsubscribe(fixed_token_);
}

PhysicsWorld& PhysicsWorld::current() {
    return Runtime::current().service<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::find() {
    auto* rt = Runtime::current_or_null();
    return rt ? rt->find_service<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::step(float dt) {
    impl_->step(dt);
}
void PhysicsWorld::sync_transforms() {
    impl_->sync(false);
}
Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::set_gravity(const Vec3& g) {
    impl_->gravity = g;
    impl_->world.setGravity(to_bt(g));
    for (auto& b : impl_->bodies) impl_->settle(*b);
}

std::size_t PhysicsWorld::collider_count() const {
    return impl_->colliders.size();
}
std::size_t PhysicsWorld::body_count() const {
    return impl_->bodies.size();
}
std::size_t PhysicsWorld::pair_count() const {
    return impl_->pairs.size();
}

// ---- world --------------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    layer_meets.fill(physics::all_layers);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &box_box);
    // Stretch a moving object's broadphase box along its motion (by half its size): a car then crosses
    // several steps of road before its box needs a new place in the tree.
    broadphase.setVelocityPrediction(1.0f);
    world.setGravity(to_bt(gravity));
    // Static colliders sleep; the world refreshes their boxes itself when it moves them.
    world.setForceUpdateAllAabbs(false);
    gContactAddedCallback = &on_contact_added;
    // Boxes on mesh triangles: clip faces (with the boxes' face data) rather than one GJK point a step.
    world.getDispatchInfo().m_enableSatConvex = true;
}

PhysicsWorld::Impl::~Impl() {
    drop_joints(world, nullptr);
    for (auto& s : colliders) {
        s->transform->unwatch();
        if (s->in_bullet) world.removeCollisionObject(s->object.get());
        s->collider->slot_ = nullptr;
    }
    for (auto& b : bodies) {
        b->go->transform()->unwatch();
        if (b->in_bullet) world.removeRigidBody(b->rb.get());
        b->body->slot_ = nullptr;
    }
    colliders.clear();
    bodies.clear();
}

BodySlot* PhysicsWorld::Impl::find_home(const Collider& c) const {
    if (c.kind() == Collider::Kind::Mesh || body_of.empty()) return nullptr;
    for (Transform* t = c.transform(); t; t = t->parent()) {
        auto it = body_of.find(t->game_object());
        if (it != body_of.end()) return it->second;
    }
    return nullptr;
}

BodySlot* PhysicsWorld::Impl::home_of(ColliderSlot& s) const {
    // A collider on a root object can only belong to a body on that object, and adding or removing such
    // a body rehomes it at once: no need to look. Nor while no parent changed and no body came or went.
    const Collider& c = *s.collider;
    if (!s.transform->parent() && (!s.home || s.home->go == c.game_object())) return s.home;
    const std::uint64_t epoch = home_epoch();
    if (s.home_epoch == epoch) return s.home;
    s.home_epoch = epoch;
    return find_home(c);
}

ShapeKey PhysicsWorld::Impl::make_key(const Collider& c, const BodySlot* home) const {
    return make_key(c, home, abs3(c.transform()->lossy_scale()));
}

ShapeKey PhysicsWorld::Impl::make_key(const Collider& c, const BodySlot* home, const Vec3& scale) const {
    ShapeKey k;
    k.kind = c.kind();
    k.scale = scale;
    switch (k.kind) {
        case Collider::Kind::Box: {
            const auto& b = static_cast<const BoxCollider&>(c);
            k.dims = b.size;
            k.center = b.center;
            k.faces = home && home->info.motion == Motion::Dynamic && !c.is_trigger;
            break;
        }
        case Collider::Kind::Sphere: {
            const auto& s = static_cast<const SphereCollider&>(c);
            k.dims = Vec3(s.radius, 0, 0);
            k.center = s.center;
            break;
        }
        case Collider::Kind::Capsule: {
            const auto& s = static_cast<const CapsuleCollider&>(c);
            k.dims = Vec3(s.radius, s.height, static_cast<float>(s.direction));
            k.center = s.center;
            break;
        }
        case Collider::Kind::Mesh: {
            const auto& m = static_cast<const MeshCollider&>(c);
            k.dims = Vec3(static_cast<float>(m.vertices.size()), static_cast<float>(m.triangles.size()), 0);
            k.mesh = m.mesh_version();
            break;
        }
    }
    return k;
}

void PhysicsWorld::Impl::build_shape(ColliderSlot& s) {
    auto h = std::make_unique<ShapeHolder>();
    const ShapeKey& k = s.key;
    const Vec3& sc = k.scale;
    switch (k.kind) {
        case Collider::Kind::Box: {
            const Vec3 he = glm::max(abs3(k.dims * sc) * 0.5f, Vec3(kMinExtent));
            // A margin thicker than the box would round it into something else.
            const float margin = std::min(kBoxMargin, 0.2f * std::min({he.x, he.y, he.z}));
            auto make = [&] {
                auto box = std::make_shared<btBoxShape>(to_bt(he));
                box->setMargin(margin);
                return box;
            };
            if (!k.faces) {
                h->shape = make();
                break;
            }
            // Face data lets a box meet a mesh triangle with a whole face of contacts (see the dispatch
            // info); only boxes of dynamic bodies meet meshes.
            auto& cached = box_cache[{he.x, he.y, he.z, margin}];
            h->shape = cached.lock();
            if (!h->shape) {
                auto box = make();
                box->initializePolyhedralFeatures();
                h->shape = box;
                cached = h->shape;
            }
            break;
        }
        case Collider::Kind::Sphere: {
            float r = std::abs(k.dims.x) * std::max({sc.x, sc.y, sc.z});
            h->shape = std::make_unique<btSphereShape>(std::max(r, kMinExtent));
            break;
        }
        case Collider::Kind::Capsule: {
            int axis = std::clamp(static_cast<int>(k.dims.z), 0, 2);
            float radial = axis == 0   ? std::max(sc.y, sc.z)
                           : axis == 1 ? std::max(sc.x, sc.z)
                                       : std::max(sc.x, sc.y);
            float r = std::max(std::abs(k.dims.x) * radial, kMinExtent);
            float cylinder = std::max(std::abs(k.dims.y) * sc[axis] - 2.0f * r, 0.0f);
            if (axis == 0)
                h->shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 1)
                h->shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else
                h->shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            break;
        }
        case Collider::Kind::Mesh: {
            const auto& m = static_cast<const MeshCollider&>(*s.collider);
            const std::string name = m.game_object() ? m.game_object()->name() : std::string();
            if (m.triangles.size() % 3 != 0)
                log::warning("MeshCollider on '" + name +
                             "': the triangle list is not a multiple of 3; the rest is ignored");
            const int nv = static_cast<int>(m.vertices.size());
            bool bad = false;
            for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
                int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
                if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) {
                    bad = true;
                    continue;
                }
                h->indices.insert(h->indices.end(), {a, b, c});
            }
            if (bad)
                log::warning("MeshCollider on '" + name +
                             "': triangles with vertex indices out of range are ignored");
            if (h->indices.empty()) {
                // A mesh not given yet is no fault; one whose every triangle was bad is.
                if (!m.triangles.empty())
                    log::warning("MeshCollider on '" + name +
                                 "' has no triangles; it takes no part in physics");
                break;
            }
            h->vertices.reserve(m.vertices.size() * 3);
            for (const Vec3& v : m.vertices) {
                Vec3 w = v * sc;
                h->vertices.insert(h->vertices.end(), {w.x, w.y, w.z});
            }
            h->mesh = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(h->indices.size() / 3), h->indices.data(), static_cast<int>(3 * sizeof(int)),
                nv, h->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
            auto tri = std::make_unique<btBvhTriangleMeshShape>(h->mesh.get(), true);
            h->edges = std::make_unique<btTriangleInfoMap>();
            btGenerateInternalEdgeInfo(tri.get(), h->edges.get());
            h->shape = std::move(tri);
            break;
        }
    }
    if (s.holder) retired.push_back(std::move(s.holder));
    s.holder = std::move(h);
}

void PhysicsWorld::Impl::pose_of(const ColliderSlot& s, const BodySlot* home, Vec3& pos, Quat& rot) const {
    pose_of(s, home, s.transform->lossy_scale(), pos, rot);
}

void PhysicsWorld::Impl::pose_of(const ColliderSlot& s, const BodySlot* home, const Vec3& scale, Vec3& pos,
                                 Quat& rot) const {
    const Collider& c = *s.collider;
    const Transform* t = s.transform;
    if (home && !s.trigger && home->go == c.game_object()) {
        // The body's own collider: its frame is the body's.
        pos = scale * s.key.center;
        rot = Quat(1, 0, 0, 0);
        return;
    }
    const Quat q = t->rotation();
    const Vec3 origin = t->position() + q * (scale * s.key.center);
    if (!home || s.trigger) {
        pos = origin;
        rot = q;
        return;
    }
    const Transform* bt = home->go->transform();
    const Quat inv = glm::inverse(bt->rotation());
    pos = inv * (origin - bt->position());
    rot = glm::normalize(inv * q);
}

void PhysicsWorld::Impl::detach(ColliderSlot& s) {
    remove_object(s);
    if (BodySlot* h = s.home) {
        auto before = h->solids.size();
        erase_value(h->solids, &s);
        if (h->solids.size() != before) mark_rebuild(*h);
        erase_value(h->triggers, &s);
    }
    s.child_index = -1;
    s.home = nullptr;
}

void PhysicsWorld::Impl::attach(ColliderSlot& s, BodySlot* home) {
    if (home) wake_body(*home);  // to rest again with all its colliders, the new one too
    s.home = home;
    if (!s.shape()) return;
    if (home && !s.trigger) {
        auto at =
            std::lower_bound(home->solids.begin(), home->solids.end(), &s,
                             [](const ColliderSlot* a, const ColliderSlot* b) { return a->id < b->id; });
        home->solids.insert(at, &s);
        mark_rebuild(*home);
        return;
    }
    if (home) home->triggers.push_back(&s);
    add_object(s);
}

void PhysicsWorld::Impl::add_object(ColliderSlot& s) {
    if (!s.object) {
        s.object = std::make_unique<btCollisionObject>();
        s.object->setUserPointer(&s.info);
    }
    s.info = ObjectInfo{};
    s.info.collider = &s;
    s.info.trigger = s.trigger;
    s.info.body = s.home;
    s.info.motion = s.home ? s.home->info.motion : Motion::Static;
    s.info.layers = s.layer;
    s.info.meets = s.meets;
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape());
    o.setWorldTransform(to_bt(s.pos, s.rot));
    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // A trigger that follows a body is moved by us every step, like a kinematic object.
    flags |= s.home ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    const auto [group, mask] = group_of(s.info);
    world.addCollisionObject(&o, group, mask);
    o.forceActivationState(s.home ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    s.in_bullet = true;
}

void PhysicsWorld::Impl::remove_object(ColliderSlot& s) {
    if (!s.in_bullet) return;
    world.removeCollisionObject(s.object.get());
    s.in_bullet = false;
}

void PhysicsWorld::Impl::add_collider(Collider& c) {
    if (c.slot_) return;
    auto own = std::make_unique<ColliderSlot>();
    ColliderSlot& s = *own;
    s.collider = &c;
    s.transform = c.transform();
    s.id = c.instance_id();
    s.trigger = c.is_trigger;
    s.layer = physics::layer_bit(c.game_object()->layer());
    s.meets = meets_of(s.layer);
    s.order = next_order++;
    c.slot_ = &s;
    if (c.kind() == Collider::Kind::Mesh && c.transform()->parent()) {
        for (Transform* t = c.transform(); t; t = t->parent())
            if (body_of.count(t->game_object())) {
                log::warning("MeshCollider on '" + c.game_object()->name() +
                             "' stays static: mesh colliders do not move with a Rigidbody");
                break;
            }
    }
    BodySlot* home = find_home(c);
    s.home_epoch = home_epoch();
    s.key = make_key(c, home);
    build_shape(s);
    pose_of(s, home, s.pos, s.rot);
    colliders.push_back(std::move(own));
    active.push_back(&s);
    fresh_colliders.push_back(&s);
    attach(s, home);
    flush_rebuilds();
}

void PhysicsWorld::Impl::remove_collider(Collider& c, bool quiet) {
    ColliderSlot* s = c.slot_;
    if (!s) return;
    c.slot_ = nullptr;
    auto it = std::find_if(colliders.begin(), colliders.end(), [s](const auto& p) { return p.get() == s; });
    std::unique_ptr<ColliderSlot> own = std::move(*it);
    colliders.erase(it);
    erase_value(fresh_colliders, s);
    drop_from_step(*s, quiet);

    // Its pairs end now, on both sides, with the sides as they are before it leaves.
    struct Ended {
        Pair pair;
        Side a, b;
    };
    std::vector<Ended> ended;
    for (auto p = pairs.begin(); p != pairs.end();) {
        if (p->second.a == s || p->second.b == s) {
            ++pairs_dropped_;
            if (p->second.entered && !quiet)
                ended.push_back({p->second, side_of(*p->second.a, p->second.trigger),
                                 side_of(*p->second.b, p->second.trigger)});
            p = pairs.erase(p);
        } else {
            ++p;
        }
    }
    detach(*s);
    flush_rebuilds();
    for (const Ended& e : ended) raise_pair(Exit, e.pair, e.a, e.b, nullptr, 0, nullptr);
}

void PhysicsWorld::Impl::add_body(Rigidbody& r) {
    if (r.slot_) return;
    auto own = std::make_unique<BodySlot>();
    BodySlot& b = *own;
    b.body = &r;
    b.go = r.game_object();
    b.placeholder = std::make_unique<btSphereShape>(kPlaceholderRadius);
    btRigidBody::btRigidBodyConstructionInfo ci(1.0f, nullptr, b.placeholder.get());
    b.rb = std::make_unique<btRigidBody>(ci);
    b.rb->setUserPointer(&b.info);
    b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.rb->setSleepingThresholds(kSleepLinear, kSleepAngular);
    b.info.body = &b;
    b.info.body_object = &b;
    const Transform* t = b.go->transform();
    b.pos = t->position();
    b.rot = t->rotation();
    btTransform tr = to_bt(b.pos, b.rot);
    b.rb->setWorldTransform(tr);
    b.rb->setInterpolationWorldTransform(tr);
    b.written_pos = from_bt(tr.getOrigin());
    b.written_rot = from_bt(tr.getRotation());
    r.slot_ = &b;
    ++body_changes_;
    b.order = next_order++;
    active_bodies.push_back(&b);
    bodies.push_back(std::move(own));
    fresh_bodies.push_back(&b);
    body_of[b.go] = &b;
    settle(b);

    // Colliders already in the world below it now move with it.
    for (Collider* c : b.go->get_components_in_children<Collider>(false)) {
        ColliderSlot* s = c->slot_;
        if (!s) continue;
        BodySlot* h = find_home(*c);
        if (h == s->home) continue;
        wake(*s);
        detach(*s);
        pose_of(*s, h, s->pos, s->rot);
        attach(*s, h);
    }
    mark_rebuild(b);
    flush_rebuilds();
    if (b.info.motion == Motion::Dynamic) {
        b.rb->setLinearVelocity(to_bt(r.velocity_));
        b.rb->setAngularVelocity(to_bt(r.angular_velocity_));
        if (r.asleep_)
            b.rb->setActivationState(ISLAND_SLEEPING);
        else
            b.rb->activate(true);
    }
}

void PhysicsWorld::Impl::remove_body(Rigidbody& r) {
    BodySlot* b = r.slot_;
    if (!b) return;
    wake_body(*b);  // its colliders go back to the step's look: they are rehomed below
    erase_value(active_bodies, b);
    erase_value(woken_bodies, b);
    r.velocity_ = from_bt(b->rb->getLinearVelocity());
    r.angular_velocity_ = from_bt(b->rb->getAngularVelocity());
    r.asleep_ = b->info.motion == Motion::Dynamic && b->rb->getActivationState() == ISLAND_SLEEPING;
    r.slot_ = nullptr;
    ++body_changes_;
    if (!rests_on(*b->go)) {
        b->go->transform()->unwatch();
        erase_value(moved_watched, b->go->transform());
    }
    body_of.erase(b->go);
    auto it = std::find_if(bodies.begin(), bodies.end(), [b](const auto& p) { return p.get() == b; });
    std::unique_ptr<BodySlot> own = std::move(*it);
    bodies.erase(it);
    erase_value(fresh_bodies, b);
    erase_value(world.kinematic_due, b);

    std::vector<ColliderSlot*> members = b->solids;
    members.insert(members.end(), b->triggers.begin(), b->triggers.end());
    for (ColliderSlot* s : members) detach(*s);
    drop_joints(world, b->rb.get());
    if (b->in_bullet) world.removeRigidBody(b->rb.get());
    world.mixed_bodies -= b->mixed_layers ? 1 : 0;
    // Its colliders stay: static now, or with a body further up.
    for (ColliderSlot* s : members) {
        BodySlot* h = find_home(*s->collider);
        pose_of(*s, h, s->pos, s->rot);
        attach(*s, h);
    }
    flush_rebuilds();
}

void PhysicsWorld::Impl::apply_mass(BodySlot& b) {
    btRigidBody& rb = *b.rb;
    b.mass = b.body->mass;
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                           btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    if (b.info.motion == Motion::Kinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        // Solid contacts always have a dynamic body on one side: it has the two materials mixed at
        // every new contact point (and the mesh seams smoothed).
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        btScalar m = std::max(b.body->mass, 1e-7f);
        btVector3 inertia(0, 0, 0);
        rb.getCollisionShape()->calculateLocalInertia(m, inertia);
        rb.setMassProps(m, inertia);
    }
    // setMassProps marks a massless body static; a kinematic one is not.
    rb.setCollisionFlags(flags);
    rb.updateInertiaTensor();
    // Bullet keeps gravity as a force, so it follows every change of mass.
    b.gravity = b.body->use_gravity;
    b.gravity_vector = gravity;
    rb.setGravity(b.gravity && b.info.motion == Motion::Dynamic ? to_bt(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::set_motion(BodySlot& b, Motion m) {
    const bool was = b.in_bullet;
    if (was) world.removeRigidBody(b.rb.get());
    b.in_bullet = false;
    std::vector<ColliderSlot*> triggers = b.triggers;
    for (ColliderSlot* s : triggers) remove_object(*s);
    b.info.motion = m;
    apply_mass(b);
    // Back in, so that the pair filter sees the new kind of body.
    for (ColliderSlot* s : triggers) add_object(*s);
    if (was) {
        const auto [group, mask] = group_of(b.info);
        world.addRigidBody(b.rb.get(), group, mask);
        b.in_bullet = true;
    }
    b.rb->setLinearVelocity(btVector3(0, 0, 0));
    b.rb->setAngularVelocity(btVector3(0, 0, 0));
    b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
    if (m == Motion::Kinematic) {
        b.rb->forceActivationState(DISABLE_DEACTIVATION);
        world.owe_kinematic(b);
    } else {
        b.rb->forceActivationState(ACTIVE_TAG);
        b.rb->activate(true);
    }
}

void PhysicsWorld::Impl::settle(BodySlot& b) {
    settle(b, fixed_delta());
}

bool PhysicsWorld::Impl::settle(BodySlot& b, float dt) {
    const Rigidbody& r = *b.body;
    const Motion want = r.is_kinematic ? Motion::Kinematic : Motion::Dynamic;
    bool kept = true;
    if (want != b.info.motion) {
        set_motion(b, want);
        kept = false;
    } else if (r.mass != b.mass || r.use_gravity != b.gravity || gravity != b.gravity_vector) {
        apply_mass(b);
        kept = false;
    }
    if (r.drag != b.drag || r.angular_drag != b.angular_drag || dt != b.damping_dt) {
        kept = false;
        b.drag = r.drag;
        b.angular_drag = r.angular_drag;
        b.damping_dt = dt;
        b.rb->setDamping(bullet_damping(r.drag, dt), bullet_damping(r.angular_drag, dt));
    }
    if (r.constraints != b.constraints) {
        kept = false;
        b.constraints = r.constraints;
        auto free = [&](RigidbodyConstraints f) { return has_constraints(r.constraints, f) ? 0.0f : 1.0f; };
        btVector3 lin(free(RigidbodyConstraints::FreezePositionX),
                      free(RigidbodyConstraints::FreezePositionY),
                      free(RigidbodyConstraints::FreezePositionZ));
        btVector3 ang(free(RigidbodyConstraints::FreezeRotationX),
                      free(RigidbodyConstraints::FreezeRotationY),
                      free(RigidbodyConstraints::FreezeRotationZ));
        b.rb->setLinearFactor(lin);
        b.rb->setAngularFactor(ang);
        b.rb->setLinearVelocity(b.rb->getLinearVelocity() * lin);
        b.rb->setAngularVelocity(b.rb->getAngularVelocity() * ang);
    }
    return kept;
}

void PhysicsWorld::Impl::rebuild(BodySlot& b) {
    b.needs_rebuild = false;
    world.mixed_bodies -= b.mixed_layers ? 1 : 0;
    if (b.in_bullet) {
        world.removeRigidBody(b.rb.get());
        b.in_bullet = false;
    }
    b.compound.reset();
    b.info.empty = b.solids.empty();
    b.info.layers = 0;
    b.info.meets = 0;
    b.mixed_layers = false;
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
        ColliderSlot* s = b.solids[i];
        s->child_index = static_cast<int>(i);
        b.info.layers |= s->layer;
        b.info.meets |= s->meets;
        b.mixed_layers = b.mixed_layers || s->meets != b.solids[0]->meets;
    }
    world.mixed_bodies += b.mixed_layers ? 1 : 0;
    const bool lone = b.solids.size() == 1 && b.solids[0]->pos == Vec3(0) && b.solids[0]->rot == Quat(1, 0, 0, 0);
    if (b.info.empty) {
        b.rb->setCollisionShape(b.placeholder.get());
    } else if (lone) {
        b.rb->setCollisionShape(b.solids[0]->shape());
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (ColliderSlot* s : b.solids) b.compound->addChildShape(to_bt(s->pos, s->rot), s->shape());
        b.rb->setCollisionShape(b.compound.get());
    }
    apply_mass(b);
    const auto [group, mask] = group_of(b.info);
    world.addRigidBody(b.rb.get(), group, mask);
    b.in_bullet = true;
    if (b.info.motion == Motion::Kinematic)
        b.rb->forceActivationState(DISABLE_DEACTIVATION);
    else if (b.rb->getActivationState() != ISLAND_SLEEPING)
        b.rb->activate(true);
}

void PhysicsWorld::Impl::mark_rebuild(BodySlot& b) {
    b.needs_rebuild = true;
    rebuild_due_ = true;
}

void PhysicsWorld::Impl::flush_rebuilds() {
    // In the bodies' order, as Bullet is handed them back; most calls find none due.
    if (std::exchange(rebuild_due_, false))
        for (auto& b : bodies)
            if (b->needs_rebuild) rebuild(*b);
    retired.clear();
}

namespace {
// What make_key would give for an unmoved collider (same home, same scale) and its flags, compared field
// by field without building the key: most colliders of a city never change, and this runs for each
// every step. `layer` is its object's layer bit now; `faces` what a box of its home would be built with.
bool settings_match(const Collider& c, std::uint32_t layer, const ShapeKey& k, bool trigger, std::uint32_t layer_was,
                    bool dynamic_home) {
    if (c.is_trigger != trigger || layer != layer_was) return false;
    switch (k.kind) {
        case Collider::Kind::Box: {
            const auto& b = static_cast<const BoxCollider&>(c);
            const bool faces = dynamic_home && !c.is_trigger;
            return b.size == k.dims && b.center == k.center && faces == k.faces;
        }
        case Collider::Kind::Sphere: {
            const auto& b = static_cast<const SphereCollider&>(c);
            return b.radius == k.dims.x && b.center == k.center;
        }
        case Collider::Kind::Capsule: {
            const auto& b = static_cast<const CapsuleCollider&>(c);
            return b.radius == k.dims.x && b.height == k.dims.y && static_cast<float>(b.direction) == k.dims.z &&
                   b.center == k.center;
        }
        case Collider::Kind::Mesh: {
            const auto& m = static_cast<const MeshCollider&>(c);
            return m.mesh_version() == k.mesh && static_cast<float>(m.vertices.size()) == k.dims.x &&
                   static_cast<float>(m.triangles.size()) == k.dims.y;
        }
    }
    return false;
}
}  // namespace

bool PhysicsWorld::Impl::unchanged(const ColliderSlot& s) const {
    const Collider& c = *s.collider;
    return settings_match(c, physics::layer_bit(c.game_object()->layer()), s.key, s.trigger, s.layer,
                          s.home && s.home->info.motion == Motion::Dynamic);
}

namespace {
// A collider's shape fields as bits, for telling at a glance that none was written since (in line: it
// runs for every resting collider at every step): a value written again compares equal, and a
// different bit only sends it through the full look.
[[gnu::always_inline]] inline std::array<std::uint32_t, 6> shape_bits(const Collider& c, Collider::Kind kind) {
    std::array<std::uint32_t, 6> out{};
    auto put = [&](std::size_t at, const auto& value) { std::memcpy(&out[at], &value, sizeof value); };
    switch (kind) {
        case Collider::Kind::Box: {
            const auto& b = static_cast<const BoxCollider&>(c);
            put(0, b.center);
            put(3, b.size);
            break;
        }
        case Collider::Kind::Sphere: {
            const auto& b = static_cast<const SphereCollider&>(c);
            put(0, b.center);
            put(3, b.radius);
            break;
        }
        case Collider::Kind::Capsule: {
            const auto& b = static_cast<const CapsuleCollider&>(c);
            put(0, b.center);
            put(3, b.radius);
            put(4, b.height);
            put(5, b.direction);
            break;
        }
        case Collider::Kind::Mesh: {
            const auto& m = static_cast<const MeshCollider&>(c);
            put(0, m.mesh_version());
            put(2, static_cast<std::uint64_t>(m.vertices.size()));
            put(4, static_cast<std::uint64_t>(m.triangles.size()));
            break;
        }
    }
    return out;
}
static_assert(sizeof(Vec3) == 3 * sizeof(std::uint32_t) && sizeof(int) == sizeof(std::uint32_t));
}  // namespace

void PhysicsWorld::Impl::rest(ColliderSlot& s) {
    s.rest = static_cast<std::int32_t>(resting.size());
    const Collider& c = *s.collider;
    resting.push_back({&c, c.game_object(), &s, c.game_object()->layer(), c.is_trigger, s.key.kind,
                       shape_bits(c, s.key.kind)});
    s.transform->watch(moved_watched);
}

namespace {
// Takes a slot off its resting list: its place goes to the last one.
template <class Entry, class Slot>
void leave_rest(std::vector<Entry>& list, Slot& s) {
    const auto i = static_cast<std::size_t>(s.rest);
    if (i + 1 != list.size()) {
        list[i] = list.back();
        list[i].slot->rest = s.rest;
    }
    list.pop_back();
    s.rest = -1;
}
}  // namespace

void PhysicsWorld::Impl::wake(ColliderSlot& s) {
    if (s.rest < 0) return;
    leave_rest(resting, s);
    woken.push_back(&s);
    if (s.home) wake_body(*s.home);
}

void PhysicsWorld::Impl::rest_body(BodySlot& b) {
    const Rigidbody& r = *b.body;
    b.rest = static_cast<std::int32_t>(resting_bodies.size());
    resting_bodies.push_back({&r, &b, r.mass, r.drag, r.angular_drag, b.damping_dt, r.constraints, r.use_gravity,
                              r.is_kinematic});
    b.go->transform()->watch(moved_watched);
    for (auto* members : {&b.solids, &b.triggers})
        for (ColliderSlot* s : *members) rest(*s);
}

void PhysicsWorld::Impl::wake_body(BodySlot& b) {
    if (b.rest < 0) return;
    leave_rest(resting_bodies, b);
    woken_bodies.push_back(&b);
    for (auto* members : {&b.solids, &b.triggers})
        for (ColliderSlot* s : *members) wake(*s);
}

void PhysicsWorld::Impl::wake_moved() {
    if (moved_watched.empty()) return;
    const auto moved = std::exchange(moved_watched, {});
    for (Transform* t : moved)
        for (const auto& c : t->game_object()->components()) {
            if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->slot_)
                wake(*col->slot_);
            else if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->slot_)
                wake_body(*rb->slot_);
        }
}

void PhysicsWorld::Impl::wake_changed(float dt) {
    // Woken after the look: waking one may wake others (a body's colliders), which reorders the lists.
    std::vector<ColliderSlot*> colliders_changed;
    for (const RestingCollider& r : resting)
        if (r.collider->is_trigger != r.trigger || r.go->layer() != r.layer || shape_bits(*r.collider, r.kind) != r.shape)
            colliders_changed.push_back(r.slot);
    std::vector<BodySlot*> bodies_changed;
    for (const RestingBody& r : resting_bodies) {
        const Rigidbody& b = *r.body;
        if (b.mass != r.mass || b.drag != r.drag || b.angular_drag != r.angular_drag || dt != r.damping_dt ||
            b.constraints != r.constraints || b.use_gravity != r.gravity || b.is_kinematic != r.kinematic)
            bodies_changed.push_back(r.slot);
    }
    for (ColliderSlot* s : colliders_changed) wake(*s);
    for (BodySlot* b : bodies_changed) wake_body(*b);
}

void PhysicsWorld::Impl::merge_woken() {
    // Back in registration order, as the step has always taken bodies and colliders in.
    const auto merge = [](auto& into, auto& woken_ones) {
        if (woken_ones.empty()) return;
        const auto by_order = [](const auto* a, const auto* b) { return a->order < b->order; };
        std::sort(woken_ones.begin(), woken_ones.end(), by_order);
        const auto middle = static_cast<std::ptrdiff_t>(into.size());
        into.insert(into.end(), woken_ones.begin(), woken_ones.end());
        std::inplace_merge(into.begin(), into.begin() + middle, into.end(), by_order);
        woken_ones.clear();
    };
    merge(active_bodies, woken_bodies);
    merge(active, woken);
}

bool PhysicsWorld::Impl::rests_on(const GameObject& go) const {
    for (const auto& c : go.components()) {
        if (auto* col = dynamic_cast<const Collider*>(c.get()); col && col->slot_ && col->slot_->rest >= 0) return true;
        if (auto* rb = dynamic_cast<const Rigidbody*>(c.get()); rb && rb->slot_ && rb->slot_->rest >= 0) return true;
    }
    return false;
}

void PhysicsWorld::Impl::drop_from_step(ColliderSlot& s, bool quiet) {
    if (s.rest >= 0) {
        wake(s);
        woken.pop_back();
    } else {
        erase_value(active, &s);
    }
    erase_value(woken, &s);
    // Torn down outside the life cycle, its transform may be gone already: only its place on the list
    // of moved transforms is dropped.
    Transform* t = s.transform;
    if (!quiet) {
        if (rests_on(*t->game_object())) return;
        t->unwatch();
    }
    erase_value(moved_watched, t);
}

bool PhysicsWorld::Impl::sync_collider(ColliderSlot& s, bool stepping) {
    const Collider& c = *s.collider;
    const Transform* t = s.transform;
    // Unmoved since it was last taken in: same home, same scale, same pose. Its shape fields and flags
    // are plain fields, so those are looked at every time.
    const bool moved = t->hierarchy_stamp() > s.seen;
    // The common case: nothing to take in (its stamp stays, which still holds).
    if (!moved && unchanged(s)) return true;
    BodySlot* home = moved ? home_of(s) : s.home;
    const bool trigger = c.is_trigger;
    const Vec3 scale = moved ? t->lossy_scale() : Vec3(0);
    const ShapeKey key = make_key(c, home, moved ? abs3(scale) : s.key.scale);
    const std::uint32_t layer = physics::layer_bit(c.game_object()->layer());
    s.seen = Transform::stamp_now();
    if (home != s.home || trigger != s.trigger || !(key == s.key) || layer != s.layer) {
        detach(s);
        s.trigger = trigger;
        s.layer = layer;
        s.meets = meets_of(layer);
        if (!(key == s.key)) {
            s.key = key;
            build_shape(s);
        }
        pose_of(s, home, s.pos, s.rot);
        attach(s, home);
        return false;
    }
    if (!moved) return false;
    Vec3 p;
    Quat q;
    pose_of(s, home, scale, p, q);
    if (p == s.pos && q == s.rot) return false;
    s.pos = p;
    s.rot = q;
    if (s.in_bullet) {
        s.object->setWorldTransform(to_bt(p, q));
        // The step refreshes the boxes of objects that follow a body; static ones sleep.
        if (!stepping || !s.home)
            world.updateSingleAabb(s.object.get());
        else
            world.aabb_due.push_back(s.object.get());
    } else if (home && s.child_index >= 0 && !home->needs_rebuild) {
        if (!home->compound) {
            // A lone collider moved off the body's origin: the body needs a compound now.
            mark_rebuild(*home);
            return false;
        }
        home->compound->updateChildTransform(s.child_index, to_bt(p, q), true);
        home->rb->activate();
        if (home->in_bullet) world.updateSingleAabb(home->rb.get());
    }
    return false;
}

bool PhysicsWorld::Impl::push_pose(BodySlot& b, bool stepping) {
    const Transform* t = b.go->transform();
    if (t->hierarchy_stamp() <= b.seen) return true;
    b.seen = Transform::stamp_now();
    const Vec3 p = t->position();
    const Quat q = t->rotation();
    if (p == b.pos && q == b.rot) return false;
    const Vec3 step = p - b.pos;
    const bool jumped = glm::dot(step, step) > kTeleportDistance * kTeleportDistance;
    b.pos = p;
    b.rot = q;
    const btTransform tr = to_bt(p, q);
    b.rb->setWorldTransform(tr);
    if (b.info.motion == Motion::Kinematic) {
        if (jumped) b.rb->setInterpolationWorldTransform(tr);
        world.owe_kinematic(b);
    }
    if (b.info.motion == Motion::Dynamic) {
        // Moved by a script: a teleport, velocity kept.
        b.rb->setInterpolationWorldTransform(tr);
        b.rb->activate(true);
        b.written_pos = from_bt(tr.getOrigin());
        b.written_rot = from_bt(tr.getRotation());
    }
    if (b.in_bullet && !stepping)
        world.updateSingleAabb(b.rb.get());
    else if (b.in_bullet && b.info.motion == Motion::Kinematic)
        world.aabb_due.push_back(b.rb.get());  // a dynamic one is awake now, and refreshed with the others
    return false;
}

void PhysicsWorld::Impl::sync_fresh() {
    if (fresh_bodies.empty() && fresh_colliders.empty()) return;
    const auto bs = std::exchange(fresh_bodies, {});
    const auto cs = std::exchange(fresh_colliders, {});
    for (BodySlot* b : bs) settle(*b);
    for (ColliderSlot* s : cs) sync_collider(*s, false);
    flush_rebuilds();
    for (BodySlot* b : bs) push_pose(*b, false);
}

void PhysicsWorld::Impl::sync(bool stepping) {
    fresh_bodies.clear();
    fresh_colliders.clear();
    world.aabb_due.clear();
    const float dt = fixed_delta();
    // A body's pose is its transform's whatever its colliders do (a rebuild keeps it), so a body on a
    // root object is taken in in the same pass; one below another object waits until every pending
    // move (its parent's too) is made, when this step makes any.
    const bool moves = stepping && pending_moves_ > 0;
    bool nested = false;
    // What changed since wakes first; bodies and colliders that had nothing to take in at a step rest
    // until something changes.
    wake_moved();
    wake_changed(dt);
    merge_woken();
    for (BodySlot* b : active_bodies) {
        b->still = settle(*b, dt);
        b->busy = false;
        Transform* t = b->go->transform();
        if (stepping) {
            // Taking in poses and colliders leaves velocities as they are.
            b->step_velocity = from_bt(b->rb->getLinearVelocity());
            Rigidbody& r = *b->body;
            if (r.pending_position_) t->set_position(*std::exchange(r.pending_position_, std::nullopt));
            if (r.pending_rotation_) t->set_rotation(*std::exchange(r.pending_rotation_, std::nullopt));
        }
        if (moves && t->parent())
            nested = true;
        else
            b->still = push_pose(*b, stepping) && b->still;
    }
    if (nested)
        for (BodySlot* b : active_bodies)
            if (b->go->transform()->parent()) b->still = push_pose(*b, stepping) && b->still;
    if (stepping) pending_moves_ = 0;
    // Moves made just now may have moved resting colliders (a mesh below a body).
    wake_moved();
    merge_woken();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active.size(); ++i) {
        ColliderSlot& s = *active[i];
        const bool still = sync_collider(s, stepping);
        if (still && stepping && !s.home) {
            rest(s);
            continue;
        }
        if (!still && s.home) s.home->busy = true;
        active[kept++] = &s;
    }
    active.resize(kept);
    flush_rebuilds();
    if (stepping) rest_still_bodies();
}

void PhysicsWorld::Impl::rest_still_bodies() {
    // A kinematic body whose velocity is worked out already (none owed) and that, with every collider
    // of it, had nothing to take in. Its colliders leave the step's look with it.
    bool rested = false;
    std::size_t kept = 0;
    for (BodySlot* b : active_bodies) {
        if (b->still && !b->busy && !b->needs_rebuild && b->kinematic_owed == 0 && b->in_bullet &&
            b->info.motion == Motion::Kinematic) {
            rest_body(*b);
            rested = true;
        } else {
            active_bodies[kept++] = b;
        }
    }
    active_bodies.resize(kept);
    if (rested) std::erase_if(active, [](const ColliderSlot* s) { return s->rest >= 0; });
}

void PhysicsWorld::Impl::write_back() {
    for (auto& bp : bodies) {
        BodySlot& b = *bp;
        if (b.info.motion != Motion::Dynamic || !b.in_bullet) continue;
        const btTransform& tr = b.rb->getWorldTransform();
        const Vec3 p = from_bt(tr.getOrigin());
        const Quat q = from_bt(tr.getRotation());
        if (p == b.written_pos && q == b.written_rot) continue;
        b.written_pos = p;
        b.written_rot = q;
        Transform* t = b.go->transform();
        t->set_position(p);
        t->set_rotation(q);
        b.pos = t->position();
        b.rot = t->rotation();
        // Nothing else moved since the step took the poses in: the pose written is the one Bullet has.
        b.seen = Transform::stamp_now();
    }
}

void PhysicsWorld::Impl::step(float dt) {
    if (dt <= 0) return;
    sync(true);
    world.stepSimulation(dt, 0, dt);
    write_back();
    report_contacts();
}

// ---- contacts -----------------------------------------------------------------------------------

namespace {
struct PendingEvent {
    PairKey key;
    Phase phase;
    std::size_t first = 0, count = 0;
    std::map<PairKey, Pair>::iterator pair;  // good while no collider left since the events were made
};
}  // namespace

PhysicsWorld::Impl::Side PhysicsWorld::Impl::side_of(ColliderSlot& s, bool trigger) {
    Side side;
    side.collider = s.collider;
    side.hooks = listeners(s);
    // A trigger callback names neither body nor velocity: the body matters only when its object is
    // another one to call.
    if (s.home && (!trigger || s.home->go != s.collider->game_object())) {
        side.body = s.home->body;
        side.velocity = s.home->step_velocity;
    }
    return side;
}

ColliderSlot* PhysicsWorld::Impl::resolve(const btCollisionObject* o, int child) const {
    return detail::resolve(o, child);
}

std::uint8_t PhysicsWorld::Impl::hooks_of(Component& c) {
    if (!c.as_behaviour()) return 0;
    const std::type_info& type = typeid(c);
    auto it = hooks_of_type.find(&type);
    if (it == hooks_of_type.end()) {
        // A type the registry does not know may listen to anything.
        const registry::TypeInfo* info = registry::find(type);
        it = hooks_of_type.emplace(&type, info ? info->contact_hooks : registry::AllContactHooks).first;
    }
    return it->second;
}

std::uint8_t PhysicsWorld::Impl::listeners(ColliderSlot& s) {
    // Within the report, component lists change only in callbacks: none since the last look, no change.
    // A side that listened to everything when this report looked is called anyway (behaviour by
    // behaviour, as its components are then), so it needs no new look either.
    const std::uint8_t all = registry::AllContactHooks;
    if (reporting_ && s.listeners.known && s.listeners.callbacks >= report_start_ &&
        (s.listeners.callbacks == callbacks_ || s.listeners.hooks == all))
        return s.listeners.hooks;
    s.listeners.callbacks = callbacks_;
    GameObject* own = s.collider->game_object();
    GameObject* body = s.home && s.home->go != own ? s.home->go : nullptr;
    // Components are only ever appended, and ids are never reused: a list that lost or gained a
    // component has another length or another last id.
    auto seal = [](const GameObject* go) {
        if (!go || go->components().empty()) return std::pair<std::size_t, std::uint64_t>{0, 0};
        return std::pair{go->components().size(), go->components().back()->instance_id()};
    };
    const Listeners::Seal now{body, seal(own), seal(body)};
    if (!(now == s.listeners.seal) || !s.listeners.known) {
        s.listeners.seal = now;
        s.listeners.known = true;
        s.listeners.hooks = 0;
        for (GameObject* go : {own, body})
            if (go)
                for (const auto& c : go->components()) s.listeners.hooks |= hooks_of(*c);
    }
    return s.listeners.hooks;
}

void PhysicsWorld::Impl::report_contacts() {
    touches_.clear();
    report_start_ = ++callbacks_;  // game code ran since the last step
    reporting_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{reporting_};
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        // The points were found where the bodies stood before the step; a dynamic body has moved since
        // (a falling ball met the ground within the step and rests on it now).
        if (!m->getBody0()->isStaticOrKinematicObject() || !m->getBody1()->isStaticOrKinematicObject())
            m->refreshContactPoints(m->getBody0()->getWorldTransform(), m->getBody1()->getWorldTransform());
        const int n = m->getNumContacts();
        if (n == 0) continue;
        // Objects of their own and lone-collider bodies stand for one collider; a compound's points
        // name their child.
        ColliderSlot* const lone0 = resolve(m->getBody0(), 0);
        ColliderSlot* const lone1 = resolve(m->getBody1(), 0);
        const bool whole0 = !info_of(m->getBody0())->body_object || !info_of(m->getBody0())->body_object->compound;
        const bool whole1 = !info_of(m->getBody1())->body_object || !info_of(m->getBody1())->body_object->compound;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderSlot* c0 = whole0 ? lone0 : resolve(m->getBody0(), pt.m_index0);
            ColliderSlot* c1 = whole1 ? lone1 : resolve(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->trigger || c1->trigger;
            if (pt.getDistance() > (trigger ? 0.0f : kContactSlop)) continue;
            // Layers that do not meet, and pairs nobody listens to, raise nothing.
            if ((c0->meets & c1->layer) == 0) continue;
            const auto kind = trigger ? registry::TriggerHooks : registry::CollisionHooks;
            if ((listeners(*c0) & kind) == 0 && (listeners(*c1) & kind) == 0) continue;
            ContactPoint cp;
            if (!trigger) {
                cp.point = from_bt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
                cp.normal = from_bt(pt.m_normalWorldOnB);  // from body 1 toward body 0
                cp.separation = pt.getDistance();
            }
            const auto seq = static_cast<std::uint32_t>(touches_.size());
            if (c0->id < c1->id) {
                touches_.push_back({{c0->id, c1->id}, seq, c0, c1, trigger, cp});
            } else {
                cp.normal = -cp.normal;
                touches_.push_back({{c1->id, c0->id}, seq, c1, c0, trigger, cp});
            }
            // A trigger touched is all a trigger pair needs to know.
            if (trigger && whole0 && whole1) break;
        }
    }
    std::sort(touches_.begin(), touches_.end(),
              [](const Touch& a, const Touch& b) { return a.key != b.key ? a.key < b.key : a.seq < b.seq; });

    // Pairs and this step's touches are both in key order: one merge finds what began, went on and ended.
    std::vector<PendingEvent> events;
    events.reserve(pairs.size() + touches_.size() / 2);
    event_contacts_.clear();
    std::size_t ti = 0;
    auto group = [&](std::size_t& first, std::size_t& count, bool& trigger) {
        const PairKey key = touches_[ti].key;
        trigger = touches_[ti].trigger;
        first = event_contacts_.size();
        while (ti < touches_.size() && touches_[ti].key == key) {
            trigger = trigger || touches_[ti].trigger;
            if (!touches_[ti].trigger) event_contacts_.push_back(touches_[ti].contact);
            ++ti;
        }
        count = event_contacts_.size() - first;
    };
    auto it = pairs.begin();
    while (it != pairs.end() || ti < touches_.size()) {
        if (ti < touches_.size() && (it == pairs.end() || touches_[ti].key < it->first)) {
            const Touch& t = touches_[ti];
            PendingEvent e{t.key, Enter, 0, 0, {}};
            bool trigger = false;
            group(e.first, e.count, trigger);
            e.pair = pairs.emplace_hint(it, e.key, Pair{t.a, t.b, trigger, false});
            events.push_back(e);
            e.phase = Stay;
            events.push_back(e);
        } else if (ti < touches_.size() && touches_[ti].key == it->first) {
            PendingEvent e{touches_[ti].key, Stay, 0, 0, {}};
            e.pair = it;
            bool trigger = false;
            group(e.first, e.count, trigger);
            // A pair that turned from trigger to solid (or back) ends, and begins anew next step.
            if (trigger != it->second.trigger) e.phase = Exit;
            events.push_back(e);
            ++it;
        } else {
            events.push_back({it->first, Exit, 0, 0, it});
            ++it;
        }
    }

    const std::uint64_t dropped = pairs_dropped_;
    for (const PendingEvent& e : events) {
        // A callback that took a collider out ended its pairs: look each pair up again after that.
        auto p = dropped == pairs_dropped_ ? e.pair : pairs.find(e.key);
        if (p == pairs.end()) continue;
        const Pair pair = p->second;
        const Side a = side_of(*pair.a, pair.trigger), b = side_of(*pair.b, pair.trigger);
        const ContactPoint* contacts = e.count ? &event_contacts_[e.first] : nullptr;
        if (e.phase == Exit) {
            pairs.erase(p);
            if (pair.entered) raise_pair(Exit, pair, a, b, nullptr, 0, nullptr);
        } else if (e.phase == Enter) {
            p->second.entered = true;
            raise_pair(Enter, pair, a, b, contacts, e.count, &e.key);
        } else if (pair.entered) {
            raise_pair(Stay, pair, a, b, contacts, e.count, &e.key);
        }
    }
}

void PhysicsWorld::Impl::raise_pair(int phase, const Pair& p, const Side& a, const Side& b,
                                    const ContactPoint* contacts, std::size_t count, const PairKey* key) {
    if (raise(phase, p.trigger, a, b, contacts, count, 1.0f, key))
        raise(phase, p.trigger, b, a, contacts, count, -1.0f, key);
}

bool PhysicsWorld::Impl::raise(int phase, bool trigger, const Side& self, const Side& other,
                               const ContactPoint* contacts, std::size_t count, float normal_sign,
                               const PairKey* key) {
    // Still worth raising: both colliders alive and, unless this is the exit, the pair not ended by an
    // earlier callback (only a collider leaving ends pairs meanwhile, and it counts them).
    const std::uint64_t dropped = pairs_dropped_;
    auto valid = [&] {
        return self.collider && other.collider &&
               (!key || dropped == pairs_dropped_ || pairs.count(*key) != 0);
    };
    if (!valid()) return false;
    // Nobody on this side listens (the cached answer is fresh: it was taken when the side was).
    if ((self.hooks & (trigger ? registry::TriggerHooks : registry::CollisionHooks)) == 0) return true;
    // Nor to stays: most pairs go on for many steps, and most listeners only want the start and the end.
    if (phase == Stay && (self.hooks & (trigger ? registry::TriggerStayHook : registry::CollisionStayHook)) == 0)
        return true;
    Collision collision;
    if (!trigger) {
        collision.collider = other.collider;
        collision.rigidbody = other.body;
        collision.game_object = other.collider->game_object();
        collision.transform = other.collider->transform();
        collision.relative_velocity = other.velocity - self.velocity;
        collision.contacts.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            ContactPoint cp = contacts[i];
            cp.normal *= normal_sign;
            collision.contacts.push_back(cp);
        }
    }
    GameObject* own = self.collider->game_object();
    GameObject* body = self.body ? self.body->game_object() : nullptr;
    // Safe to hold bare: while the collider lives so does its object, and the body's object is that
    // object or an ancestor.
    GameObject* const targets[] = {own, body != own ? body : nullptr};
    for (GameObject* target : targets) {
        // By index, and re-checked after every call: a callback may add or remove components.
        for (std::size_t i = 0; target && i < target->components().size(); ++i) {
            Behaviour* bh = target->components()[i]->as_behaviour();
            if (!bh || !bh->alive()) continue;
            Collider& o = *other.collider;
            ++callbacks_;
            switch (phase) {
                case Enter:
                    trigger ? bh->on_trigger_enter(o) : bh->on_collision_enter(collision);
                    break;
                case Stay:
                    trigger ? bh->on_trigger_stay(o) : bh->on_collision_stay(collision);
                    break;
                default:
                    trigger ? bh->on_trigger_exit(o) : bh->on_collision_exit(collision);
                    break;
            }
            if (!valid()) return false;
        }
    }
    return true;
}

// ---- layers -------------------------------------------------------------------------------------

std::uint32_t PhysicsWorld::Impl::meets_of(std::uint32_t bits) const {
    std::uint32_t out = 0;
    for (int layer = 0; layer < 32; ++layer)
        if (bits & (1u << layer)) out |= layer_meets[static_cast<std::size_t>(layer)];
    return out;
}

namespace {
bool is_layer(int layer, const char* what) {
    if (layer >= 0 && layer < 32) return true;
    log::warning(std::string("Physics: ") + what + " names layer " + std::to_string(layer) +
                 ", which is not a layer (0 to 31); it is left out");
    return false;
}
void set_meet(std::array<std::uint32_t, 32>& m, int a, int b, bool meet) {
    auto& ra = m[static_cast<std::size_t>(a)];
    auto& rb = m[static_cast<std::size_t>(b)];
    ra = meet ? ra | (1u << b) : ra & ~(1u << b);
    rb = meet ? rb | (1u << a) : rb & ~(1u << a);
}
}  // namespace

void PhysicsWorld::Impl::set_layer_meets(int a, int b, bool meet) {
    if (!is_layer(a, "ignore_layer_collision") || !is_layer(b, "ignore_layer_collision")) return;
    auto m = layer_meets;
    set_meet(m, a, b, meet);
    set_layer_matrix(m);
}

void PhysicsWorld::Impl::set_layer_matrix(const std::vector<std::pair<int, int>>& ignored,
                                          const PhysicsSettings* owner) {
    std::array<std::uint32_t, 32> m;
    m.fill(physics::all_layers);
    for (const auto& [a, b] : ignored)
        if (is_layer(a, "PhysicsSettings") && is_layer(b, "PhysicsSettings")) set_meet(m, a, b, false);
    layer_settings = owner;
    set_layer_matrix(m);
}

void PhysicsWorld::Impl::set_layer_matrix(const std::array<std::uint32_t, 32>& m) {
    if (m == layer_meets) return;
    layer_meets = m;
    refilter();
}

void PhysicsWorld::Impl::refilter() {
    // Out of the broadphase and back in, so that every pair is filtered anew; pairs that no longer
    // meet end at the next step, like any pair that stops touching.
    for (auto& s : colliders) s->meets = meets_of(s->layer);
    for (auto& sp : colliders) {
        ColliderSlot& s = *sp;
        if (!s.in_bullet) continue;
        remove_object(s);
        add_object(s);
    }
    for (auto& b : bodies) mark_rebuild(*b);
    flush_rebuilds();
}

// ---- shared helpers -----------------------------------------------------------------------------

bool PhysicsWorld::Impl::accepts(const ColliderSlot& s, std::uint32_t mask, bool triggers) const {
    if (s.trigger && !triggers) return false;
    const GameObject* go = s.collider->game_object();
    return go && (mask & physics::layer_bit(go->layer())) != 0;
}

Bounds PhysicsWorld::Impl::bounds_of(const ColliderSlot& s) const {
    const btCollisionShape* shape = s.shape();
    if (!shape) return Bounds(s.collider->transform()->position(), Vec3(0));
    // From the transforms as they are now, so a collider moved this frame reports where it is.
    Vec3 p;
    Quat q;
    pose_of(s, s.home, p, q);
    btTransform tr = to_bt(p, q);
    if (s.home && !s.trigger) {
        const Transform* bt = s.home->go->transform();
        tr = to_bt(bt->position(), bt->rotation()) * tr;
    }
    btVector3 lo, hi;
    shape->getAabb(tr, lo, hi);
    return Bounds::from_min_max(from_bt(lo), from_bt(hi));
}

RaycastHit PhysicsWorld::Impl::make_hit(const ColliderSlot& s, const Vec3& point, const Vec3& normal,
                                        float distance) const {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = s.collider;
    hit.rigidbody = s.home ? s.home->body : nullptr;
    hit.transform = s.collider->transform();
    return hit;
}

}  // namespace engine
