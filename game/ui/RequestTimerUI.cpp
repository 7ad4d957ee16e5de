#include "game/ui/RequestTimerUI.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "game/progress/TimerForUnlocking.hpp"

ENGINE_COMPONENT(RequestTimerUI)

void RequestTimerUI::describe(engine::Fields& f) {
    f("timerText", timerText);
    f.message("EnableUiIfRunning", [this] { EnableUiIfRunning(); });
}

void RequestTimerUI::on_enable() {
    if (auto* timer = TimerForUnlocking::instance.get().get(); timer && timerText) timer->updateUI = true;
}

void RequestTimerUI::on_disable() {
    if (auto* timer = TimerForUnlocking::instance.get().get()) timer->updateUI = false;
}

void RequestTimerUI::EnableUiIfRunning() {
    auto* timer = TimerForUnlocking::instance.get().get();
    game_object()->set_active(timer && timer->timeLeft > 0);
}
