#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.hpp"

namespace engine {
class Scene;
}

// A behaviour's subscription to the engine's change of active scene, handed the new scene. Its owner
// stops it when it is destroyed; a copy (an instantiated template) does not listen.
class ActiveSceneListener {
public:
    ActiveSceneListener() = default;
    ActiveSceneListener(const ActiveSceneListener&) {}
    ActiveSceneListener& operator=(const ActiveSceneListener&) { return *this; }

    void listen(std::function<void(engine::Scene& next)> fn);
    void stop();
    // A scene's name in lower case: the scenes are told apart by name whatever its case.
    static std::string lowered(const std::string& sceneName);

private:
    engine::Event<engine::Scene*, engine::Scene*>::Token token_ = 0;  // 0 while not listening
};
