/*
 * Copies the stored player name and portrait choice into the top bar. It reads the preferences
 * again each time the bar is enabled, so a change made elsewhere appears at the next enabling or
 * when Initialization is called directly.
 */
#include "game/progress/TopBarScript.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/PrefKeys.hpp"

ENGINE_COMPONENT(TopBarScript)

namespace prefs = engine::prefs;

void TopBarScript::describe(engine::Fields& f) {
    f("nameText", nameText);
    f("CurrentDriver", CurrentDriver);
    f("NewCurrentDriver", NewCurrentDriver);
}

void TopBarScript::on_enable() {
    Initialization();
}

void TopBarScript::Initialization() {
    if (nameText) nameText->set_text(prefs::get_string(PrefKeys::PlayerName, ""));
    int index = prefs::get_int(PrefKeys::CurrentDriver, 0);
    // Valid indices run from 0 to size - 1; an empty portrait list therefore refuses even the
    // default 0. The name has already been set by then.
    if (index < 0 || index >= static_cast<int>(CurrentDriver.size())) {
        // A store from another version of the menu: keep whatever portrait the scene shows.
        engine::log::warning("TopBarScript: no driver portrait " + std::to_string(index));
        return;
    }
    if (NewCurrentDriver) NewCurrentDriver->set_sprite(CurrentDriver[index]);
}
