/*
 * Shows and closes the unlock popup and passes the player's answer back to whoever opened it.
 * Opening the car panel stores the item key and the callback, while the visible model is picked
 * separately through turnOnCar or turnOnRobot. Both buttons end in closeWith, which runs the
 * callback with true or false and then hides the popup through cleanup. The same cleanup runs at
 * start and on disable, so the popup begins hidden and keeps no callback from an earlier opening.
 */
#include "game/progress/UnlockItemManager.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/services/FbAnalytics.hpp"

ENGINE_COMPONENT(UnlockItemManager)

namespace {

void set_active(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->set_active(active);
}

// Only the model at `index` of `models` stays on.
void show_only(const std::vector<engine::Ref<engine::GameObject>>& models, int index) {
    // An index that matches no element, such as -1, turns the whole list off; with three models,
    // index 1 gives off, on, off.
    for (std::size_t k = 0; k < models.size(); ++k) set_active(models[k], static_cast<int>(k) == index);
}

}  // namespace

void UnlockItemManager::describe(engine::Fields& f) {
    f("maxNumbers", maxNumbers);
    f("carPanel", carPanel);
    f("robotPanel", robotPanel);
    f("allCars", allCars);
    f("allRobots", allRobots);
    f("windowTitle", windowTitle);
    f("carFillBarA", carFillBarA);
    f("carFillBarB", carFillBarB);
    f("carFillBarC", carFillBarC);
    f("carFillBarD", carFillBarD);
    f("robotFillBarA", robotFillBarA);
    f("robotFillBarB", robotFillBarB);
    f("robotFillBarC", robotFillBarC);
    f("robotFillBarD", robotFillBarD);
    f("panelState", panelState);
    f("currentItemKey", currentItemKey);
    f("rootPanel", rootPanel);
    f("allItemsPanel", allItemsPanel);
    f.message("unlockButtonPressed", [this] { unlockButtonPressed(); });
    f.message("backButtonPressed", [this] { backButtonPressed(); });
}

void UnlockItemManager::start() {
    cleanup();
}

void UnlockItemManager::on_disable() {
    cleanup();
}

void UnlockItemManager::cleanup() {
    for (auto* panel : {&carPanel, &robotPanel, &allItemsPanel, &rootPanel}) set_active(*panel, false);
    show_only(allCars, -1);
    show_only(allRobots, -1);
    for (auto* bar : {&carFillBarA, &carFillBarB, &carFillBarC, &carFillBarD, &robotFillBarA, &robotFillBarB,
                      &robotFillBarC, &robotFillBarD})
        if (*bar) (*bar)->set_fill_amount(0);
    currentItemKey.clear();
    // The callback is dropped here without being called, so a popup that ends by disabling the
    // component gives no answer.
    popupCloseAction = nullptr;
}

void UnlockItemManager::showCarPanelWithModel(const std::string& carKey, std::function<void(bool)> actionClose) {
    VantaAnalyticsManager::reportGeneralEvent("CarUnlockPanel", "Open", carKey);
    set_active(allItemsPanel, true);
    set_active(rootPanel, true);
    set_active(carPanel, true);
    panelState = PanelState::car;
    currentItemKey = carKey;
    popupCloseAction = std::move(actionClose);
}

void UnlockItemManager::closeWith(bool answer) {
    // The callback goes first because cleanup empties it; the test is needed because calling an
    // empty std::function throws.
    if (popupCloseAction) popupCloseAction(answer);
    cleanup();
}

void UnlockItemManager::unlockButtonPressed() {
    closeWith(true);
}

void UnlockItemManager::backButtonPressed() {
    // Reported before closeWith, whose cleanup clears currentItemKey.
    VantaAnalyticsManager::reportGeneralEvent("CarUnlockPanel", "BackPressed", currentItemKey);
    closeWith(false);
}

void UnlockItemManager::turnOnCar(int carNum) {
    show_only(allRobots, -1);
    show_only(allCars, carNum);
}

void UnlockItemManager::turnOnRobot(int robotNum) {
    show_only(allCars, -1);
    show_only(allRobots, robotNum);
}

void UnlockItemManager::setCamera(engine::Camera* cam) {
    if (!windowTitle) return;
    if (auto* canvas = windowTitle->canvas()) canvas->set_world_camera(cam);
}
