#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Sprite.hpp"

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
