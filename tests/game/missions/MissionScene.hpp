/*
 * Builds the shared scene for the mission tests. Constructing a MissionScene starts a Sim, lets
 * analytics load, then wires the player, the quest manager and the panel switcher. A test adds
 * quests with quest(), fills in their parts through part(), starts play through the manager and
 * reads the outcome with events() and level(). The route, enemy and building classes stand in for
 * city objects; the last two reach the running quest through ActiveQuest, not through a pointer to
 * the manager.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/PlayableDirector.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/sdk/Analytics.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/MissionReports.hpp"
#include "game/core/RouteGuidance.hpp"
#include "game/missions/Quest.hpp"
#include "game/missions/QuestManager.hpp"
#include "game/missions/QuestPart.hpp"
#include "game/missions/UIManager.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/services/FbAnalytics.hpp"

namespace missiontest {

// A route that only remembers what it was told.
class TestRoute : public RouteGuidance {
public:
    int resets = 0;
    void ResetPathRendering() override {
        ++resets;
        showPath = false;
    }
};

// An enemy whose death reports as the city's enemies do.
class TestEnemy : public engine::Behaviour {
public:
    void Die() {
        // The quest is looked up at the moment of death, so an enemy may outlive it; with no
        // active quest the kill goes unreported.
        if (auto* quest = ActiveQuest::get()) quest->EnemyKilled(game_object());
    }
};

// A building that reports its collapse as the city's flagged buildings do.
class TestBuilding : public engine::Behaviour, public QuestDestructibleTarget {
public:
    void Collapse() {
        auto* quest = ActiveQuest::get();
        // The null check has to come before HasCurrentQuest(). A building without the flag, or one
        // that falls between quests, adds nothing to the count.
        if (questDestructable && quest && quest->HasCurrentQuest()) quest->IncreamentBuildingDestruction();
    }
};

// The least of a gameplay scene that a quest needs: the quest manager with its widgets, the panel
// switcher, the player with its route, and analytics switched on.
struct MissionScene {
    // Nothing in this struct deletes the objects behind the pointers below; they belong to the
    // simulated scene.
    engine::testing::Sim sim;
    QuestManager* manager = nullptr;
    UIManager* ui = nullptr;
    PlayerManager* player = nullptr;
    TestRoute* route = nullptr;
    engine::GameObject* character = nullptr;
    engine::GameObject* enemyTemplate = nullptr;

    MissionScene() {
        auto* fb = sim.add<FbAnalytics>("FbAnalytics");
        // Analytics gets up to 2 seconds to load before any quest object exists.
        sim.run_until([&] { return fb->AnalyticsLoaded; }, 2.0);
        character = sim.object("Character");
        route = sim.add<TestRoute>("Route");
        route->source = character->transform();
        player = sim.add<PlayerManager>("PlayerManager");
        player->animalController = character;
        player->pathFinder = route;
        player->minimapPlayer = sim.object("MinimapPlayer");

        auto* root = sim.object("QuestManager");
        // Kept inactive until each widget is assigned, so the manager does not become active with
        // half its fields empty.
        root->set_active(false);
        manager = root->add_component<QuestManager>();
        manager->questButtonPanel = root->create_child("CallPanel");
        manager->questStartButton = manager->questButtonPanel->create_child("Start")->add_component<engine::ui::Button>();
        manager->questCompleteToast = hidden(root, "Toast");
        manager->interactButton = hidden(root, "Interact")->add_component<engine::ui::Button>();
        manager->objectiveHint = hidden(root, "Hint");
        manager->objectiveHintText = manager->objectiveHint->add_component<engine::ui::Text>();
        manager->questTimerText = root->create_child("Timer")->add_component<engine::ui::Text>();
        manager->cutscenePanel = hidden(root, "CutscenePanel");
        manager->skipButton = hidden(manager->cutscenePanel.get(), "Skip")->add_component<engine::ui::Button>();
        manager->DisableInCutscene.emplace_back(root->create_child("Controls"));
        // Hidden again before the root comes up, so a test that finds the panel active knows that
        // serving a quest showed it.
        manager->questButtonPanel->set_active(false);
        root->set_active(true);

        auto* uiRoot = sim.object("UIManager");
        ui = uiRoot->add_component<UIManager>();
        ui->defaulGameplayUi = uiRoot->create_child("GameplayUi");
        ui->miniMap = hidden(uiRoot, "MiniMap");

        enemyTemplate = engine::templates::create("Gunman");
        enemyTemplate->add_component<TestEnemy>();
    }

    static engine::GameObject* hidden(engine::GameObject* parent, const std::string& name) {
        auto* go = parent->create_child(name);
        // Already off when it is returned, so a component added by the caller joins an inactive
        // object.
        go->set_active(false);
        return go;
    }

    // A quest of inactive parts, added to the manager's list.
    Quest* quest(std::vector<QuestTypes> types) {
        // The list's size before this quest is added gives the name: the first is Quest0, the
        // second Quest1.
        auto* root = sim.object("Quest" + std::to_string(manager->quests.size()));
        root->set_active(false);
        auto* q = root->add_component<Quest>();
        for (std::size_t i = 0; i < types.size(); ++i) {
            auto* part = root->create_child("Part" + std::to_string(i));
            // Neither the root nor its parts are switched on here, which leaves a test free to set
            // templates and places before the quest starts.
            part->set_active(false);
            part->add_component<QuestPart>()->questType = types[i];
            q->questParts.emplace_back(part);
        }
        manager->quests.emplace_back(root);
        return q;
    }
    // The index is not checked: it must be below the number of types passed to quest().
    static QuestPart* part(Quest* q, int i) { return q->questParts[i]->get_component<QuestPart>(); }

    // The game's own events (the analytics client's login left out).
    static std::vector<std::string> events() {
        // Keeps the recorded order, so a test can compare the whole list and catch an extra or
        // misplaced event.
        std::vector<std::string> out;
        for (const auto& n : engine::analytics::names())
            if (n != "login") out.push_back(n);
        return out;
    }
    // Reads 0 when no level has been saved.
    static int level() { return engine::prefs::get_int("CurrentLevel", 0); }
};

}  // namespace missiontest
