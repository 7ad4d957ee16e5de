/*
 * Lets the base button handle the click first, then plays the clip if one is set, whatever the
 * base click returned.
 */
#include "game/ui/VantaButtonExt.hpp"

#include "engine/core/Registry.hpp"
#include "game/core/SoundManager.hpp"

ENGINE_COMPONENT(VantaButtonExt)

void VantaButtonExt::describe(engine::Fields& f) {
    Button::describe(f);
    f("btnSound", btnSound);
}

bool VantaButtonExt::click() {
    bool ran = Button::click();
    if (btnSound)
        if (auto* sound = GlobalSoundManager::Instance()) sound->playThisEffect(btnSound);
    return ran;
}
