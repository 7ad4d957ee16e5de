/*
 * Sends a pedestrian's navigation agent to its destination and reacts to the player in two stages.
 * Entering the trigger volume only pauses the walk until the player leaves it, which HurdleAhead
 * records. A physical collision goes through ToggleHit, which swaps the character model for the
 * ragdoll and sets Hit. Once the contact is over, update schedules GetUpFromHit, which brings the
 * walker back at the place where the ragdoll lies.
 */
#include "game/world/CivilianAI.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/Collision.hpp"
#include "game/core/Tags.hpp"
#include "game/world/ContactTag.hpp"

ENGINE_COMPONENT(CivilianAI)

using engine::Vec3;

void CivilianAI::awake() {
    AIAgent = get_component<engine::NavMeshAgent>();
}

void CivilianAI::SetDestination(const Vec3& _Destination) {
    Destination = _Destination;
    // Cleared here so that the arrival at the previous point is not taken for an arrival at the
    // new one before the next update.
    ReachedDestination = false;
}

void CivilianAI::update() {
    const Vec3 position = transform()->position();
    if (engine::distance(position, Destination) >= 1e-5f && !HurdleAhead) {
        Vec3 d = Destination - position;
        d.y = 0;
        // Arrival is measured on the ground plane: with a StopDistance of 1, a point 0.5 away and
        // 2 higher counts as reached.
        if (engine::magnitude(d) >= StopDistance) {
            ReachedDestination = false;
            // The agent is disabled while the walker is paused or down. Sending the point on each
            // walking frame means that one set in the meantime is picked up afterwards.
            if (AIAgent && AIAgent->enabled()) AIAgent->set_destination(Destination);
        } else {
            ReachedDestination = true;
        }
    }
    if (Hit && !StillCollision) invoke("GetUpFromHit", WakeUpTime, [this] { GetUpFromHit(); });
}

void CivilianAI::on_trigger_enter(engine::Collider& other) {
    if (contact_tag(other) != Tags::Player) return;
    HurdleAhead = true;
    if (AnimationController) AnimationController->set_trigger("Idle");
    // This is what halts the walker; HurdleAhead only keeps update from sending further
    // destinations.
    if (AIAgent) AIAgent->set_enabled(false);
}

void CivilianAI::on_trigger_exit(engine::Collider& other) {
    if (contact_tag(other) != Tags::Player) return;
    HurdleAhead = false;
    if (AnimationController) AnimationController->set_trigger("Walk");
    if (AIAgent) AIAgent->set_enabled(true);
}

void CivilianAI::on_collision_enter(engine::Collision& collision) {
    engine::log::info("COLLISION DETECTED");
    if (collision.collider && collision.collider->compare_tag(Tags::Player)) ToggleHit();
}

void CivilianAI::on_collision_stay(engine::Collision& collision) {
    // Only contact with the player keeps the walker down; touching the ground or a wall does not.
    StillCollision = collision.collider && collision.collider->compare_tag(Tags::Player);
}

void CivilianAI::on_collision_exit(engine::Collision&) {
    // The collision is over, so it no longer keeps the walker down.
    StillCollision = false;
}

void CivilianAI::ToggleHit() {
    // The pose is copied before the two models are swapped below, so the ragdoll starts falling
    // from the walker's current posture.
    if (CharacterModel && RagDoll)
        CopyTransformData(CharacterModel->transform(), RagDoll->transform(),
                          AIAgent ? AIAgent->velocity() : Vec3(0));
    if (auto* sphere = get_component<engine::SphereCollider>()) sphere->set_enabled(false);
    // From here physics moves the body, so the agent is switched off next to keep the two from
    // steering the same object.
    if (auto* body = get_component<engine::Rigidbody>()) body->is_kinematic = false;
    if (AIAgent) AIAgent->set_enabled(false);
    if (CharacterModel) CharacterModel->set_active(false);
    if (RagDoll) RagDoll->set_active(true);
    Hit = true;
}

void CivilianAI::CopyTransformData(engine::Transform* source, engine::Transform* destination, const Vec3&) {
    if (!source || !destination) return;
    // Direct children are paired by index, so both objects need them in the same number and order.
    // On a mismatch nothing is copied and the ragdoll keeps the pose it had.
    if (source->child_count() != destination->child_count()) {
        engine::log::info("-RAGDOLL AND CHARACTER BONES NUMBER MISMATCH-");
        return;
    }
    for (int i = 0; i < destination->child_count(); ++i) {
        const engine::Transform* from = source->get_child(i);
        destination->get_child(i)->set_position_and_rotation(from->position(), from->rotation());
    }
}

void CivilianAI::GetUpFromHit() {
    // The player may be touching the walker again when the delay ends. Hit then stays set, so
    // update schedules another attempt after the contact.
    if (StillCollision) return;
    if (RagDoll) {
        RagDoll->set_active(false);
        // Moves the walker to where the ragdoll came to rest, so that the model shown below does
        // not jump back to the place of the hit.
        transform()->set_position(RagDoll->transform()->position());
    }
    if (auto* sphere = get_component<engine::SphereCollider>()) sphere->set_enabled(true);
    if (auto* capsule = get_component<engine::CapsuleCollider>()) capsule->set_enabled(true);
    if (AIAgent) AIAgent->set_enabled(true);
    if (CharacterModel) CharacterModel->set_active(true);
    // Takes the body out of the hands of physics again, now that the agent steers it.
    if (auto* body = get_component<engine::Rigidbody>()) body->is_kinematic = true;
    if (AnimationController) AnimationController->set_enabled(true);
    Hit = false;
}

void CivilianAI::describe(engine::Fields& f) {
    f("AIAgent", AIAgent);
    f("Destination", Destination);
    f("ReachedDestination", ReachedDestination);
    f("AnimationController", AnimationController);
    f("StopDistance", StopDistance);
    f("RotationSpeed", RotationSpeed);
    f("HurdleAhead", HurdleAhead);
    f("AggressiveBehaviour", AggressiveBehaviour);
    f("CharacterModel", CharacterModel);
    f("RagDoll", RagDoll);
    f("StillCollision", StillCollision);
    f("Hit", Hit);
    f("WakeUpTime", WakeUpTime);
    f.message("GetUpFromHit", [this] { GetUpFromHit(); });
}
