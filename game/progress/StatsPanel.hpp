#pragma once

#include <vector>

#include "engine/core/Component.hpp"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class CarModelController;
class RobotModelController;

// Shows the ratings of a car or a robot as four fill bars each.
class StatsPanel : public engine::Behaviour {
public:
    std::vector<int> maxNumbers{100, 100, 100, 100, 100};  // only the first is the bars' full value
    engine::Ref<engine::ui::Text> carName;                 // not used
    engine::Ref<engine::ui::Image> powerSprite;
    engine::Ref<engine::ui::Image> durabilitySprite;
    engine::Ref<engine::ui::Image> speedSprite;
    engine::Ref<engine::ui::Image> nitroSprite;
    engine::Ref<engine::ui::Image> powerSprite_R;
    engine::Ref<engine::ui::Image> durabilitySprite_R;
    engine::Ref<engine::ui::Image> speedSprite_R;
    engine::Ref<engine::ui::Image> nitroSprite_R;

    // Either argument may be none; the bars of a given one fill towards its ratings over 0.2 s.
    void populateDialsAndNumbers(CarModelController* carModelController,
                                 RobotModelController* robotModeController);

    void describe(engine::Fields& f) override;

private:
    float fullValue() const;
};
