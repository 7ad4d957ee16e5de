/*
 * Ties the parameters of a navigation mesh build to named settings and keeps one set of limits for
 * both ways in. The setting objects take their defaults from a default-constructed structure and
 * their ranges from the constants, and from_settings() copies their current values into a new
 * structure. valid() tests a structure against the same constants, so one filled by hand meets the
 * same limits as one read from the settings.
 */
#include "engine/nav/NavMeshBuildSettings.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"

#include <charconv>
#include <sstream>
#include <string>
#include <utility>

namespace engine::nav {
namespace {

// The ranges that both the settings and valid() hold the values to. A value out of range in the
// settings falls back to its default with a warning, so a typo never leaves the city without a mesh.
constexpr settings::Range kNonNegative{.lo = 0};
// The open lower end shuts out zero itself: a cell size of 0 is refused, 0.01 is accepted.
constexpr settings::Range kPositive{.lo = 0, .lo_open = true};
// Half open: 0 and 89.9 are in range, 90 is not.
constexpr settings::Range kSlope{.lo = 0, .hi = 90, .hi_open = true};
// Both tile limits are themselves allowed, so 8 and 1024 pass while 7 and 1025 fail.
constexpr long long kTileMin = 8, kTileMax = 1024, kThreadsMax = 64;

// Must stay above the settings: objects in one file are initialised from top to bottom, and each
// setting below reads its default from here.
const NavMeshBuildSettings kDefaults;
const settings::Number radius_setting("nav.agent_radius", kDefaults.agent_radius, kNonNegative,
                                      "metres the navigation mesh keeps from walls and obstacles");
const settings::Number height_setting("nav.agent_height", kDefaults.agent_height, kPositive,
                                      "clearance in metres an agent needs under ceilings");
const settings::Number climb_setting("nav.agent_climb", kDefaults.agent_climb, kNonNegative,
                                     "highest step in metres an agent walks up or down");
const settings::Number slope_setting("nav.agent_slope", kDefaults.agent_slope, kSlope,
                                     "steepest walkable incline in degrees");
const settings::Number cell_size_setting("nav.cell_size", kDefaults.cell_size, kPositive,
                                         "horizontal voxel size of the navigation mesh in metres");
const settings::Number cell_height_setting("nav.cell_height", kDefaults.cell_height, kPositive,
                                           "vertical voxel size of the navigation mesh in metres");
const settings::Integer tile_setting("nav.tile_size", kDefaults.tile_size, kTileMin, kTileMax,
                                     "side of a navigation mesh tile in cells");
const settings::Integer threads_setting("nav.build_threads", kDefaults.build_threads, 0, kThreadsMax,
                                        "navigation tiles built at once; 0 means one per core, at most 8");

float as_float(const settings::Number& s) {
    return static_cast<float>(s.get());
}
// Narrowing loses nothing, as the integer ranges above end at 1024 and 64.
int as_int(const settings::Integer& s) {
    return static_cast<int>(s.get());
}

}  // namespace

// A new field needs its line here too, or it keeps its default whatever its setting says.
NavMeshBuildSettings NavMeshBuildSettings::from_settings() {
    NavMeshBuildSettings s;
    s.agent_radius = as_float(radius_setting);
    s.agent_height = as_float(height_setting);
    s.agent_climb = as_float(climb_setting);
    s.agent_slope = as_float(slope_setting);
    s.cell_size = as_float(cell_size_setting);
    s.cell_height = as_float(cell_height_setting);
    s.tile_size = as_int(tile_setting);
    s.build_threads = as_int(threads_setting);
    return s;
}

// The table's order decides which problem is named: with agent_height 0 and tile_size 4, the
// caller gets "agent_height".
bool NavMeshBuildSettings::valid(const char** problem) const {
    const std::pair<bool, const char*> checks[] = {
        {kNonNegative.contains(agent_radius), "agent_radius"},
        {kPositive.contains(agent_height), "agent_height"},
        {kNonNegative.contains(agent_climb), "agent_climb"},
        {kSlope.contains(agent_slope), "agent_slope"},
        {kPositive.contains(cell_size), "cell_size"},
        {kPositive.contains(cell_height), "cell_height"},
        {tile_size >= kTileMin && tile_size <= kTileMax, "tile_size"},
        {build_threads >= 0 && build_threads <= kThreadsMax, "build_threads"},
    };
    const char* bad = nullptr;
    for (const auto& [ok, name] : checks) {
        if (!ok) {
            bad = name;
            break;
        }
    }
    // Written on success too, as null, so a caller need not clear it first. The names are string
    // literals and stay valid after the return.
    if (problem) *problem = bad;
    return bad == nullptr;
}

}  // namespace engine::nav
