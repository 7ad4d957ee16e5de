/*
 * Plays quest points, the completion toast, the level's destruction score and its timed adverts
 * over simulated time. The point tests give the character a player's body, then call the trigger
 * handlers or let physics do so. The level tests go through level_play(), after which scores enter
 * by DestructionScore::Add and an advert waits for two flags, canShowTimedAd and
 * questJustCompleted. Many checks sit just before and just after a boundary, so the durations
 * within a test depend on each other.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/missions/LocalGameManager.hpp"
#include "game/missions/QuestCompleteToast.hpp"
#include "game/missions/QuestPoints.hpp"
#include "game/missions/TimerForAd.hpp"
#include "tests/game/missions/MissionScene.hpp"

using namespace missiontest;
namespace prefs = engine::prefs;

namespace {

// The player's body: tagged "Player", carrying the character controller's tag component.
engine::Collider* player_body(MissionScene& s) {
    s.character->set_tag("Player");
    s.character->add_component<engine::CharacterTag>();
    auto* body = s.character->add_component<engine::Rigidbody>();
    // Kinematic, so the body stays where a test puts it instead of falling or being pushed.
    body->is_kinematic = true;
    return s.character->add_component<engine::BoxCollider>();
}

}  // namespace

TEST(QuestServingPoint, LeavingAndComingBackLeavesOneStartListener) {
    MissionScene s;
    auto* player = player_body(s);
    s.quest({QuestTypes::Drop});
    auto* point = s.sim.add<QuestServingPoint>("Informant");
    auto& button = *s.manager->interactButton;
    point->on_trigger_enter(*player);
    EXPECT_TRUE(button.game_object()->active_self());
    point->on_trigger_exit(*player);
    EXPECT_FALSE(button.game_object()->active_self());
    // If leaving kept the listener, coming back would add a second one and a single click would
    // start the quest twice.
    EXPECT_EQ(button.on_click.listener_count(), 0u);
    point->on_trigger_enter(*player);
    EXPECT_EQ(button.on_click.listener_count(), 1u);
    ASSERT_TRUE(button.click());
    EXPECT_TRUE(s.manager->currentQuest);
    // Once used, the point hides itself and takes its listener with it, although the player never
    // left the trigger.
    EXPECT_FALSE(point->game_object()->active_self());
    EXPECT_EQ(button.on_click.listener_count(), 0u);
    EXPECT_EQ(MissionScene::events(), std::vector<std::string>{"M_C_L_1_ST"});
}

TEST(QuestRescuePoint, AClickInsideCompletesTheInteractionPartAndRemovesThePoint) {
    MissionScene s;
    auto* player = player_body(s);
    // The second part gives the quest somewhere to go, so completion shows as index 1 and the
    // quest stays current.
    Quest* q = s.quest({QuestTypes::Interaction, QuestTypes::Drop});
    auto* object = engine::templates::create("Hostage");
    object->add_component<QuestRescuePoint>();
    s.part(q, 0)->interactionObjectTemplate = object;
    s.manager->InitiateSpecificQuest();
    // The template is copied when the part starts, so the object to test is the copy, found as the
    // last entry of the part's list.
    auto* made = s.part(q, 0)->objectsToEnableDisable.back().get();
    ASSERT_TRUE(made);
    EXPECT_EQ(s.route->target.get(), made->transform());
    auto* point = made->get_component<QuestRescuePoint>();
    // Has neither the player's tag nor the controller's tag component, so it must not bring up the
    // button.
    auto* stranger = s.sim.object("Stranger")->add_component<engine::BoxCollider>();
    point->on_trigger_enter(*stranger);
    EXPECT_FALSE(s.manager->interactButton->game_object()->active_self());
    point->on_trigger_enter(*player);
    EXPECT_TRUE(s.manager->interactButton->game_object()->active_self());
    s.manager->interactButton->click();
    EXPECT_EQ(q->currentQuestPartIndex, 1);
    EXPECT_FALSE(made->active_self());
    // The interaction part's tear-down hid the button.
    EXPECT_FALSE(s.manager->interactButton->game_object()->active_self());
}

TEST(QuestDestinationPoint, TheFirstPhysicsStepWithThePlayerInsideCompletesThePartOnce) {
    MissionScene s;
    player_body(s);
    // A third part is there to expose a double completion: the index would then reach 2 and not
    // stop at 1.
    Quest* q = s.quest({QuestTypes::Destination, QuestTypes::Drop, QuestTypes::Drop});
    auto* point = engine::templates::create("Destination");
    auto* trigger = point->add_component<engine::BoxCollider>();
    // Centred on x = 30, the box reaches from 28 to 32, so the character at the origin starts well
    // outside it.
    trigger->size = {4, 4, 4};
    trigger->is_trigger = true;
    point->add_component<QuestDestinationPoint>();
    auto* place = s.sim.object("There")->transform();
    place->set_position({30, 0, 0});
    s.part(q, 0)->destinationPointTemplate = point;
    s.part(q, 0)->destinaitonSpawnPosition = place;
    s.manager->InitiateSpecificQuest();
    EXPECT_TRUE(s.route->showPath);
    s.sim.run_for(0.5);
    EXPECT_EQ(q->currentQuestPartIndex, 0);
    // Moved while inactive, so the character appears inside the trigger without crossing the space
    // between.
    s.character->set_active(false);
    s.sim.step();
    s.character->set_active(true);
    s.character->transform()->set_position({30, 0, 0});
    s.sim.run_for(0.5);
    EXPECT_EQ(q->currentQuestPartIndex, 1);
    EXPECT_EQ(MissionScene::events(), (std::vector<std::string>{"M_C_L_1_ST", "M_C_L_1_P_0_C"}));
}

TEST(QuestCompleteToast, ShowsForASecondFadesForTwoAndIsHiddenAtThree) {
    MissionScene s;
    auto* toast_object = s.sim.object("Toast");
    toast_object->set_active(false);
    auto* toast = toast_object->add_component<QuestCompleteToast>();
    toast->toastImage = toast_object->create_child("Image")->add_component<engine::ui::Image>();
    // Starts transparent, so full alpha at 0.95 s shows that the toast itself made the image
    // visible.
    toast->toastImage->set_color(engine::Color(1, 1, 1, 0));
    toast_object->set_active(true);
    struct Seen {
        double at;
        float alpha_low, alpha_high;
        bool shown;
    };
    double now = 0;
    // The bounds are exact while the toast is fully shown or gone, and wide at 2.0 s, so the
    // middle of the fade is tested without fixing its curve.
    for (const Seen& c : {Seen{0.95, 1, 1, true}, Seen{2.0, 0.05f, 0.95f, true}, Seen{2.95, 0, 0.05f, true},
                          Seen{3.05, 0, 0, false}}) {
        SCOPED_TRACE(c.at);
        // The table counts from activation, so only the difference is run: 0.95, 1.05, 0.95 and
        // 0.1 seconds.
        s.sim.run_for(c.at - now);
        now = c.at;
        EXPECT_GE(toast->toastImage->color().a, c.alpha_low);
        EXPECT_LE(toast->toastImage->color().a, c.alpha_high);
        EXPECT_EQ(toast->toastImage->game_object()->active_self(), c.shown);
    }
}

namespace {

struct Level {
    LocalGameManager* manager;
    engine::GameObject* countdown;
};

// Wires the countdown, the toast and the score texts while the manager is inactive, then switches
// it on and steps once so that the level has started. On return the target is 500 and the
// objective panel is showing.
Level level_play(MissionScene& s) {
    auto* go = s.sim.object("LocalGameManager");
    go->set_active(false);
    Level l{go->add_component<LocalGameManager>(), MissionScene::hidden(go, "AdCountdown")};
    l.manager->adCountDownPanel = l.countdown;
    l.manager->questCompleteToast = MissionScene::hidden(go, "Toast");
    s.ui->objectivePanel = MissionScene::hidden(s.ui->game_object(), "Objective");
    s.ui->scoreRequired = s.ui->objectivePanel->create_child("Required")->add_component<engine::ui::Text>();
    s.ui->currentScore = s.ui->objectivePanel->create_child("Score")->add_component<engine::ui::Text>();
    go->set_active(true);
    s.sim.step();
    return l;
}

}  // namespace

TEST(LocalGameManager, DestructionTargetsStepBy500AndTheScoreIsKept) {
    MissionScene s;
    auto l = level_play(s);
    EXPECT_EQ(l.manager->targetScore, 500);
    EXPECT_TRUE(s.ui->objectivePanel->active_self());
    DestructionScore::Add(450);
    EXPECT_EQ(MissionScene::level(), 0);
    EXPECT_EQ(s.ui->currentScore->text(), "450");
    DestructionScore::Add(600);  // crosses 500 and 1000 in one award: one level only
    EXPECT_EQ(MissionScene::level(), 1);
    EXPECT_EQ(l.manager->targetScore, 1000);
    // 450 + 600 is kept whole; reaching a target neither resets the score nor trims it.
    EXPECT_EQ(l.manager->currentScore, 1050);
    EXPECT_TRUE(l.manager->questCompleteToast->active_self());
    EXPECT_TRUE(l.manager->questJustCompleted);
    DestructionScore::Add(10);  // the next award checks the new target
    // 1050 + 10 = 1060 is past 1000, so even a small award completes the level, and the target
    // moves on to 3 x 500 = 1500.
    EXPECT_EQ(MissionScene::level(), 2);
    EXPECT_EQ(l.manager->targetScore, 1500);
    EXPECT_EQ(s.ui->scoreRequired->text(), "1500");
}

TEST(LocalGameManager, TheTimedAdvertNeedsBothThePermissionAndAReachedTarget) {
    MissionScene s;
    auto l = level_play(s);
    // Far longer than the 18 or so seconds played here, so no quest is served in between.
    l.manager->questServeTimer = 1000;
    DestructionScore::Add(500);  // a target without permission: no advert, the target stays noted
    s.sim.run_for(4);
    EXPECT_FALSE(l.countdown->active_self());
    EXPECT_TRUE(l.manager->questJustCompleted);
    l.manager->canShowTimedAd = true;
    s.sim.run_for(3.1);
    EXPECT_TRUE(l.countdown->active_self());
    // Showing the countdown uses up both flags, so the next advert needs a new permission and a
    // new target.
    EXPECT_FALSE(l.manager->canShowTimedAd);
    EXPECT_FALSE(l.manager->questJustCompleted);
    l.countdown->set_active(false);
    l.manager->canShowTimedAd = true;  // the next permission waits for the next target
    s.sim.run_for(4);
    EXPECT_FALSE(l.countdown->active_self());
    // 500 + 500 meets the second target of 1000 exactly, and meeting it is enough. Permission is
    // already there, so two frames suffice.
    DestructionScore::Add(500);
    s.sim.frames(2);
    EXPECT_TRUE(l.countdown->active_self());
    s.sim.run_for(7);
    auto events = MissionScene::events();
    // One event for each of the two countdowns, with none from the waits where a flag was missing.
    EXPECT_EQ(std::count(events.begin(), events.end(), "TMR_AD"), 2);
}

TEST(LocalGameManager, PauseHoldsTheGameUntilResumeShowsTheGameplayPanel) {
    MissionScene s;
    auto l = level_play(s);
    // The two panels start in the opposite of their paused state, so OnPause has to change both.
    s.ui->pause = MissionScene::hidden(s.ui->game_object(), "Pause");
    s.ui->gamePlay = s.ui->game_object()->create_child("GamePlay");
    l.manager->OnPause();
    EXPECT_EQ(engine::time::time_scale(), 0);
    EXPECT_TRUE(s.ui->pause->active_self());
    EXPECT_FALSE(s.ui->gamePlay->active_self());
    s.ui->UIHandler(static_cast<UIState>(42));  // outside the list: nothing changes
    EXPECT_TRUE(s.ui->pause->active_self());
    l.manager->OnResume();
    EXPECT_EQ(engine::time::time_scale(), 1);
    EXPECT_FALSE(s.ui->pause->active_self());
    EXPECT_TRUE(s.ui->gamePlay->active_self());
}

TEST(TimerForAd, FirstPermissionAfter179SecondsThenEvery180) {
    MissionScene s;
    auto l = level_play(s);
    auto* timer = s.sim.add<TimerForAd>("TimerForAd");
    // 178.9 s and then 179.1 s lie on either side of the first permission.
    s.sim.run_for(178.9);
    EXPECT_FALSE(l.manager->canShowTimedAd);
    s.sim.run_for(0.2);
    EXPECT_TRUE(l.manager->canShowTimedAd);
    EXPECT_FLOAT_EQ(timer->timeLeft, 180);
    // Taken back by hand, or the second permission could not be told from the first.
    l.manager->canShowTimedAd = false;
    engine::time::set_time_scale(0);  // real time: a paused game counts on
    // The second permission is due at 179 + 180 = 359 s. This run ends at 358.9 s and the next at
    // 359.2 s.
    s.sim.run_for(179.8);
    EXPECT_FALSE(l.manager->canShowTimedAd);
    s.sim.run_for(0.3);
    EXPECT_TRUE(l.manager->canShowTimedAd);
    // Two full minutes leave 5.7 seconds, which are cut to 05 and not rounded up to 06.
    EXPECT_EQ(TimerForAd::Format(125.7f), "02:05");
}
