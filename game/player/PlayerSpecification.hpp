#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The statistics of one selectable form, each 0 to 1.
struct Player {
    std::string name;
    float power = 0;
    float damge = 0;
    float range = 0;

    void describe(engine::Fields& f);
};

// Shows the name and statistics bars of the selected form whenever it is switched on.
class PlayerSpecification : public engine::Behaviour {
public:
    std::vector<Player> players;
    engine::Ref<engine::ui::Text> playerName;
    engine::Ref<engine::ui::Image> powerBar;
    engine::Ref<engine::ui::Image> damageBar;
    engine::Ref<engine::ui::Image> rangeBar;

    void describe(engine::Fields& f) override;
    void on_enable() override;
};
