#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"

// The unlock timer's read-out: while it is on, the unlock timer keeps its text up to date. A clock
// (TimeScript) on the text is set to the timer's time left whenever the read-out shows and whenever
// a timer finishes and the next begins; it counts on by itself in between, as the timer does.
class RequestTimerUI : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> timerText;

    // Shown while the unlock timer has time left, hidden otherwise (and when there is no timer).
    void EnableUiIfRunning();

    void on_enable() override;
    void on_disable() override;
    void describe(engine::Fields& f) override;

private:
    void setClock();
    engine::Event<>::Token finished_ = 0;
};
