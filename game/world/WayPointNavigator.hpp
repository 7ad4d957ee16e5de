#pragma once

#include "engine/core/Component.hpp"

class CharacterNavigationController;
class CivilianAI;
class WayPoint;

// Picks the next waypoint whenever the mover reports the current one reached: along the chain in
// the set direction, sometimes into a branch.
class WayPointNavigator : public engine::Behaviour {
public:
    engine::Ref<CharacterNavigationController> Controller;
    engine::Ref<WayPoint> CurrentWayPoint;
    bool ShouldBranch = false;
    engine::Ref<CivilianAI> HumanAIAgent;
    bool HumanNavigator = false;
    int Direction = 0;

    void UpdateDirection();
    void ForceReachDestination();

    void start() override;
    void update() override;
    void describe(engine::Fields& f) override;

private:
    bool reached() const;
};
