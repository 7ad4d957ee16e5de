/*
 * Registers a component that has no fields and no start-up work.
 */
#include "game/progress/SetStatsFromJson.hpp"

#include "engine/core/Registry.hpp"

ENGINE_COMPONENT(SetStatsFromJson)
