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
    engine::ui::ScrollRect* view = scrollRect.get();
    // A list that scrolls only across (the level list) drifts across; every other one up and down.
    const bool across = !view->vertical() && view->horizontal();
    auto get = [view, across] {
        return across ? view->horizontal_normalized_position() : view->vertical_normalized_position();
    };
    const float from = get();
    if (std::abs(from - 0.5f) < 1e-5f) return;
    tween = engine::tween::to<float>(
                get,
                [self = engine::Ref<AutoScroller>(this), view, across](float v) {
                    if (!self) return;
                    self->moving_ = true;
                    if (across)
                        view->set_horizontal_normalized_position(v);
                    else
                        view->set_vertical_normalized_position(v);
                    self->moving_ = false;
                },
                from < 0.5f ? 1.0f : 0.0f, 95.0f)
                .set_target(view)
                .set_ease(engine::tween::Ease::Linear);
}
