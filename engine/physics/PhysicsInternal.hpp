#pragma once

// Bullet-side state of the physics world, shared by the physics sources only. Game code includes
// the public headers (Rigidbody, Collider, Physics, PhysicsWorld), never this one.

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsSettings.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine::detail {

inline btVector3 to_bt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion to_bt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform to_bt(const Vec3& p, const Quat& q) {
    return btTransform(to_bt(q), to_bt(p));
}
inline Vec3 from_bt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline Quat from_bt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };

struct BodySlot;
struct ColliderSlot;

// What the pair filter and the contact reader need to know of every Bullet object.
struct ObjectInfo {
    Motion motion = Motion::Static;
    bool trigger = false;
    bool empty = false;                // a body without solid colliders: meets nothing
    std::uint32_t layers = 0;          // the layers of its colliders (one bit each)
    std::uint32_t meets = 0;           // the layers those meet
    const BodySlot* body = nullptr;    // the body it moves with
    ColliderSlot* collider = nullptr;  // an object of its own: its collider
    BodySlot* body_object = nullptr;   // a body's object: its solid colliders
};

// Which contact hooks the behaviours of a collider's objects override (bits of registry::ContactHooks).
struct Listeners {
    // The component lists they were read from: the body's object, and the length and last id of
    // each list.
    struct Seal {
        const GameObject* body = nullptr;
        std::pair<std::size_t, std::uint64_t> own_list, body_list;
        bool operator==(const Seal&) const = default;
    };
    Seal seal;
    std::uint64_t callbacks = 0;  // the world's callback count when they were read
    bool known = false;
    std::uint8_t hooks = 0;
};

// The inputs a collider's Bullet shape was built from.
struct ShapeKey {
    Collider::Kind kind = Collider::Kind::Box;
    Vec3 dims{0, 0, 0};  // box size; sphere (radius); capsule (radius, height, direction)
    Vec3 center{0, 0, 0};
    Vec3 scale{1, 1, 1};
    std::uint64_t mesh = 0;
    bool faces = false;  // a box of a dynamic body: built with face data for meeting mesh triangles
    bool operator==(const ShapeKey&) const = default;
};

// A built shape and, for meshes, the triangle data Bullet reads from (it keeps no copy).
struct ShapeHolder {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btTriangleInfoMap> edges;  // lets bodies slide over the seams between triangles
    std::shared_ptr<btCollisionShape> shape;   // boxes with face data are shared between equal boxes
};

struct ColliderSlot {
    // What every step looks at comes first, so that an unmoved collider costs few cache lines.
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's, for its whole life
    BodySlot* home = nullptr;
    std::uint64_t seen = 0;  // the transform clock when its pose was last taken in
    bool trigger = false;
    bool in_bullet = false;
    int child_index = -1;
    std::uint32_t layer = 0;  // its object's layer bit as last taken in
    std::uint32_t meets = 0;  // the layers that meet it
    ShapeKey key;
    // Own object: the world pose of the shape. Child of a body: its pose in the body's frame.
    Vec3 pos{0, 0, 0};
    Quat rot{1, 0, 0, 0};
    std::unique_ptr<ShapeHolder> holder;  // before the object, which goes first
    // Static colliders and triggers are Bullet objects of their own; solid colliders of a body are
    // children of the body's compound instead.
    std::unique_ptr<btCollisionObject> object;
    std::uint64_t id = 0;  // the collider's instance id: pair keys and result order
    std::uint64_t order = 0;  // registration order, which the step keeps
    std::uint64_t home_epoch = 0;  // PhysicsWorld::Impl::home_epoch() when its home was looked for
    std::int32_t rest = -1;   // its place among the resting colliders, or -1
    ObjectInfo info;
    Listeners listeners;

    btCollisionShape* shape() const { return holder ? holder->shape.get() : nullptr; }
};

// A static collider that stood still for a step. The step leaves it out until its transform (watched)
// or its settings change; the settings are plain fields, so they are compared at every step, from a
// copy here that sits with the others.
struct RestingCollider {
    const Collider* collider = nullptr;
    const GameObject* go = nullptr;
    ColliderSlot* slot = nullptr;
    int layer = 0;  // its object's
    bool trigger = false;
    Collider::Kind kind = Collider::Kind::Box;
    std::array<std::uint32_t, 6> shape{};  // its shape fields, bit for bit (see shape_bits)
};

// A kinematic body that, with all its colliders, stood still for a step (its velocity worked out
// already): it and they rest like static colliders, its settings compared from this copy.
struct RestingBody {
    const Rigidbody* body = nullptr;
    BodySlot* slot = nullptr;
    float mass = 0, drag = 0, angular_drag = 0, damping_dt = 0;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    bool gravity = false, kinematic = true;
};

struct BodySlot {
    // What every step looks at comes first (see ColliderSlot).
    Rigidbody* body = nullptr;
    GameObject* go = nullptr;
    // The shapes before the body, which goes first.
    std::unique_ptr<btSphereShape> placeholder;  // stands in while the body has no solid collider
    // Several solid colliders, or one away from the body's origin; a lone collider at the origin is
    // the body's shape itself.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    std::uint64_t seen = 0;  // the transform clock when its pose was last taken in
    bool in_bullet = false;
    bool needs_rebuild = false;
    // Kinematic velocity updates owed to Bullet: 2 after its pose or velocity was set, 1 the step after
    // (see LayeredWorld::saveKinematicState).
    std::uint8_t kinematic_owed = 0;
    // The step's look: its pose and settings had nothing new (`still`), some collider of it had (`busy`).
    bool still = false, busy = false;
    std::int32_t rest = -1;   // its place among the resting bodies, or -1
    std::uint64_t order = 0;  // registration order, which the step keeps
    // Settings as last given to Bullet.
    bool gravity = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float mass = -1, drag = -1, angular_drag = -1, damping_dt = 0;
    Vec3 gravity_vector{0, 0, 0};
    // The transform's pose as last exchanged, and the Bullet pose last written to the transform.
    Vec3 pos{0, 0, 0};
    Quat rot{1, 0, 0, 0};
    Vec3 step_velocity{0, 0, 0};  // linear velocity when the step began
    ObjectInfo info;
    Vec3 written_pos{0, 0, 0};
    Quat written_rot{1, 0, 0, 0};
    bool mixed_layers = false;  // its solid colliders sit on layers that do not all meet alike
    std::vector<ColliderSlot*> solids;    // by creation; compound child i is solids[i]
    std::vector<ColliderSlot*> triggers;  // triggers that follow the body
};

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

struct Pair {
    ColliderSlot* a = nullptr;  // the older collider
    ColliderSlot* b = nullptr;
    bool trigger = false;
    bool entered = false;  // enter raised, so exit is owed
};

// Keeps pairs Bullet should look at: see PhysicsWorld for the rules.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Box pairs: a trigger's meets a box with a bare overlap test, solid ones go to Bullet's box-box.
struct BoxBoxCreateFunc : btCollisionAlgorithmCreateFunc {
    btBoxBoxCollisionAlgorithm::CreateFunc solid;
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override;
};

// The collider a Bullet object (and, for a body's compound, its child) stands for.
ColliderSlot* resolve(const btCollisionObject* o, int child);

// The dynamics world, which also drops the contact points of a body's colliders on layers that do not
// meet the other side's (the broadphase sees a body as a whole).
// It also leaves alone what did not move: Bullet works out the velocity and the box of every awake
// kinematic object at every step, most of which stand still.
struct LayeredWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void performDiscreteCollisionDetection() override;
    void saveKinematicState(btScalar dt) override;
    void updateAabbs() override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    int mixed_bodies = 0;  // bodies whose colliders sit on layers that meet differently
    // Kinematic bodies with updates owed (see BodySlot::kinematic_owed); the world drops a body it frees.
    std::vector<BodySlot*> kinematic_due;
    void owe_kinematic(BodySlot& b);
    // Objects that follow a body (kinematic bodies, their triggers) moved by the step's sync: their
    // boxes are refreshed in the step. Filled and used within one step, when nothing is freed.
    std::vector<btCollisionObject*> aabb_due;
    std::vector<btRigidBody*> dynamics;  // dynamic bodies in the world: Bullet moves them itself
};

// Takes out of the world the joints that hold `body` (every joint when null), before it goes.
void drop_joints(btDiscreteDynamicsWorld& world, const btRigidBody* body);

}  // namespace engine::detail

namespace engine {

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration config;
    detail::BoxBoxCreateFunc box_box;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    detail::PairFilter filter;
    detail::LayeredWorld world;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    // Row n: the layers that meet layer n (symmetric).
    std::array<std::uint32_t, 32> layer_meets;
    const PhysicsSettings* layer_settings = nullptr;  // whose list the matrix is (compared, never used)

    std::vector<std::unique_ptr<detail::ColliderSlot>> colliders;  // registration order
    // The colliders the step takes in one by one (by registration), and the static ones at rest.
    std::vector<detail::ColliderSlot*> active;
    std::vector<detail::RestingCollider> resting;
    std::vector<detail::ColliderSlot*> woken;  // back from rest, joining `active` at the next sync
    std::vector<Transform*> moved_watched;     // transforms of resting colliders and bodies that changed
    std::uint64_t next_order = 0;
    // Bodies likewise: those the step looks at (by registration), the resting ones, the woken ones.
    std::vector<detail::BodySlot*> active_bodies;
    std::vector<detail::RestingBody> resting_bodies;
    std::vector<detail::BodySlot*> woken_bodies;
    std::vector<std::unique_ptr<detail::BodySlot>> bodies;
    std::unordered_map<const GameObject*, detail::BodySlot*> body_of;
    std::map<detail::PairKey, detail::Pair> pairs;
    std::vector<std::unique_ptr<detail::ShapeHolder>> retired;  // freed once no compound uses them
    // Face data costs a tenth of a millisecond a box; cars share theirs. Keyed by half extents and margin.
    std::map<std::array<float, 4>, std::weak_ptr<btCollisionShape>> box_cache;
    // Registered since the last sync: queries take these in, so an object placed right after it was
    // made is found where it was put.
    std::vector<detail::ColliderSlot*> fresh_colliders;
    std::vector<detail::BodySlot*> fresh_bodies;
    // Contact hooks by behaviour type, as the registry describes them.
    std::unordered_map<const std::type_info*, std::uint8_t> hooks_of_type;

    // ---- registration (Collider and Rigidbody call these from on_enable / on_disable)
    void add_collider(Collider& c);
    // Quiet: no exit callbacks (a collider torn down outside the life cycle).
    void remove_collider(Collider& c, bool quiet = false);
    void add_body(Rigidbody& r);
    void remove_body(Rigidbody& r);

    // Applies changed body settings (kinematic flag, mass, drag, gravity, constraints).
    // True when there was nothing to apply.
    bool settle(detail::BodySlot& b, float dt);
    void settle(detail::BodySlot& b);
    // Takes in transforms and settings; `stepping` also applies pending kinematic moves (and leaves the
    // boxes of moving objects to the step, which refreshes them anyway).
    void sync(bool stepping);
    // Takes in only what registered since the last sync (what queries do).
    void sync_fresh();
    void step(float dt);

    // ---- shared by queries and callbacks
    detail::ColliderSlot* resolve(const btCollisionObject* o, int child) const;
    bool accepts(const detail::ColliderSlot& s, std::uint32_t mask, bool triggers) const;
    void set_layer_meets(int a, int b, bool meet);
    // All layers meet but the pairs given; `owner` is the settings component that asked, if any.
    void set_layer_matrix(const std::vector<std::pair<int, int>>& ignored, const PhysicsSettings* owner);
    void set_layer_matrix(const std::array<std::uint32_t, 32>& meets);
    // Takes in a changed layer matrix: every object's pairs are looked at anew.
    void refilter();
    Bounds bounds_of(const detail::ColliderSlot& s) const;
    RaycastHit make_hit(const detail::ColliderSlot& s, const Vec3& point, const Vec3& normal,
                        float distance) const;

    // ---- internals
    detail::BodySlot* find_home(const Collider& c) const;
    detail::BodySlot* home_of(detail::ColliderSlot& s) const;
    // Changes whenever a collider's home may have changed: a parent changed, a body came or went.
    std::uint64_t home_epoch() const { return Transform::parent_changes() + body_changes_; }
    std::uint64_t body_changes_ = 0;
    detail::ShapeKey make_key(const Collider& c, const detail::BodySlot* home) const;
    detail::ShapeKey make_key(const Collider& c, const detail::BodySlot* home, const Vec3& scale) const;
    std::uint32_t meets_of(std::uint32_t layer_bit) const;
    void build_shape(detail::ColliderSlot& s);
    void pose_of(const detail::ColliderSlot& s, const detail::BodySlot* home, Vec3& pos, Quat& rot) const;
    // The same with the collider's world scale already known.
    void pose_of(const detail::ColliderSlot& s, const detail::BodySlot* home, const Vec3& scale, Vec3& pos,
                 Quat& rot) const;
    void detach(detail::ColliderSlot& s);
    void attach(detail::ColliderSlot& s, detail::BodySlot* home);
    void add_object(detail::ColliderSlot& s);
    void remove_object(detail::ColliderSlot& s);
    // True when there was nothing to take in.
    bool sync_collider(detail::ColliderSlot& s, bool stepping);
    // Its shape fields, trigger flag and layer are as last taken in (its home and scale assumed kept).
    bool unchanged(const detail::ColliderSlot& s) const;
    void rest(detail::ColliderSlot& s);
    // Wakes a resting collider, and its body with it.
    void wake(detail::ColliderSlot& s);
    // Rests a still kinematic body and its colliders (all of them still in the step's look).
    void rest_body(detail::BodySlot& b);
    // Wakes a resting body and all its colliders.
    void wake_body(detail::BodySlot& b);
    // Wakes what rests on transforms that changed, and what rests with settings that changed.
    void wake_moved();
    void wake_changed(float dt);
    // Puts the woken back in the step's lists, in registration order.
    void merge_woken();
    void rest_still_bodies();
    // Something else rests on this object (a collider or its body), so its transform stays watched.
    bool rests_on(const GameObject& go) const;
    // A leaving collider: out of the step's lists, its transform's watch ended unless another resting
    // collider shares it.
    void drop_from_step(detail::ColliderSlot& s, bool quiet);
    void rebuild(detail::BodySlot& b);
    void mark_rebuild(detail::BodySlot& b);
    void flush_rebuilds();
    bool rebuild_due_ = false;  // some body is marked
    std::size_t pending_moves_ = 0;  // move_position / move_rotation calls since the last step
    void set_motion(detail::BodySlot& b, detail::Motion m);
    void apply_mass(detail::BodySlot& b);
    // True when its transform had not changed since it was last taken in.
    bool push_pose(detail::BodySlot& b, bool stepping);
    void write_back();
    void report_contacts();
    // The contact hooks that behaviours on a collider's objects (its own, its body's) override.
    std::uint8_t listeners(detail::ColliderSlot& s);
    std::uint64_t callbacks_ = 0;  // contact callbacks raised so far (and reports begun)
    std::uint64_t report_start_ = 0;
    bool reporting_ = false;
    std::uint8_t hooks_of(Component& c);

    // One side of a pair as its callbacks see it. A collider's object lives as long as the collider,
    // a body's object as long as the body.
    struct Side {
        Ref<Collider> collider;
        Ref<Rigidbody> body;
        Vec3 velocity{0, 0, 0};
        std::uint8_t hooks = 0;  // what its behaviours listen to
    };
    Side side_of(detail::ColliderSlot& s, bool trigger);
    bool raise(int phase, bool trigger, const Side& self, const Side& other, const ContactPoint* contacts,
               std::size_t count, float normal_sign, const detail::PairKey* key);
    void raise_pair(int phase, const detail::Pair& p, const Side& a, const Side& b,
                    const ContactPoint* contacts, std::size_t count, const detail::PairKey* key);

    struct Touch {
        detail::PairKey key;
        std::uint32_t seq;  // keeps Bullet's order of points within a pair
        detail::ColliderSlot* a;
        detail::ColliderSlot* b;
        bool trigger;
        ContactPoint contact;  // normal from b toward a
    };
    std::vector<Touch> touches_;
    std::uint64_t pairs_dropped_ = 0;  // pairs ended outside the step's own pass (a collider left)
    std::vector<ContactPoint> event_contacts_;
};

}  // namespace engine
