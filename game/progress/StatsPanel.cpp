/*
 * Fills the car and robot rating bars and writes the chosen names. Each time the panel is enabled,
 * showChosen looks up both chosen indices in the shipped catalogue, sets the names, empties the
 * bars of a side without a model and hands both models to populateDialsAndNumbers. That method can
 * also be called alone with either side null, and it leaves the bars of a null side untouched.
 */
#include "game/progress/StatsPanel.hpp"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Registry.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/progress/CarModelController.hpp"
#include "game/progress/ChosenCharacters.hpp"

ENGINE_COMPONENT(StatsPanel)

namespace {

constexpr float kFillSeconds = 0.2f;

using Bar = engine::Ref<engine::ui::Image>;

// Each bar fills towards its rating over the full value.
void fillBars(std::initializer_list<std::pair<const Bar*, float>> bars, float full) {
    // The fill is a fraction of the full value: a rating of 72 out of 100 fills the bar to 0.72.
    for (const auto& [bar, value] : bars) engine::tween::fill_amount(bar->get(), value / full, kFillSeconds);
}

// Sets the fill at once, without the tween that fillBars uses.
void emptyBars(std::initializer_list<const Bar*> bars) {
    for (const Bar* bar : bars)
        if (*bar) (*bar)->set_fill_amount(0);
}

// The record's name, else its key; `none` without a record.
template <class Controller, class Name>
std::string nameOf(const Controller* controller, Name name, const char* none) {
    if (!controller) return none;
    // A controller may have no record loaded; name is then not called, and the model key stands in
    // just as it does for a record without a name.
    const std::optional<std::string> named = controller->carModel ? name(*controller->carModel) : std::nullopt;
    return named.value_or(controller->modelKey());
}

}  // namespace

void StatsPanel::describe(engine::Fields& f) {
    f("maxNumbers", maxNumbers);
    f("carName", carName);
    f("robotName", robotName);
    f("powerSprite", powerSprite);
    f("durabilitySprite", durabilitySprite);
    f("speedSprite", speedSprite);
    f("nitroSprite", nitroSprite);
    f("powerSprite_R", powerSprite_R);
    f("durabilitySprite_R", durabilitySprite_R);
    f("speedSprite_R", speedSprite_R);
    f("nitroSprite_R", nitroSprite_R);
}

// A panel set up without a positive full value shows ratings out of 100, as the other bars do.
float StatsPanel::fullValue() const {
    // The emptiness test must come first, because front() on an empty vector is undefined.
    // Requiring a positive number also keeps the division in fillBars away from zero: {0, 100}
    // gives 100, {250, 100} gives 250.
    return !maxNumbers.empty() && maxNumbers.front() > 0 ? static_cast<float>(maxNumbers.front()) : 100.0f;
}

void StatsPanel::populateDialsAndNumbers(CarModelController* carModelController,
                                         RobotModelController* robotModeController) {
    const float full = fullValue();
    if (carModelController) {
        const CarSpecs specs = carModelController->getCarSpecsStruct();
        // These pairs decide what each bar shows, not the bar names: durabilitySprite takes
        // specs.speed and speedSprite takes specs.grip.
        fillBars({{&powerSprite, specs.engine},
                  {&durabilitySprite, specs.speed},
                  {&speedSprite, specs.grip},
                  {&nitroSprite, specs.acceleration}},
                 full);
    }
    if (robotModeController) {
        const RobotSpecs specs = robotModeController->getCarSpecsStruct();
        // The robot has its own set of ratings, so the same position means something else here:
        // the second bar shows ammo.
        fillBars({{&powerSprite_R, specs.energy},
                  {&durabilitySprite_R, specs.ammo},
                  {&speedSprite_R, specs.speed},
                  {&nitroSprite_R, specs.fireRate}},
                 full);
    }
}

void StatsPanel::on_enable() {
    showChosen();
}

void StatsPanel::showChosen() {
    const Catalogue* catalogue = chosen_characters::shipped();
    std::shared_ptr<CarModelController> car;
    std::shared_ptr<RobotModelController> robot;
    // Without a catalogue both pointers stay null, and the panel falls through to the "No car
    // chosen" and "No robot chosen" texts with empty bars.
    if (catalogue) {
        car = catalogue->carFactory.getCarModelByIndex(chosen_characters::chosenCarIndex(*catalogue));
        robot = catalogue->robotFactory.getCarModelByIndex(chosen_characters::chosenRobotIndex(*catalogue));
    }
    if (carName) carName->set_text(nameOf(car.get(), [](const CarModel& m) { return m.carName; }, "No car chosen"));
    if (robotName)
        robotName->set_text(nameOf(robot.get(), [](const RobotModel& m) { return m.name; }, "No robot chosen"));
    // Needed because populateDialsAndNumbers skips a null side, which would otherwise keep the
    // fill of the model shown before.
    if (!car) emptyBars({&powerSprite, &durabilitySprite, &speedSprite, &nitroSprite});
    if (!robot) emptyBars({&powerSprite_R, &durabilitySprite_R, &speedSprite_R, &nitroSprite_R});
    populateDialsAndNumbers(car.get(), robot.get());
}
