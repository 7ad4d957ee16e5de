#pragma once

#include <vector>

#include "engine/core/Component.hpp"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class CarModelController;
class RobotModelController;

// Shows the ratings of a car or a robot as four fill bars each. Whenever it is shown it shows the car
// and robot the garage last confirmed (the stored selection), with their names.
class StatsPanel : public engine::Behaviour {
public:
    std::vector<int> maxNumbers{100, 100, 100, 100, 100};  // only the first is the bars' full value
    engine::Ref<engine::ui::Text> carName;                 // the chosen car's name
    engine::Ref<engine::ui::Text> robotName;               // the chosen robot's name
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

    // The chosen car and robot: their names and ratings; a side with nothing chosen says so, its bars
    // empty.
    void showChosen();

    void on_enable() override;
    void describe(engine::Fields& f) override;

private:
    float fullValue() const;
};
