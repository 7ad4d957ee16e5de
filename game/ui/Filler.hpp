#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

// Empties a bar (scaled to nothing across) whenever it is shown, so whatever fills it starts from 0.
class Filler : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> FillBar;

    void on_enable() override;
    void describe(engine::Fields& f) override;
};
