/*
 * Registers two panels for finished timers; the secret timer's panel puts itself back into its
 * opening state when enabled.
 */
#include "game/ui/TimerCompletePanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"

ENGINE_COMPONENT(TimerCompletePanel)
ENGINE_COMPONENT(SecretTimerCompleted)

void SecretTimerCompleted::describe(engine::Fields& f) {
    f("goToMode", goToMode);
    f("continuePlaying", continuePlaying);
    f("takingDirect", takingDirect);
    f("takingWithBtns", takingWithBtns);
    f("textHint", textHint);
}

// Runs at each enabling, so buttons switched on during an earlier showing are hidden again.
void SecretTimerCompleted::on_enable() {
    if (textHint) textHint->set_text(takingDirect);
    if (goToMode) goToMode->game_object()->set_active(false);
    if (continuePlaying) continuePlaying->game_object()->set_active(false);
}
