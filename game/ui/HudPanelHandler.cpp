#include "game/ui/HudPanelHandler.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "game/missions/CutscenePlaying.hpp"
#include "game/progress/GameStateController.hpp"
#include "game/ui/MenuNavigation.hpp"

ENGINE_COMPONENT(HudPanelHandler)

void HudPanelHandler::describe(engine::Fields& f) {
    f("coinText", coinText);
    f("fuelText", fuelText);
    f("carCoinsToGo", carCoinsToGo);
    f("robotCoinsToGo", robotCoinsToGo);
    f("powerPanel", powerPanel);
    f("powerPanelFiller", powerPanelFiller);
    f("hudPanel", hudPanel);
    f("windowTitle", windowTitle);
    f("backButton", backButton);
    f.message("backButtonPressed", [this] { backButtonPressed(); });
    f.message("hideHudPanel", [this] { hideHudPanel(); });
}

void HudPanelHandler::start() {
    sceneChanges_.listen([self = engine::Ref<HudPanelHandler>(this)](engine::Scene& next) {
        if (self) self->sceneChanged(next.name());
    });
}

void HudPanelHandler::on_destroy() {
    sceneChanges_.stop();
}

void HudPanelHandler::on_enable() {
    if (refreshToken_ == 0)
        refreshToken_ =
            GameStateController::hudRefreshRequested.subscribe([self = engine::Ref<HudPanelHandler>(this)] {
                if (self) self->refreshView();
            });
    if (cutsceneToken_ == 0)
        cutsceneToken_ = CutscenePlaying::changed.subscribe([self = engine::Ref<HudPanelHandler>(this)](bool playing) {
            if (self) self->cutsceneChanged(playing);
        });
}

void HudPanelHandler::on_disable() {
    GameStateController::hudRefreshRequested.unsubscribe(refreshToken_);
    refreshToken_ = 0;
    CutscenePlaying::changed.unsubscribe(cutsceneToken_);
    cutsceneToken_ = 0;
}

void HudPanelHandler::cutsceneChanged(bool playing) {
    if (playing) {
        if (!hudPanel || !hudPanel->active_self()) return;
        hudPanel->set_active(false);
        hiddenForCutscene_ = true;
    } else if (hiddenForCutscene_) {
        hiddenForCutscene_ = false;
        if (hudPanel) hudPanel->set_active(true);
    }
}

void HudPanelHandler::sceneChanged(const std::string& sceneName) {
    const std::string name = ActiveSceneListener::lowered(sceneName);
    hiddenForCutscene_ = false;  // a cutscene left with its scene does not bring the HUD back later
    if (name == "mainmenu") {
        if (hudPanel) hudPanel->set_active(true);
        if (backButton) backButton->set_active(true);
        if (powerPanel) powerPanel->set_active(false);
    } else if (name == "gameplay") {
        if (backButton) backButton->set_active(false);
        // The menu's window title has no place over the level's power bar.
        changeTitle();
        if (hudPanel) hudPanel->set_active(true);
        if (powerPanel) powerPanel->set_active(true);
    }
}

void HudPanelHandler::showHudPanel(bool shouldShowBackButton) {
    if (hudPanel) hudPanel->set_active(true);
    if (backButton) backButton->set_active(shouldShowBackButton);
}

void HudPanelHandler::hideHudPanel() {
    if (hudPanel) hudPanel->set_active(false);
}

void HudPanelHandler::changeTitle(const std::string& title) {
    if (windowTitle) windowTitle->set_text(title);
}

void HudPanelHandler::backButtonPressed() {
    if (auto* menu = MenuNavigation::live()) menu->navigateBack();
}

void HudPanelHandler::refreshView() {}
