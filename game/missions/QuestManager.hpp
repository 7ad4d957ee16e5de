#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Statics.hpp"
#include "game/core/MissionReports.hpp"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine
class Quest;

// The level's mission director: serves the quests in order, offers them (an incoming call or an
// informant in the city) and owns the mission widgets that quests and their parts switch.
class QuestManager : public engine::Behaviour, public ActiveQuest {
public:
    static inline engine::Static<engine::Ref<QuestManager>> instance;  // first wins, duplicates removed

    engine::Ref<Quest> currentQuest;
    bool isQuestBeingServed = false;
    bool isCallRinging = false;
    std::vector<engine::Ref<engine::GameObject>> quests;
    std::vector<engine::Ref<engine::Transform>> informantSpawnPos;
    engine::Ref<engine::GameObject> informant;
    engine::Ref<engine::ui::Button> questStartButton;
    engine::Ref<engine::GameObject> questButtonPanel;
    engine::Ref<engine::GameObject> questCompleteToast;
    engine::Ref<engine::ui::Button> interactButton;
    engine::Ref<engine::GameObject> objectiveHint;
    engine::Ref<engine::ui::Text> objectiveHintText;
    engine::Ref<engine::ui::Text> questTimerText;
    std::vector<engine::Ref<engine::GameObject>> DisableInCutscene;
    engine::Ref<engine::GameObject> cutscenePanel;
    engine::Ref<engine::ui::Button> skipButton;
    std::vector<engine::Ref<engine::Transform>> RandomSpawnPoints;
    int randomSpawnPointNum = 0;
    int prevSpawnPointNum = 0;
    engine::Ref<engine::Transform> lastKilledBoss;
    int _quest = 0;

    engine::Routine StartQuestServeTimer(int _timer);
    void InitiateSpecificQuest();
    void InitiateRandomQuest();
    void ServeQuestAccordingly();
    void ShowNewQuestButton();
    void EnableInformant();
    void StopCurrentCutscene();
    // The campaign level being played (the global game manager's, or the stored one without it).
    static int CurrentLevelNum();
    static void SelectNextLevel();
    // The spawn place of a kill-part enemy without its own spawn point.
    engine::Transform* PickRandomSpawnPoint();

    bool HasCurrentQuest() const override;
    void IncreamentBuildingDestruction() override;
    void EnemyKilled(const engine::GameObject* enemy) override;

    void describe(engine::Fields& f) override;
    void awake() override;
    void start() override;
};
