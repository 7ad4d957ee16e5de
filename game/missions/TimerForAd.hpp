#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Statics.hpp"

namespace engine::ui {
class Text;
}

// Counts the advert interval down in real time; each time it runs out, level play may show a timed
// advert after the next destruction target it reaches.
class TimerForAd : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<TimerForAd>> instance;
    static inline engine::StaticEvent<> ShowTimerForAdEvent;

    bool updateUI = false;
    bool running = false;
    float timeLeft = 0;

    engine::Routine StartTimerRoutine();
    engine::Routine UpdateTimerUIRoutine(engine::Ref<engine::ui::Text> timerText);
    // The display of UpdateTimerUIRoutine: minutes and seconds, two digits each (125.7 s is 02:05).
    static std::string Format(float seconds);

    void describe(engine::Fields& f) override;
    void awake() override;
    void start() override;
};
