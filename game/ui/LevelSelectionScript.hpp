/*
 * Declares a screen component whose start registers the button listeners and whose single handler
 * either goes back or loads gameplay.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine::ui {
class Button;
}

// The level selection screen's next and back controls.
class LevelSelectionScript : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> levelsContainer, previousScreen, loadingScreen;
    std::vector<engine::ui::SpritePtr> levelSprites;
    // Either button may be unset; InitializeLevelSelection then adds no listener for it.
    engine::Ref<engine::ui::Button> nextButton, backButton;
    int previousLevelNumber = 1;
    int selectedLevelNumber = 0;
    std::vector<engine::Ref<engine::GameObject>> instantiatedLevelsList;

    void InitializeLevelSelection();
    void ButtonClicked(const std::string& buttonName);
    void DeselectPreviousLevel() {}

    // Whatever the list held before awake is dropped here.
    void awake() override { instantiatedLevelsList.clear(); }
    void on_enable() override;
    void start() override { InitializeLevelSelection(); }
    void describe(engine::Fields& f) override;
};
