#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Statics.hpp"

// The one shared record of the unlock timer, read by the main menu and the timer widget. The first
// record made stays for the whole run; later ones remove their objects.
//
// It is the play-time gift's clock: from its start it counts durationInMinutes of game time down,
// and each time it runs out it credits rewardCoins to the stored balance, counts the finished timer,
// starts the next one and raises ShowTimerCompleteEvent (the main menu shows its panel on it).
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
    std::int32_t rewardCoins = 200;

    // Starts a run of durationInMinutes unless one is running.
    void StartTimer();

    void awake() override;
    void start() override;
    void update() override;
    void describe(engine::Fields& f) override;

private:
    void complete();
};
