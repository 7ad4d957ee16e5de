/*
 * Stores the catalogue's controllers in ordered maps and answers lookups by key or by position.
 * Cars, robots and levels are all added through one helper that refuses missing controllers and
 * repeated keys. Purchases and unlocks look the controller up first and then change the state it
 * holds, so the maps themselves change only in Init and the add methods.
 */
#include "game/progress/CarFactory.hpp"

#include <iterator>

#include "engine/core/Log.hpp"
#include "game/services/FbAnalytics.hpp"

namespace {

// The first controller under a key wins: emplace leaves an existing entry as it is, and the false
// result lets the loader report an incomplete catalogue.
template <class Controller>
bool addUnique(std::map<std::string, std::shared_ptr<Controller>>& map, const std::string& key,
               std::shared_ptr<Controller> controller) {
    if (!controller) {
        engine::log::error("The catalogue was given no controller for the key " + key);
        return false;
    }
    if (!map.emplace(key, std::move(controller)).second) {
        engine::log::error("The catalogue already holds the key " + key + "; the second one is left out");
        return false;
    }
    return true;
}

}  // namespace

template <class Controller>
void CharacterFactory<Controller>::Init() {
    allCarModelControllers.clear();
}

template <class Controller>
bool CharacterFactory<Controller>::addCarModelController(const std::string& key,
                                                         std::shared_ptr<Controller> controller) {
    return addUnique(allCarModelControllers, key, std::move(controller));
}

template <class Controller>
std::shared_ptr<Controller> CharacterFactory<Controller>::getCarModelControllerForKey(
    const std::string& key) const {
    const auto it = allCarModelControllers.find(key);
    return it == allCarModelControllers.end() ? nullptr : it->second;
}

template <class Controller>
bool CharacterFactory<Controller>::getIfCarIsBought(const std::string& carKey) const {
    const auto controller = getCarModelControllerForKey(carKey);
    // False means either not bought or not in the catalogue.
    return controller && controller->getIfBought();
}

template <class Controller>
std::shared_ptr<Controller> CharacterFactory<Controller>::getCarModelByIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= allCarModelControllers.size()) return nullptr;
    // Walks the map from its start, so the position follows text order, not the number in the key.
    // With vehicle_1, vehicle_2 and vehicle_10, index 1 gives vehicle_10 and index 2 gives
    // vehicle_2.
    return std::next(allCarModelControllers.begin(), index)->second;
}

template <class Controller>
int CharacterFactory<Controller>::getIndex(const std::string& key) {
    const auto underscore = key.find('_');
    if (underscore != std::string::npos) {
        // For "vehicle_12" the underscore is at 7, so the text from 8 on, "12", is parsed and 12
        // is returned.
        if (const auto index = parse_plist_integer(std::string_view(key).substr(underscore + 1)))
            return *index;
    }
    engine::log::warning("The catalogue key " + key + " has no index after its \"_\"");
    return -1;
}

template <class Controller>
bool CharacterFactory<Controller>::isTereAnyThingToBuy() const {
    // Entries are used without a null test because addUnique refuses null controllers. An empty
    // catalogue has nothing to buy.
    for (const auto& entry : allCarModelControllers)
        if (!entry.second->getIfBought()) return true;
    return false;
}

// The template's methods are defined in this source file, so a further controller type needs its
// own line here or its users will not link.
template class CharacterFactory<CarModelController>;
template class CharacterFactory<RobotModelController>;

void CarFactory::buyThisCar(const std::string& carKey) {
    const auto controller = getCarModelControllerForKey(carKey);
    // Leaving before the report keeps unknown keys out of the analytics.
    if (!controller) return;
    VantaAnalyticsManager::reportGeneralEvent("Buy", "Car Purchse", carKey);
    controller->buyThisCar();
}

void RobotFactory::buyThisCar(const std::string& carKey) {
    const auto controller = getCarModelControllerForKey(carKey);
    if (!controller) return;
    VantaAnalyticsManager::reportGeneralEvent("Unlocked", "RobotUnlocked", carKey);
    controller->buyThisRobot();
}

void LevelFactory::Init() {
    allLevelModelControllers.clear();
}

// Follows the same rule as the characters: a null controller or a repeated key is logged and
// refused.
bool LevelFactory::addLevelModelController(const std::string& key,
                                           std::shared_ptr<LevelModelController> controller) {
    return addUnique(allLevelModelControllers, key, std::move(controller));
}

void LevelFactory::unlockThisLevel(const std::string& lvlKey) {
    const auto it = allLevelModelControllers.find(lvlKey);
    if (it == allLevelModelControllers.end()) {
        engine::log::error("There is no level " + lvlKey + " to unlock");
        return;
    }
    it->second->unlockThisLevel();
}
