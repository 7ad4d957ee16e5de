/*
 * Connects an on-screen text to the unlock timer while the object is enabled. on_enable raises the
 * timer's updateUI flag, sets the clock and subscribes to the completion event; on_disable takes
 * back the flag and the subscription.
 */
#include "game/ui/RequestTimerUI.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "game/progress/TimerForUnlocking.hpp"
#include "game/ui/TimeScript.hpp"

ENGINE_COMPONENT(RequestTimerUI)

void RequestTimerUI::describe(engine::Fields& f) {
    f("timerText", timerText);
    f.message("EnableUiIfRunning", [this] { EnableUiIfRunning(); });
}

void RequestTimerUI::on_enable() {
    if (auto* timer = TimerForUnlocking::instance.get().get(); timer && timerText) timer->updateUI = true;
    setClock();
    // The token doubles as the mark of a live subscription, 0 meaning none. on_disable has to zero
    // it, or the next showing would not subscribe again.
    if (!finished_)
        finished_ =
            TimerForUnlocking::ShowTimerCompleteEvent.subscribe([self = engine::Ref<RequestTimerUI>(this)] {
                if (self) self->setClock();
            });
}

void RequestTimerUI::on_disable() {
    if (auto* timer = TimerForUnlocking::instance.get().get()) timer->updateUI = false;
    TimerForUnlocking::ShowTimerCompleteEvent.unsubscribe(finished_);
    finished_ = 0;
}

void RequestTimerUI::setClock() {
    auto* timer = TimerForUnlocking::instance.get().get();
    auto* clock = timerText ? timerText->game_object()->get_component<TimeScript>() : nullptr;
    // ResetTime also clears timeUp, so a clock that had run out starts counting again.
    if (timer && clock) clock->ResetTime(timer->timeLeft);
}

void RequestTimerUI::EnableUiIfRunning() {
    auto* timer = TimerForUnlocking::instance.get().get();
    game_object()->set_active(timer && timer->timeLeft > 0);
}
