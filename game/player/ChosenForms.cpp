/*
 * Gives the vehicle and robot forms the chosen models and paint, and scales their driving,
 * walking, health and damage values by the chosen ratings. awake passes the shipped catalogue to
 * dress, which has keepBase record the unscaled values before it writes anything. Each result is a
 * recorded base value times a ratio to the catalogue's first model, so dressing again replaces the
 * earlier choice instead of adding to it.
 */
#include "game/player/ChosenForms.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "engine/packages/vehicle/VehicleController.hpp"
#include "game/player/ApplyDamageToEnemyOnContact.hpp"
#include "game/player/ApplyDamageToVehicles.hpp"
#include "game/progress/ChosenCharacters.hpp"

ENGINE_COMPONENT(ChosenForms)

namespace {

// The first model gets exactly 1 and so keeps the base values. A rating of 50 against a first
// rating of 20 gives 150 / 120 = 1.25. The first rating must not be -100, which would divide by
// zero.
float scale(float rating, float firstRating) {
    return (100 + rating) / (100 + firstRating);
}

// The form's model: the first mesh renderer on the form's object or below it.
void paintForm(engine::GameObject* form, const std::optional<std::string>& model,
               const std::optional<std::string>& paint) {
    if (!form) return;
    auto* renderer = form->get_component_in_children<engine::MeshRenderer>(true);
    if (!renderer) return;
    // Model and paint are independent: a missing one leaves that part of the renderer as it was.
    if (model) renderer->mesh = *model;
    if (paint) renderer->set_material(engine::materials::get(*paint));
}

template <class T>
std::vector<T*> inForm(engine::GameObject* form) {
    return form ? form->get_components_in_children<T>(true) : std::vector<T*>{};
}

}  // namespace

void ChosenForms::awake() {
    // Without a catalogue both forms keep the values they came with.
    if (const Catalogue* catalogue = chosen_characters::shipped()) dress(*catalogue);
}

void ChosenForms::keepBase() {
    // Runs once; a second reading would take already scaled values as the base, and the factors
    // would multiply up with each dressing.
    if (baseKept_) return;
    baseKept_ = true;
    auto* character = get_component<engine::CharacterController>();
    if (!character) return;
    if (auto* car = character->vehicle_controller()) {
        maxSpeed_ = car->max_speed;
        boostMaxSpeed_ = car->boost_max_speed;
        acceleration_ = car->acceleration;
        boostAcceleration_ = car->boost_acceleration;
        grip_ = car->grip;
    }
    // Stored in the order the search returns them, as dress matches damage to component by index.
    for (auto* ram : inForm<ApplyDamageToEnemyOnContact>(character->vehicle.get()))
        ramDamage_.push_back(ram->damageToApply);
    walkSpeed_ = character->walk_speed;
    runSpeed_ = character->run_speed;
    maxHealth_ = character->max_health;
    for (auto* blow : inForm<ApplyDamageToVehicles>(character->robot.get()))
        blowDamage_.push_back(blow->damage);
}

void ChosenForms::dress(const Catalogue& catalogue) {
    auto* character = get_component<engine::CharacterController>();
    if (!character) {
        engine::log::warning("ChosenForms on " + game_object()->name() + " finds no character to dress");
        return;
    }
    // Has to come before the first write below, while the controllers still hold their own values.
    keepBase();
    if (const auto car = chosen_characters::car(catalogue)) {
        carKey = car->modelKey();
        const CarSpecs specs = car->getCarSpecsStruct();
        // Model 0 is the yardstick and is used unchecked, so the catalogue must have one whenever
        // a car is chosen.
        const CarSpecs first = catalogue.carFactory.getCarModelByIndex(0)->getCarSpecsStruct();
        paintForm(character->vehicle.get(), car->getModelName(), car->getPaint());
        if (auto* controller = character->vehicle_controller()) {
            // Normal and boost speed share one factor, so the boost's proportion stays the same
            // for each car.
            controller->max_speed = maxSpeed_ * scale(specs.speed, first.speed);
            controller->boost_max_speed = boostMaxSpeed_ * scale(specs.speed, first.speed);
            controller->acceleration = acceleration_ * scale(specs.acceleration, first.acceleration);
            controller->boost_acceleration =
                boostAcceleration_ * scale(specs.acceleration, first.acceleration);
            controller->grip = grip_ * scale(specs.grip, first.grip);
        }
        const auto rams = inForm<ApplyDamageToEnemyOnContact>(character->vehicle.get());
        // Bounded by both lists: a component that appeared after the base was kept has no base
        // value and is left alone.
        for (std::size_t i = 0; i < rams.size() && i < ramDamage_.size(); ++i)
            rams[i]->damageToApply = ramDamage_[i] * scale(specs.engine, first.engine);
    }
    if (const auto robot = chosen_characters::robot(catalogue)) {
        robotKey = robot->modelKey();
        const RobotSpecs specs = robot->getCarSpecsStruct();
        const RobotSpecs first = catalogue.robotFactory.getCarModelByIndex(0)->getCarSpecsStruct();
        paintForm(character->robot.get(), robot->getModelName(), robot->getPaint());
        character->walk_speed = walkSpeed_ * scale(specs.speed, first.speed);
        character->run_speed = runSpeed_ * scale(specs.speed, first.speed);
        character->max_health = maxHealth_ * scale(specs.energy, first.energy);
        // Filled to the new maximum, so dressing during play also restores any lost health.
        character->health = character->max_health;
        const auto blows = inForm<ApplyDamageToVehicles>(character->robot.get());
        // Damage is a whole number, so the product is rounded to the nearest: 30 at a factor of
        // 1.25 is 37.5 and becomes 38, where a plain cast would give 37.
        for (std::size_t i = 0; i < blows.size() && i < blowDamage_.size(); ++i)
            blows[i]->damage =
                static_cast<int>(std::lround(blowDamage_[i] * scale(specs.fireRate, first.fireRate)));
    }
}
