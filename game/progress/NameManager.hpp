#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/Graphic.hpp"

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
