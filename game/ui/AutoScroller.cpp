#include "game/ui/AutoScroller.hpp"

#include <cmath>

#include "engine/core/Registry.hpp"
#include "engine/tween/Tweens.hpp"

ENGINE_COMPONENT(AutoScroller)

void AutoScroller::describe(engine::Fields& f) {
    f("scrollRect", scrollRect);
}

void AutoScroller::start() {
    if (!scrollRect) return;
    listener_ =
        scrollRect->on_value_changed.add_listener([self = engine::Ref<AutoScroller>(this)](engine::Vec2 p) {
            if (self) self->OnScroll(p);
        });
}

void AutoScroller::on_destroy() {
    tween.kill();
    if (scrollRect && listener_ != 0) scrollRect->on_value_changed.remove_listener(listener_);
    listener_ = 0;
}

void AutoScroller::OnScroll(const engine::Vec2&) {
    // Every step of the drift moves the list too; restarting on those would shorten each run towards
    // the middle, where the list would stall.
    if (moving_ || !scrollRect) return;
    tween.kill();
    const float y = scrollRect->vertical_normalized_position();
    if (std::abs(y - 0.5f) < 1e-5f) return;
    engine::ui::ScrollRect* view = scrollRect.get();
    tween = engine::tween::to<float>([view] { return view->vertical_normalized_position(); },
                                     [self = engine::Ref<AutoScroller>(this), view](float v) {
                                         if (!self) return;
                                         self->moving_ = true;
                                         view->set_vertical_normalized_position(v);
                                         self->moving_ = false;
                                     },
                                     y < 0.5f ? 1.0f : 0.0f, 95.0f)
                .set_target(view)
                .set_ease(engine::tween::Ease::Linear);
}
