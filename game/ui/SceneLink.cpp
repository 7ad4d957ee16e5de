/*
 * Gives buttons two targets, both driven by the message "Open": a scene load by name and a swap of
 * page groups.
 */
#include "game/ui/SceneLink.hpp"

#include "engine/core/GameObject.hpp"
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

ENGINE_COMPONENT(PanelLink)

void PanelLink::describe(engine::Fields& f) {
    f("hide", hide);
    f("show", show);
    f.message("Open", [this] { Open(); });
}

void PanelLink::Open() {
    // Hiding comes first, so a page listed in both groups ends up shown.
    for (auto& page : hide)
        if (page) page->set_active(false);
    for (auto& page : show)
        if (page) page->set_active(true);
}
