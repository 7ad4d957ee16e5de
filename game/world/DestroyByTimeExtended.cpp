#include "game/world/DestroyByTimeExtended.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"

ENGINE_COMPONENT(DestroyByTimeExtended)

void DestroyByTimeExtended::describe(engine::Fields& f) {
    f("lifeTime", lifeTime);
    f("robotPartsRotation", robotPartsRotation);
    f("robotPartsPosition", robotPartsPosition);
    f("myParent", myParent);
}

// The rest pose is taken before the parts are first let go: physics steps come before start() in a
// frame, so a pose taken there would already have fallen a little and the robot would reassemble off.
void DestroyByTimeExtended::start() {
    if (!recorded_) GetRobotPartsTransform();
}

void DestroyByTimeExtended::GetRobotPartsTransform() {
    robotPartsPosition.clear();
    robotPartsRotation.clear();
    recorded_ = true;
    for (engine::Transform* part : transform()->children()) {
        robotPartsPosition.push_back(part->local_position());
        robotPartsRotation.push_back(part->local_rotation());
    }
}

void DestroyByTimeExtended::on_enable() {
    if (!recorded_) GetRobotPartsTransform();
    invoke("DisableDestrucableRobot", lifeTime, [this] { DisableDestrucableRobot(); });
    for (engine::Transform* part : transform()->children())
        if (auto* body = part->game_object()->get_component<engine::Rigidbody>()) body->is_kinematic = false;
}

void DestroyByTimeExtended::DisableDestrucableRobot() {
    RestRobotPartsTransform();
    game_object()->set_active(false);
}

void DestroyByTimeExtended::RestRobotPartsTransform() {
    transform()->set_parent(myParent.get(), false);
    transform()->set_local_position(engine::vec3::zero);
    transform()->set_local_rotation(engine::Quat(1, 0, 0, 0));
    const auto parts = transform()->children();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        engine::Transform* part = parts[i];
        if (auto* body = part->game_object()->get_component<engine::Rigidbody>()) {
            // Stopped first: a kinematic body's speed is only how its transform moves.
            body->set_velocity(engine::vec3::zero);
            body->set_angular_velocity(engine::vec3::zero);
            body->is_kinematic = true;
        }
        if (i < robotPartsPosition.size()) part->set_local_position(robotPartsPosition[i]);
        if (i < robotPartsRotation.size()) part->set_local_rotation(robotPartsRotation[i]);
    }
}
