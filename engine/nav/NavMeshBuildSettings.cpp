#include "engine/nav/NavMeshBuildSettings.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"

#include <charconv>
#include <sstream>
#include <string>
#include <utility>

namespace engine::nav {
namespace {

template <typename T>
std::string show(T v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Reads one setting; a value that the check rejects falls back to the default with a warning, so a typo
// in settings.json never leaves the city without a mesh.
template <typename T, typename Check>
T read(const char* key, T fallback, Check in_range) {
    if (!settings::has(key)) return fallback;
    const std::string text = settings::get_string(key);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!text.empty() && ec == std::errc() && end == text.data() + text.size() && in_range(value))
        return value;
    log::warning("Navigation mesh: setting " + std::string(key) + " = \"" + text +
                 "\" is not usable, using " + show(fallback));
    return fallback;
}

// The ranges that both the settings reader and valid() hold the values to.
bool non_negative(float v) {
    return v >= 0.0f;
}
bool positive(float v) {
    return v > 0.0f;
}
bool slope_in_range(float v) {
    return v >= 0.0f && v < 90.0f;
}
bool tile_in_range(int v) {
    return v >= 8 && v <= 1024;
}
bool threads_in_range(int v) {
    return v >= 0 && v <= 64;
}

}  // namespace

NavMeshBuildSettings NavMeshBuildSettings::from_settings() {
    const NavMeshBuildSettings d;
    NavMeshBuildSettings s;
    s.agent_radius = read("nav.agent_radius", d.agent_radius, non_negative);
    s.agent_height = read("nav.agent_height", d.agent_height, positive);
    s.agent_climb = read("nav.agent_climb", d.agent_climb, non_negative);
    s.agent_slope = read("nav.agent_slope", d.agent_slope, slope_in_range);
    s.cell_size = read("nav.cell_size", d.cell_size, positive);
    s.cell_height = read("nav.cell_height", d.cell_height, positive);
    s.tile_size = read("nav.tile_size", d.tile_size, tile_in_range);
    s.build_threads = read("nav.build_threads", d.build_threads, threads_in_range);
    return s;
}

bool NavMeshBuildSettings::valid(const char** problem) const {
    const std::pair<bool, const char*> checks[] = {
        {non_negative(agent_radius), "agent_radius"}, {positive(agent_height), "agent_height"},
        {non_negative(agent_climb), "agent_climb"},   {slope_in_range(agent_slope), "agent_slope"},
        {positive(cell_size), "cell_size"},           {positive(cell_height), "cell_height"},
        {tile_in_range(tile_size), "tile_size"},      {threads_in_range(build_threads), "build_threads"},
    };
    const char* bad = nullptr;
    for (const auto& [ok, name] : checks) {
        if (!ok) {
            bad = name;
            break;
        }
    }
    if (problem) *problem = bad;
    return bad == nullptr;
}

}  // namespace engine::nav
