/*
 * Runs a countdown for as long as the panel is active. OfferReward stores the callback and
 * activates the object, on_enable starts the routine, and the count ends by running out, by
 * Nothanks or by the panel being disabled; each way puts i back to 5.
 */
#include "game/progress/UnlockCharacterPanel.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"

ENGINE_COMPONENT(UnlockCharacterPanel)

void UnlockCharacterPanel::describe(engine::Fields& f) {
    f("msg", msg);
    f("i", i);
    f.message("Nothanks", [this] { Nothanks(); });
}

void UnlockCharacterPanel::on_enable() {
    countdown_ = start_routine(StartTimer());
}

// A panel switched off mid-count starts again from 5 the next time.
void UnlockCharacterPanel::on_disable() {
    stop_routine(countdown_);
    i = 5;
}

engine::Routine UnlockCharacterPanel::StartTimer() {
    // Shows 5 down to 1, one second each; at 0 the loop ends without showing it.
    while (i > 0) {
        if (msg) msg->set_text("Ads Starting in " + std::to_string(i) + " sec");
        co_await engine::wait_realtime(1);
        --i;
    }
    i = 5;
    game_object()->set_active(false);
}

void UnlockCharacterPanel::Nothanks() {
    stop_routine(countdown_);
    i = 5;
    game_object()->set_active(false);
}

void UnlockCharacterPanel::OfferReward(std::function<void()> reward) {
    Reward = std::move(reward);
    game_object()->set_active(true);
}
