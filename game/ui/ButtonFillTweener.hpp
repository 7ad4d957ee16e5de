#pragma once

#include "engine/core/Component.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"

// Fills its image from empty to full every 2.5 s while it is on (a button that invites a press).
class ButtonFillTweener : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> image;

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void describe(engine::Fields& f) override;

private:
    engine::tween::Tween fill_;
};
