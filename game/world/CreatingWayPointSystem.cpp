/*
 * Registers an empty behaviour; no code of its own runs.
 */
#include "game/world/CreatingWayPointSystem.hpp"

#include "engine/core/Registry.hpp"

ENGINE_COMPONENT(CreatingWayPointSystem)
