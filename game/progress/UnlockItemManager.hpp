/*
 * Declares the unlock popup's scene references, its current state and the calls that open, answer
 * and close it. A caller opens it with showCarPanelWithModel, the two button methods lead to the
 * private closeWith, and cleanup returns the popup to its hidden state.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/progress/PanelState.hpp"

namespace engine {
// Declared by name alone, since setCamera needs just a pointer to it.
class Camera;
}

// The popup that presents a car for unlocking and tells its opener the player's answer.
class UnlockItemManager : public engine::Behaviour {
public:
    std::vector<std::int32_t> maxNumbers{100, 100, 100, 100, 100};  // not used
    engine::Ref<engine::GameObject> carPanel;
    engine::Ref<engine::GameObject> robotPanel;
    std::vector<engine::Ref<engine::GameObject>> allCars;
    std::vector<engine::Ref<engine::GameObject>> allRobots;
    engine::Ref<engine::ui::Text> windowTitle;
    engine::Ref<engine::ui::Image> carFillBarA, carFillBarB, carFillBarC, carFillBarD;
    engine::Ref<engine::ui::Image> robotFillBarA, robotFillBarB, robotFillBarC, robotFillBarD;
    PanelState panelState = PanelState::car;
    std::string currentItemKey;
    // Receives true from the unlock button and false from the back button; cleanup empties it
    // afterwards.
    std::function<void(bool)> popupCloseAction;
    engine::Ref<engine::GameObject> rootPanel;
    engine::Ref<engine::GameObject> allItemsPanel;

    void showCarPanelWithModel(const std::string& carKey, std::function<void(bool)> actionClose);
    void showRobotPanelWithModel(const std::string&) {}
    void unlockButtonPressed();
    void backButtonPressed();
    void turnOnCar(int carNum);
    void turnOnRobot(int robotNum);
    void setCamera(engine::Camera* cam);
    void cleanup();

    void start() override;
    void on_disable() override;
    void describe(engine::Fields& f) override;

private:
    void closeWith(bool answer);
};
