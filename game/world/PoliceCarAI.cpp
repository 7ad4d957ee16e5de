/*
 * Sends the nav agent after the player each frame until a trigger contact with the player ends the
 * drive. That contact switches the agent off and lets out one or two policemen, after which
 * update() keeps the siren off and watches how far away the player is. The car leaves play through
 * PoliceCarHealth, whose reset clears Once and PoliceOut and so readies this component for another
 * chase.
 */
#include "game/world/PoliceCarAI.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/MissionReports.hpp"
#include "game/core/Tags.hpp"
#include "game/world/ContactTag.hpp"
#include "game/world/PoliceCarHealth.hpp"

namespace {
constexpr float giveUpDistance = 100;

// Gives null for a null template. Without a spot the copy gets no explicit position or rotation.
// Its Animator is switched on here, so the copy animates even if the template keeps it disabled.
engine::GameObject* release(engine::GameObject* tmpl, engine::Transform* spot) {
    if (!tmpl) return nullptr;
    auto* made = spot ? engine::instantiate(tmpl, spot->position(), spot->rotation()) : engine::instantiate(tmpl);
    if (auto* animator = made ? made->get_component<engine::Animator>() : nullptr) animator->set_enabled(true);
    return made;
}
}  // namespace

void PoliceCarAI::awake() { AI = get_component<engine::NavMeshAgent>(); }

void PoliceCarAI::update() {
    auto* player = PlayerLocation::Character();
    if (AI && AI->is_active_and_enabled() && player) {
        // A refused destination is logged only when the agent is also off the mesh; a refusal
        // while on the mesh passes silently.
        if (!AI->set_destination(player->transform()->position()) && !AI->is_on_nav_mesh())
            engine::log::error("NOT ON NAVMESH");
    }
    if (!PoliceOut) return;
    if (auto* siren = get_component<engine::AudioSource>()) siren->set_enabled(false);
    auto* health = get_component<PoliceCarHealth>();
    // A wreck is skipped because its own delayed reset is already on the way.
    if (player && health && !health->IsDead &&
        engine::distance(player->transform()->position(), transform()->position()) > giveUpDistance)
        DeadWithoutFight();
}

void PoliceCarAI::Reached(engine::Collider& other) {
    // Both enter and stay events arrive here, and stay can repeat, so Once lets just the first
    // contact release policemen until ResetCar clears it.
    if (Once || contact_tag(other) != Tags::Player) return;
    if (AI) AI->set_enabled(false);
    Once = true;
    InitiatePoliceman();
    if (TransformerPolice) {
        if (auto* animator = get_component<engine::Animator>()) animator->set_trigger("TransformToRobot");
        // The half second lets the robot animation start before the reset switches the car off.
        invoke("DeadWithoutFight", 0.5, [this] { DeadWithoutFight(); });
    }
}

void PoliceCarAI::on_trigger_enter(engine::Collider& other) { Reached(other); }
void PoliceCarAI::on_trigger_stay(engine::Collider& other) { Reached(other); }

// Setting PoliceOut is what makes update() begin its distance check, even if no policeman could be
// made.
void PoliceCarAI::InitiatePoliceman() {
    PoliceManObject = release(PoliceMan.get(), PoliceManSpot.get());
    if (TransformerPolice && PoliceManObject)
        if (auto* agent = PoliceManObject->get_component<engine::NavMeshAgent>()) agent->set_enabled(true);
    if (DualPolice) PoliceManObjectB = release(PoliceMan.get(), PoliceManSpotB.get());
    PoliceOut = true;
    if (!TransformerPolice)
        if (auto* animator = get_component<engine::Animator>()) animator->set_trigger("DoorOpen");
    invoke("AIEnable", 2, [this] { AIEnable(); });
}

void PoliceCarAI::AIEnable() {
    // From now on their own AI moves the policemen, not their animation.
    if (PoliceManObject)
        if (auto* animator = PoliceManObject->get_component<engine::Animator>()) animator->apply_root_motion = false;
    if (DualPolice && PoliceManObjectB)
        if (auto* animator = PoliceManObjectB->get_component<engine::Animator>()) animator->apply_root_motion = false;
}

// Does nothing on a car without PoliceCarHealth, so such a car stays in play however far away the
// player gets.
void PoliceCarAI::DeadWithoutFight() {
    if (auto* health = get_component<PoliceCarHealth>()) health->DeadWithoutFight();
}

void PoliceCarAI::describe(engine::Fields& f) {
    f("PoliceMan", PoliceMan);
    f("AI", AI);
    f("PoliceManSpot", PoliceManSpot);
    f("PoliceManSpotB", PoliceManSpotB);
    f("PoliceManObject", PoliceManObject);
    f("PoliceManObjectB", PoliceManObjectB);
    f("Once", Once);
    f("OnPursuit", OnPursuit);
    f("DualPolice", DualPolice);
    f("PoliceOut", PoliceOut);
    f("TransformerPolice", TransformerPolice);
}

ENGINE_COMPONENT(PoliceCarAI)
