#pragma once

#include <vector>

#include "engine/core/Component.hpp"

// Shows one of its variants, drawn anew each time its object is shown; an empty entry shows none.
class EnableRandomObjectWhenShown : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> objectsList;

    void on_enable() override;
    void on_disable() override;
    void describe(engine::Fields& f) override;
};
