/*
 * Turns its object towards one objective per frame, found by a fixed order of names. With no match
 * the arrow keeps its last rotation.
 */
#include "game/missions/PointingArrow.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/packages/minimap/Minimap.hpp"

ENGINE_COMPONENT(PointingArrow)

namespace {

engine::GameObject* objective() {
    // The order is the priority: a robot that exists wins over a reach point, and the parking
    // point comes last.
    for (const char* name : {"AiRobot2(Clone)", "AiRobot1(Clone)", "ReachPointWater(Clone)", "ReachPoint(Clone)"})
        if (engine::GameObject* go = engine::GameObject::find(name)) return go;
    engine::GameObject* parking = engine::GameObject::find("ParkingPoint");
    // The parking point counts just while it carries a minimap item.
    return parking && parking->get_component<engine::MinimapItem>() ? parking : nullptr;
}

}  // namespace

void PointingArrow::update() {
    if (engine::GameObject* go = objective()) transform()->look_at(go->transform()->position());
}
