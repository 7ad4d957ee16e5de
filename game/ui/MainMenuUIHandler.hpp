#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"
#include "game/progress/PanelState.hpp"
#include "game/ui/MenuNavigation.hpp"

namespace engine::tween {
class TweenSet;
}

// The garage menu's pages; the shop is the permanent interface's and not among them.
enum class PanelType : std::int32_t { mainPanel = 0, garagePanel = 1, robotPanel = 2, shopPanel = 3 };

class MainMenuPanelHandler;

// The garage-style main menu: one page at a time over the garage's stage, the display models, the
// bottom bar, and a play control that insists on a chosen car and robot.
class MainMenuUIHandler : public engine::Behaviour, public MenuNavigation {
public:
    static inline engine::Static<engine::Ref<MainMenuUIHandler>> instance;

    std::vector<engine::Ref<engine::GameObject>> allPanels;  // by PanelType
    PanelType currentPanel = PanelType::mainPanel;
    std::vector<engine::Ref<engine::GameObject>> allCars, allRobots;
    std::vector<engine::Ref<engine::GameObject>> allCarsUI, allRobotsUI;
    engine::Ref<engine::GameObject> plate, carPlate, robotPlate;
    engine::Ref<MainMenuPanelHandler> mainMenuPanel;
    engine::Ref<engine::GameObject> bottomButtonBar, bottomBarCarTutorial, bottomBarRobotTutorial;
    engine::Ref<engine::tween::TweenSet> carButtonAnim, robotButtonAnim;
    // "-1": nothing chosen yet.
    std::string selectedRobotKey = "-1";
    std::string selectedCarKey = "-1";

    void openPanel(PanelType panelType);
    void turnOffAllPanelsAndTurnOn(PanelType panelType);
    void navigateBack() override;
    void buttonPressed(int buttonIndex);
    void setBikeActive(int bikeIndex, PanelState panelState);
    void setRobotActive(int bikeIndex, PanelState panelState);
    void deActivateAllCars();
    void deActivateAllRobots();
    void animateCarButton();
    void animateRobotButton();

    void awake() override;
    void start() override;
    void on_destroy() override;
    void describe(engine::Fields& f) override;
};

// The main page of that menu.
class MainMenuPanelHandler : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> mainMenuVideoButtons;

    void panelEnabled();
    void achievementsButtonPressed();
    void snapButtonPressed() {}
    void describe(engine::Fields& f) override;
};

// The controls of the permanent interface's shop panel, on that panel's object.
class ShopPanelHandler : public engine::Behaviour {
public:
    void panelEnabled();
    void noThanksButtonPressed();
    void doneButtonPressed();
    void doubleOrNothingButtonPressed() {}

    void on_enable() override;
    void describe(engine::Fields& f) override;
};
