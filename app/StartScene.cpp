/*
 * Brings the game to its starting scene, or prints the reason on stderr and returns 2. The build
 * list is checked first, then the requested name, and only then is anything loaded.
 */
#include "app/StartScene.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/storage/Paths.hpp"

namespace {

// Why there is no first scene: the scene list is missing (and where it was looked for) or lists none.
std::string no_start_scene(const std::string& given_assets) {
    const std::string list = engine::paths::asset("scenes/build.json");
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined counts as missing instead of
    // throwing.
    if (std::filesystem::is_regular_file(list, ec))
        return "robocity: no start scene: " + list + " lists no scene\n";
    std::string out = "robocity: no start scene: " + list + " does not exist\nrobocity: asset folders looked at:\n";
    // A folder given by hand is the only one reported; otherwise each place searched is listed
    // with its origin.
    if (!given_assets.empty()) return out + "  " + given_assets + " (--assets)\n";
    for (const auto& place : engine::paths::asset_places())
        out += "  " + place.folder.string() + " (" + place.origin + ")\n";
    return out + "robocity: give the asset folder with --assets DIR or $ROBOCITY_ASSETS\n";
}

}  // namespace

int start_scenes(engine::Runtime& runtime, const std::string& scene, const std::string& given_assets) {
    auto& scenes = runtime.scenes();
    std::string first = scenes.name_at(0);
    if (first.empty()) {
        std::fputs(no_start_scene(given_assets).c_str(), stderr);
        return 2;
    }
    // Checked before the first load, so a mistyped name fails at once and the message lists the
    // valid ones.
    if (!scene.empty() && scenes.build_index_of(scene) < 0) {
        std::string names;
        for (const auto& n : scenes.build_list()) names += (names.empty() ? "" : ", ") + n;
        std::fprintf(stderr, "robocity: --scene %s: no such scene in the build list (%s)\n", scene.c_str(),
                     names.c_str());
        return 2;
    }
    std::string error;
    if (!scenes.load_now(first, &error)) {
        std::fprintf(stderr, "robocity: %s\n", error.c_str());
        return 2;
    }
    // Asking for the first scene by name is the same as asking for none: it is already loaded, and
    // no frame is run here.
    if (scene.empty() || scene == first) return 0;
    runtime.step();
    if (!scenes.load_now(scene, &error)) {
        std::fprintf(stderr, "robocity: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
