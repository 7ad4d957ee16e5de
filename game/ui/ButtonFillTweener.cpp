#include "game/ui/ButtonFillTweener.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/tween/Tweens.hpp"

ENGINE_COMPONENT(ButtonFillTweener)

void ButtonFillTweener::describe(engine::Fields& f) {
    f("image", image);
}

void ButtonFillTweener::awake() {
    image = get_component<engine::ui::Image>();
}

void ButtonFillTweener::on_enable() {
    if (!image) return;
    image->set_fill_amount(0);
    fill_ = engine::tween::fill_amount(image.get(), 1, 2.5f)
                .set_ease(engine::tween::Ease::InOutSine)
                .set_loops(-1, engine::tween::LoopType::Restart);
}

void ButtonFillTweener::on_disable() {
    // Each showing starts its own endless fill; the last one must not run on beside it.
    fill_.kill();
}
