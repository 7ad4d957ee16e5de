/*
 * Turns the stored car and robot keys into catalogue records and places, and writes new choices
 * back to the preference store. The car and robot functions pass their factory and preference key
 * to three shared templates, so both kinds follow the same rules. The catalogue comes from
 * shipped(), which can return null, while the other functions take a reference, so a caller has to
 * test the pointer first.
 */
#include "game/progress/ChosenCharacters.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Statics.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/progress/PListFiles.hpp"
#include "game/progress/PListManager.hpp"

namespace chosen_characters {

namespace {

engine::Static<std::shared_ptr<const Catalogue>> g_shipped;
engine::Static<bool> g_read{false};

template <class Factory>
auto chosen(const Factory& factory, const char* prefKey, const char* what) {
    // Fetched up front because it is both the answer when no key is stored and the fallback for an
    // unknown key; the null test below covers a factory with no records.
    auto first = factory.getCarModelByIndex(0);
    if (!engine::prefs::has_key(prefKey)) return first;
    const std::string key = engine::prefs::get_string(prefKey);
    if (auto found = factory.getCarModelControllerForKey(key)) return found;
    const std::string fallback = first ? first->modelKey() : std::string("none");
    engine::log::warning(std::string("The chosen ") + what + " \"" + key + "\" (" + prefKey +
                         ") is not in the catalogue; the first " + what + " (" + fallback + ") is used");
    return first;
}

template <class Factory>
int chosenIndex(const Factory& factory, const char* prefKey) {
    if (!engine::prefs::has_key(prefKey)) return -1;
    const std::string key = engine::prefs::get_string(prefKey);
    // The first null controller ends the search, so this relies on indices running from 0 without
    // gaps. If the third record's key is stored, the loop stops at i = 2 and returns 2.
    for (int i = 0; const auto controller = factory.getCarModelByIndex(i); ++i)
        if (controller->modelKey() == key) return i;
    return -1;
}

template <class Factory>
bool choose(const Factory& factory, int index, const char* prefKey, const char* what) {
    const auto controller = factory.getCarModelByIndex(index);
    if (!controller) {
        engine::log::error(std::string("The catalogue has no ") + what + " at place " +
                           std::to_string(index) + "; the choice is not kept");
        return false;
    }
    // The key is stored rather than the index because indices shift when records are added. In
    // text order vehicle_10 sorts before vehicle_2, so adding it moves vehicle_2 from index 1 to
    // 2, yet its key still finds it.
    engine::prefs::set_string(prefKey, controller->modelKey());
    engine::prefs::save();
    return true;
}

}  // namespace

const Catalogue* shipped() {
    if (!g_read.get()) {
        // Set before the read, so a failed read is tried and logged once and later calls return
        // null straight away.
        g_read = true;
        const std::string path = engine::paths::asset("StaticData.plist");
        PListDict root = make_plist_dict();
        const auto text = PListFiles::readLocalFile(path);
        if (text && PListManager::ParsePListFile(*text, root, false)) {
            auto catalogue = std::make_shared<Catalogue>();
            // The result is not needed here: false means that some records were left out, and the
            // rest can still be used.
            catalogue->initWithStaticData(root);
            g_shipped = catalogue;
        } else {
            engine::log::error("The catalogue " + path +
                               " could not be read; the player's forms stay as the scene sets them up");
        }
    }
    // The static keeps ownership; callers only borrow the pointer.
    return g_shipped.get().get();
}

std::shared_ptr<CarModelController> car(const Catalogue& catalogue) {
    return chosen(catalogue.carFactory, PrefKeys::selectedCarKey, "car");
}

std::shared_ptr<RobotModelController> robot(const Catalogue& catalogue) {
    return chosen(catalogue.robotFactory, PrefKeys::selectedRobotKey, "robot");
}

int chosenCarIndex(const Catalogue& catalogue) {
    return chosenIndex(catalogue.carFactory, PrefKeys::selectedCarKey);
}

int chosenRobotIndex(const Catalogue& catalogue) {
    return chosenIndex(catalogue.robotFactory, PrefKeys::selectedRobotKey);
}

bool chooseCar(const Catalogue& catalogue, int index) {
    return choose(catalogue.carFactory, index, PrefKeys::selectedCarKey, "car");
}

bool chooseRobot(const Catalogue& catalogue, int index) {
    return choose(catalogue.robotFactory, index, PrefKeys::selectedRobotKey, "robot");
}

}  // namespace chosen_characters
