/*
 * Announces a newly enabled player or camera through a static event, storing nothing itself for
 * later subscribers.
 */
#include "game/player/ActivePlayerScript.hpp"

#include "engine/core/Registry.hpp"

ENGINE_COMPONENT(ActivePlayerScript)
ENGINE_COMPONENT(ActiveCamera)

void ActivePlayerScript::on_enable() { activePlayerEvent.raise(transform()); }

void ActiveCamera::on_enable() { activeCameraEvent.raise(transform()); }
