/*
 * Steers a mover along a waypoint chain: update waits until the mover reports arrival, chooses the
 * next waypoint and sends a point on it through UpdateDirection. HumanNavigator decides which of
 * the two movers is both read and commanded; start sends the first destination.
 */
#include "game/world/WayPointNavigator.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "game/world/CharacterNavigationController.hpp"
#include "game/world/CivilianAI.hpp"
#include "game/world/WayPoint.hpp"

ENGINE_COMPONENT(WayPointNavigator)

void WayPointNavigator::start() {
    UpdateDirection();
}

// A missing mover counts as not arrived, so update leaves the waypoint alone.
bool WayPointNavigator::reached() const {
    if (HumanNavigator) return HumanAIAgent && HumanAIAgent->ReachedDestination;
    return Controller && Controller->ReachedDestination;
}

void WayPointNavigator::update() {
    if (!reached() || !CurrentWayPoint) return;
    const auto& branches = CurrentWayPoint->Branches;
    // With BranchRatio 0.5, a draw of 0.3 asks for a branch and 0.7 stays on the chain.
    if (!branches.empty()) ShouldBranch = engine::random::value() <= CurrentWayPoint->BranchRatio;
    if (ShouldBranch) {
        // The count minus one as the bound: with two or more branches the last is never taken.
        const int count = static_cast<int>(branches.size());
        if (auto& branch = branches[static_cast<std::size_t>(engine::random::range(0, count - 1))])
            CurrentWayPoint = branch;
        ShouldBranch = false;
    }
    // At the end of a chain, or with a Direction other than 0 or 1, the waypoint stays and a newly
    // drawn point on it is sent.
    if (Direction == 0 && CurrentWayPoint->NextWayPoint) {
        CurrentWayPoint = CurrentWayPoint->NextWayPoint;
    } else if (Direction == 1 && CurrentWayPoint->PreviousWayPoint) {
        CurrentWayPoint = CurrentWayPoint->PreviousWayPoint;
    }
    UpdateDirection();
}

void WayPointNavigator::UpdateDirection() {
    if (!CurrentWayPoint) return;
    const engine::Vec3 point = CurrentWayPoint->GetPosition();
    if (HumanNavigator) {
        if (HumanAIAgent) HumanAIAgent->SetDestination(point);
    } else if (Controller) {
        Controller->SetDestination(point);
    }
}

// Does not choose a waypoint itself: CurrentWayPoint changes only in update.
void WayPointNavigator::ForceReachDestination() {
    if (HumanNavigator) {
        if (HumanAIAgent) HumanAIAgent->ReachedDestination = true;
    } else if (Controller) {
        Controller->ReachedDestination = true;
    }
    UpdateDirection();
}

void WayPointNavigator::describe(engine::Fields& f) {
    f("Controller", Controller);
    f("CurrentWayPoint", CurrentWayPoint);
    f("ShouldBranch", ShouldBranch);
    f("HumanAIAgent", HumanAIAgent);
    f("HumanNavigator", HumanNavigator);
    f("Direction", Direction);
}
