#include "game/ui/PermenentUIPanelHandler.hpp"

#include "engine/core/Registry.hpp"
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
}

void PermenentUIPanelHandler::awake() {
    sceneChanges_.listen([self = engine::Ref<PermenentUIPanelHandler>(this)](engine::Scene&) {
        if (self && self->loadingScreen) self->loadingScreen->set_active(false);
    });
}

void PermenentUIPanelHandler::on_destroy() {
    sceneChanges_.stop();
}
