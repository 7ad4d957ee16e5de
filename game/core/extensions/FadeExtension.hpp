#pragma once

namespace engine::ui {
class Image;
}

class FadeExtension {
public:
    // Shows the image at full alpha, drops it to 0 at once, then fades it linearly to `alpha` over
    // `duration` seconds (real time when ignoreTimeScale). A new cross fade replaces the image's
    // running one; its other tweens are left alone. A missing image is skipped.
    static void CrossFadeAlphaFixed(engine::ui::Image* img, float alpha, float duration,
                                    bool ignoreTimeScale);
};
