/*
 * Restarts an image's fade as a tween filed under a per-image id, which is how a later call finds
 * and kills it.
 */
#include "game/core/extensions/FadeExtension.hpp"

#include <string>

#include "engine/tween/TweenManager.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Graphic.hpp"

void FadeExtension::CrossFadeAlphaFixed(engine::ui::Image* img, float alpha, float duration,
                                        bool ignoreTimeScale) {
    if (!img) return;
    const std::string id = "CrossFadeAlpha:" + std::to_string(img->instance_id());
    engine::tween::kill(id);
    img->set_alpha(1);
    img->set_alpha(0);
    // Without a positive duration the target alpha is set directly and no tween starts.
    if (duration <= 0) {
        img->set_alpha(alpha);
        return;
    }
    engine::tween::fade(img, alpha, duration)
        .set_ease(engine::tween::Ease::Linear)
        .set_update(ignoreTimeScale)
        .set_id(id);
}
