#pragma once

#include <string>

#include "engine/core/Component.hpp"

// The first scene's terms and consent panel: asked once, then the game moves on.
class UserConsentManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> TermsPanel;
    engine::Ref<engine::GameObject> PrivacyButton;
    engine::Ref<engine::GameObject> Background;
    std::string adsTestDeviceID;
    bool userConsent = false;

    void start() override;
    void OnClickYes();
    void OnClickNo();
    void LoadNextScene();
    void describe(engine::Fields& f) override;

private:
    bool InFirstScene() const;
};
