/*
 * Lists the light's settings under their document names; nothing here acts on them.
 */
#include "engine/media/Light.hpp"

#include "engine/core/Registry.hpp"

namespace engine {

ENGINE_COMPONENT(Light)

void Light::describe(Fields& f) {
    f("type", type);
    f("color", color);
    f("intensity", intensity);
    f("range", range);
    f("spotAngle", spot_angle);
    f("shadows", shadows);
}

}  // namespace engine
