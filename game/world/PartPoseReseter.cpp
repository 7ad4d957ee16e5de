/*
 * Keeps world positions and rotations in arrays parallel to partsToReset, so that index i means
 * the same part in all three. SavePositions fills them at start and ResetPositions writes them
 * back; null parts are skipped both ways.
 */
#include "game/world/PartPoseReseter.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"

ENGINE_COMPONENT(PartPoseReseter)

// The pose arrays are sized in the scene data; parts beyond them are left out rather than written
// past their end.
void PartPoseReseter::SavePositions() {
    const std::size_t n = std::min({partsToReset.size(), partPositions.size(), partRotations.size()});
    for (std::size_t i = 0; i < n; ++i) {
        if (!partsToReset[i]) continue;
        partPositions[i] = partsToReset[i]->transform()->position();
        partRotations[i] = partsToReset[i]->transform()->rotation();
    }
}

void PartPoseReseter::ResetPositions() {
    const std::size_t n = std::min({partsToReset.size(), partPositions.size(), partRotations.size()});
    // Runs from last to first, testing before the decrement so that n = 0 never enters the body.
    // These are world poses and moving a parent carries its children, so a parent must stand later
    // in the list than its children.
    for (std::size_t i = n; i-- > 0;)
        if (partsToReset[i]) partsToReset[i]->transform()->set_position_and_rotation(partPositions[i], partRotations[i]);
}

void PartPoseReseter::describe(engine::Fields& f) {
    f("partsToReset", partsToReset);
    f("partPositions", partPositions);
    f("partRotations", partRotations);
    f.message("ResetPositions", [this] { ResetPositions(); });
}
