/*
 * Walks the vertices of a road mesh in strides and makes two waypoints per stride, both facing
 * from the first to the second. A mesh given by name wins over the one of meshfilter, but
 * meshfilter's transform, when set, still places the vertices.
 */
#include "game/world/SpawnWayPoints.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Mesh.hpp"
#include "engine/media/Renderer.hpp"

ENGINE_COMPONENT(SpawnWayPoints)

int SpawnWayPoints::SpawnPoints() {
    const std::string name = !mesh.empty() ? mesh : meshfilter ? meshfilter->mesh : std::string();
    const engine::MeshPtr road = name.empty() ? nullptr : engine::meshes::get(name);
    // A skipOffset of zero or less would keep v from ever passing the end of the mesh, and the
    // loop would not finish.
    if (!road || !wayPoint || skipOffset <= 0) return 0;
    const engine::Transform* space = meshfilter ? meshfilter->transform() : transform();
    int made = 0;
    // With startingVertex 0, skipOffset 5 and 22 vertices, the pairs are 0/5 and 10/15; at 20 the
    // partner would be 25, past the end, so four waypoints are made.
    for (int v = startingVertex; v + skipOffset < road->vertex_count(); v += 2 * skipOffset) {
        engine::GameObject* first = engine::instantiate(wayPoint.get(), transform());
        engine::GameObject* second = engine::instantiate(wayPoint.get(), transform());
        first->transform()->set_position(space->transform_point(road->vertices[static_cast<std::size_t>(v)]));
        second->transform()->set_position(
            space->transform_point(road->vertices[static_cast<std::size_t>(v + skipOffset)]));
        // Applied before look_at turns the points, so the offset follows the orientation they were
        // instantiated with, not the direction of the road.
        first->transform()->translate(positionOffset, engine::Space::Self);
        second->transform()->translate(positionOffset, engine::Space::Self);
        first->set_name(std::to_string(v));
        second->set_name(std::to_string(v + skipOffset));
        first->transform()->look_at(*second->transform());
        second->transform()->set_forward(first->transform()->forward());
        made += 2;
    }
    return made;
}

void SpawnWayPoints::describe(engine::Fields& f) {
    f("startingVertex", startingVertex);
    f("skipOffset", skipOffset);
    f("positionOffset", positionOffset);
    f("mesh", mesh);
    f("meshfilter", meshfilter);
    f("maxVertices", maxVertices);
    f("wayPoint", wayPoint);
}
