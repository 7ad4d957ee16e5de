#pragma once

#include "engine/core/Routine.hpp"
#include "engine/nav/NavMeshPath.hpp"
#include "game/core/RouteGuidance.hpp"

namespace engine {
class LineMeshRenderer;
namespace ui {
class Text;
}
}  // namespace engine

// The route on the ground from the player to the current objective: a navigation path from
// `source` to `target`, drawn as a wide white line and refreshed every `timeToRefreshPath` seconds
// while `showPath` is on.
class FindAndDrawPath : public RouteGuidance {
public:
    float timeToRefreshPath = 0.5f;
    float width = 2;
    int roundness = 2;
    float sourceOffset = 0.1f;
    engine::Ref<engine::LineMeshRenderer> lineWaypointRenderer;
    engine::Ref<engine::ui::Text> refershTimeText;

    void ResetPathRendering() override;
    void IncreaseRefreshTime();
    void DecreaseRefreshTime();
    bool PathFound() const { return pathFound; }

    void describe(engine::Fields& f) override;
    void on_enable() override;
    void on_disable() override;

private:
    engine::Routine DrawWaypoint();
    void ShowRefreshTime();

    engine::NavMeshPath path;
    bool pathFound = false;
};
