/*
 * Chooses which quest runs and how the player is led to it. A quest begins when the countdown ends
 * or when it is served, either by a ringing call whose button starts it or by an informant the
 * route points to. InitiateSpecificQuest activates the quest object at _quest and hands over to
 * Quest, which moves through its parts and clears currentQuest when done. While a quest runs,
 * kills, destroyed buildings and cutscene skips are passed through currentQuest to its current
 * part.
 */
#include "game/missions/QuestManager.hpp"

#include <algorithm>
#include <string>

#include "engine/anim/PlayableDirector.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/GlobalGameManager.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/RouteGuidance.hpp"
#include "game/core/SceneInstance.hpp"
#include "game/core/SoundManager.hpp"
#include "game/missions/Quest.hpp"
#include "game/missions/QuestPart.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/services/AdsManagerWrapper.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/services/FbAnalytics.hpp"

ENGINE_COMPONENT(QuestManager)

namespace {

void ringing(bool on) {
    auto* sound = SoundManager::Instance();
    if (!sound || !sound->callRingingSound) return;
    if (on)
        sound->callRingingSound->play();
    else
        sound->callRingingSound->stop();
}

}  // namespace

void QuestManager::describe(engine::Fields& f) {
    f("currentQuest", currentQuest);
    f("isQuestBeingServed", isQuestBeingServed);
    f("isCallRinging", isCallRinging);
    f("quests", quests);
    f("informantSpawnPos", informantSpawnPos);
    f("informant", informant);
    f("questStartButton", questStartButton);
    f("questButtonPanel", questButtonPanel);
    f("questCompleteToast", questCompleteToast);
    f("interactButton", interactButton);
    f("objectiveHint", objectiveHint);
    f("objectiveHintText", objectiveHintText);
    f("questTimerText", questTimerText);
    f("DisableInCutscene", DisableInCutscene);
    f("cutscenePanel", cutscenePanel);
    f("skipButton", skipButton);
    f("RandomSpawnPoints", RandomSpawnPoints);
    f("randomSpawnPointNum", randomSpawnPointNum);
    f("prevSpawnPointNum", prevSpawnPointNum);
    f("lastKilledBoss", lastKilledBoss);
    f("_quest", _quest);
    f.message("InitiateSpecificQuest", [this] { InitiateSpecificQuest(); });
    f.message("ServeQuestAccordingly", [this] { ServeQuestAccordingly(); });
    f.message("StopCurrentCutscene", [this] { StopCurrentCutscene(); });
}

void QuestManager::awake() {
    // Just the manager that wins the instance becomes the active quest, so a duplicate in the
    // scene does not take over the reports.
    if (scene_instance::first_wins_unique(instance.get(), this)) ActiveQuest::instance = this;
}

void QuestManager::start() {
    // Level play serves the quest of the level being played, so a campaign resumes where it stopped;
    // past the last quest the list begins again.
    const int count = static_cast<int>(quests.size());
    // With 5 quests, level 7 serves quest 2. The lower bound keeps a negative level from giving a
    // negative index, and an empty list skips the division by zero.
    _quest = count > 0 ? std::max(CurrentLevelNum(), 0) % count : 0;
    if (auto* ads = AdsManagerWrapper::Instance.get().get()) ads->ShowBanner();
}

int QuestManager::CurrentLevelNum() {
    auto* ggm = GlobalGameManager::Instance();
    // Without the global manager the stored preference serves instead, and SelectNextLevel writes
    // to the same key, so the two agree in either case.
    return ggm ? ggm->GetCurrentLevelNum() : engine::prefs::get_int(PrefKeys::CurrentLevel, 0);
}

void QuestManager::SelectNextLevel() {
    if (auto* ggm = GlobalGameManager::Instance())
        ggm->SelectNextLevel();
    else
        engine::prefs::set_int(PrefKeys::CurrentLevel, CurrentLevelNum() + 1);
}

engine::Routine QuestManager::StartQuestServeTimer(int _timer) {
    // A start value of 3 shows 3, 2 and 1 for a second each and then starts the quest; zero or
    // less starts it immediately.
    while (_timer > 0) {
        if (questTimerText) questTimerText->set_text(std::to_string(_timer));
        --_timer;
        co_await engine::wait_seconds(1);
    }
    InitiateSpecificQuest();
}

void QuestManager::InitiateSpecificQuest() {
    // A start after the last quest completed, with no serve in between, begins the list again.
    if (_quest < 0 || _quest >= static_cast<int>(quests.size())) _quest = 0;
    engine::time::set_time_scale(1);
    if (interactButton) interactButton->game_object()->set_active(false);
    if (!quests.empty() && quests[_quest]) {
        quests[_quest]->set_active(true);
        // Assigned before StartQuest, which activates the first part, so code run by that
        // activation can already find the quest here.
        currentQuest = quests[_quest]->get_component<Quest>();
        if (currentQuest) currentQuest->StartQuest();
    }
    // Answers the call: the sound and its flag are cleared together, as ShowNewQuestButton sets
    // them together. The button panel itself is hidden by StartQuest.
    ringing(false);
    isCallRinging = false;
    FbAnalytics::Send(AnalyticsEvents::QuestStart(CurrentLevelNum() + 1));
}

void QuestManager::InitiateRandomQuest() {
    if (quests.empty()) return;
    const int pick = engine::random::range(0, static_cast<int>(quests.size()));
    // An empty slot ends the attempt without another draw, and _quest is left as it was.
    if (!quests[pick]) return;
    quests[pick]->set_active(true);
    currentQuest = quests[pick]->get_component<Quest>();
    if (currentQuest) currentQuest->StartQuest();
}

void QuestManager::ServeQuestAccordingly() {
    if (_quest < 0 || _quest >= static_cast<int>(quests.size())) _quest = 0;
    isQuestBeingServed = true;
    if (quests.empty() || !quests[_quest]) return;
    auto* quest = quests[_quest]->get_component<Quest>();
    if (!quest) return;
    // Type 0 rings the player, type 1 sends the informant; other values show neither.
    if (quest->ServingType == 0)
        ShowNewQuestButton();
    else if (quest->ServingType == 1)
        EnableInformant();
}

void QuestManager::ShowNewQuestButton() {
    if (questButtonPanel) questButtonPanel->set_active(true);
    ringing(true);
    isCallRinging = true;
    if (questStartButton) {
        // Serving can happen repeatedly, and without this a single click would start the quest
        // once per earlier serving. It also drops listeners added elsewhere.
        questStartButton->on_click.remove_all_listeners();
        questStartButton->on_click.add_listener([this] { InitiateSpecificQuest(); });
    }
}

void QuestManager::EnableInformant() {
    if (!informant || informantSpawnPos.empty()) return;
    const int pick = engine::random::range(0, static_cast<int>(informantSpawnPos.size()));
    // An empty slot leaves the informant where it stands. Moving it before the activation means it
    // does not appear at its old place first.
    if (auto* place = informantSpawnPos[pick].get()) {
        informant->transform()->set_position(place->position());
        informant->transform()->set_rotation(place->rotation());
    }
    informant->set_active(true);
    auto* player = PlayerManager::instance.get().get();
    if (player && player->pathFinder) {
        // The target is set before the route is shown, so the guidance does not head for an
        // earlier objective. CompleteQuest clears both again.
        player->pathFinder->target = informant->transform();
        player->pathFinder->showPath = true;
    }
}

void QuestManager::StopCurrentCutscene() {
    if (!currentQuest || !currentQuest->currentQuestPart) return;
    QuestPart* part = currentQuest->currentQuestPart.get();
    // A skip request during another kind of part is ignored, so it cannot end gameplay parts.
    if (part->questType != QuestTypes::Cutscene) return;
    // Stopping raises the same notification as the natural end, which completes the part.
    if (part->director) {
        part->director->set_time(0);
        part->director->stop();
    }
    // Runs for a cutscene part without a director too, so the panel and the skip button do not
    // stay on screen.
    if (cutscenePanel) cutscenePanel->set_active(false);
    if (skipButton) skipButton->game_object()->set_active(false);
}

engine::Transform* QuestManager::PickRandomSpawnPoint() {
    // Callers must be ready for null, which comes back for an empty list and for an unset slot.
    if (RandomSpawnPoints.empty()) return nullptr;
    randomSpawnPointNum = engine::random::range(0, static_cast<int>(RandomSpawnPoints.size()));
    if (randomSpawnPointNum == prevSpawnPointNum)
        randomSpawnPointNum = engine::random::range(0, randomSpawnPointNum);
    else
        prevSpawnPointNum = randomSpawnPointNum;
    return RandomSpawnPoints[randomSpawnPointNum].get();
}

bool QuestManager::HasCurrentQuest() const { return static_cast<bool>(currentQuest); }

void QuestManager::IncreamentBuildingDestruction() {
    if (!currentQuest || !currentQuest->currentQuestPart) return;
    QuestPart* part = currentQuest->currentQuestPart.get();
    // Destruction counts just for parts of that type; buildings destroyed during others are not
    // recorded.
    if (part->questType == QuestTypes::Destruction) part->IncreamentBuildingDestruction();
}

void QuestManager::EnemyKilled(const engine::GameObject* enemy) {
    // Unlike destruction, kills go to the current part whatever its type, so the part itself
    // decides whether the enemy matters. Between quests they are dropped.
    if (currentQuest && currentQuest->currentQuestPart) currentQuest->currentQuestPart->EnemyKilled(enemy);
}
