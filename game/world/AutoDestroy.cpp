/*
 * Schedules a single delayed call at start, which destroys the whole game object and not just this
 * component.
 */
#include "game/world/AutoDestroy.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"

ENGINE_COMPONENT(AutoDestroy)

void AutoDestroy::describe(engine::Fields& f) { f("DestroyTime", DestroyTime); }

// DestroyTime is read once here, so changing it later does not move the removal.
void AutoDestroy::start() { invoke("DestroyParticles", DestroyTime, [this] { DestroyParticles(); }); }

void AutoDestroy::DestroyParticles() { engine::destroy(game_object()); }
