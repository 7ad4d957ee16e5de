/*
 * Decides each frame whether a traffic car must be held, and touches its navigation, wheels and
 * lights only when that decision changes. Two inputs feed it: the distance to the player, measured
 * in update, and OtherCarDetected, which the sensor of another car writes through its trigger
 * callbacks. Stop remembers that the hold is already applied.
 */
#include "game/world/CarArtificialIntelligence.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "game/core/MissionReports.hpp"
#include "game/core/Tags.hpp"
#include "game/world/CharacterNavigationController.hpp"
#include "game/world/ContactTag.hpp"
#include "game/world/Nearness.hpp"
#include "game/world/TrafficCarWheelRotator.hpp"

ENGINE_COMPONENT(CarArtificialIntelligence)

void CarArtificialIntelligence::awake() {
    own_transform_ = transform();
    Controller = game_object()->get_component_in_parent<CharacterNavigationController>();
    WheelController = game_object()->get_component_in_parent<TrafficCarWheelRotator>();
}

void CarArtificialIntelligence::TurnOffRadar() {
    Stop = false;
    OtherCarDetected = false;
    IsWrecked = true;
}

void CarArtificialIntelligence::update() {
    const engine::GameObject* player = PlayerLocation::Character();
    const bool near_player =
        player &&
        distance_unless_beyond(*(own_transform_ ? own_transform_ : transform()),
                               player->transform()->position(), StoppingDistance) < StoppingDistance;
    if (near_player || OtherCarDetected) {
        if (Stop) return;
        if (Controller) {
            // Brakes alone would only slow the car for a while; HurdleAhead is what makes a
            // vehicle's controller stand still.
            Controller->Brakes();
            Controller->HurdleAhead = true;
        }
        if (WheelController) WheelController->ToggleWheelPower(false);
        Stop = true;
        // The lights are decided once, when the hold begins, because later frames return early on
        // Stop.
        if (near_player && BrakeLights) BrakeLights->set_active(true);
    } else if (Stop) {
        if (Controller) Controller->HurdleAhead = false;
        if (BrakeLights) BrakeLights->set_active(false);
        // A car whose engine was switched off during the hold keeps its wheels unpowered when it
        // is released.
        if (WheelController && Controller && Controller->EngineRunning) WheelController->ToggleWheelPower(true);
        // Released by the sensor, the car drives on at its cruising speed at once.
        if (Controller) Controller->Stopped = false;
        Stop = false;
    }
}

CarArtificialIntelligence* CarArtificialIntelligence::sensor_of(engine::Collider& other) {
    if (contact_tag(other) != Tags::TrafficCar) return nullptr;
    // Going up to the rigidbody makes every collider of a car lead to the same root, whose
    // children are then indexed.
    auto* body = other.game_object()->get_component_in_parent<engine::Rigidbody>();
    engine::Transform* car = body ? body->transform() : other.transform();
    // Child index 5 needs at least six children, so a car with five or fewer has no sensor to
    // return.
    if (car->child_count() <= kSensorChild) return nullptr;
    return car->get_child(kSensorChild)->game_object()->get_component<CarArtificialIntelligence>();
}

void CarArtificialIntelligence::on_trigger_stay(engine::Collider& other) {
    if (!compare_tag(Tags::CarAI)) return;
    // The flag is written on the other car, not on this one. Storing !IsWrecked instead of true
    // means that a wreck releases the cars it was holding. The test against this skips the car's
    // own colliders.
    if (auto* behind = sensor_of(other); behind && behind != this) behind->OtherCarDetected = !IsWrecked;
}

void CarArtificialIntelligence::on_trigger_exit(engine::Collider& other) {
    if (!compare_tag(Tags::CarAI)) return;
    if (auto* behind = sensor_of(other); behind && behind != this) behind->OtherCarDetected = false;
}

void CarArtificialIntelligence::describe(engine::Fields& f) {
    f("StoppingDistance", StoppingDistance);
    f("Controller", Controller);
    f("WheelController", WheelController);
    f("Stop", Stop);
    f("OtherCarDetected", OtherCarDetected);
    f("IsWrecked", IsWrecked);
    f("BrakeLights", BrakeLights);
    f("Randomizer", Randomizer);
}
