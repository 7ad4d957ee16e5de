#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"

// A way between two scenes for a button: its message "Open" loads the scene named sceneName. The main
// menu reaches the garage through one, and the garage leads back, until the menu's own flow is built.
class SceneLink : public engine::Behaviour {
public:
    std::string sceneName;

    void Open();
    void describe(engine::Fields& f) override;
};

// A way between two pages of one screen for a button: its message "Open" hides the pages of `hide`
// and then shows those of `show`.
class PanelLink : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> hide, show;

    void Open();
    void describe(engine::Fields& f) override;
};
