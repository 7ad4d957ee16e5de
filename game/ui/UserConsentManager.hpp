#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Slider.hpp"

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

// A loading screen: runs the data handler's initialisation behind loading texts, then loads a scene.
class SplashScript : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> timepassStrings;
    std::string levelName;
    engine::Ref<engine::ui::Slider> sld;

    void start() override;
    void update() override;
    engine::Routine LoadGame(std::string sceneName);
    void describe(engine::Fields& f) override;
};

// A loading screen that only animates "LOADING" with growing dots.
class NewSplash : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> timepassStrings;

    void start() override;
    engine::Routine LoadGame();
    void describe(engine::Fields& f) override { f("timepassStrings", timepassStrings); }
};

// Starts the main-menu music when the menu scene starts.
class MenuMusicStarter : public engine::Behaviour {
public:
    void start() override;
};
