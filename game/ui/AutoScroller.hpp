#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/PersistentEvent.hpp"
#include "engine/math/Math.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/ScrollRect.hpp"

// Drifts a list slowly to the far end from where the player left it: after every move of the scroll
// view, a 95 s run towards the top from the lower half, towards the bottom from the upper half, none
// from the middle. A list that scrolls only across drifts the same way along its width.
class AutoScroller : public engine::Behaviour {
public:
    engine::tween::Tween tween;
    engine::Ref<engine::ui::ScrollRect> scrollRect;

    // What a change of the scroll position does (the tween's own moves excepted).
    void OnScroll(const engine::Vec2& position);

    void start() override;
    void on_destroy() override;
    void describe(engine::Fields& f) override;

private:
    engine::PersistentEventOf<engine::Vec2>::Token listener_ = 0;
    bool moving_ = false;  // the tween itself is setting the position
};
