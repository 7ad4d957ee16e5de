/*
 * Carries a tree through a knock-down cycle with two flags: the collision handler sets Once, the
 * delayed InactiveTree sets Hit, and update acts only when both are set. start records the pose
 * that ReactivateTree returns to, and awake looks up the rigidbody, which may be absent.
 * ReactivateTree clears both flags, so the tree can be hit again.
 */
#include "game/world/TreePhysics.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/core/MissionReports.hpp"
#include "game/core/Tags.hpp"

ENGINE_COMPONENT(TreePhysics)

void TreePhysics::describe(engine::Fields& f) {
    f("CullDistance", CullDistance);
    f("destructionScore", destructionScore);
}

void TreePhysics::awake() {
    RBody = get_component<engine::Rigidbody>();
    if (RBody) RBody->sleep();
}

void TreePhysics::start() {
    OriginalPosition = transform()->position();
    OriginalRotation = transform()->rotation();
}

void TreePhysics::on_collision_enter(engine::Collision& collision) {
    // Once lets a fall score a single time, however many animals touch the tree before it is
    // restored.
    if (Once || !collision.game_object || !collision.game_object->compare_tag(Tags::Animal)) return;
    engine::log::info(collision.game_object->name());
    Once = true;
    DestructionScore::Add(destructionScore);
    if (RBody) RBody->is_kinematic = false;
    invoke("InactiveTree", 3, [this] { InactiveTree(); });
}

// Disables the parts rather than the object, so update goes on running and can bring the tree
// back.
void TreePhysics::InactiveTree() {
    if (auto* box = get_component<engine::BoxCollider>()) box->set_enabled(false);
    if (auto* capsule = get_component<engine::CapsuleCollider>()) capsule->set_enabled(false);
    if (auto* mesh = get_component<engine::MeshRenderer>()) mesh->set_enabled(false);
    Hit = true;
}

void TreePhysics::update() {
    if (!Once || !Hit) return;
    if (RBody) RBody->wake_up();
    engine::GameObject* player = PlayerLocation::Character();
    // Measured from the recorded place, since the fallen body may have moved. With CullDistance
    // 99, a player at 100 restores the tree and one at exactly 99 does not.
    if (player && engine::distance(OriginalPosition, player->transform()->position()) > CullDistance) ReactivateTree();
}

void TreePhysics::ReactivateTree() {
    transform()->set_position_and_rotation(OriginalPosition, OriginalRotation);
    if (auto* box = get_component<engine::BoxCollider>()) box->set_enabled(true);
    if (auto* capsule = get_component<engine::CapsuleCollider>()) capsule->set_enabled(false);
    if (auto* mesh = get_component<engine::MeshRenderer>()) mesh->set_enabled(true);
    if (RBody) {
        // Still while it can move: a kinematic body's speed is only how its transform moves.
        RBody->set_velocity(engine::vec3::zero);
        RBody->set_angular_velocity(engine::vec3::zero);
        RBody->sleep();
        RBody->is_kinematic = true;
    }
    Once = false;
    Hit = false;
}
