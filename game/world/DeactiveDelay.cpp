/*
 * Starts the switch-off timer on each enable and puts the configured delay back on each disable.
 */
#include "game/world/DeactiveDelay.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"

ENGINE_COMPONENT(DeactiveDelay)

void DeactiveDelay::describe(engine::Fields& f) { f("LifeTime", LifeTime); }

// Kept apart so that on_disable can undo changes to LifeTime.
void DeactiveDelay::awake() { _LifeTime = LifeTime; }

void DeactiveDelay::on_enable() { invoke("Deactivate", LifeTime, [this] { Deactivate(); }); }

void DeactiveDelay::on_disable() { LifeTime = _LifeTime; }

void DeactiveDelay::Deactivate() { game_object()->set_active(false); }
