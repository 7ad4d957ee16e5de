/*
 * Reads and changes the property-list tree held by stateModel. Readers fall back to 0, false or an
 * empty string when the state or an entry is absent. Changes edit the tree in place and then call
 * saveGameState, which passes the whole root to the global data handler; a refused change returns
 * before that save. assignStateModel has to run before changes can be kept.
 */
#include "game/progress/GameStateController.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/Log.hpp"
#include "game/progress/GlobalDataHandler.hpp"
#include "game/progress/RecordEntries.hpp"

namespace {

// Cuts at the first underscore only: "vehicle_3" gives "3", "robot_1_b" gives "1_b", and text
// without an underscore comes back whole.
std::string afterFirstUnderscore(const std::string& value) {
    const auto underscore = value.find('_');
    return underscore == std::string::npos ? value : value.substr(underscore + 1);
}

void reportWrongKind(const char* key, const PListValue& value, const char* wanted) {
    engine::log::error("Game state entry \"" + std::string(key) + "\" is " +
                       record_entries::kindWithArticle(value) + ", not " + wanted + "; it is left as it is");
}

void reportNotLoaded() {
    engine::log::error("The game state is not loaded; the change is not kept");
}

}  // namespace

void GameStateController::Init() {
    stateModel = std::make_shared<GameStateModel>();
}

void GameStateController::assignStateModel(const PListDict& inputHash) {
    // An existing model object is refilled rather than replaced, so others sharing the pointer
    // keep the same object.
    if (!stateModel) Init();
    stateModel->initWithDic(inputHash);
}

// Returns the shared handle, not a copy of the tree, so what callers write through it lands in the
// document that is saved.
PListDict GameStateController::table() const {
    return stateModel ? stateModel->gameStateTable : nullptr;
}

int GameStateController::readBalance(const char* key) const {
    const PListDict root = table();
    if (!root) return 0;
    const auto entry = root->find(key);
    if (entry == root->end()) return 0;
    const auto value = record_entries::integer_of(entry->second);
    if (!value) {
        reportWrongKind(key, entry->second, "an integer");
        return 0;
    }
    // Wider stored integers are limited before narrowing: 3000000000 reads as 2147483647 instead
    // of wrapping to a negative number.
    return static_cast<int>(std::clamp<std::int64_t>(*value, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

bool GameStateController::addToBalance(const char* key, int amount) {
    const PListDict root = table();
    if (!root) {
        reportNotLoaded();
        return false;
    }
    // A missing entry counts as 0. The 64-bit type leaves room for the sum before it is limited:
    // 2147483647 plus 10 is stored as 2147483647, and 50 minus 80 as -30.
    std::int64_t balance = 0;
    if (const auto entry = root->find(key); entry != root->end()) {
        const auto value = record_entries::integer_of(entry->second);
        if (!value) {
            reportWrongKind(key, entry->second, "an integer");
            return false;
        }
        balance = *value;
    }
    // Not clamped at zero (spending may go below it), only kept to what the file's integers hold.
    const std::int64_t sum = std::clamp<std::int64_t>(
        balance + amount, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    (*root)[key] = static_cast<std::int32_t>(sum);
    // Only the tree has changed so far; true tells the caller that a save is due.
    return true;
}

std::string GameStateController::readText(const char* key) const {
    const PListDict root = table();
    if (!root) return {};
    const auto entry = root->find(key);
    if (entry == root->end()) return {};
    if (const auto* text = entry->second.as<std::string>()) return *text;
    reportWrongKind(key, entry->second, "a string");
    return {};
}

// Replaces the entry whatever its kind, since the old value is not needed, and saves at once.
void GameStateController::setText(const char* key, std::string value) {
    const PListDict root = table();
    if (!root) {
        reportNotLoaded();
        return;
    }
    (*root)[key] = std::move(value);
    saveGameState();
}

PListDict GameStateController::dictionaryToChange(const char* key) {
    const PListDict root = table();
    if (!root) {
        reportNotLoaded();
        return nullptr;
    }
    // Indexing inserts an empty entry for a missing key, so missing and empty entries take the
    // same path below. The reference points into the tree, which is how a new dictionary gets
    // attached to it.
    PListValue& entry = (*root)[key];
    if (entry.is_none()) entry = make_plist_dict();
    if (auto* dict = entry.as<PListDict>()) {
        // An entry can be of the dict kind and still hold a null handle; filling it in lets
        // callers use the result after a single null test.
        if (!*dict) *dict = make_plist_dict();
        return *dict;
    }
    reportWrongKind(key, entry, "a dict");
    return nullptr;
}

int GameStateController::getCurrentCoins() const {
    return readBalance("money");
}

void GameStateController::addToCoins(int addition) {
    if (addToBalance("money", addition)) saveGameState();
}

int GameStateController::getCurrentNitro() const {
    return readBalance("fuel");
}

void GameStateController::addToNitro(int nitroToAdd) {
    if (!addToBalance("fuel", nitroToAdd)) return;
    saveGameState();
    // Raised last, when the new balance is already in the tree, so a listener that reads the fuel
    // gets the new value. A refused change raises nothing.
    hudRefreshRequested.raise();
}

std::string GameStateController::getCurrentlySelectedLevel() const {
    return readText("selectedLevel");
}

// Takes the key without its prefix: "3" is stored as "vehicle_3", which getEquippedCarKey returns
// in full, or as "3" with indexOnly.
void GameStateController::setEquippedCar(const std::string& carKey) {
    setText("equippedCar", "vehicle_" + carKey);
}

std::string GameStateController::getEquippedCarKey(bool indexOnly) const {
    const std::string value = readText("equippedCar");
    return indexOnly ? afterFirstUnderscore(value) : value;
}

void GameStateController::setEquippedRobot(const std::string& carKey) {
    setText("equippedRobot", "robot_" + carKey);
}

std::string GameStateController::getEquippedRobotKey(bool indexOnly) const {
    const std::string value = readText("equippedRobot");
    return indexOnly ? afterFirstUnderscore(value) : value;
}

bool GameStateController::isItemBought(const std::string& key) const {
    // Only the presence of the key counts; the value stored under it is not looked at.
    const PListDict bought = stateModel ? stateModel->boughtItemKeys : nullptr;
    return bought && bought->contains(key);
}

namespace {
// An empty key could never be written to the file, so it must not get into the tree that is saved.
bool refusesEmptyKey(const std::string& key, const char* what) {
    if (!key.empty()) return false;
    engine::log::error(std::string("An empty ") + what + " key was not recorded");
    return true;
}
}  // namespace

void GameStateController::buyThisItem(const std::string& key) {
    if (refusesEmptyKey(key, "item")) return;
    // The model's dictionary is the one under "isBought"; a file without it gets one here.
    PListDict bought = stateModel ? stateModel->boughtItemKeys : nullptr;
    if (!bought) {
        bought = dictionaryToChange("isBought");
        if (!bought) return;
        // Gives the model the same dictionary that now hangs in the tree, so isItemBought sees the
        // purchase. stateModel can be used here because dictionaryToChange returns null when no
        // state is loaded.
        stateModel->boughtItemKeys = bought;
    }
    // Buying an item twice leaves its first entry alone, though the file is still rewritten.
    if (!bought->contains(key)) (*bought)[key] = key;
    saveGameState();
}

void GameStateController::unlockThisLevel(const std::string& levelKey) {
    if (refusesEmptyKey(levelKey, "level")) return;
    // Fetched anew from the tree on each call, unlike the bought items, whose dictionary the model
    // also holds.
    const PListDict unlocked = dictionaryToChange("unlockedLevels");
    if (!unlocked) return;
    (*unlocked)[levelKey] = "true";
    saveGameState();
}

bool GameStateController::saveGameState() {
    // Looked up at each save, so the handler need not exist when the state is loaded. Without one
    // the change stays in memory and false is returned.
    GlobalDataHandler* handler = GlobalDataHandler::Instance();
    if (!handler) {
        engine::log::error("The game state was not saved: there is no data handler");
        return false;
    }
    return handler->saveGameState(table());
}
