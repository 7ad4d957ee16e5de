/*
 * Turns damage into smoke, then a wreck, then a restored car that is switched off. DealDamage()
 * lowers Health and may call Dead(), which disables the car's parts and schedules ResetCar() 3 s
 * later; DeadWithoutFight() goes to ResetCar() directly. IsDead is held from the death to the end
 * of the reset and keeps the two routes from overlapping. What Dead() switches off has to be
 * switched on again in ResetCar(), since the same object is used for the next outing.
 */
#include "game/world/PoliceCarHealth.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/core/MissionReports.hpp"
#include "game/world/CarTumble.hpp"
#include "game/world/EnemyHelicopterAI.hpp"
#include "game/world/PoliceCarAI.hpp"
#include "game/world/Rotator.hpp"

namespace {
void set_active(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->set_active(on);
}
}  // namespace

// Takes the starting Health as full health, which ResetCar() later restores. The division is by
// integers, so a Health of 100 gives a LowHealth of 33.
void PoliceCarHealth::awake() {
    if (BodyMesh) OriginalBodyMaterial = BodyMesh->material();
    LowHealth = Health / 3;
    _Health = Health;
}

// With Health 100 and LowHealth 33, a hit of 40 leaves 60 and light smoke, a further 30 leaves 30
// and heavy smoke, and another 30 reaches 0 and calls Dead(). Health isn't clamped and may go
// below zero.
void PoliceCarHealth::DealDamage(int Damage) {
    Health -= Damage;
    ManageSmoke();
    if (Health <= 0) Dead();
}

void PoliceCarHealth::ManageSmoke() {
    // Light smoke appears for any Health above LowHealth, full health included; a Health equal to
    // LowHealth already counts as heavy.
    if (Health > LowHealth) {
        set_active(LightSmoke, true);
    } else {
        set_active(LightSmoke, false);
        set_active(HeavySmoke, true);
    }
    // Must come after the choice above, which has just turned heavy smoke on for a Health of zero
    // or less.
    if (Health <= 0) {
        set_active(LightSmoke, false);
        set_active(HeavySmoke, false);
    }
}

void PoliceCarHealth::CheckDeath() {
    if (Health <= 0) Dead();
}

// Switches the collider alone and leaves its object active.
void PoliceCarHealth::SetRangeSphere(bool on) {
    if (!EnemyRangeSphere) return;
    if (auto* sphere = EnemyRangeSphere->get_component<engine::SphereCollider>()) sphere->set_enabled(on);
}

void PoliceCarHealth::Dead() {
    // Hits can still land on a wreck; without this each would add another blast and schedule
    // another reset.
    if (IsDead) return;
    set_active(LightSmoke, false);
    set_active(HeavySmoke, false);
    set_active(DeathExplosion, true);
    auto* body = get_component<engine::Rigidbody>();
    if (body) body->add_explosion_force(199999, transform()->position(), 11, 0, engine::ForceMode::Force);
    if (BodyMesh) BodyMesh->set_material(DeathMaterial);
    if (!Helicopter) ToggleWheelsAndDoors(false);
    SetRangeSphere(false);
    if (auto* agent = get_component<engine::NavMeshAgent>()) agent->set_enabled(false);
    if (!TankCar && !Helicopter)
        if (auto* ai = get_component<PoliceCarAI>()) ai->set_enabled(false);
    // Ground vehicles finish here. A helicopter goes on to fall and spin, and its Animator is left
    // running.
    if (!Helicopter) {
        if (auto* animator = get_component<engine::Animator>()) animator->set_enabled(false);
        IsDead = true;
        invoke("ResetCar", 3, [this] { ResetCar(); });
        return;
    }
    // Gravity makes the helicopter drop; ResetCar() takes it away again so that it can fly.
    if (body) body->use_gravity = true;
    if (auto* gun = get_component<EnemyHelicopterAI>()) gun->set_enabled(false);
    if (HeliCopterRotator) HeliCopterRotator->Speed = 0;
    if (body) {
        body->constraints = engine::RigidbodyConstraints::None;
        engine::Vec3 player(0.0f);
        if (auto* character = PlayerLocation::Character()) player = character->transform()->position();
        body->add_force((player + engine::Vec3(0, 0.5f, -0.1f)) * 1500000.0f);
    }
    TurnOnForceCollision();
    IsDead = true;
    invoke("ResetCar", 3, [this] { ResetCar(); });
}

void PoliceCarHealth::ToggleWheelsAndDoors(bool On) {
    set_active(Wheels, On);
    set_active(Doors, On);
}

// Draws the spin values that fixed_update() reads, then lets them act for one second.
void PoliceCarHealth::TurnOnForceCollision() {
    ForceCollision = true;
    car_tumble::draw(Turn, TurnMultiplier, Randomizer);
    invoke("ResetForceCollision", 1, [this] { ResetForceCollision(); });
}

void PoliceCarHealth::fixed_update() {
    if (!ForceCollision) return;
    auto* body = get_component<engine::Rigidbody>();
    if (!body) return;
    if (Helicopter) {
        // The two fives make this 25 times Turn * TurnMultiplier: 2 and 3 give 10 * 15 = 150 about
        // the up axis, where the other vehicles get 6 about the drawn axis. It is applied on each
        // physics step while ForceCollision is set, so the spin builds up.
        body->add_torque(transform()->up() * (5 * Turn) * (5 * TurnMultiplier), engine::ForceMode::Impulse);
        return;
    }
    body->add_torque(car_tumble::axis(*transform(), Randomizer) * Turn * TurnMultiplier,
                     engine::ForceMode::Impulse);
}

// Restores the parts first and switches the object off last. The position is left alone;
// PoliceDispatch moves the cars it manages.
void PoliceCarHealth::ResetCar() {
    auto* body = get_component<engine::Rigidbody>();
    auto* ai = get_component<PoliceCarAI>();
    auto* gun = get_component<EnemyHelicopterAI>();
    if (PoliceCar && body) body->constraints = engine::RigidbodyConstraints::FreezeRotationZ;
    if (BodyMesh) BodyMesh->set_material(OriginalBodyMaterial);
    set_active(DeathExplosion, false);
    if (!Helicopter) ToggleWheelsAndDoors(true);
    Health = _Health;
    SetRangeSphere(true);
    if (TransformerCar) transform()->set_local_scale(engine::Vec3(1.15f));
    if (auto* agent = get_component<engine::NavMeshAgent>()) agent->set_enabled(true);
    if (ai) {
        ai->set_enabled(true);
        // Lets the next contact with the player release policemen again.
        ai->Once = false;
    }
    if (gun) {
        if (body) body->constraints = engine::RigidbodyConstraints::FreezePositionX;
        gun->set_enabled(true);
    }
    // Undoes the silencing that PoliceCarAI::update() does while the policemen are out.
    if (auto* siren = get_component<engine::AudioSource>()) siren->set_enabled(true);
    if (!Helicopter)
        if (auto* animator = get_component<engine::Animator>()) animator->set_enabled(true);
    if (ai) ai->PoliceOut = false;
    if (gun) {
        if (body) body->use_gravity = false;
        if (HeliCopterRotator) HeliCopterRotator->Speed = 359;
    }
    IsDead = false;
    game_object()->set_active(false);
}

// Takes the car out of play at once, with no explosion or wait. During a wreck's 3 s it does
// nothing, so the wreck isn't cut short; otherwise ResetCar() clears IsDead again before this
// returns.
void PoliceCarHealth::DeadWithoutFight() {
    if (IsDead) return;
    IsDead = true;
    ResetCar();
}

void PoliceCarHealth::describe(engine::Fields& f) {
    f("Health", Health);
    f("_Health", _Health);
    f("LifeValue", LifeValue);
    f("LightSmoke", LightSmoke);
    f("HeavySmoke", HeavySmoke);
    f("Wheels", Wheels);
    f("Doors", Doors);
    f("BodyMesh", BodyMesh);
    f("DeathMaterial", DeathMaterial);
    f("DeathExplosion", DeathExplosion);
    f("OriginalBodyMaterial", OriginalBodyMaterial);
    f("LowHealth", LowHealth);
    f("PoliceCar", PoliceCar);
    f("TankCar", TankCar);
    f("FlyingTank", FlyingTank);
    f("Helicopter", Helicopter);
    f("TransformerCar", TransformerCar);
    f("PoolNumber", PoolNumber);
    f("IsDead", IsDead);
    f("HeliCopterRotator", HeliCopterRotator);
    f("EnemyRangeSphere", EnemyRangeSphere);
    f("ForceCollision", ForceCollision);
    f("Turn", Turn);
    f("TurnMultiplier", TurnMultiplier);
    f("Randomizer", Randomizer);
}

ENGINE_COMPONENT(PoliceCarHealth)
