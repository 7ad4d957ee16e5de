#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

// A point across a lane that cars and pedestrians drive to, linked to the points before and after
// it and to the side chains that may be taken here. Its trigger volume tells the spawner whether a
// car or the player stands on it.
class WayPoint : public engine::Behaviour {
public:
    engine::Ref<WayPoint> PreviousWayPoint;
    engine::Ref<WayPoint> NextWayPoint;
    bool isOccupied = false;
    float Width = 1.0f;
    std::vector<engine::Ref<WayPoint>> Branches;
    float BranchRatio = 0.5f;

    // A random point on the crossing line, so that cars spread across the lane.
    engine::Vec3 GetPosition() const;

    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
    void describe(engine::Fields& f) override;
};
