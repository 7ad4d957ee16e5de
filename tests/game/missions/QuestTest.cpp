/*
 * Runs quests from start to completion on a simulated scene and checks what the player and the
 * event log get to see. A test adds quests, starts one through the manager, then drives its parts
 * forward by direct calls, kills, collapsing buildings or a running timeline. What a part did
 * shows in the quest's part index, the active objects, the route and the ordered event names. The
 * stored "CurrentLevel" links the runs: it picks the quest, numbers the events and goes up when a
 * quest completes. Rounds of a looped test that need a clean event list build a new scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "game/missions/CutscenePlaying.hpp"
#include "game/world/Destructables.hpp"
#include "tests/game/missions/MissionScene.hpp"

using namespace missiontest;
using engine::Vec3;
namespace prefs = engine::prefs;

ENGINE_COMPONENT(TestRoute)
ENGINE_COMPONENT(TestEnemy)
ENGINE_COMPONENT(TestBuilding)

TEST(QuestServeTimer, StartsTheFirstQuestTenSecondsInAndReportsItOnce) {
    MissionScene s;
    Quest* q = s.quest({QuestTypes::Drop});
    s.quest({QuestTypes::Drop});
    // The countdown shows its first number as soon as the routine is started, which is why "10"
    // can be checked before any time has run.
    s.manager->start_routine(s.manager->StartQuestServeTimer(10));
    EXPECT_EQ(s.manager->questTimerText->text(), "10");
    // With 0.1 s left the text still reads "1", so a started second counts as a whole one. The
    // next 0.2 s carries the clock to 10.1, just past the start.
    s.sim.run_for(9.9);
    EXPECT_FALSE(q->game_object()->active_self());
    EXPECT_EQ(s.manager->questTimerText->text(), "1");
    s.sim.run_for(0.2);
    EXPECT_TRUE(q->game_object()->active_self());
    EXPECT_EQ(s.manager->currentQuest.get(), q);
    // Starting the quest also activates its first part; the manager needs no second call for that.
    EXPECT_TRUE(s.part(q, 0)->game_object()->active_self());
    EXPECT_TRUE(s.sim.logged("Quest Started"));
    EXPECT_EQ(MissionScene::events(), std::vector<std::string>{"M_C_L_1_ST"});
    // Five more seconds would reveal a routine that kept running and reported or started the quest
    // again.
    s.sim.run_for(5);
    EXPECT_EQ(MissionScene::events(), std::vector<std::string>{"M_C_L_1_ST"});
    EXPECT_EQ(s.manager->questTimerText->text(), "1") << "the countdown's text keeps its last value";
}

TEST(Quest, TwoPartsReportInOrderAndAdvanceTheLevelOnce) {
    MissionScene s;
    Quest* q = s.quest({QuestTypes::Drop, QuestTypes::Drop});
    s.manager->InitiateSpecificQuest();
    // One call both finishes the running part and starts the one after it. On the last part there
    // is nothing to start, so the same call completes the quest instead.
    q->StartNextQuestPart();
    EXPECT_FALSE(s.part(q, 0)->game_object()->active_self());
    EXPECT_TRUE(s.part(q, 1)->game_object()->active_self());
    q->StartNextQuestPart();
    // Levels and parts are numbered differently: the stored level 0 is reported as 1, while parts
    // count from 0. The report for the last part comes before the one for the whole quest.
    EXPECT_EQ(MissionScene::events(),
              (std::vector<std::string>{"M_C_L_1_ST", "M_C_L_1_P_0_C", "M_C_L_1_P_1_C", "M_C_L_1_C"}));
    EXPECT_EQ(MissionScene::level(), 1);
    EXPECT_FALSE(s.manager->currentQuest);
    EXPECT_FALSE(s.manager->isQuestBeingServed);
    // The index now stands at 1, one past the only quest in the list. That is the state from which
    // the start further down has to wrap back to 0.
    EXPECT_EQ(s.manager->_quest, 1);
    EXPECT_FALSE(q->game_object()->active_self());
    EXPECT_TRUE(s.manager->questCompleteToast->active_self());
    EXPECT_FALSE(s.route->showPath);
    // A single reset over the whole quest: the change of parts and the completion do not add one
    // each.
    EXPECT_EQ(s.route->resets, 1);
    // A start after the last quest with no serve in between begins the list again.
    s.manager->InitiateSpecificQuest();
    EXPECT_EQ(s.manager->_quest, 0);
    EXPECT_EQ(s.manager->currentQuest.get(), q);
}

// Levels 0 and 2 unlock a weapon under their own number, while 3 and 4 unlock a mode numbered from
// 0, so level 3 gives "ModeLock0" and level 4 "ModeLock1". Level 5 lies past the last unlock, yet
// completing it still advances the level.
TEST(Quest, FirstCompletionWritesItsUnlocksOnlyOnceAndOnlyUpToLevelFour) {
    struct Case {
        int level;
        std::vector<std::string> written;
    };
    for (const Case& c : {Case{0, {"RewardShown0", "WeaponLock_0"}}, Case{2, {"RewardShown2", "WeaponLock_2"}},
                          Case{3, {"RewardShown3", "ModeLock0"}}, Case{4, {"RewardShown4", "ModeLock1"}},
                          Case{5, {}}}) {
        SCOPED_TRACE(c.level);
        MissionScene s;
        Quest* q = s.quest({QuestTypes::Drop});
        const std::vector<std::string> keys{"RewardShown" + std::to_string(c.level), "WeaponLock_" + std::to_string(c.level),
                                            "ModeLock0", "ModeLock1"};
        for (int round = 0; round < 2; ++round) {
            // The level has to be put back for the second round, because the first completion left
            // it one higher and the keys depend on it.
            prefs::set_int("CurrentLevel", c.level);
            for (const auto& k : keys)
                if (round == 1 && prefs::has_key(k)) prefs::set_int(k, prefs::get_int(k) + 10);
            // The list holds one quest, so the second round's start wraps round to the same quest
            // and q stays valid.
            s.manager->InitiateSpecificQuest();
            q->StartNextQuestPart();
            std::vector<std::string> written;
            // A missing key reads as 0 and so counts as not written. Only a fresh 1 passes, which
            // tells a new write from a value raised in the second round.
            for (const auto& k : keys)
                if (prefs::get_int(k, 0) == 1) written.push_back(k);
            // The second completion writes nothing: what it found stays as it was (11).
            EXPECT_EQ(written, round == 0 ? c.written : std::vector<std::string>{});
            EXPECT_EQ(MissionScene::level(), c.level + 1);
        }
    }
}

TEST(QuestParts, AKillPartCompletesOnTheThirdKillOfItsOwnEnemies) {
    MissionScene s;
    Quest* q = s.quest({QuestTypes::Kill, QuestTypes::Drop});
    QuestPart* kill = s.part(q, 0);
    kill->killsRequired = 3;
    // The four entries share one template and differ only in their spawn point, so kills have to
    // be told apart by the spawned object and not by its template.
    for (int i = 0; i < 4; ++i) kill->enemyTemplates.push_back({s.enemyTemplate, s.sim.object("Spawn")->transform()});
    auto* stray = s.sim.add<TestEnemy>("Stray");
    s.manager->InitiateSpecificQuest();
    // The enemies come into being when the part starts, so the list can be read only after the
    // quest was initiated. The size is asserted because the lambda below indexes into it.
    const auto enemies = kill->InstantiatedEnemies();
    ASSERT_EQ(enemies.size(), 4u);
    auto die = [&](int i) { enemies[i]->get_component<TestEnemy>()->Die(); };
    die(0);
    die(0);  // the same enemy counts once
    stray->Die();
    // The health of an enemy may sit on an object inside it.
    auto* inner = enemies[1]->create_child("Health")->add_component<TestEnemy>();
    // This death is credited to enemies[1], the object around it. The die(1) that follows is then
    // a repeat, so the count is 2 (enemies 0 and 1) and not 3.
    inner->Die();
    die(1);
    EXPECT_EQ(kill->CurrentKills(), 2);
    EXPECT_EQ(q->currentQuestPartIndex, 0);
    // The third different enemy reaches killsRequired, and the quest moves on within the same
    // call, with no frame run in between.
    die(2);
    EXPECT_EQ(q->currentQuestPartIndex, 1);
    die(3);  // a fourth kill after completion is nobody's
    EXPECT_EQ(q->currentQuestPartIndex, 1);
    // The list ends with the one report for part 0; the fourth kill added neither a second one nor
    // a report for part 1.
    EXPECT_EQ(MissionScene::events(), (std::vector<std::string>{"M_C_L_1_ST", "M_C_L_1_P_0_C"}));
}

TEST(QuestParts, ADestructionPartCompletesWhenTheThirdFlaggedBuildingFalls) {
    MissionScene s;
    Quest* q = s.quest({QuestTypes::Destruction, QuestTypes::Drop});
    std::vector<TestBuilding*> buildings;
    for (int i = 0; i < 4; ++i) buildings.push_back(s.sim.add<TestBuilding>("Building"));
    // Three of the four buildings are listed for the part. The fourth stays unlisted to show that
    // its fall is ignored.
    for (int i = 0; i < 3; ++i) s.part(q, 0)->buildingsToDestory.emplace_back(buildings[i]->game_object());
    buildings[0]->Collapse();  // before the quest: not flagged yet
    s.manager->InitiateSpecificQuest();
    EXPECT_TRUE(buildings[0]->questDestructable);
    EXPECT_FALSE(buildings[3]->questDestructable);
    // If this collapse counted, the part would already end with buildings[1], as the third fall,
    // and the index check before buildings[2] would fail.
    buildings[3]->Collapse();
    buildings[0]->Collapse();
    buildings[1]->Collapse();
    EXPECT_EQ(q->currentQuestPartIndex, 0);
    buildings[2]->Collapse();
    EXPECT_EQ(q->currentQuestPartIndex, 1);
    EXPECT_EQ(s.part(q, 0)->totalBuildinsgDestroyed, 3);
}

// The part asks for the next one while it is still being set up, so the single
// InitiateSpecificQuest call passes through both parts and returns with the index at 1.
TEST(QuestParts, ATransformationPartCompletesInsideItsOwnSetUp) {
    MissionScene s;
    Quest* q = s.quest({QuestTypes::Transformation, QuestTypes::Drop});
    s.part(q, 1)->objectiveHint = "Smash the depot";
    s.manager->InitiateSpecificQuest();
    EXPECT_EQ(q->currentQuestPartIndex, 1);
    EXPECT_FALSE(s.part(q, 0)->game_object()->active_self());
    EXPECT_TRUE(s.part(q, 1)->game_object()->active_self());
    EXPECT_TRUE(s.player->minimapPlayer->active_self());
    EXPECT_EQ(s.route->source.get(), s.character->transform());
    // The next part's hint stays up: the finished part's tear-down ran before it.
    EXPECT_TRUE(s.manager->objectiveHint->active_self());
    EXPECT_EQ(s.manager->objectiveHintText->text(), "Smash the depot");
    // The part completed inside the quest's start, before the start was reported.
    EXPECT_EQ(MissionScene::events(), (std::vector<std::string>{"M_C_L_1_P_0_C", "M_C_L_1_ST"}));
}

namespace {

// Gives a part a timeline four seconds long, the length of its one clip. The object is inactive
// before the director is added, so the timeline cannot begin until the part switches it on.
engine::PlayableDirector* cutscene(MissionScene& s, QuestPart* part) {
    auto* go = s.sim.object("Timeline");
    go->set_active(false);
    auto* director = go->add_component<engine::PlayableDirector>();
    director->add_activation_track(s.sim.object("Actor")).add_clip(0, 4);
    part->director = director;
    return director;
}

// What the cutscene announcement said, in order, while it lives.
struct CutsceneAnnouncements {
    std::vector<bool> said;
    // Declared after said, so the vector already exists when the handler is registered.
    engine::Event<bool>::Token token =
        CutscenePlaying::changed.subscribe([this](bool playing) { said.push_back(playing); });
    ~CutsceneAnnouncements() { CutscenePlaying::changed.unsubscribe(token); }
};

}  // namespace

TEST(QuestParts, TheSkipButtonShowsFromTheSecondViewingOfACutscene) {
    MissionScene s;
    Quest* q = s.quest({QuestTypes::Cutscene, QuestTypes::Drop});
    auto* director = cutscene(s, s.part(q, 0));
    for (bool second : {false, true}) {
        SCOPED_TRACE(second);
        CutsceneAnnouncements announced;
        // Pinned to 2 in both rounds: completing the quest raises the level, and the "shown" key
        // contains it, so the second round would otherwise look at a different key.
        prefs::set_int("CurrentLevel", 2);
        s.manager->InitiateSpecificQuest();
        EXPECT_TRUE(s.manager->cutscenePanel->active_self());
        EXPECT_EQ(s.manager->skipButton->game_object()->active_self(), second);
        // The key is already 1 during the first viewing, while the button is still hidden. The
        // button therefore depends on the value found before this viewing was recorded, and
        // swapping those two steps would show it the first time.
        EXPECT_EQ(prefs::get_int("Lvl-2_P_0CS-SHN"), 1);
        EXPECT_FALSE(s.ui->defaulGameplayUi->active_self());
        EXPECT_FALSE(s.manager->DisableInCutscene[0]->active_self());
        s.sim.run_for(4.2);  // the timeline's natural end completes the part
        EXPECT_EQ(q->currentQuestPartIndex, 1);
        EXPECT_FALSE(s.manager->cutscenePanel->active_self());
        EXPECT_TRUE(s.ui->defaulGameplayUi->active_self());
        EXPECT_TRUE(s.ui->miniMap->active_self());
        // One true at the start and one false at the end for each viewing; the recorder is rebuilt
        // every round, so nothing carries over.
        EXPECT_EQ(announced.said, (std::vector<bool>{true, false}));
        // Finishes the remaining Drop part and with it the quest, so that the next round can start
        // it from part 0.
        q->StartNextQuestPart();
        // Playing the level again finds the timeline's object as the scene has it.
        director->game_object()->set_active(false);
    }
}

TEST(QuestParts, SkipEndsACutscenePartAsItsEndDoesAndNothingElse) {
    MissionScene s;
    Quest* q = s.quest({QuestTypes::Drop, QuestTypes::Cutscene, QuestTypes::Drop});
    auto* director = cutscene(s, s.part(q, 1));
    CutsceneAnnouncements announced;
    s.manager->InitiateSpecificQuest();
    // A Drop part is running, so the skip has no cutscene to end and must leave the index at 0.
    s.manager->StopCurrentCutscene();
    EXPECT_EQ(q->currentQuestPartIndex, 0);
    q->StartNextQuestPart();
    // Moves the timeline off zero, so that the time of 0 checked after the skip proves a rewind
    // and not a timeline that never ran.
    s.sim.run_for(1);
    ASSERT_EQ(director->state(), engine::PlayState::Playing);
    s.manager->StopCurrentCutscene();
    EXPECT_EQ(q->currentQuestPartIndex, 2);
    EXPECT_EQ(director->time(), 0);
    EXPECT_FALSE(s.manager->cutscenePanel->active_self());
    EXPECT_FALSE(s.manager->skipButton->game_object()->active_self());
    EXPECT_TRUE(s.manager->DisableInCutscene[0]->active_self());
    EXPECT_TRUE(s.ui->defaulGameplayUi->active_self());
    // The timeline had three seconds to go when it was stopped. Four seconds pass that point, so a
    // late end report would push the index beyond 2 or announce a second false.
    s.sim.run_for(4);  // the stopped timeline reports nothing more
    EXPECT_EQ(q->currentQuestPartIndex, 2);
    EXPECT_EQ(announced.said, (std::vector<bool>{true, false}));
    EXPECT_EQ(MissionScene::events(), (std::vector<std::string>{"M_C_L_1_ST", "M_C_L_1_P_0_C", "M_C_L_1_P_1_C"}));
}

namespace {

// A quest of one kill part with an enemy spawning at each of these distances from the character.
QuestPart* kill_part_with_enemies_at(MissionScene& s, std::vector<float> distances) {
    Quest* q = s.quest({QuestTypes::Kill});
    QuestPart* kill = s.part(q, 0);
    // Every enemy has to fall before the part ends, so a test can kill one of two and go on
    // watching the route.
    kill->killsRequired = static_cast<int>(distances.size());
    for (float x : distances) {
        auto* spawn = s.sim.object("Spawn")->transform();
        spawn->set_position({x, 0, 0});
        kill->enemyTemplates.push_back({s.enemyTemplate, spawn});
    }
    return kill;
}

}  // namespace

// The part remembers the shortest distance seen and changes target only for a shorter one. From 20
// and 10 it picks 10; when that enemy runs to 30, the other at 20 is still not below 10, so the
// target stays. At 5 the other takes over.
TEST(QuestParts, TheRouteTakesOnlyANearerEnemyUntilTheNextKill) {
    MissionScene s;
    QuestPart* kill = kill_part_with_enemies_at(s, {20.0f, 10.0f});
    s.manager->InitiateSpecificQuest();
    const auto enemies = kill->InstantiatedEnemies();
    s.sim.run_for(0.5);
    EXPECT_EQ(kill->Closest(), 1);
    EXPECT_EQ(s.route->target.get(), enemies[1]->transform());
    EXPECT_TRUE(s.route->showPath);
    enemies[1]->transform()->set_position({30, 0, 0});  // the target runs off: the far one does not take over
    s.sim.run_for(0.5);
    EXPECT_EQ(s.route->target.get(), enemies[1]->transform());
    enemies[0]->transform()->set_position({5, 0, 0});  // nearer than any seen: it does
    s.sim.run_for(0.5);
    EXPECT_EQ(s.route->target.get(), enemies[0]->transform());
    // Out at 40 the dying enemy is farther away than the other at 30, so the fresh search has a
    // clear answer.
    enemies[0]->transform()->set_position({40, 0, 0});
    enemies[0]->get_component<TestEnemy>()->Die();  // a kill starts the search afresh
    // The kill clears the choice at once, and -1 stands for no enemy until the next search has
    // run.
    EXPECT_EQ(kill->Closest(), -1);
    s.sim.run_for(0.5);
    EXPECT_EQ(s.route->target.get(), enemies[1]->transform());
}

TEST(QuestParts, KillEnemiesWithoutASpawnPointAvoidTheLastRandomPlace) {
    MissionScene s;
    for (int i = 0; i < 4; ++i) s.manager->RandomSpawnPoints.emplace_back(s.sim.object("Random")->transform());
    Quest* q = s.quest({QuestTypes::Kill});
    // A null spawn point is what makes the part draw one of the manager's random places.
    for (int i = 0; i < 3; ++i) s.part(q, 0)->enemyTemplates.push_back({s.enemyTemplate, nullptr});
    // The last place used starts at 0, so the first draw of 2 does not collide. From there it
    // moves through 2 and 1 back to 0, spending all four queued numbers on three enemies.
    s.manager->prevSpawnPointNum = 0;
    // First draw 2 (taken as it is); then 2 again, redrawn below 2 as 1; then 0, taken.
    engine::random::queue({2, 2, 1, 0});
    s.manager->InitiateSpecificQuest();
    EXPECT_EQ(s.manager->randomSpawnPointNum, 0);
    EXPECT_EQ(s.manager->prevSpawnPointNum, 0);
    EXPECT_EQ(s.part(q, 0)->InstantiatedEnemies().size(), 3u);
}

// Uses the game's own Destructables instead of the test building, so the count here depends on
// damage: one blow of 1000 is enough to bring a building down.
TEST(QuestParts, TheCitysBuildingsAreFlaggedAndCountTowardADestructionPart) {
    MissionScene s;
    Quest* q = s.quest({QuestTypes::Destruction, QuestTypes::Drop});
    std::vector<Destructables*> buildings;
    for (int i = 0; i < 3; ++i) {
        buildings.push_back(s.sim.add<Destructables>("Tower"));
        s.part(q, 0)->buildingsToDestory.emplace_back(buildings.back()->game_object());
    }
    auto* bystander = s.sim.add<Destructables>("Shop");
    s.manager->InitiateSpecificQuest();
    for (auto* b : buildings) EXPECT_TRUE(b->questDestructable);
    // A building outside the part's list; its fall must not use up one of the three.
    bystander->DealDamage(1000);
    buildings[0]->DealDamage(1000);
    buildings[0]->DealDamage(1000);  // rubble does not count again
    buildings[1]->DealDamage(1000);
    EXPECT_EQ(q->currentQuestPartIndex, 0);
    buildings[2]->DealDamage(1000);
    EXPECT_EQ(q->currentQuestPartIndex, 1);
}

// The quest served is the stored level modulo the number of quests: with three quests, level 3
// gives 0 and level 7 gives 1.
TEST(QuestServeTimer, ServesTheQuestOfTheStoredLevelAndBeginsTheListAgainPastTheLast) {
    for (const auto& [level, served] : std::vector<std::pair<int, int>>{{0, 0}, {2, 2}, {3, 0}, {7, 1}}) {
        SCOPED_TRACE(level);
        MissionScene s;
        for (int i = 0; i < 3; ++i) s.quest({QuestTypes::Drop});
        // Stored before the step below, so that the manager finds this level when it starts.
        prefs::set_int("CurrentLevel", level);
        s.sim.step();  // the manager starts
        s.manager->InitiateSpecificQuest();
        EXPECT_EQ(s.manager->currentQuest->game_object(), s.manager->quests[served].get());
        // The event keeps counting where the list wraps: level 7 serves quest 1 but reports level
        // 8.
        EXPECT_EQ(MissionScene::events(), std::vector<std::string>{"M_C_L_" + std::to_string(level + 1) + "_ST"});
    }
}

// With 0 or 1 smashed early, the remaining blows finish the part. With 3 it is complete the moment
// it begins, so one StartNextQuestPart goes from index 0 straight to 2 and the second loop never
// runs.
TEST(QuestParts, BuildingsSmashedBeforeTheirDestructionPartBeganCountForIt) {
    for (int before : {0, 1, 3}) {
        SCOPED_TRACE(before);
        MissionScene s;
        Quest* q = s.quest({QuestTypes::Drop, QuestTypes::Destruction, QuestTypes::Drop});
        std::vector<Destructables*> buildings;
        for (int i = 0; i < 3; ++i) {
            buildings.push_back(s.sim.add<Destructables>("Warehouse"));
            s.part(q, 1)->buildingsToDestory.emplace_back(buildings.back()->game_object());
        }
        s.manager->InitiateSpecificQuest();
        for (int i = 0; i < before; ++i) buildings[i]->DealDamage(1000);  // while another part runs
        q->StartNextQuestPart();
        for (int i = before; i < 3; ++i) {
            // Checked before each blow, so a part that ends one building too early is caught.
            EXPECT_EQ(q->currentQuestPartIndex, 1);
            buildings[i]->DealDamage(1000);
        }
        EXPECT_EQ(q->currentQuestPartIndex, 2);
        EXPECT_EQ(s.part(q, 1)->totalBuildinsgDestroyed, 3);
    }
}

TEST(QuestParts, TheRouteLeavesAKilledGunmanForTheOnesStillStanding) {
    MissionScene s;
    QuestPart* kill = kill_part_with_enemies_at(s, {5.0f, 20.0f});
    s.manager->InitiateSpecificQuest();
    const auto enemies = kill->InstantiatedEnemies();
    s.sim.run_for(0.5);
    EXPECT_EQ(s.route->target.get(), enemies[0]->transform());
    // The kill restarts the search, and the body at 5 would beat the living enemy at 20 if the
    // search looked at distance alone.
    enemies[0]->get_component<TestEnemy>()->Die();  // the body stays where it fell, still the nearest
    // Shows that the body is still active, so an inactive object cannot be the reason the route
    // leaves it.
    ASSERT_TRUE(enemies[0]->active_self());
    s.sim.run_for(0.5);
    EXPECT_EQ(s.route->target.get(), enemies[1]->transform());
}

TEST(QuestParts, ADestructionPartTakesAwayTheRouteThePartBeforeLeft) {
    MissionScene s;
    Quest* q = s.quest({QuestTypes::Drop, QuestTypes::Destruction});
    s.part(q, 1)->buildingsToDestory.emplace_back(s.sim.add<Destructables>("Warehouse")->game_object());
    s.manager->InitiateSpecificQuest();
    // Set by hand after the start, standing in for a route the Drop part left behind.
    s.route->target = s.sim.object("DonePoint")->transform();
    s.route->showPath = true;
    // Remembered so that the check counts only the reset made by the change of parts.
    const int resets = s.route->resets;
    q->StartNextQuestPart();
    EXPECT_FALSE(s.route->target);
    EXPECT_FALSE(s.route->showPath);
    EXPECT_EQ(s.route->resets, resets + 1);
}
