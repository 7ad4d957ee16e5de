/*
 * Turns button messages and the Escape key into scene loading, links and a confirm-to-quit panel.
 * The exit panel's active flag is the state that counts: OnExit or Escape raises it, Stay lowers
 * it and Leave quits. Sounds go through a SoundManager that may be absent, and the menu then works
 * silently.
 */
#include "game/ui/MainMenuManager.hpp"

#include "engine/core/App.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "game/core/PrefsMgr.hpp"
#include "game/core/SoundManager.hpp"

ENGINE_COMPONENT(MainMenuManager)

namespace {

void button_sound() {
    if (auto* sm = SoundManager::Instance()) sm->EffectsSounds(sm->buttonSound);
}

bool shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->active_self(); }

}  // namespace

void MainMenuManager::describe(engine::Fields& f) {
    f("exitPanel", exitPanel);
    f("loadingPanel", loadingPanel);
    f.message("OnExit", [this] { OnExit(); });
    f.message("OnPlay", [this] { OnPlay(); });
    f.message("OnMoreApps", [this] { OnMoreApps(); });
    f.message("RateUs", [this] { RateUs(); });
    f.message("Leave", [this] { Leave(); });
    f.message("Stay", [this] { Stay(); });
}

void MainMenuManager::start() {
    if (auto* sm = SoundManager::Instance()) sm->PlayMMSound();
}

void MainMenuManager::update() {
    // Escape only opens the panel. While the panel is up the active_self test fails, so another
    // press changes nothing, and this path plays no button sound.
    if (exitPanel && !exitPanel->active_self() && engine::input::key_down(engine::input::Key::Escape))
        exitPanel->set_active(true);
}

void MainMenuManager::OnExit() {
    if (!exitPanel || shown(exitPanel)) return;
    exitPanel->set_active(true);
    button_sound();
}

void MainMenuManager::OnPlay() {
    button_sound();
    engine::scenes::load(GlobalStringsContainer::GAMEPLAY);
    if (loadingPanel) loadingPanel->set_active(true);
}

void MainMenuManager::OnMoreApps() {
    engine::app::open_url(GlobalStringsContainer::MOREAPPS());
    button_sound();
}

void MainMenuManager::RateUs() {
    engine::app::open_url(GlobalStringsContainer::RATEUS());
    button_sound();
}

void MainMenuManager::Leave() {
    engine::app::quit();
    button_sound();
}

void MainMenuManager::Stay() {
    // An unset panel also counts as not shown, which guards the dereference below.
    if (!shown(exitPanel)) return;
    exitPanel->set_active(false);
    button_sound();
}
