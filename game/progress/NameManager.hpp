#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {
class AudioSource;
}

// The one-time panel in which the player types a name and picks a driver portrait.
class NameManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> namePanel;
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::GameObject> nameInput;  // holds the input field
    engine::Ref<engine::GameObject> okButton;
    engine::Ref<engine::GameObject> placeholderText;  // holds a text widget
    std::string name;
    engine::Ref<engine::AudioSource> buttonAudioSource;
    std::vector<engine::Ref<engine::GameObject>> DriverButtons;  // first child of each: its selection mark
    std::vector<engine::Ref<engine::GameObject>> Selectors;
    int CurrentDriver = 0;

    void Initialization();
    void EnterNameMethod();
    void ActiveButtons();
    void SetName();
    void SelectDriver(int i);
    void DiableSelector();

    void awake() override;
    void on_enable() override;
    void describe(engine::Fields& f) override;
};

// Shows the player's name and chosen portrait in the menu's top bar.
class TopBarScript : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> nameText;
    std::vector<engine::ui::SpritePtr> CurrentDriver;  // one per portrait
    engine::Ref<engine::ui::Image> NewCurrentDriver;

    void Initialization();

    void on_enable() override;
    void describe(engine::Fields& f) override;
};

// The daily-reward claim; claiming gives nothing yet.
class OnClaimDailyRewardScript : public engine::Behaviour {
public:
    // The character carousels (robots, vehicles, animals); not used.
    engine::Ref<engine::Behaviour> robotSelector;
    engine::Ref<engine::Behaviour> vehicleSelector;
    engine::Ref<engine::Behaviour> animalSelector;

    void ClaimReward(int day, int reward);

    void on_enable() override {}
    void on_disable() override {}
    void describe(engine::Fields& f) override;
};
