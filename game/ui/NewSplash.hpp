#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Graphic.hpp"

// A loading screen that only animates "LOADING" with growing dots.
class NewSplash : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> timepassStrings;

    void start() override;
    engine::Routine LoadGame();
    void describe(engine::Fields& f) override { f("timepassStrings", timepassStrings); }
};
