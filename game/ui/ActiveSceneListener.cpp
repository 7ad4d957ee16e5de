/*
 * Wraps one subscription to scene changes, identified by its token.
 */
#include "game/ui/ActiveSceneListener.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

void ActiveSceneListener::listen(std::function<void(engine::Scene& next)> fn) {
    // Dropping the earlier subscription first keeps its token from being overwritten, after which
    // it could not be removed.
    stop();
    token_ = engine::Runtime::current().scenes().active_scene_changed.subscribe(
        [fn = std::move(fn)](engine::Scene*, engine::Scene* next) {
            if (next) fn(*next);
        });
}

void ActiveSceneListener::stop() {
    if (token_ == 0) return;
    // The runtime may already be gone at shutdown; the token is cleared either way.
    if (auto* rt = engine::Runtime::current_or_null()) rt->scenes().active_scene_changed.unsubscribe(token_);
    token_ = 0;
}

std::string ActiveSceneListener::lowered(const std::string& sceneName) {
    std::string name = sceneName;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}
