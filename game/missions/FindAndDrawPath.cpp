/*
 * Keeps a ground route on screen by rebuilding it in a loop. Enabling the component looks up the
 * scene's line renderer and starts the routine, which asks for a path, feeds its points to the
 * renderer, waits and clears them again. Other code steers it through the source, target and
 * showPath fields, which are read afresh on every pass, and through ResetPathRendering.
 */
#include "game/missions/FindAndDrawPath.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/nav/NavigationWorld.hpp"
#include "engine/packages/linemesh/LineMeshRenderer.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/core/extensions/NumberFormat.hpp"

ENGINE_COMPONENT(FindAndDrawPath)

namespace {
const engine::Color kRouteColour{1, 1, 1, 1};
}

void FindAndDrawPath::describe(engine::Fields& f) {
    f("source", source);
    f("target", target);
    f("showPath", showPath);
    f("timeToRefreshPath", timeToRefreshPath);
    f("width", width);
    f("roundness", roundness);
    f("sourceOffset", sourceOffset);
    f("refershTimeText", refershTimeText);
}

void FindAndDrawPath::on_enable() {
    path = engine::NavMeshPath{};
    lineWaypointRenderer = engine::find_object_of_type<engine::LineMeshRenderer>();
    start_routine(DrawWaypoint());
}

void FindAndDrawPath::on_disable() {
    if (lineWaypointRenderer) lineWaypointRenderer->clear_points();
}

engine::Routine FindAndDrawPath::DrawWaypoint() {
    while (true) {
        // Without both ends there is nothing to ask for; the parts set them before switching it on.
        if (showPath && source && target) {
            const engine::Vec3 from = source->position();
            const engine::Vec3 to = target->position();
            // A failed search draws nothing and waits just for the end of the frame, so it is
            // retried far sooner than the refresh time.
            pathFound = engine::nav::calculate_path(from, to, engine::nav::all_areas, path);
            if (pathFound && lineWaypointRenderer) {
                engine::LineMeshRenderer& line = *lineWaypointRenderer;
                // The offset lifts the first point alone. A path of four corners gives four
                // points: the raised source, corners 1 and 2, and the target.
                line.add_point({{from.x, from.y + sourceOffset, from.z}, width, kRouteColour, roundness});
                // The path's own ends are its snapped copies; the exact source and target replace them.
                for (std::size_t i = 1; i + 1 < path.corners.size(); ++i)
                    line.add_point({path.corners[i], width, kRouteColour, roundness});
                line.add_point({to, width, kRouteColour, roundness});
                line.set_dirty();
                // The renderer may disappear during this wait, so the reference is tested again
                // afterwards and the local alias is not used past this point.
                co_await engine::wait_seconds(timeToRefreshPath);
                // Left drawn until the next rebuild replaces it.
                if (lineWaypointRenderer) lineWaypointRenderer->clear_points();
            }
        }
        co_await engine::end_of_frame();
    }
}

void FindAndDrawPath::ResetPathRendering() {
    if (lineWaypointRenderer) {
        lineWaypointRenderer->clear_points();
        lineWaypointRenderer->set_dirty();
    }
    // Stops the routine from drawing the route again on its next pass; whoever wants it back must
    // set showPath.
    showPath = false;
}

void FindAndDrawPath::ShowRefreshTime() {
    if (!refershTimeText) return;
    namespace ext = VantaTechnologyLibrary::Extensions;
    // Seven digits, as a float prints: 0.15 - 0.1 shows as 0.05, not as the float's 0.050000004.
    refershTimeText->set_text(ext::format_real(timeToRefreshPath, "G7", ext::NumberFormat::invariant(), true));
}

void FindAndDrawPath::IncreaseRefreshTime() {
    // The limit is tested before the step, so 1.95 still becomes 2.05 and stays there.
    if (timeToRefreshPath < 2) {
        timeToRefreshPath += 0.1f;
        ShowRefreshTime();
    }
}

void FindAndDrawPath::DecreaseRefreshTime() {
    // Subtracting 0.1 just from values above 0.1 keeps the wait above zero.
    if (timeToRefreshPath > 0.1f) {
        timeToRefreshPath -= 0.1f;
        ShowRefreshTime();
    }
}
