#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/sdk/Analytics.hpp"
#include "engine/testing/Sim.hpp"
#include "game/services/FbAnalytics.hpp"

namespace cutscenetest {

// A runtime with analytics switched on, so that the events the cutscenes send are kept.
struct CutsceneScene {
    engine::testing::Sim sim;

    CutsceneScene() {
        auto* fb = sim.add<FbAnalytics>("FbAnalytics");
        sim.run_until([&] { return fb->AnalyticsLoaded; }, 2.0);
    }

    // The game's own events (the analytics client's login left out).
    static std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& n : engine::analytics::names())
            if (n != "login") out.push_back(n);
        return out;
    }

    static engine::GameObject* hidden(engine::GameObject* parent, const std::string& name) {
        auto* go = parent->create_child(name);
        go->set_active(false);
        return go;
    }
};

}  // namespace cutscenetest
