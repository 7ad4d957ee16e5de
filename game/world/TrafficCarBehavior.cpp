/*
 * Answers the "DeactivateCar" message by first marking the car dead through TrafficCarHealth,
 * which stops its driving parts, and then switching the object off. DeadWithoutExplosion does not
 * hide the car itself, so both steps are needed.
 */
#include "game/world/TrafficCarBehavior.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "game/world/TrafficCarHealth.hpp"

ENGINE_COMPONENT(TrafficCarBehavior)

void TrafficCarBehavior::start() {
    Randomizer = engine::random::range(0, 3);
}

void TrafficCarBehavior::DeactivateCar() {
    if (auto* health = get_component<TrafficCarHealth>()) health->DeadWithoutExplosion();
    game_object()->set_active(false);
}

void TrafficCarBehavior::describe(engine::Fields& f) {
    f("Randomizer", Randomizer);
    f("RobotMaterialColor", RobotMaterialColor);
    f("Hostile", Hostile);
    f.message("DeactivateCar", [this] { DeactivateCar(); });
}
