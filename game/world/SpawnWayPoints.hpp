#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {
class MeshRenderer;
}

// A scene-building aid: lays pairs of waypoints along a road mesh, one pair every 2 x skipOffset
// vertices. It does nothing in play; scene builders call SpawnPoints.
class SpawnWayPoints : public engine::Behaviour {
public:
    int startingVertex = 0;
    int skipOffset = 5;
    engine::Vec3 positionOffset{0, 0, 0};
    std::string mesh;                          // the road mesh by name; empty: the one of meshfilter
    engine::Ref<engine::MeshRenderer> meshfilter;
    int maxVertices = 10;                      // kept for the scene data; it limits nothing
    engine::Ref<engine::GameObject> wayPoint;  // the waypoint template laid at each vertex

    // Lays the waypoints under this object; returns how many it made.
    int SpawnPoints();

    void describe(engine::Fields& f) override;
};
