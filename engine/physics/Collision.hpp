#pragma once

#include <vector>

#include "engine/core/Object.hpp"
#include "engine/math/Math.hpp"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// One point where two colliders touch. The normal points from the other collider toward the one
// receiving the callback (a box resting on the ground sees an upward normal).
struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float separation = 0;  // negative while the shapes overlap
};

// What a collision callback receives: the other side of the contact, seen from this one.
struct Collision {
    Ref<Collider> collider;    // the other collider
    Ref<Rigidbody> rigidbody;  // the body it moves with, empty for a static collider
    Ref<GameObject> game_object;
    Ref<Transform> transform;
    // Empty on exit.
    std::vector<ContactPoint> contacts;
    // The other body's velocity minus this one's, as they were when the step began.
    Vec3 relative_velocity{0, 0, 0};

    int contact_count() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
