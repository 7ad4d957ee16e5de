#pragma once

namespace engine::tween {

// The shape of a tween's progress over time. Names say where the motion is slow: In at the start,
// Out at the end, InOut at both.
enum class Ease {
    Linear = 0,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress for linear progress t in 0..1 (0 at 0 and 1 at 1; Back and Elastic overshoot in
// between). overshoot is the Back eases' overshoot, and the Elastic eases' amplitude.
float evaluate(Ease ease, float t, float overshoot = 1.70158f);

}  // namespace engine::tween
