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
    // Asked for by the game state when a balance it shows changed; the counters follow the store
    // themselves, so there is nothing to redraw here.
    void refreshView();
    // What a change of the active scene does, by the new scene's name.
    void sceneChanged(const std::string& sceneName);
    // What a level's cutscene starting (true) or stopping (false) does: the HUD shown when it starts
    // is hidden until it stops.
    void cutsceneChanged(bool playing);

    void start() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    void describe(engine::Fields& f) override;

private:
    ActiveSceneListener sceneChanges_;
    engine::Event<>::Token refreshToken_ = 0;  // 0 while not subscribed
    engine::Event<bool>::Token cutsceneToken_ = 0;
    bool hiddenForCutscene_ = false;
};
