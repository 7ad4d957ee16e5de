#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/ui/ActiveSceneListener.hpp"

// The bar at the top of the permanent interface: window title, back button, currency texts and the
// power bar. It follows the scenes: the main menu shows it with its back button, level play with the
// power bar instead. A level's cutscene hides it while it plays.
//
// In level play the power bar fills with the player's health and the fuel text shows the game
// state's fuel; in the main menu the coins-to-go texts count the coins still needed for the cheapest
// locked car and robot of the garage's carousels (empty until a carousel tells them, and outside the
// menu).
class HudPanelHandler : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> coinText;
    engine::Ref<engine::ui::Text> fuelText;
    engine::Ref<engine::ui::Text> carCoinsToGo;
    engine::Ref<engine::ui::Text> robotCoinsToGo;
    engine::Ref<engine::GameObject> powerPanel;
    engine::Ref<engine::ui::Image> powerPanelFiller;
    engine::Ref<engine::GameObject> hudPanel;
    engine::Ref<engine::ui::Text> windowTitle;
    engine::Ref<engine::GameObject> backButton;

    void showHudPanel(bool shouldShowBackButton);
    void hideHudPanel();
    void changeTitle(const std::string& title = "");
    void backButtonPressed();
    // Asked for by the game state when the fuel changed: the fuel text shows it again. The coin
    // counters follow the store themselves.
    void refreshView();
    // What a car (robots false) or robot carousel's lowest locked price (-1: none locked) does.
    void nextUnlockPriceChanged(bool robots, int price);
    // What a change of the active scene does, by the new scene's name.
    void sceneChanged(const std::string& sceneName);
    // What a level's cutscene starting (true) or stopping (false) does: the HUD shown when it starts
    // is hidden until it stops.
    void cutsceneChanged(bool playing);

    void start() override;
    void update() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    void describe(engine::Fields& f) override;

private:
    ActiveSceneListener sceneChanges_;
    engine::Event<>::Token refreshToken_ = 0;  // 0 while not subscribed
    engine::Event<bool>::Token cutsceneToken_ = 0;
    engine::Event<bool, int>::Token priceToken_ = 0;
    bool hiddenForCutscene_ = false;
    // The carousels' lowest locked prices; kUnknown until told in this menu visit.
    static constexpr int kUnknown = -2;
    int nextCarPrice_ = kUnknown;
    int nextRobotPrice_ = kUnknown;
};
