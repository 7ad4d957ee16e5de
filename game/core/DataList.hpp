#pragma once

#include "engine/core/Fields.hpp"

namespace RemoteConfigUtility {

// Tunable values the game may receive from a remote configuration.
struct DataList {
    float timerForAd = 180;  // seconds between timed adverts
    void describe(engine::Fields& f) { f("timerForAd", timerForAd); }
};

}  // namespace RemoteConfigUtility
