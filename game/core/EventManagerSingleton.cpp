/*
 * Registers the header's component classes, the namespaced one under its fully qualified name.
 */
#include "game/core/EventManagerSingleton.hpp"

#include "engine/core/Registry.hpp"

ENGINE_COMPONENT_NAMED(VantaTechnologyLibrary::Managers::EventManagerSingleton,
                       "VantaTechnologyLibrary::Managers::EventManagerSingleton")
ENGINE_COMPONENT(EventManagerQuill)
ENGINE_COMPONENT(OnEvent)
