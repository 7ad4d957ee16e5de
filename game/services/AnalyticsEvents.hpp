#pragma once

#include <string>

// Every analytics event name the game sends, built in one place. L is the level as the player sees
// it (the global game manager's level number plus one); numbers are plain decimal.
namespace AnalyticsEvents {

inline const std::string MainMenu = "MainMenu";
inline const std::string AnimalSelection = "AnimalSelection";
inline const std::string ModeSelection = "ModeSelection";
inline const std::string Exiting = "Exiting";
inline const std::string CharacterSelection = "MM_CS";
inline const std::string ModeMenu = "MM_M";
inline const std::string MechModeChosen = "M_S_GOTO_MECH_PNL";
inline const std::string SurvivalModeChosen = "M_M_GOTO_SURV_PNL";
inline const std::string LevelSelection = "OT_MM_LS";
inline const std::string TutorialStart = "TUT_ST";
inline const std::string TutorialEnd = "TUT_END";
inline const std::string TimedAdCountdown = "TMR_AD";
inline const std::string IntroVideoFinished = "VID_FINISH";
inline const std::string IntroVideoSkipped = "VID_SKIP";
inline const std::string SecondMissionCarStart = "SEC_M_CAR_ST";
inline const std::string SpaceModeComplete = "SPACEMD_COMP";
inline const std::string InGame = "InGame";
inline const std::string EnemyKilledParameter = "EnemyKilled";
inline const std::string ColourChanged = "CLR_CHNG";

// "TMR_C_" + the number of finished unlock timers.
inline std::string UnlockTimerDone(int totalUnlockedTimers) { return "TMR_C_" + std::to_string(totalUnlockedTimers); }
// "TUT_PT_" + the tutorial step just finished, counted from 0.
inline std::string TutorialStep(int i) { return "TUT_PT_" + std::to_string(i); }
// "M_C_L_" + L + "_ST": the quest of level L starts.
inline std::string QuestStart(int L) { return "M_C_L_" + std::to_string(L) + "_ST"; }
// "M_C_L_" + L + "_P_" + i + "_C": part i of the quest of level L is completed.
inline std::string QuestPartComplete(int L, int i) {
    return "M_C_L_" + std::to_string(L) + "_P_" + std::to_string(i) + "_C";
}
// "M_C_L_" + L + "_C": the quest of level L is completed.
inline std::string QuestComplete(int L) { return "M_C_L_" + std::to_string(L) + "_C"; }

}  // namespace AnalyticsEvents
