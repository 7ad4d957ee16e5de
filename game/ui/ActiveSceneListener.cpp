#include "game/ui/ActiveSceneListener.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

void ActiveSceneListener::listen(std::function<void(engine::Scene& next)> fn) {
    stop();
    token_ = engine::Runtime::current().scenes().active_scene_changed.subscribe(
        [fn = std::move(fn)](engine::Scene*, engine::Scene* next) {
            if (next) fn(*next);
        });
}

void ActiveSceneListener::stop() {
    if (token_ == 0) return;
    if (auto* rt = engine::Runtime::current_or_null()) rt->scenes().active_scene_changed.unsubscribe(token_);
    token_ = 0;
}
