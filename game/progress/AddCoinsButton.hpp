#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"

// The shop's "more coins for a video" button. The video is not offered yet: its click does nothing.
class AddCoinsButton : public engine::Behaviour {
public:
    using VideoAdShown = void(int amount);
    static inline engine::StaticEvent<int> VideoAdShownEvent;

    std::int32_t coinsToAdd = 200;

    void WatchVideo() {}

    void start() override;
    void describe(engine::Fields& f) override;
};
