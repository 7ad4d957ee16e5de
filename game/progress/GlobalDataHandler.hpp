#pragma once

#include <functional>
#include <string>

#include "engine/core/Routine.hpp"
#include "game/core/GlobalGameManager.hpp"
#include "game/core/Singleton.hpp"
#include "game/progress/PListValue.hpp"

// The data handler service: its readiness (a 5 s routine that the start-up waits for) and the
// routines that read the catalogue and the game state and write the state back.
class GlobalDataHandler : public Singleton<GlobalDataHandler>, public DataHandlerReadiness {
public:
    using MyDelegate = std::function<void()>;

    bool isReady = false;
    float loadingBarValue = 0;
    MyDelegate myDelegate;

    PListDict gameStateTable;
    std::string gameStateFileName = "GameStateData.plist";
    std::string staticDataFileName = "StaticData.plist";
    // The catalogue most recently read by readStaticData (the routine itself keeps no reference;
    // the catalogue models take it from here).
    PListDict staticDataTable;

    GlobalDataHandler();

    engine::Routine initGlobalDataHandler() override;
    engine::Routine parseStaticData();
    engine::Routine readStaticData(std::string filePath);
    engine::Routine copyGameStateFileToPersistentData();
    engine::Routine parseGameStateData();
    engine::Routine readStateData(std::string filePath);
    bool saveGameState(const PListDict& stateTable);

    void awake() override;
    void OnApplicationQuitCallback() override {}
    void OnEnableCallback() override {}
    void describe(engine::Fields& f) override;
};
