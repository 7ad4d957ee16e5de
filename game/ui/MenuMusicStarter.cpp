/*
 * Plays the menu sound once on start, if a sound manager exists.
 */
#include "game/ui/MenuMusicStarter.hpp"

#include "engine/core/Registry.hpp"
#include "game/core/SoundManager.hpp"

ENGINE_COMPONENT(MenuMusicStarter)

void MenuMusicStarter::start() {
    if (auto* sm = SoundManager::Instance()) sm->PlayMMSound();
}
