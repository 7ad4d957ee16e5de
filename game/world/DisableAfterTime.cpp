/*
 * Starts a switch-off timer on each enable.
 */
#include "game/world/DisableAfterTime.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"

ENGINE_COMPONENT(DisableAfterTime)

void DisableAfterTime::describe(engine::Fields& f) { f("delayTime", delayTime); }

void DisableAfterTime::on_enable() { invoke("DisableObject", delayTime, [this] { DisableObject(); }); }

void DisableAfterTime::DisableObject() {
    game_object()->set_active(false);
    // Clears what is still pending, for instance when DisableObject is called before the timer
    // ends.
    cancel_invoke();
}
