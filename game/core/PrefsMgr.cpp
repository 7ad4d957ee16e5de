#include "game/core/PrefsMgr.hpp"

#include "engine/core/App.hpp"
#include "engine/core/Hash.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Settings.hpp"
#include "engine/storage/Prefs.hpp"

ENGINE_COMPONENT(GlobalStringsContainer)

int PrefsMgr::COINS() { return engine::prefs::get_int(GlobalStringsContainer::COINSPREF); }
void PrefsMgr::COINS(int value) {
    engine::prefs::set_int(GlobalStringsContainer::COINSPREF, value);
    engine::prefs::save();
}
int PrefsMgr::GEMS() { return engine::prefs::get_int(GlobalStringsContainer::GEMSPREF); }
void PrefsMgr::GEMS(int value) {
    engine::prefs::set_int(GlobalStringsContainer::GEMSPREF, value);
    engine::prefs::save();
}

std::string GlobalStringsContainer::RATEUS() {
    std::string page = engine::settings::get_string("store.app_page", "https://play.google.com/store/apps/details?id={id}");
    auto at = page.find("{id}");
    if (at != std::string::npos) page.replace(at, 4, engine::app::identifier());
    return page;
}

std::string GlobalStringsContainer::MOREAPPS() {
    return engine::settings::get_string("store.publisher_page", "https://play.google.com/store/apps/developer?id=Robocity+Games");
}

int GlobalStringsContainer::DRAGONFIRE() { return engine::string_hash("FIRE"); }
int GlobalStringsContainer::DRAGONIDLE() { return engine::string_hash("IDLE"); }
int GlobalStringsContainer::RoboToCarAnim() { return engine::string_hash("RobotToCar"); }
int GlobalStringsContainer::CarToRoboAnim() { return engine::string_hash("CarToRobot"); }
