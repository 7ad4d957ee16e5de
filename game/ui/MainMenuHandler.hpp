#pragma once

#include "engine/core/Component.hpp"

// A four-page menu (main menu, animal selection, mode selection, privacy policy) that reports each
// page it shows.
class MainMenuHandler : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> mainMenuPanel, animalSelection, modeSelection, PrivacyPolicyPanel;

    void disableAllPanels();
    void EnableMMPanel();
    void EnableAnimalSelectionPanel();
    void EnableModeSelectionPanel();
    void EnablePrivacyPolicy();
    void OpenMoreGames();
    void OpenRateUs();
    void ExitGame();

    void start() override;
    void describe(engine::Fields& f) override;
};
