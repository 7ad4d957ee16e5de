/*
 * Covers what surrounds a quest: the ringing call or the informant that offers it, reward objects,
 * the advert timer, and the level's loading, tutorial and objective panels. Tests start from a
 * MissionScene, add the component they need, drive it by direct calls or by stepping the
 * simulation, and then read widgets, saved values and the time scale. A LocalGameManager made here
 * sits on an inactive object until its fields are set.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/media/AudioClip.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/GlobalGameManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/missions/LocalGameManager.hpp"
#include "game/missions/QuestPoints.hpp"
#include "game/missions/TimerForAd.hpp"
#include "tests/game/missions/MissionScene.hpp"

using namespace missiontest;
namespace prefs = engine::prefs;

namespace {

// Gives the SoundManager a real source for its ringing field and hands that source back, so a test
// can ask whether it is playing.
engine::AudioSource* ringer(MissionScene& s) {
    auto* sound = s.sim.add<SoundManager>("SoundManager");
    auto* source = sound->game_object()->create_child("Ringing")->add_component<engine::AudioSource>();
    source->set_clip(engine::audio::clip("Ringing", 30));
    sound->callRingingSound = source;
    return source;
}

}  // namespace

TEST(QuestOffers, TheCallRingsUntilItsStartButtonStartsTheQuest) {
    MissionScene s;
    auto* ringing = ringer(s);
    Quest* q = s.quest({QuestTypes::Drop});
    // Shown beforehand, so that finding it hidden after the click proves that starting the quest
    // hides it.
    s.manager->interactButton->game_object()->set_active(true);
    s.manager->ServeQuestAccordingly();
    s.manager->ServeQuestAccordingly();  // served twice: still one start listener
    EXPECT_TRUE(s.manager->isQuestBeingServed);
    EXPECT_TRUE(s.manager->isCallRinging);
    EXPECT_TRUE(ringing->is_playing());
    EXPECT_TRUE(s.manager->questButtonPanel->active_self());
    EXPECT_EQ(s.manager->questStartButton->on_click.listener_count(), 1u);
    // A refused click ends the test here, since the checks below describe the state after the
    // start.
    ASSERT_TRUE(s.manager->questStartButton->click());
    EXPECT_EQ(s.manager->currentQuest.get(), q);
    EXPECT_FALSE(s.manager->isCallRinging);
    EXPECT_FALSE(ringing->is_playing());
    EXPECT_FALSE(s.manager->questButtonPanel->active_self());
    EXPECT_FALSE(s.manager->interactButton->game_object()->active_self());
    // The whole list is compared, so serving the quest twice must still record one start.
    EXPECT_EQ(MissionScene::events(), std::vector<std::string>{"M_C_L_1_ST"});
}

TEST(QuestOffers, AnInformantStandsAtARandomPlaceWithTheRouteToItAndServingWrapsAfterTheLast) {
    MissionScene s;
    s.quest({QuestTypes::Drop});
    s.quest({QuestTypes::Drop})->ServingType = 1;
    // Type 1 brings out the informant, while the default rings the call as in the test above.
    // Quest 0 needs the type as well, because it is the one served after the wrap.
    s.manager->quests[0]->get_component<Quest>()->ServingType = 1;
    s.manager->informant = MissionScene::hidden(s.manager->game_object(), "Informant");
    for (float x : {10.0f, 20.0f, 30.0f}) {
        auto* place = s.sim.object("InformantPlace")->transform();
        place->set_position({x, 0, 5});
        s.manager->informantSpawnPos.emplace_back(place);
    }
    s.manager->_quest = 2;  // past the last quest
    // Fixes the next random draw at 2, which picks the third place, the one at x = 30.
    engine::random::queue({2});
    s.manager->ServeQuestAccordingly();
    EXPECT_EQ(s.manager->_quest, 0);
    EXPECT_FALSE(s.manager->isCallRinging);
    EXPECT_TRUE(s.manager->informant->active_self());
    EXPECT_EQ(s.manager->informant->transform()->position(), engine::Vec3(30, 0, 5));
    // The route follows the informant itself, not the place it was put at.
    EXPECT_EQ(s.route->target.get(), s.manager->informant->transform());
    EXPECT_TRUE(s.route->showPath);
}

TEST(QuestRewardObject, OffersTheButtonWithAListenerThatGivesNothing) {
    MissionScene s;
    s.character->set_tag("Player");
    auto* body = s.character->add_component<engine::BoxCollider>();
    auto* reward = s.sim.add<QuestRewardObject>("Crate");
    // The handlers are called directly with the player's collider, so no physics step is needed to
    // enter or leave the trigger.
    reward->on_trigger_enter(*body);
    EXPECT_TRUE(s.manager->interactButton->game_object()->active_self());
    EXPECT_TRUE(s.manager->interactButton->click());
    // The click has been accepted, yet the crate stays; only leaving the trigger takes the
    // listener away.
    EXPECT_TRUE(reward->game_object()->active_self());
    reward->on_trigger_exit(*body);
    EXPECT_EQ(s.manager->interactButton->on_click.listener_count(), 0u);
    auto* pickup = s.sim.add<KillReward>("Pickup");
    pickup->on_trigger_enter(*body);
    // The pickup is looked for after a step, which gives its removal time to take effect.
    s.sim.step();
    EXPECT_EQ(engine::find_object_of_type<KillReward>(), nullptr);
}

TEST(TimerForAd, AnIntervalOfOneSecondAllowsAtTheFirstStep) {
    MissionScene s;
    auto* ggm = s.sim.add<GlobalGameManager>("GlobalGameManager");
    // The first permission comes one second short of the interval, as 179 for the usual 180. With
    // 1 that leaves 1 - 1 = 0 seconds to wait. The value is set before the timer is added.
    ggm->remoteDataList->timerForAd = 1;
    auto* level = s.sim.object("LocalGameManager");
    level->set_active(false);
    auto* manager = level->add_component<LocalGameManager>();
    // Far longer than the test runs, so no quest is served during it.
    manager->questServeTimer = 1000;
    level->set_active(true);
    s.sim.add<TimerForAd>("TimerForAd");
    s.sim.step();
    s.sim.step();
    EXPECT_TRUE(manager->canShowTimedAd);
}

TEST(LocalGameManager, HomeAndRestartShowTheLoadingPanelAndLoadTheirScene) {
    struct Case {
        const char* what;
        // A pointer to the handler lets one test body press either button.
        void (LocalGameManager::*press)();
        const char* scene;
    };
    for (const Case& c : {Case{"home", &LocalGameManager::OnHome, "MainMenu"},
                          Case{"restart", &LocalGameManager::OnRestart, "MissionTest"}}) {
        SCOPED_TRACE(c.what);
        // Each case gets a new scene, so the second does not begin in the one the first has
        // loaded.
        MissionScene s;
        std::string error;
        ASSERT_TRUE(s.sim.runtime().scenes().load_now("MissionTest", &error)) << error;
        s.sim.step();
        auto* manager = LocalGameManager::instance.get().get();
        ASSERT_NE(manager, nullptr);
        // Taken from the instance after the load, so the panel goes to the UIManager registered at
        // that point.
        auto* ui = UIManager::instance.get().get();
        ui->loadingPanel = s.sim.object("Loading");
        ui->loadingPanel->set_active(false);
        // Stopped as in a paused game: the handler must leave the scale alone, and the load must
        // go through all the same.
        engine::time::set_time_scale(0);
        (manager->*c.press)();
        EXPECT_TRUE(ui->loadingPanel->active_self());
        EXPECT_EQ(engine::time::time_scale(), 0) << "the scene loaded sets the time scale itself";
        // The press only begins the change of scene, so a few frames pass before the active scene
        // is read.
        s.sim.frames(3);
        EXPECT_EQ(engine::scenes::active()->name(), c.scene);
    }
}

TEST(UIManager, TheTutorialHintComesFromTheLevelOrTheDefault) {
    MissionScene s;
    s.ui->orignalRobotUi = MissionScene::hidden(s.ui->game_object(), "RobotUi");
    s.ui->objectiveHintText = s.ui->game_object()->create_child("Hint")->add_component<engine::ui::Text>();
    s.ui->objectiveHints = {"Drive to the garage", "Smash three cars"};
    s.ui->defaultHint = "Explore the city";
    // The level is the index into the hints. With two of them, level 1 takes the last, and level 2
    // is past the end and gets the default.
    for (auto [level, hint] : std::vector<std::pair<int, std::string>>{{1, "Smash three cars"}, {2, "Explore the city"}}) {
        prefs::set_int("CurrentLevel", level);
        s.ui->EnableTutorial();
        EXPECT_EQ(s.ui->objectiveHintText->text(), hint);
    }
    EXPECT_TRUE(s.ui->orignalRobotUi->active_self());
}

TEST(UIManager, TheRobotTutorialTimelineHandsTheGameBackWhenItStops) {
    MissionScene s;
    s.ui->orignalRobotUi = s.ui->game_object()->create_child("RobotUi");
    s.ui->objectiveHintObject = MissionScene::hidden(s.ui->game_object(), "HintObject");
    s.ui->tutorialPanel = MissionScene::hidden(s.ui->game_object(), "Tutorial");
    auto* director = s.ui->tutorialPanel->add_component<engine::PlayableDirector>();
    // The clip from 0 to 2 gives the timeline its length: at 0.2 s it is still playing, at 2.2 s
    // it has stopped.
    director->add_activation_track(s.sim.object("Arrow")).add_clip(0, 2);
    engine::time::set_time_scale(0);
    // With the time scale at 0, a director on game time would stand still and the routine would
    // never see it stop.
    director->time_update_mode = engine::DirectorUpdateMode::UnscaledGameTime;
    // Runs on over later frames: the tutorial replaces the gameplay panels first, and they come
    // back once the timeline has ended.
    s.ui->start_routine(s.ui->DisableRobotUi());
    s.sim.run_for(0.2);
    EXPECT_TRUE(s.ui->tutorialPanel->active_self());
    EXPECT_FALSE(s.ui->defaulGameplayUi->active_self());
    EXPECT_FALSE(s.ui->orignalRobotUi->active_self());
    s.sim.run_for(2.0);
    EXPECT_FALSE(s.ui->tutorialPanel->active_self());
    EXPECT_TRUE(s.ui->miniMap->active_self());
    EXPECT_TRUE(s.ui->defaulGameplayUi->active_self());
    EXPECT_TRUE(s.ui->objectiveHintObject->active_self());
    EXPECT_EQ(prefs::get_int("TutorialComplete"), 1);
    EXPECT_EQ(engine::time::time_scale(), 1);
}

TEST(ObjectiveManager, ShowsTheTargetEachTimeItIsShown) {
    MissionScene s;
    auto* go = s.sim.object("LocalGameManager");
    go->set_active(false);
    auto* level = go->add_component<LocalGameManager>();
    level->questServeTimer = 1000;
    go->set_active(true);
    s.sim.step();
    auto* panel = MissionScene::hidden(s.ui->game_object(), "Objective");
    auto* objective = panel->add_component<ObjectiveManager>();
    objective->scoreRequired = panel->create_child("Required")->add_component<engine::ui::Text>();
    panel->set_active(true);
    EXPECT_EQ(objective->scoreRequired->text(), "500");
    level->scoreForEachLevel = 700;
    // No level has been completed yet, so the new target is one step of 700, not 500 + 700.
    level->StartNextLevel();
    // Hidden and shown again, because the text is filled in when the panel becomes active.
    panel->set_active(false);
    panel->set_active(true);
    EXPECT_EQ(objective->scoreRequired->text(), "700");
}
