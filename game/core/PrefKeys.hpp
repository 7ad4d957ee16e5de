#pragma once

#include <string>

// Every key of the preference store, in one place. Composite keys join their numbers in plain
// decimal with nothing between beyond the quoted parts.
namespace PrefKeys {

inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr const char* HighestLevel = "HighestLevel";
inline constexpr const char* HighestUnlockedLevel = "HighestUnlockedLevel";
inline constexpr const char* AnimalSelected = "AnimalSelected";
inline constexpr const char* Coins = "Coins";
inline constexpr const char* Gems = "Gems";
inline constexpr const char* Diamonds = "Diamonds";
inline constexpr const char* TutorialComplete = "TutorialComplete";
inline constexpr const char* PlayedIntro = "PlayedIntro";
inline constexpr const char* KiloMeters = "KiloMeters";
inline constexpr const char* Bonus = "Bonus";
inline constexpr const char* BonusCharacter = "Vid Oziroda2";
inline constexpr const char* SurvivalLocked = "SurvivalLocked";
inline constexpr const char* CurrentSelectedLevel = "CurrentSelectedLevel";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* userConsent = "userConsent";
inline constexpr const char* TermsShown = "TermsShown";
inline constexpr const char* PlayerName = "PlayerName";
inline constexpr const char* CurrentDriver = "CurrentDriver";
inline constexpr const char* nameSet = "nameSet";
inline constexpr const char* DailyCounter = "DailyCounter";
inline constexpr const char* weeklyUpdate = "weeklyUpdate";
inline constexpr const char* adImageLoadSequence = "adImageLoadSequence";
inline constexpr const char* GameState = "GameState";
// The catalogue keys (vehicle_<n>, robot_<n>) of the car and robot last confirmed in the garage.
inline constexpr const char* selectedCarKey = "selectedCarKey";
inline constexpr const char* selectedRobotKey = "selectedRobotKey";

// First-completion reward of level n granted: RewardShown0.
inline std::string RewardShown(int n) { return "RewardShown" + std::to_string(n); }
// Mode unlock written at a first completion: ModeLock1.
inline std::string ModeLock(int n) { return "ModeLock" + std::to_string(n); }
// Weapon unlock written at a first completion: WeaponLock_2.
inline std::string WeaponLock(int n) { return "WeaponLock_" + std::to_string(n); }
// The cutscene of quest part `part` of level `level` has been seen: Lvl-2_P_3CS-SHN.
inline std::string CutsceneSeen(int level, int part) {
    return "Lvl-" + std::to_string(level) + "_P_" + std::to_string(part) + "CS-SHN";
}

}  // namespace PrefKeys
