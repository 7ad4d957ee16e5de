/*
 * Registers the mask component by name; its class adds no members.
 */
#include "engine/ui/RectMask2D.hpp"

#include "engine/core/Registry.hpp"

ENGINE_COMPONENT_NAMED(engine::ui::RectMask2D, "RectMask2D")
