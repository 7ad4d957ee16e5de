/*
 * Reads and writes the coin and gem balances directly in the preference store, and supplies store
 * page addresses and animation hashes. Nothing is cached, so a getter sees whatever was last
 * written under its key. Each setter also saves the store at once.
 */
#include "game/core/PrefsMgr.hpp"

#include "engine/core/App.hpp"
#include "engine/core/Hash.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Settings.hpp"
#include "engine/storage/Prefs.hpp"

ENGINE_COMPONENT(GlobalStringsContainer)

int PrefsMgr::COINS() { return engine::prefs::get_int(GlobalStringsContainer::COINSPREF); }
// The value is the new total, not an amount to add: going from 200 to 250 coins takes COINS(250).
void PrefsMgr::COINS(int value) {
    engine::prefs::set_int(GlobalStringsContainer::COINSPREF, value);
    engine::prefs::save();
}
int PrefsMgr::GEMS() { return engine::prefs::get_int(GlobalStringsContainer::GEMSPREF); }
void PrefsMgr::GEMS(int value) {
    engine::prefs::set_int(GlobalStringsContainer::GEMSPREF, value);
    engine::prefs::save();
}

namespace {
const engine::settings::Text app_page_setting("store.app_page", "https://robocity.example/apps/{id}",
                                              "the game's store page (rate us); {id} stands for app.identifier");
const engine::settings::Text publisher_page_setting("store.publisher_page", "https://robocity.example/apps",
                                                    "the publisher's page (more games)");
}  // namespace

// Only the first "{id}" is replaced, and 4 is its length; with identifier abc, "shop/{id}" becomes
// "shop/abc". A page without the placeholder is returned unchanged.
std::string GlobalStringsContainer::RATEUS() {
    std::string page = app_page_setting.get();
    auto at = page.find("{id}");
    if (at != std::string::npos) page.replace(at, 4, engine::app::identifier());
    return page;
}

std::string GlobalStringsContainer::MOREAPPS() {
    return publisher_page_setting.get();
}

int GlobalStringsContainer::DRAGONFIRE() { return engine::string_hash("FIRE"); }
int GlobalStringsContainer::DRAGONIDLE() { return engine::string_hash("IDLE"); }
// The hashed text is "RobotToCar", which differs from the method's own spelling; changing the text
// changes the hash.
int GlobalStringsContainer::RoboToCarAnim() { return engine::string_hash("RobotToCar"); }
int GlobalStringsContainer::CarToRoboAnim() { return engine::string_hash("CarToRobot"); }
