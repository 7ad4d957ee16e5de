/*
 * Wires the level selection screen's buttons to one handler that acts on a button name. Start adds
 * the click listeners, which pass "Gameplay" or "Back" to ButtonClicked; that either begins
 * loading the gameplay scene or hides this object. An analytics event goes out from on_enable.
 */
#include "game/ui/LevelSelectionScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/PrefsMgr.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/services/FbAnalytics.hpp"

ENGINE_COMPONENT(LevelSelectionScript)

void LevelSelectionScript::describe(engine::Fields& f) {
    f("levelsContainer", levelsContainer);
    f("previousScreen", previousScreen);
    f("loadingScreen", loadingScreen);
    f("levelSprites", levelSprites);
    f("nextButton", nextButton);
    f("backButton", backButton);
    f("previousLevelNumber", previousLevelNumber);
    f("selectedLevelNumber", selectedLevelNumber);
    f("instantiatedLevelsList", instantiatedLevelsList);
}

void LevelSelectionScript::on_enable() {
    FbAnalytics::Send(AnalyticsEvents::LevelSelection);
}

void LevelSelectionScript::InitializeLevelSelection() {
    // Each listener tests its Ref at click time, so a click that comes after the component is gone
    // does nothing. Calling this method twice would add the listeners twice.
    engine::Ref<LevelSelectionScript> self(this);
    if (nextButton)
        nextButton->on_click.add_listener([self] {
            if (self) self->ButtonClicked("Gameplay");
        });
    if (backButton)
        backButton->on_click.add_listener([self] {
            if (self) self->ButtonClicked("Back");
        });
}

void LevelSelectionScript::ButtonClicked(const std::string& buttonName) {
    if (buttonName == "Back") {
        if (previousScreen) previousScreen->set_active(true);
        game_object()->set_active(false);
    } else if (buttonName == "Gameplay") {
        if (loadingScreen) loadingScreen->set_active(true);
        engine::scenes::load_async(GlobalStringsContainer::GAMEPLAY);
    }
}
