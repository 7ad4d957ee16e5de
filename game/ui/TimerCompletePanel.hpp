#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

// Marks the panel that announces a finished unlock timer (the selection screens show it).
class TimerCompletePanel : public engine::Behaviour {};

// The panel of a finished secret timer: it opens on its direct hint, its two buttons hidden.
class SecretTimerCompleted : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> goToMode;
    engine::Ref<engine::ui::Button> continuePlaying;
    std::string takingDirect;
    std::string takingWithBtns;  // not used
    engine::Ref<engine::ui::Text> textHint;

    void on_enable() override;
    void describe(engine::Fields& f) override;
};
