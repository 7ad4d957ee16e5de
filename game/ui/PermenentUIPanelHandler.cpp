#include "game/ui/PermenentUIPanelHandler.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "game/progress/StatsPanel.hpp"
#include "game/progress/UnlockItemManager.hpp"
#include "game/ui/HudPanelHandler.hpp"

ENGINE_COMPONENT(PermenentUIPanelHandler)

void PermenentUIPanelHandler::describe(engine::Fields& f) {
    f("hud", hud);
    f("carStatsPanel", carStatsPanel);
    f("shopPanel", shopPanel);
    f("unlockItemManager", unlockItemManager);
    f("loadingScreen", loadingScreen);
    f("currencyWidgets", currencyWidgets);
}

void PermenentUIPanelHandler::awake() {
    // The interface comes with the start scene, whose terms panel and splash screen come first.
    sceneChanged("Start");
    sceneChanges_.listen([self = engine::Ref<PermenentUIPanelHandler>(this)](engine::Scene& next) {
        if (!self) return;
        if (self->loadingScreen) self->loadingScreen->set_active(false);
        self->sceneChanged(next.name());
    });
}

void PermenentUIPanelHandler::sceneChanged(const std::string& sceneName) {
    const std::string name = ActiveSceneListener::lowered(sceneName);
    const bool beforeTheMenus = name == "start" || name == "splash";
    for (auto& widget : currencyWidgets)
        if (widget) widget->set_active(!beforeTheMenus);
    // The car statistics belong to the main menu's pages, which bring them up themselves.
    if (name != "mainmenu" && carStatsPanel) carStatsPanel->game_object()->set_active(false);
}

void PermenentUIPanelHandler::on_destroy() {
    sceneChanges_.stop();
}
