/*
 * Walks a quest through its parts and settles the outcome. StartQuest opens part 0,
 * StartNextQuestPart closes the current part and opens the following one, and passing the last
 * part leads to CompleteQuest. That step clears the shared quest and route state, pays the level's
 * one-time reward and moves the level number on. The index and currentQuestPart must change
 * together, since QuestManager reaches the running part through the latter.
 */
#include "game/missions/Quest.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/GlobalGameManager.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/RouteGuidance.hpp"
#include "game/missions/QuestManager.hpp"
#include "game/missions/QuestPart.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/services/FbAnalytics.hpp"

ENGINE_COMPONENT(Quest)

namespace prefs = engine::prefs;

namespace {

void activate_part(const engine::Ref<engine::GameObject>& part, bool active) {
    if (part) part->set_active(active);
}

}  // namespace

void Quest::describe(engine::Fields& f) {
    f("ServingType", ServingType);
    f("questParts", questParts);
    f("currentQuestPartIndex", currentQuestPartIndex);
    f("currentQuestPart", currentQuestPart);
}

void Quest::StartQuest() {
    engine::log::info("Quest Started");
    if (!questParts.empty()) {
        currentQuestPartIndex = 0;
        // Set before the part is activated, so code that runs on activation already finds it as
        // the current part.
        currentQuestPart = questParts[0] ? questParts[0]->get_component<QuestPart>() : nullptr;
        activate_part(questParts[0], true);
    }
    if (auto* qm = QuestManager::instance.get().get(); qm && qm->questButtonPanel)
        qm->questButtonPanel->set_active(false);
}

void Quest::StartNextQuestPart() {
    engine::log::info("Quest Next Part Started");
    // After the last part the index equals the number of parts, so a further call stops here and
    // cannot complete the quest twice.
    if (currentQuestPartIndex < 0 || currentQuestPartIndex >= static_cast<int>(questParts.size())) return;
    activate_part(questParts[currentQuestPartIndex], false);
    // Sent before the index moves, so it names the part just finished. The level is reported from
    // 1, the part from 0.
    FbAnalytics::Send(AnalyticsEvents::QuestPartComplete(QuestManager::CurrentLevelNum() + 1, currentQuestPartIndex));
    ++currentQuestPartIndex;
    if (currentQuestPartIndex == static_cast<int>(questParts.size())) {
        CompleteQuest();
    } else {
        const auto& next = questParts[currentQuestPartIndex];
        currentQuestPart = next ? next->get_component<QuestPart>() : nullptr;
        activate_part(next, true);
    }
}

void Quest::CompleteQuest() {
    engine::log::info("Quest Complete");
    auto* qm = QuestManager::instance.get().get();
    if (qm) {
        // Cleared first, so kills and destruction reported from here on no longer reach this
        // quest.
        qm->currentQuest = nullptr;
        if (qm->questCompleteToast) qm->questCompleteToast->set_active(true);
    }
    auto* player = PlayerManager::instance.get().get();
    if (player && player->pathFinder) {
        player->pathFinder->target = nullptr;
        player->pathFinder->showPath = false;
        player->pathFinder->ResetPathRendering();
    }
    if (qm) qm->isQuestBeingServed = false;
    if (player) player->ResetHealth();
    game_object()->set_active(false);
    // Read before SelectNextLevel moves it, because the event and the reward belong to the level
    // just finished.
    const int level = QuestManager::CurrentLevelNum();
    FbAnalytics::Send(AnalyticsEvents::QuestComplete(level + 1));
    // The stored mark makes the reward a one-time matter when a level is played again. Level 2
    // sets WeaponLock(2), while levels 3 and 4 set ModeLock(0) and ModeLock(1).
    if (level <= 4 && prefs::get_int(PrefKeys::RewardShown(level), 0) == 0) {
        prefs::set_int(PrefKeys::RewardShown(level), 1);
        if (level == 3)
            prefs::set_int(PrefKeys::ModeLock(0), 1);
        else if (level == 4)
            prefs::set_int(PrefKeys::ModeLock(1), 1);
        else
            prefs::set_int(PrefKeys::WeaponLock(level), 1);
    }
    // May run past the end of the list; QuestManager wraps it to 0 when it next serves or starts a
    // quest.
    if (qm) qm->_quest += 1;
    QuestManager::SelectNextLevel();
}
