#include "game/missions/cutsceneObjectsReset.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"

ENGINE_COMPONENT(cutsceneObjectsReset)

void cutsceneObjectsReset::start() {
    startPosition = transform()->position();
    startRotation = transform()->rotation();
    recorded = true;
}

// Hidden before it ever started, it has no pose of its own to go back to.
void cutsceneObjectsReset::on_disable() {
    if (recorded) transform()->set_position_and_rotation(startPosition, startRotation);
}
