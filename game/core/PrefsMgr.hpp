#pragma once

#include <string>

#include "engine/core/Component.hpp"

// Coin and gem accessors over the preference store.
class PrefsMgr {
public:
    static int COINS();
    static void COINS(int value);
    static int GEMS();
    static void GEMS(int value);
};

// Shared names: preference keys, scene names, links and animation parameter hashes.
class GlobalStringsContainer : public engine::Behaviour {
public:
    static inline const std::string COINSPREF = "Coins";
    static inline const std::string GEMSPREF = "Diamonds";
    static inline const std::string UnlockedLevelCount = "LevelsUnlocked";
    static inline const std::string MAINMENU = "MainMenu";
    static inline const std::string GAMEPLAY = "Gameplay";
    static inline const std::string PlayerTag = "Player";

    // The game's own store page, built from the application identifier (setting "store.app_page",
    // where "{id}" stands for the identifier).
    static std::string RATEUS();
    // The publisher's page in the store (setting "store.publisher_page").
    static std::string MOREAPPS();

    // Animation parameter hashes of the dragon and the robot-car change.
    static int DRAGONFIRE();
    static int DRAGONIDLE();
    static int RoboToCarAnim();
    static int CarToRoboAnim();
};

// Animation parameters of humanoid enemies and panel names.
class VantaConstantManager {
public:
    static inline const std::string idle = "idle";
    static inline const std::string walk = "walk";
    static inline const std::string shoot = "shoot";
    static inline const std::string dead = "dead";
    static inline const std::string gamePlay = "GamePlay";
    static inline const std::string pause = "Pause";
    static inline const std::string levelFail = "LevelFail";
    static inline const std::string levelComplete = "LevelComplete";
    static inline const std::string rewardedVideoPanel = "RewardedVideo";
    static inline const std::string objectivePanel = "ObjectivePanel";
};

class Constants {
public:
    static inline const std::string highestLevel = "HighestLevel";
};

namespace lumenpkg {
class Constants {
public:
    static inline const std::string highestLevel = "HighestLevel";
};
}  // namespace lumenpkg

// Names of the scenes the game loads.
namespace SceneNames {
inline const std::string MainMenu = "MainMenu";
inline const std::string Gameplay = "Gameplay";
inline const std::string GamePlayOld = "GamePlay";
inline const std::string SpaceCombat = "SpaceCombat";
}  // namespace SceneNames
