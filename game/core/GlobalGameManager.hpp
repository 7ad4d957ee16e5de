#pragma once

#include <functional>
#include <memory>

#include "engine/core/Routine.hpp"
#include "game/core/DataList.hpp"
#include "game/core/GlobalGameDataAsset.hpp"
#include "game/core/PersistantSingleton.hpp"
#include "game/core/Singleton.hpp"

// What the global game manager needs of the data handler: its readiness routine. The handler
// itself lives with the data store.
class DataHandlerReadiness {
public:
    virtual ~DataHandlerReadiness() = default;
    virtual engine::Routine initGlobalDataHandler() = 0;
};

// Knows the campaign level played next and holds the coin balance in memory.
class GlobalGameManager : public Singleton<GlobalGameManager> {
public:
    std::shared_ptr<RemoteConfigUtility::DataList> remoteDataList = std::make_shared<RemoteConfigUtility::DataList>();
    std::shared_ptr<GlobalGameDataAsset> globalData;

    engine::Routine loadAllGameData();
    void SaveData();
    void ClearData();
    int GetCurrentCoins() const;
    void SelectNextLevel();
    void SetCurrentLevel(int lvlNum);
    int GetCurrentLevelNum() const;
    int GetCurrentAnimalIndex() const;

    void OnEnableCallback() override {}
    void OnApplicationQuitCallback() override {}
    void start() override;
    void describe(engine::Fields& f) override;
};

// The older level-progress service of the level-thumbnail menu.
class VantaGlobalGameManager : public PersistantSingleton<VantaGlobalGameManager> {
public:
    int currentLevel = 1;

    virtual int getHighestUnlockedLevel();
    virtual void forceSetHighestLevel(int levelSet);
    virtual void setLevelCompleted();
    void describe(engine::Fields& f) override { f("currentLevel", currentLevel); }
};

// A button behaviour that wipes every saved value.
class DataDeletionScript : public engine::Behaviour {
public:
    std::shared_ptr<GlobalGameDataAsset> globalData;
    void ClearData();
    void describe(engine::Fields& f) override;
};
