#include "game/progress/StatsPanel.hpp"

#include <initializer_list>
#include <utility>

#include "engine/core/Registry.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/progress/CarModelController.hpp"

ENGINE_COMPONENT(StatsPanel)

namespace {

constexpr float kFillSeconds = 0.2f;

using Bar = engine::Ref<engine::ui::Image>;

// Each bar fills towards its rating over the full value.
void fillBars(std::initializer_list<std::pair<const Bar*, float>> bars, float full) {
    for (const auto& [bar, value] : bars) engine::tween::fill_amount(bar->get(), value / full, kFillSeconds);
}

}  // namespace

void StatsPanel::describe(engine::Fields& f) {
    f("maxNumbers", maxNumbers);
    f("carName", carName);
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
    return !maxNumbers.empty() && maxNumbers.front() > 0 ? static_cast<float>(maxNumbers.front()) : 100.0f;
}

void StatsPanel::populateDialsAndNumbers(CarModelController* carModelController,
                                         RobotModelController* robotModeController) {
    const float full = fullValue();
    if (carModelController) {
        const CarSpecs specs = carModelController->getCarSpecsStruct();
        fillBars({{&powerSprite, specs.engine},
                  {&durabilitySprite, specs.speed},
                  {&speedSprite, specs.grip},
                  {&nitroSprite, specs.acceleration}},
                 full);
    }
    if (robotModeController) {
        const RobotSpecs specs = robotModeController->getCarSpecsStruct();
        fillBars({{&powerSprite_R, specs.energy},
                  {&durabilitySprite_R, specs.ammo},
                  {&speedSprite_R, specs.speed},
                  {&nitroSprite_R, specs.fireRate}},
                 full);
    }
}
