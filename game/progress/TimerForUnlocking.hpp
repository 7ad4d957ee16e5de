#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"

// The one shared record of the unlock timer, read by the main menu and the timer widget. The first
// record made stays for the whole run; later ones remove their objects.
class TimerForUnlocking : public engine::Behaviour {
public:
    using ShowTimerCompletePanel = void();
    static inline engine::Static<engine::Ref<TimerForUnlocking>> instance;
    static inline engine::StaticEvent<> ShowTimerCompleteEvent;

    float durationInMinutes = 5;
    bool updateUI = false;
    bool running = false;
    float timeLeft = 0;
    std::int32_t totalUnlockedTimers = 0;
    std::int32_t currentTimer = 0;

    void awake() override;
    void describe(engine::Fields& f) override;
};
