#pragma once

#include "engine/media/AudioClip.hpp"
#include "engine/ui/Selectable.hpp"

// A button that plays its own click sound through the global sound manager.
class VantaButtonExt : public engine::ui::Button {
public:
    engine::AudioClipPtr btnSound;

    bool click() override;
    void describe(engine::Fields& f) override;
};
