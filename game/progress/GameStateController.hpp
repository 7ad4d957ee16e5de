#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Statics.hpp"
#include "game/progress/GameStateModel.hpp"

// Typed front of the game-state document: money and fuel balances, the selected level, the equipped
// car and robot, bought items and unlocked levels. Every change rewrites the state file at once.
//
// A missing balance reads as 0 and the first change creates it; a missing "isBought" or
// "unlockedLevels" dictionary is created by the first item bought or level unlocked. An entry of the
// wrong kind is never overwritten by a change that would need its old value: the change is refused
// with an error line, so nothing the player saved is lost to a damaged file.
class GameStateController {
public:
    std::shared_ptr<GameStateModel> stateModel;

    // Raised after the fuel changed: the HUD of the permanent UI redraws its values (refreshView).
    // Kept as an event so that the saved data does not depend on the menus.
    static inline engine::StaticEvent<> hudRefreshRequested;

    void Init();
    void assignStateModel(const PListDict& inputHash);

    int getCurrentCoins() const;
    void addToCoins(int addition);
    int getCurrentNitro() const;
    void addToNitro(int nitroToAdd);
    std::string getCurrentlySelectedLevel() const;

    void setEquippedCar(const std::string& carKey);
    std::string getEquippedCarKey(bool indexOnly) const;
    void setEquippedRobot(const std::string& carKey);
    std::string getEquippedRobotKey(bool indexOnly) const;

    bool isItemBought(const std::string& key) const;
    void buyThisItem(const std::string& key);
    void unlockThisLevel(const std::string& levelKey);

    // Hands the root dictionary to the data handler, which rewrites the working copy of the state file.
    bool saveGameState();

private:
    PListDict table() const;
    int readBalance(const char* key) const;
    bool addToBalance(const char* key, int amount);
    std::string readText(const char* key) const;
    void setText(const char* key, std::string value);
    // The dictionary under key, created when missing; none (with an error line) when the entry is
    // of another kind.
    PListDict dictionaryToChange(const char* key);
};
