/*
 * Loads the coin balance when the manager starts, answers questions about levels and coins, and
 * wipes saved data on request. Level and animal numbers are read from the preference store on each
 * call, so no copy in memory can go stale, while coins come from the shared asset.
 * VantaGlobalGameManager tracks the highest level under its own key, apart from the current level.
 */
#include "game/core/GlobalGameManager.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/core/Registry.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/GlobalDataFile.hpp"
#include "game/core/PrefKeys.hpp"

ENGINE_COMPONENT(GlobalGameManager)
ENGINE_COMPONENT(VantaGlobalGameManager)
ENGINE_COMPONENT(DataDeletionScript)

namespace prefs = engine::prefs;

void GlobalGameManager::describe(engine::Fields& f) {
    f("remoteDataList", remoteDataList);
    f("globalData", globalData);
}

void GlobalGameManager::start() { start_routine(loadAllGameData()); }

engine::Routine GlobalGameManager::loadAllGameData() {
    // An asset assigned by the scene is kept; otherwise the run's default one is used. Until one
    // is set, GetCurrentCoins gives 0 and saving or clearing does nothing.
    if (!globalData) globalData = GlobalGameDataAsset::Shared();
    globalData->LoadData();
    // Any data handler serves; the splash runs the same routine, and running it twice is harmless.
    if (auto* handler = engine::find_object_of_type<DataHandlerReadiness>()) co_await handler->initGlobalDataHandler();
}

void GlobalGameManager::SaveData() {
    if (globalData) globalData->SaveData();
}

void GlobalGameManager::ClearData() {
    if (globalData) globalData->ClearData();
}

int GlobalGameManager::GetCurrentCoins() const { return globalData ? globalData->coins : 0; }
void GlobalGameManager::SelectNextLevel() { SetCurrentLevel(GetCurrentLevelNum() + 1); }
void GlobalGameManager::SetCurrentLevel(int lvlNum) { prefs::set_int(PrefKeys::CurrentLevel, lvlNum); }
int GlobalGameManager::GetCurrentLevelNum() const { return prefs::get_int(PrefKeys::CurrentLevel, 0); }
int GlobalGameManager::GetCurrentAnimalIndex() const { return prefs::get_int(PrefKeys::AnimalSelected, 0); }

// The key test tells a level never stored, which counts as 1, from a stored 0, which is returned
// as it is.
int VantaGlobalGameManager::getHighestUnlockedLevel() {
    return prefs::has_key(PrefKeys::HighestLevel) ? prefs::get_int(PrefKeys::HighestLevel) : 1;
}

// The stored value is one above the argument, held within 0 to 10: 4 stores 5 and 12 stores 10.
// Unlike setLevelCompleted, this can also lower the stored level.
void VantaGlobalGameManager::forceSetHighestLevel(int levelSet) {
    prefs::set_int(PrefKeys::HighestLevel, std::clamp(levelSet + 1, 0, 10));
    prefs::save();
}

// Progress only rises here: finishing level 3 gives next = 4, which replaces a stored 2 but leaves
// a stored 6 alone.
void VantaGlobalGameManager::setLevelCompleted() {
    int next = std::clamp(currentLevel + 1, 0, 10);
    if (!prefs::has_key(PrefKeys::HighestLevel) || prefs::get_int(PrefKeys::HighestLevel) < next)
        prefs::set_int(PrefKeys::HighestLevel, next);
}

void DataDeletionScript::describe(engine::Fields& f) {
    f("globalData", globalData);
    f.message("ClearData", [this] { ClearData(); });
}

// All three places must be cleared. A remaining old file would be imported again by the next
// LoadData, and coins left in memory would return to the store with the next SaveData. The error
// code keeps a failed removal from throwing.
void DataDeletionScript::ClearData() {
    prefs::delete_all();
    std::error_code ec;
    std::filesystem::remove(engine::paths::persistent_data() / GlobalDataFile::FileName, ec);
    if (globalData) globalData->ClearData();
}
