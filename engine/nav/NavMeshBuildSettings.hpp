#pragma once

namespace engine::nav {

// How the navigation mesh is voxelised and which agent it is built for. Lengths in metres, the slope in
// degrees. The defaults suit people and cars in a city; the cell size trades detail for build time.
struct NavMeshBuildSettings {
    float agent_radius = 0.5f;  // the mesh keeps this far from walls and obstacles
    float agent_height = 2.0f;  // the clearance needed under ceilings
    float agent_climb = 0.4f;   // the highest step walked up or down (kerbs)
    float agent_slope = 45.0f;  // the steepest walkable incline, below 90
    float cell_size = 0.3f;     // horizontal voxel size
    float cell_height = 0.2f;   // vertical voxel size
    int tile_size = 128;        // tile side in cells; the mesh is built and stored tile by tile
    int build_threads = 0;      // tiles built at once; 0 means one per core, at most 8

    // The settings "nav.agent_radius", "nav.agent_height", "nav.agent_climb", "nav.agent_slope",
    // "nav.cell_size", "nav.cell_height", "nav.tile_size" and "nav.build_threads", each falling back to the
    // default above. A value out of range is logged as a warning and replaced by its default.
    static NavMeshBuildSettings from_settings();

    // True when every value is in range; otherwise `problem` (if given) names the first bad one.
    bool valid(const char** problem = nullptr) const;
    bool operator==(const NavMeshBuildSettings&) const = default;
};

}  // namespace engine::nav
