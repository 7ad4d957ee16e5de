/*
 * Carries a car through damage, death and reuse. Damage lowers Health, updates the smoke and,
 * below 1, leads to Dead, which puts on the wrecked look, stops the driving parts and schedules
 * RemoveCar; DeadWithoutExplosion is the quiet way out, and ResetCar prepares the car for another
 * life. IsDead is shared by both deaths, so a loss is reported at most once per life. Apart from
 * this, TurnOnForceCollision raises a flag for one second, during which fixed_update makes the car
 * tumble.
 */
#include "game/world/TrafficCarHealth.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Material.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/core/MissionReports.hpp"
#include "game/world/CarArtificialIntelligence.hpp"
#include "game/world/CarTumble.hpp"
#include "game/world/CharacterNavigationController.hpp"
#include "game/world/LifeParent.hpp"
#include "game/world/WayPointNavigator.hpp"
#include "game/world/Switches.hpp"

ENGINE_COMPONENT(TrafficCarHealth)

void TrafficCarHealth::awake() {
    if (BodyMesh) OriginalBodyMaterial = BodyMesh->material();
    // Integer division: a Health of 100 gives 33. This and _Health are taken from the starting
    // value, before any damage.
    LowHealth = Health / 3;
    _Health = Health;
    // A sensor already set is kept, and a dummy car goes without one. The child count has to
    // exceed the index for get_child to have a child to return.
    if (!CarSensor && !DummyCar && transform()->child_count() > CarArtificialIntelligence::kSensorChild)
        CarSensor = transform()->get_child(CarArtificialIntelligence::kSensorChild)->game_object()
                        ->get_component<CarArtificialIntelligence>();
}

// Health may fall below zero: two blows of 60 take it from 100 to 40, then to -20, and the second
// calls Dead. Hit limits the policeman to the first blow of a life.
void TrafficCarHealth::DealDamage(int Damage) {
    Health -= Damage;
    ManageSmoke();
    if (Health < 1) Dead();
    // Also on the blow that kills the car.
    if (PoliceTrafficCar && !Hit) {
        InstantiatePoliceman();
        Hit = true;
    }
}

void TrafficCarHealth::ManageSmoke() {
    // With LowHealth at 33, a car at 34 shows the light smoke and one at 33 the heavy. At 0 or
    // less the last test hides both again within the same call.
    if (Health > LowHealth) {
        switches::show(LightSmoke.get(), true);
    } else {
        switches::show(LightSmoke.get(), false);
        switches::show(HeavySmoke.get(), true);
    }
    if (Health <= 0) {
        switches::show(LightSmoke.get(), false);
        switches::show(HeavySmoke.get(), false);
    }
    if (!DummyCar) brake_lights_off();
}

void TrafficCarHealth::InstantiatePoliceman() {
    if (PoliceOut) return;
    // The power is cut, and PoliceOut set below, even when there is no policeman template to
    // instantiate.
    if (auto* mover = get_component<CharacterNavigationController>()) mover->KillPower();
    if (PoliceMan) {
        const engine::Transform* spot = PoliceManSpot ? PoliceManSpot->transform() : transform();
        engine::instantiate(PoliceMan.get(), spot->position(), spot->rotation());
    }
    PoliceOut = true;
}

void TrafficCarHealth::brake_lights_off() {
    if (CarSensor && CarSensor->BrakeLights) CarSensor->BrakeLights->set_active(false);
}

// With `animator` false the animator is left as it was; DeadWithoutExplosion asks for this on a
// police car.
void TrafficCarHealth::set_driving_parts(bool enabled, bool animator) {
    switches::enable(get_component<CharacterNavigationController>(), enabled);
    if (animator) switches::enable(get_component<engine::Animator>(), enabled);
    switches::enable(get_component<WayPointNavigator>(), enabled);
}

void TrafficCarHealth::Dead() {
    // A wreck can still be hit in the 3 seconds before RemoveCar runs; without this check the
    // blast, the loss and the score would repeat.
    if (IsDead) return;
    switches::show(LightSmoke.get(), false);
    switches::show(HeavySmoke.get(), false);
    switches::show(DeathExplosion.get(), true);
    if (auto* body = get_component<engine::Rigidbody>())
        body->add_explosion_force(25000.0f, transform()->position(), 11.0f, 1.0f, engine::ForceMode::Impulse);
    if (BodyMesh && DeathMaterial) BodyMesh->set_material(DeathMaterial);
    ToggleWheels(false);
    if (!DummyCar) LifeParent::ReportLoss(game_object());
    set_driving_parts(false, true);
    if (!DummyCar) {
        brake_lights_off();
        if (CarSensor) CarSensor->TurnOffRadar();
    }
    IsDead = true;
    DestructionScore::Add(destructionScore);
    // Ends a tumble in progress, since fixed_update acts only while this flag is set.
    ForceCollision = false;
    invoke("RemoveCar", 3.0, [this] { RemoveCar(); });
}

// Unlike Dead, this leaves the material, wheels and smoke alone and schedules no removal: hiding
// the car is up to the caller.
void TrafficCarHealth::DeadWithoutExplosion() {
    if (!IsDead) {
        if (!DummyCar) LifeParent::ReportLoss(game_object());
        set_driving_parts(false, !PoliceTrafficCar);
        if (!DummyCar) {
            brake_lights_off();
            if (CarSensor) CarSensor->TurnOffRadar();
        }
        ForceCollision = false;
    }
    IsDead = true;
}

void TrafficCarHealth::RemoveCar() {
    game_object()->set_active(false);
}

// Deals no damage itself; it acts on the Health already there, and Dead ignores a repeated call.
void TrafficCarHealth::CheckDeath() {
    if (Health <= 0) Dead();
}

void TrafficCarHealth::ToggleWheels(bool On) {
    for (auto& wheel : Wheels) switches::show(wheel.get(), On);
}

void TrafficCarHealth::TurnOnForceCollision() {
    ForceCollision = true;
    // Drawn once per call, so the tumble keeps the same axis and strength in every physics step
    // until the flag drops.
    car_tumble::draw(Turn, TurnMultiplier, Randomizer);
    invoke("ResetForceCollision", 1.0, [this] { ResetForceCollision(); });
}

void TrafficCarHealth::ResetForceCollision() {
    ForceCollision = false;
}

// The tumble: a kick of torque about one of the car's own axes every physics step for a second.
void TrafficCarHealth::fixed_update() {
    if (!ForceCollision) return;
    if (auto* body = get_component<engine::Rigidbody>())
        body->add_torque(car_tumble::axis(*transform(), Randomizer) * (Turn * TurnMultiplier),
                         engine::ForceMode::Impulse);
    engine::log::info("PHYSICS");
}

// Restores the parts, looks and health that a death changed. It does not activate the car's own
// object, so a car hidden by RemoveCar needs that from its caller.
void TrafficCarHealth::ResetCar() {
    PoliceOut = false;
    // The assignment replaces the whole set of constraints, leaving only rotation about z frozen.
    if (auto* body = get_component<engine::Rigidbody>()) body->constraints = engine::RigidbodyConstraints::FreezeRotationZ;
    if (auto* mover = get_component<CharacterNavigationController>()) {
        mover->RestartPower();
        mover->set_enabled(true);
    }
    if (!PoliceTrafficCar) {
        switches::enable(get_component<engine::Animator>(), false);
        // The scale is set outright, not multiplied, so repeated resets do not shrink the car
        // further.
        transform()->set_local_scale(engine::Vec3(0.75f));
    }
    switches::enable(get_component<WayPointNavigator>(), true);
    if (!DummyCar) {
        brake_lights_off();
        if (CarSensor) {
            CarSensor->IsWrecked = false;
            CarSensor->game_object()->set_active(true);
            CarSensor->set_enabled(true);
        }
    }
    if (BodyMesh) BodyMesh->set_material(OriginalBodyMaterial);
    switches::show(DeathExplosion.get(), false);
    ToggleWheels(true);
    Health = _Health;
    // Both Hit and PoliceOut have to be cleared before a reused police car can let a policeman out
    // again: DealDamage tests the first, InstantiatePoliceman the second.
    if (PoliceTrafficCar) Hit = false;
    IsDead = false;
}

void TrafficCarHealth::describe(engine::Fields& f) {
    f("Health", Health);
    f("_Health", _Health);
    f("LifeValue", LifeValue);
    f("LightSmoke", LightSmoke);
    f("HeavySmoke", HeavySmoke);
    f("Wheels", Wheels);
    f("BodyMesh", BodyMesh);
    f("DeathMaterial", DeathMaterial);
    f("DeathExplosion", DeathExplosion);
    f("OriginalBodyMaterial", OriginalBodyMaterial);
    f("LowHealth", LowHealth);
    f("PoliceTrafficCar", PoliceTrafficCar);
    f("PoliceManSpot", PoliceManSpot);
    f("PoliceMan", PoliceMan);
    f("PoliceOut", PoliceOut);
    f("Hit", Hit);
    f("ForceCollision", ForceCollision);
    f("Turn", Turn);
    f("TurnMultiplier", TurnMultiplier);
    f("Randomizer", Randomizer);
    f("IsDead", IsDead);
    f("CarSensor", CarSensor);
    f("DummyCar", DummyCar);
    f("destructionScore", destructionScore);
    // Messages are found by these names, so renaming one means changing its senders too;
    // TakeDamage is the one that carries an int.
    f.message<int>("TakeDamage", [this](int damage) { TakeDamage(damage); });
    f.message("RemoveCar", [this] { RemoveCar(); });
    f.message("ResetForceCollision", [this] { ResetForceCollision(); });
    f.message("TurnOnForceCollision", [this] { TurnOnForceCollision(); });
    f.message("CheckDeath", [this] { CheckDeath(); });
}
