/*
 * Works out the data folder and the asset folder on first use and remembers them. An empty g_data
 * or g_assets means "not decided yet", so a setter called first wins, and a later change of the
 * environment goes unnoticed until reset().
 */
#include "engine/storage/Paths.hpp"

#include "engine/core/App.hpp"

#include <cstdlib>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace engine::paths {
namespace {

std::filesystem::path g_data;
std::string g_assets;

std::filesystem::path default_data() {
    // An empty variable counts as unset. With neither variable usable, the result is a hidden
    // folder relative to the working directory.
    const std::string& name = app::identity().name;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / name;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / name;
    return std::filesystem::path("." + name);
}

std::filesystem::path program_dir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path g_fallback_assets;

std::string default_assets() {
    // A folder named in the environment is taken as it is, so a wrong one is reported, not passed over.
    if (const char* env = std::getenv("ROBOCITY_ASSETS"); env && *env) return env;
    // When no candidate exists this still returns a path, so that a later failure to open a file
    // can name a concrete place.
    for (const AssetPlace& place : asset_places()) {
        std::error_code ec;
        if (std::filesystem::is_directory(place.folder, ec)) return place.folder.string();
    }
    return (program_dir() / "assets").string();
}

}  // namespace

std::vector<AssetPlace> asset_places() {
    std::vector<AssetPlace> out;
    if (const char* env = std::getenv("ROBOCITY_ASSETS"); env && *env) return {{"$ROBOCITY_ASSETS", env}};
    const auto dir = program_dir();
    out.push_back({"beside the program", dir / "assets"});
    // A program in /opt/game/bin gives /opt/game/share/<name>/assets.
    out.push_back({"install prefix", dir.parent_path() / "share" / app::identity().name / "assets"});
    if (!g_fallback_assets.empty()) out.push_back({"source tree", g_fallback_assets});
    return out;
}

void set_fallback_assets(const std::filesystem::path& folder) { g_fallback_assets = folder; }

std::filesystem::path persistent_data() {
    if (g_data.empty()) g_data = default_data();
    return g_data;
}

void set_persistent_data(const std::filesystem::path& folder) { g_data = folder; }

std::string assets() {
    if (g_assets.empty()) g_assets = default_assets();
    return g_assets;
}

void set_assets(const std::string& folder_or_url) { g_assets = folder_or_url; }

std::string asset(const std::string& relative) {
    std::string base = assets();
    // Drops one trailing slash, so "data/" and "data" both give "data/a.json" for "a.json".
    if (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + relative;
}

// The fallback folder is left alone; the next call of either getter works out its default again.
void reset() {
    g_data.clear();
    g_assets.clear();
}

}  // namespace engine::paths
