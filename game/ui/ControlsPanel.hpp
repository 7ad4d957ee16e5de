#pragma once

#include "engine/core/Component.hpp"

namespace engine::ui {
class Text;
}

// The main menu's controls page: lists the keys and mouse buttons bound now (controls.json), so an
// edited key map shows as the player set it.
class ControlsPanel : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> keyList;

    void on_enable() override;
    void describe(engine::Fields& f) override;
};
