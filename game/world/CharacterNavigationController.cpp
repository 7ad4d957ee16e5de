/*
 * Moves an object each frame by turning it toward Destination and pushing it along its own forward
 * axis, so it follows a curve to a point that is not straight ahead. Flags control this from
 * outside: EngineRunning switches all movement, HurdleAhead holds a vehicle, and Stopped lowers
 * the speed until a countdown of frames ends. ReachedDestination reports arrival.
 */
#include "game/world/CharacterNavigationController.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

ENGINE_COMPONENT(CharacterNavigationController)

using engine::Vec3;

namespace {

// The engine's vector equality: within a hundred-thousandth of a unit.
bool same_point(const Vec3& a, const Vec3& b) {
    return engine::distance(a, b) < 1e-5f;
}

// Turns by at most max_degrees: for 90 degrees with a limit of 2, the slerp fraction is 2/90,
// about 0.022. Within the limit it returns the target itself, which prevents overshooting and a
// division by zero.
engine::Quat rotate_towards(const engine::Quat& from, const engine::Quat& to, float max_degrees) {
    const float angle = engine::angle(from, to);
    if (angle <= max_degrees || angle <= 0.0f) return to;
    return engine::slerp(from, to, max_degrees / angle);
}

}  // namespace

void CharacterNavigationController::awake() {
    own_transform_ = transform();
    // Keeps the configured delay, because update counts the other field down and
    // ResetAccelerationDelay needs the full value again.
    _StopToMaxSpeedAccelerationDelay = StopToMaxSpeedAccelaerationDelay;
}

void CharacterNavigationController::SetDestination(const Vec3& _Destination) {
    Destination = _Destination;
    ReachedDestination = false;
}

void CharacterNavigationController::ResetAccelerationDelay() {
    StopToMaxSpeedAccelaerationDelay = _StopToMaxSpeedAccelerationDelay;
}

void CharacterNavigationController::KillPower() {
    EngineRunning = false;
}

void CharacterNavigationController::RestartPower() {
    EngineRunning = true;
    HurdleAhead = false;
    Stopped = false;
    ResetAccelerationDelay();
}

void CharacterNavigationController::Brakes() {
    Stopped = true;
    ResetAccelerationDelay();
}

void CharacterNavigationController::update() {
    if (!EngineRunning) return;
    engine::Transform* t = own_transform_ ? own_transform_ : transform();
    const Vec3 position = t->position();
    Vec3 d;
    if (!isVehicle && HurdleAhead) {
        // A held pedestrian walks straight on and never arrives.
        d = Destination - position;
    } else {
        if (HurdleAhead) return;
        if (same_point(position, Destination)) return;
        d = Destination - position;
        // Height is ignored, so a point above or below the object still counts as reached.
        d.y = 0;
        if (engine::magnitude(d) < StopDistance) {
            ReachedDestination = true;
            return;
        }
        ReachedDestination = false;
    }
    const float dt = engine::time::delta_time();
    // A zero vector gives no direction to look in, so the rotation is left as it is.
    if (engine::magnitude(d) > 0.0f)
        t->set_rotation(rotate_towards(t->rotation(), engine::look_rotation(d), RotationSpeed * dt));
    // With the defaults the slowed speed is 1 + 0.125 * (5 - 1) = 1.5 units a second, against 5 at
    // full speed.
    const float speed = Stopped ? StartingSpeed + 0.125f * (MovementSpeed - StartingSpeed) : MovementSpeed;
    t->set_position(position + t->forward() * (speed * dt));
    // Counts updates, not seconds: a delay of 30 gives 30 slow steps. The early returns above skip
    // this line, so time spent held as a vehicle does not use up the delay.
    if (Stopped && --StopToMaxSpeedAccelaerationDelay <= 0) Stopped = false;
}

void CharacterNavigationController::describe(engine::Fields& f) {
    f("MovementSpeed", MovementSpeed);
    f("StartingSpeed", StartingSpeed);
    f("RotationSpeed", RotationSpeed);
    f("StopDistance", StopDistance);
    f("Destination", Destination);
    f("ReachedDestination", ReachedDestination);
    f("HurdleAhead", HurdleAhead);
    f("Stopped", Stopped);
    f("StopToMaxSpeedAccelaerationDelay", StopToMaxSpeedAccelaerationDelay);
    f("_StopToMaxSpeedAccelerationDelay", _StopToMaxSpeedAccelerationDelay);
    f("isVehicle", isVehicle);
    f("EngineRunning", EngineRunning);
}
