/*
 * Turns mouse input into two angles and a distance, then places the camera from them in
 * late_update. The angles start from the camera's present rotation, so the view doesn't begin at
 * an arbitrary heading.
 */
#include "game/player/CameraOrbit.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Rigidbody.hpp"

ENGINE_COMPONENT(CameraOrbit)

void CameraOrbit::describe(engine::Fields& f) {
    f("target", target);
    f("distance", distance);
    f("xSpeed", xSpeed);
    f("ySpeed", ySpeed);
    f("yMinLimit", yMinLimit);
    f("yMaxLimit", yMaxLimit);
    f("distanceMin", distanceMin);
    f("distanceMax", distanceMax);
}

void CameraOrbit::start() {
    const engine::Vec3 angles = engine::euler_angles(transform()->rotation());
    rotationXAxis = angles.x;
    rotationYAxis = angles.y;
    // Keeps physics from turning the camera against the orbit.
    if (auto* body = game_object()->get_component<engine::Rigidbody>()) body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    // Taken once: the orbit centre stays here even if the target moves later.
    if (target) fixedPosition = target->position();
}

void CameraOrbit::late_update() {
    if (!target) return;
    if (engine::input::pointer().held[1]) {
        // Scaled by distance: with xSpeed 5, an axis value of 0.1 turns 1 degree at distance 2 and
        // 5 degrees at distance 10.
        rotationYAxis += xSpeed * engine::input::axis("Mouse X") * distance;
        rotationXAxis -= ySpeed * engine::input::axis("Mouse Y");
        if (rotationXAxis < -360) rotationXAxis += 360;
        if (rotationXAxis > 360) rotationXAxis -= 360;
        rotationXAxis = engine::clamp(rotationXAxis, yMinLimit, yMaxLimit);
    }
    const engine::Quat rotation = engine::euler(rotationXAxis, rotationYAxis, 0);
    distance = engine::clamp(distance - engine::input::axis("Mouse ScrollWheel") * 5, distanceMin, distanceMax);
    // Stepping back along the rotated forward axis keeps the centre in the middle of the view.
    transform()->set_position_and_rotation(fixedPosition + rotation * engine::Vec3(0, 0, -distance), rotation);
}
