#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"
#include "engine/ui/Graphic.hpp"

// A count-down clock shown as minutes and seconds ("2:5" for 125 s); it stops at 0 with its last text.
class TimeScript : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<TimeScript>> instance;

    engine::Ref<engine::ui::Text> timerText;
    float startTime = 0;
    float time = 0;
    bool timeUp = false;

    void ResetTime(float t);
    // Whole minutes, ":", the remaining whole seconds without a leading zero; nothing below 0:0.
    static std::string Format(float seconds);

    void awake() override;
    void update() override;
    void describe(engine::Fields& f) override;
};
