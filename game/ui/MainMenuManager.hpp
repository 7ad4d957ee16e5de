#pragma once

#include "engine/core/Component.hpp"

// The main menu's own controls: its music, play, exit (with the back key) and the store links.
class MainMenuManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> exitPanel;
    engine::Ref<engine::GameObject> loadingPanel;

    void OnExit();
    // Loads the gameplay scene; level play starts from the stored campaign level.
    void OnPlay();
    void OnMoreApps();
    void RateUs();
    void Leave();
    void Stay();

    void start() override;
    void update() override;
    void describe(engine::Fields& f) override;
};
