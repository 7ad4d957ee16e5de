/*
 * Gives a waypoint its random target point and keeps its occupied flag from trigger events. Both
 * trigger handlers share one filter, so only contacts tagged as a traffic car or the player change
 * the flag.
 */
#include "game/world/WayPoint.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "game/core/Tags.hpp"
#include "game/world/ContactTag.hpp"

ENGINE_COMPONENT(WayPoint)

namespace {

bool counts(const engine::Collider& other) {
    const std::string& tag = contact_tag(other);
    return tag == Tags::TrafficCar || tag == Tags::Player;
}

}  // namespace

engine::Vec3 WayPoint::GetPosition() const {
    const engine::Vec3 p = transform()->position();
    const engine::Vec3 half = transform()->right() * (Width / 2.0f);
    // With Width 4 the ends lie 2 units either side of the centre; a draw of 0.25 gives the point
    // 1 unit to the right.
    return engine::lerp(p + half, p - half, engine::random::value());
}

// Bodies are not counted: the first one to leave clears the flag.
void WayPoint::on_trigger_enter(engine::Collider& other) {
    if (counts(other)) isOccupied = true;
}

void WayPoint::on_trigger_exit(engine::Collider& other) {
    if (counts(other)) isOccupied = false;
}

void WayPoint::describe(engine::Fields& f) {
    f("PreviousWayPoint", PreviousWayPoint);
    f("NextWayPoint", NextWayPoint);
    f("isOccupied", isOccupied);
    f("Width", Width);
    f("Branches", Branches);
    f("BranchRatio", BranchRatio);
}
