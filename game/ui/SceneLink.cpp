#include "game/ui/SceneLink.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"

ENGINE_COMPONENT(SceneLink)

void SceneLink::describe(engine::Fields& f) {
    f("sceneName", sceneName);
    f.message("Open", [this] { Open(); });
}

void SceneLink::Open() {
    engine::scenes::load(sceneName);
}
