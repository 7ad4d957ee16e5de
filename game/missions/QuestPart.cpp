/*
 * Runs one objective of a quest between the enabling and disabling of its object. Enabling shows
 * the hint, then branches on questType to create objects, aim the route or start a cutscene.
 * Progress comes in later, through kill and building reports or the director's stopped event, and
 * once the objective is met control passes to the running quest's StartNextQuestPart. The managers
 * and the player are looked up through their static instances at each use, and steps that need a
 * missing one are skipped.
 */
#include "game/missions/QuestPart.hpp"

#include <algorithm>

#include "engine/anim/PlayableDirector.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/GlobalGameManager.hpp"
#include "game/core/MissionReports.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/RouteGuidance.hpp"
#include "game/missions/CutscenePlaying.hpp"
#include "game/missions/Quest.hpp"
#include "game/missions/QuestManager.hpp"
#include "game/missions/UIManager.hpp"
#include "game/player/PlayerManager.hpp"

ENGINE_COMPONENT(QuestPart)

namespace {

QuestManager* manager() { return QuestManager::instance.get().get(); }
PlayerManager* player() { return PlayerManager::instance.get().get(); }
// The route hangs on the player, so this is null without a player as well as without a path
// finder; callers need just the one test.
RouteGuidance* route() { return player() ? player()->pathFinder.get() : nullptr; }

// An empty ref, or one holding something other than a GameObject, fails the cast and is passed
// over.
void set_active(const engine::RefBase& ref, bool active) {
    if (auto* go = dynamic_cast<engine::GameObject*>(ref.object())) go->set_active(active);
}

void set_active(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& o : objects)
        if (o) o->set_active(active);
}

// A null target still replaces the old one, so the route stops leading to the place of an earlier
// part. showPath is set each time because a cutscene part switches it off.
void point_route_at(engine::GameObject* target) {
    if (auto* r = route()) {
        r->target = target ? target->transform() : nullptr;
        r->showPath = true;
    }
}

// Returns null without a template, which callers must allow for. A missing place only changes the
// overload, as there is no position or rotation to read.
engine::GameObject* create_at(engine::GameObject* original, engine::Transform* place) {
    if (!original) return nullptr;
    if (!place) return engine::instantiate(original);
    return engine::instantiate(original, place->position(), place->rotation());
}

Quest* running_quest() {
    auto* qm = manager();
    return qm ? qm->currentQuest.get() : nullptr;
}

void next_part() {
    if (auto* quest = running_quest()) quest->StartNextQuestPart();
}

}  // namespace

// The kill count and the enemy lists are left out: SetUpKill clears them each time a kill part is
// enabled.
void QuestPart::describe(engine::Fields& f) {
    f("questType", questType);
    f("objectiveHint", objectiveHint);
    f("objectsToEnableDisable", objectsToEnableDisable);
    f("destinationPointTemplate", destinationPointTemplate);
    f("destinaitonSpawnPosition", destinaitonSpawnPosition);
    f("killsRequired", killsRequired);
    f("enemyTemplates", enemyTemplates);
    f("interactionObjectTemplate", interactionObjectTemplate);
    f("interactionSpawnPosition", interactionSpawnPosition);
    f("dropTemplate", dropTemplate);
    f("TransformTo", TransformTo);
    f("buildingsToDestory", buildingsToDestory);
    f("totalBuildinsgDestroyed", totalBuildinsgDestroyed);
    f("director", director);
}

// The order matters: the switch may add to objectsToEnableDisable, and the last step then turns on
// the whole list, the new object included.
void QuestPart::on_enable() {
    auto* qm = manager();
    if (qm) {
        set_active(qm->objectiveHint, true);
        if (qm->objectiveHintText) qm->objectiveHintText->set_text(objectiveHint);
    }
    switch (questType) {
    case QuestTypes::Destination:
        point_route_at(create_at(destinationPointTemplate.get(), destinaitonSpawnPosition.get()));
        break;
    case QuestTypes::Kill:
        SetUpKill();
        break;
    case QuestTypes::Interaction:
        if (auto* made = create_at(interactionObjectTemplate.get(), interactionSpawnPosition.get())) {
            // Joining the list ties the created object to this part: on_disable switches it off
            // together with the listed ones.
            objectsToEnableDisable.emplace_back(made);
            point_route_at(made);
        }
        break;
    case QuestTypes::Transformation:
        if (auto* p = player()) {
            p->DisableAllPlayers();
            p->EnableAnimalStuff();
            // The route now starts from the animal's transform, since the form it started from
            // before has just been disabled.
            if (auto* r = route()) r->source = p->animalController ? p->animalController->transform() : nullptr;
            set_active(p->minimapPlayer, true);
        }
        // Complete at once: the next part sets itself up inside this one.
        next_part();
        break;
    case QuestTypes::Cutscene: {
        if (auto* p = player()) p->DisableAllPlayers();
        if (auto* r = route()) {
            r->showPath = false;
            r->target = nullptr;
        }
        if (director) director->game_object()->set_active(true);
        if (auto* ui = UIManager::instance.get().get()) set_active(ui->defaulGameplayUi, false);
        if (qm) {
            set_active(qm->DisableInCutscene, false);
            set_active(qm->cutscenePanel, true);
        }
        int index = running_quest() ? running_quest()->currentQuestPartIndex : 0;
        // The key joins the level number and the part's index, so cutscenes are remembered
        // separately. On the first viewing the stored value is 0, so 1 is written and the skip
        // button is not switched on; the next viewing reads 1 and offers it. A cutscene counts as
        // seen from its beginning, not its end.
        const std::string key = PrefKeys::CutsceneSeen(QuestManager::CurrentLevelNum(), index);
        if (engine::prefs::get_int(key, 0) != 0) {
            if (qm && qm->skipButton) qm->skipButton->game_object()->set_active(true);
        } else {
            engine::prefs::set_int(key, 1);
        }
        if (director) {
            // Remembers which director the token belongs to, so on_disable unsubscribes from that
            // one even if the director field has changed. The callback captures a bare this, so
            // the subscription must not outlive the part.
            subscribedDirector = director;
            stoppedToken = director->stopped.subscribe([this](engine::PlayableDirector&) { OnCutsceneStopped(); });
        }
        CutscenePlaying::changed.raise(true);
        break;
    }
    case QuestTypes::Drop:
        break;
    case QuestTypes::Destruction:
        SetUpDestruction();
        break;
    }
    if (auto* p = player()) p->LookAtTarget();
    set_active(objectsToEnableDisable, true);
}

void QuestPart::on_disable() {
    set_active(objectsToEnableDisable, false);
    auto* qm = manager();
    // QuestRescuePoint ends by clearing the button's listeners but leaves the button showing, so
    // an interaction part hides it here.
    if (questType == QuestTypes::Interaction && qm && qm->interactButton)
        qm->interactButton->game_object()->set_active(false);
    if (qm) set_active(qm->objectiveHint, false);
    if (subscribedDirector) subscribedDirector->stopped.unsubscribe(stoppedToken);
    subscribedDirector = nullptr;
}

// Resets the counts before creating enemies, so an enabled part starts from zero kills. A preset
// without a template yields no enemy, and EnemyKilled accepts only enemies made here, so
// killsRequired should not exceed the number of presets that have one.
void QuestPart::SetUpKill() {
    instantiatedEnemies.clear();
    countedEnemies.clear();
    currentKills = 0;
    auto* qm = manager();
    for (const auto& preset : enemyTemplates) {
        engine::Transform* place = preset.spawnPoint.get();
        if (!place && qm) place = qm->PickRandomSpawnPoint();
        if (auto* made = create_at(preset.enemyTemplate.get(), place)) instantiatedEnemies.emplace_back(made);
    }
    start_routine(FindClosestInstantiatedEnemy());
}

// Checks one enemy per frame, then pauses 0.2 s, so ten enemies take ten frames and the pause. The
// record is the smallest squared distance since the last reset: with 400 stored (20 units away),
// an enemy at 15 units gives 225 and takes the route, one at 25 gives 625 and is ignored.
engine::Routine QuestPart::FindClosestInstantiatedEnemy() {
    for (;;) {
        for (std::size_t i = 0; i < instantiatedEnemies.size(); ++i) {
            // Enemy and player are fetched afresh at each step, because frames pass at the
            // co_await and either may be gone by then.
            auto* enemy = instantiatedEnemies[i].get();
            auto* p = player();
            // A gunman counted as killed lies there for a while: the route leads on to the living.
            const bool killed = std::find(countedEnemies.begin(), countedEnemies.end(), enemy) != countedEnemies.end();
            if (enemy && !killed && enemy->active_in_hierarchy() && p && p->animalController) {
                const engine::Vec3 d = enemy->transform()->position() - p->animalController->transform()->position();
                const float sqr = d.x * d.x + d.y * d.y + d.z * d.z;
                if (sqr < closestSqrMag) {
                    closest = static_cast<int>(i);
                    point_route_at(enemy);
                    closestSqrMag = sqr;
                }
            }
            co_await engine::end_of_frame();
        }
        // Also keeps the endless loop yielding when the list is empty and the inner loop never
        // waits.
        co_await engine::wait_seconds(0.2);
    }
}

// Infinity lets the next living enemy checked win the comparison, whatever its distance; -1 stands
// for no enemy chosen.
void QuestPart::ResetClosestEnemy() {
    closest = -1;
    closestSqrMag = std::numeric_limits<float>::infinity();
}

void QuestPart::IncrementEnemyKilledInQuest() {
    ResetClosestEnemy();
    ++currentKills;
    // Equality makes the part advance once: with killsRequired 3 the third kill moves on and a
    // fourth does nothing. The test runs only after an increment, so killsRequired must be at
    // least 1.
    if (currentKills == killsRequired) next_part();
}

void QuestPart::EnemyKilled(const engine::GameObject* enemy) {
    if (questType != QuestTypes::Kill || !enemy) return;
    // The report may come from an object inside the enemy (its health on a child): find the enemy made.
    const engine::GameObject* made = nullptr;
    // Climbs from the reported object towards the root until it meets an enemy from the list; a
    // report from a grandchild matches after two steps up. If none matches, the enemy belongs to
    // something else and is not counted.
    for (const engine::Transform* t = enemy->transform(); t && !made; t = t->parent())
        for (const auto& e : instantiatedEnemies)
            if (e.get() == t->game_object()) made = e.get();
    if (!made || std::find(countedEnemies.begin(), countedEnemies.end(), made) != countedEnemies.end()) return;
    // Recorded before the count goes up, so the enemy is already marked when next_part runs and
    // the route search passes it by.
    countedEnemies.push_back(made);
    IncrementEnemyKilledInQuest();
}

void QuestPart::SetUpDestruction() {
    // The route still leads where the part before sent the player, a point that has done its job; the
    // buildings to smash are in sight, so the line is taken away rather than left leading back.
    if (auto* r = route()) {
        r->target = nullptr;
        r->ResetPathRendering();
    }
    // A listed building that the player brought down before this part began (nothing restores one) is
    // counted now, or the part could never complete; with all of them down it completes at once.
    int down = 0;
    for (auto& building : buildingsToDestory) {
        auto* target = building ? building->get_component<QuestDestructibleTarget>() : nullptr;
        if (!target) continue;
        target->questDestructable = true;
        if (target->IsDestroyed()) ++down;
    }
    // With nothing down the completion test must not run yet, as an empty list would pass it with
    // 0 of 0.
    if (down == 0) return;
    // Adds all but one, and the call below adds the last and tests for completion. With three
    // buildings listed and two down, the total goes 0, 1, 2 and the part goes on; with three down
    // it goes 0, 2, 3 and completes.
    totalBuildinsgDestroyed += down - 1;
    IncreamentBuildingDestruction();
}

void QuestPart::IncreamentBuildingDestruction() {
    ++totalBuildinsgDestroyed;
    // The goal is the full length of the list, so an entry that is empty or has no
    // QuestDestructibleTarget also counts towards it; list only buildings that can report their
    // fall.
    if (totalBuildinsgDestroyed == static_cast<int>(buildingsToDestory.size())) next_part();
}

void QuestPart::OnCutsceneStopped() {
    CutscenePlaying::changed.raise(false);
    auto* qm = manager();
    // Restored before next_part, because a cutscene part that follows hides these objects again in
    // its own set-up, and restoring them later would undo that.
    if (qm) set_active(qm->DisableInCutscene, true);
    // One more evaluation after the stop lets listeners such as a SubtitleTrackMixer beside the
    // director refresh what they show.
    if (director) director->evaluate();
    auto* ui = UIManager::instance.get().get();
    if (ui) set_active(ui->defaulGameplayUi, true);
    next_part();
    if (qm) {
        set_active(qm->cutscenePanel, false);
        if (qm->skipButton) qm->skipButton->game_object()->set_active(false);
    }
    if (ui) set_active(ui->miniMap, true);
}
