#pragma once

#include "engine/core/Statics.hpp"

// Announces a level's cutscene part: raised with true when it starts playing and with false when
// it has stopped (watched to its end or skipped). The permanent interface over the level hides its
// HUD meanwhile.
class CutscenePlaying {
public:
    static inline engine::StaticEvent<bool> changed;
};
