#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "game/core/Singleton.hpp"
#include "game/ui/ActiveSceneListener.hpp"

class HudPanelHandler;
class StatsPanel;
class UnlockItemManager;

// The interface that stays up through every scene: the HUD bar, the shop, the car statistics, the
// unlock popup and the loading screen, which it hides as soon as a new scene is active.
class PermenentUIPanelHandler : public Singleton<PermenentUIPanelHandler> {
public:
    engine::Ref<HudPanelHandler> hud;
    engine::Ref<StatsPanel> carStatsPanel;
    // The shop panel's object; the main menu's shop handler (ShopPanelHandler) sits on it.
    engine::Ref<engine::GameObject> shopPanel;
    engine::Ref<UnlockItemManager> unlockItemManager;
    engine::Ref<engine::GameObject> loadingScreen;
    // The coin and gem counters and the shop button: hidden under the terms panel and the splash
    // screen (the start and splash scenes), shown from the main menu on.
    std::vector<engine::Ref<engine::GameObject>> currencyWidgets;

    void OnEnableCallback() override {}
    void OnApplicationQuitCallback() override {}

    void awake() override;
    void on_destroy() override;
    void describe(engine::Fields& f) override;
    // What a change of the active scene does to the counters and the car statistics (hidden outside
    // the main menu), by the new scene's name.
    void sceneChanged(const std::string& sceneName);

private:
    ActiveSceneListener sceneChanges_;
};
