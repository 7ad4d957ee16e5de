#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Event.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/math/Math.hpp"

namespace engine {

// The runtime's physics system (Bullet underneath). Every fixed step it takes in the transforms of
// kinematic bodies and moved static colliders, simulates one fixed delta, writes the dynamic bodies'
// transforms back, then raises the contact callbacks.
//
// Callbacks: trigger enter, stay (every step) and exit, collision enter, stay and exit, to every
// behaviour (enabled or not) of the collider's object and of its body's object when that is another
// one; the argument is the other side. Within a step, pairs are raised in the creation order of their
// colliders (the older collider of each pair first, then the newer), each side of a pair in the same
// order. A collider that is disabled, deactivated or destroyed raises exit for its pairs at once, on
// both sides, so occupancy never sticks.
//
// Who meets whom: collisions need a dynamic body on one side; triggers need a body (dynamic or
// kinematic) on one side, so a kinematic car driving into a static trigger is seen, two static
// colliders never are. Colliders of one body never meet each other.
class PhysicsWorld : public RuntimeService {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current runtime's world, made on first use.
    static PhysicsWorld& current();
    // The current runtime's world if it has one.
    static PhysicsWorld* find();

    // One fixed step of dt seconds (the runtime calls this from its fixed step).
    void step(float dt);
    // Takes in moved transforms and changed settings now.
    void sync_transforms();

    Vec3 gravity() const;
    void set_gravity(const Vec3& g);

    // Colliders and bodies in the world, and the touching pairs after the last step.
    std::size_t collider_count() const;
    std::size_t body_count() const;
    std::size_t pair_count() const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    Event<>::Token fixed_token_ = 0;
};

}  // namespace engine
