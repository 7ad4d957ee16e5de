#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"

// The shop's "more gems for a video" button. The video is not offered yet: its click does nothing.
class AddGemsButton : public engine::Behaviour {
public:
    using VideoAdShown = void(int amount);
    static inline engine::StaticEvent<int> VideoAdShownEvent;

    std::int32_t gemsToAdd = 1;

    void WatchVideo() {}

    void start() override;
    void describe(engine::Fields& f) override;
};
