/*
 * Faces its object toward a point by flattening the offset between them, and keeps the first
 * instance to wake in a shared slot.
 */
#include "game/player/LookAtTarget.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"

ENGINE_COMPONENT(LookAtTarget)

void LookAtTarget::describe(engine::Fields& f) {
    f("HValu", HValu);
    f("VValu", VValu);
}

void LookAtTarget::awake() {
    if (!Instance.get()) Instance = this;
}

void LookAtTarget::start() {
    invoke("LockToPlayer", 1, [this] { LockToPlayer(); });
}

void LookAtTarget::LookTo(engine::Transform* point) {
    if (!point) return;
    const engine::Vec3 to = point->position() - transform()->position();
    if (to.x == 0 && to.z == 0) return;  // straight above or below: no heading to take
    // Dropping the height avoids any tilt: an offset of (3, 4, 3) gives a yaw of 45 degrees.
    transform()->set_rotation(engine::look_rotation(engine::Vec3(to.x, 0, to.z)));
}
