#pragma once

#include <string>

namespace engine {
class Runtime;
}

// Loads the first scene of the build list (the game-wide services live there); with a scene name,
// runs one frame so those services have started and then loads that scene. 0 when it worked, else
// the program's exit status (the reason is on the terminal). `given_assets` is the --assets folder, if
// any, named when the scene list is missing.
int start_scenes(engine::Runtime& runtime, const std::string& scene, const std::string& given_assets);
