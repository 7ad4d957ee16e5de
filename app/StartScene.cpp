#include "app/StartScene.hpp"

#include <cstdio>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/storage/Paths.hpp"

int start_scenes(engine::Runtime& runtime, const std::string& scene) {
    auto& scenes = runtime.scenes();
    std::string first = scenes.name_at(0);
    if (first.empty()) {
        std::fprintf(stderr, "robocity: no start scene: %s has no scene list\n",
                     engine::paths::asset("scenes/build.json").c_str());
        return 2;
    }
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
    if (scene.empty() || scene == first) return 0;
    runtime.step();
    if (!scenes.load_now(scene, &error)) {
        std::fprintf(stderr, "robocity: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
