/*
 * Keeps the top bar in step with the active scene, cutscenes, fuel, health and unlock prices.
 * Events from other systems switch panels, rewrite the fuel text or store a price, while update
 * polls health and coins each frame and writes the results. The scene subscription lasts from
 * start to destruction; the other three are held only while the component is enabled. A flag
 * remembers whether a cutscene hid the bar, so that its end restores only what it took away.
 */
#include "game/ui/HudPanelHandler.hpp"

#include <algorithm>

#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/MissionReports.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/missions/CutscenePlaying.hpp"
#include "game/progress/CurrentGameState.hpp"
#include "game/progress/GameStateController.hpp"
#include "game/progress/VantaSelectorManager.hpp"
#include "game/ui/MenuNavigation.hpp"

ENGINE_COMPONENT(HudPanelHandler)

namespace {

// "Next car: 1500 to go", "Next car: unlock now" once the coins cover it, "All cars unlocked"; empty
// while the price is not known.
std::string coinsToGo(int price, int coins, const char* what, const char* all) {
    // A price below -1 is unknown, -1 means nothing is left locked, and 0 or more is a real price.
    // With a price of 2000, 500 coins give "1500 to go" and 2000 coins give "unlock now".
    if (price < -1) return {};
    if (price < 0) return all;
    const int toGo = price - coins;
    return std::string("Next ") + what + ": " + (toGo > 0 ? std::to_string(toGo) + " to go" : "unlock now");
}

void setText(engine::Ref<engine::ui::Text>& text, const std::string& value) {
    // Called every frame from update, so an unchanged text is not set again.
    if (text && text->text() != value) text->set_text(value);
}

}  // namespace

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
    // Not tied to on_enable, so scene changes are followed even while this component is disabled.
    // The callback holds a reference and checks it before use.
    sceneChanges_.listen([self = engine::Ref<HudPanelHandler>(this)](engine::Scene& next) {
        if (self) self->sceneChanged(next.name());
    });
}

void HudPanelHandler::on_destroy() {
    sceneChanges_.stop();
}

void HudPanelHandler::on_enable() {
    // A zero token means not subscribed; the check on each of the three tokens prevents a double
    // subscription.
    if (refreshToken_ == 0)
        refreshToken_ =
            GameStateController::hudRefreshRequested.subscribe([self = engine::Ref<HudPanelHandler>(this)] {
                if (self) self->refreshView();
            });
    if (cutsceneToken_ == 0)
        cutsceneToken_ = CutscenePlaying::changed.subscribe([self = engine::Ref<HudPanelHandler>(this)](bool playing) {
            if (self) self->cutsceneChanged(playing);
        });
    if (priceToken_ == 0)
        priceToken_ = VantaSelectorManager::nextUnlockPriceChanged.subscribe(
            [self = engine::Ref<HudPanelHandler>(this)](bool robots, int price) {
                if (self) self->nextUnlockPriceChanged(robots, price);
            });
}

void HudPanelHandler::on_disable() {
    GameStateController::hudRefreshRequested.unsubscribe(refreshToken_);
    // Zeroed so that the next on_enable subscribes again.
    refreshToken_ = 0;
    CutscenePlaying::changed.unsubscribe(cutsceneToken_);
    cutsceneToken_ = 0;
    VantaSelectorManager::nextUnlockPriceChanged.unsubscribe(priceToken_);
    priceToken_ = 0;
}

// Only stores the price; the text follows in the next update.
void HudPanelHandler::nextUnlockPriceChanged(bool robots, int price) {
    (robots ? nextRobotPrice_ : nextCarPrice_) = price;
}

void HudPanelHandler::update() {
    if (powerPanelFiller && powerPanel && powerPanel->active_in_hierarchy()) {
        // The bar stays full when there is no character or its maximum health is not positive,
        // which also avoids a division by zero. Health 30 of 120 gives 0.25, and anything above
        // the maximum is clamped to 1.
        float power = 1;
        if (auto* player = PlayerLocation::Character())
            if (auto* character = player->get_component<engine::CharacterController>();
                character && character->max_health > 0)
                power = std::clamp(character->health / character->max_health, 0.0f, 1.0f);
        if (powerPanelFiller->fill_amount() != power) powerPanelFiller->set_fill_amount(power);
    }
    // Read from the preferences each frame, so a purchase or a reward shows without an event.
    const int coins = engine::prefs::get_int(PrefKeys::Coins, 0);
    setText(carCoinsToGo, coinsToGo(nextCarPrice_, coins, "car", "All cars unlocked"));
    setText(robotCoinsToGo, coinsToGo(nextRobotPrice_, coins, "robot", "All robots unlocked"));
}

void HudPanelHandler::cutsceneChanged(bool playing) {
    if (playing) {
        // A bar that is already hidden is left alone and the flag stays as it was, so the
        // cutscene's end does not show a bar that something else had hidden.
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
    refreshView();
    // The carousels of a menu tell their prices when they start; elsewhere there are none.
    if (name != "mainmenu") nextCarPrice_ = nextRobotPrice_ = kUnknown;
    // Any other scene leaves the panels as they were; only the steps above apply to it.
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

// Called without an argument, it clears the title, as on entering level play.
void HudPanelHandler::changeTitle(const std::string& title) {
    if (windowTitle) windowTitle->set_text(title);
}

void HudPanelHandler::backButtonPressed() {
    // Without a live menu the press does nothing.
    if (auto* menu = MenuNavigation::live()) menu->navigateBack();
}

void HudPanelHandler::refreshView() {
    if (!fuelText) return;
    // With no game state the text keeps its last value.
    if (const GameStateController* state = current_game_state::get())
        setText(fuelText, "Fuel " + std::to_string(state->getCurrentNitro()));
}
