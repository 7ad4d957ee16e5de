#pragma once

#include "engine/math/Math.hpp"

#include <vector>

namespace engine {

enum class NavMeshPathStatus {
    Complete,  // the corners lead from the start to the destination
    Partial,   // the destination cannot be reached; the corners lead to the reachable point nearest it
    Invalid,   // no path: no mesh, or the start or the destination is off it
};

// The result of a path query, kept by the caller so that a route refreshed twice a second reuses it.
class NavMeshPath {
public:
    // The start on the mesh, the turning points and the end; empty when Invalid.
    std::vector<Vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;

    void clear_corners() {
        corners.clear();
        status = NavMeshPathStatus::Invalid;
    }
};

}  // namespace engine
