#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "engine/core/Event.hpp"

namespace engine {
class Runtime;
}

// --show-ui: prints every text of the active canvases when it comes on screen or changes, with the
// game time, so that a headless run shows what a player would read.
class ShowUi {
public:
    ShowUi(engine::Runtime& runtime, std::FILE* out);
    ~ShowUi();
    ShowUi(const ShowUi&) = delete;
    ShowUi& operator=(const ShowUi&) = delete;

    // Looks at the canvases once (the program calls it after every frame).
    void check();

private:
    engine::Runtime& runtime_;
    std::FILE* out_;
    std::unordered_map<std::uint64_t, std::string> shown_;  // by the text widget's identity
};
