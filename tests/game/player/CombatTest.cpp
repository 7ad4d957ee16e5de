/*
 * Tests the player's attacks on small hand-built objects instead of a loaded scene: the melee
 * combo and its timing, the volumes that deal damage, and the detectors that react to what stands
 * near the player. The combat controller is driven through a held virtual button or direct calls,
 * and its answer is read from the animator's triggers. The volumes are tested by calling their
 * trigger callbacks by hand with a target's collider, after a step that lets the components start.
 * Since no step follows in those tests, the health values come from the listed calls alone.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/Sim.hpp"
#include "game/core/Tags.hpp"
#include "game/player/ApplyDamageToEnemyOnContact.hpp"
#include "game/player/ApplyDamageToVehicles.hpp"
#include "game/player/AttackOnContact.hpp"
#include "game/player/CharacterCombatController.hpp"
#include "game/player/EnergyCollider.hpp"
#include "game/player/KickDetector.hpp"
#include "game/player/SmashCollider.hpp"
#include "game/world/Destructables.hpp"
#include "game/world/EnemyHealth.hpp"
#include "game/world/PoliceCarHealth.hpp"
#include "tests/game/world/WorldFixtures.hpp"

using engine::GameObject;
using engine::testing::Sim;
using world_test::CarParts;
using world_test::traffic_car;

namespace {

// A tagged body with a box, as the volumes meet it; `T` is its health, if any.
template <class T = engine::Behaviour>
std::pair<engine::Collider*, T*> body(Sim& sim, const std::string& tag) {
    GameObject* go = sim.object(tag);
    go->set_tag(tag);
    go->add_component<engine::Rigidbody>()->is_kinematic = true;
    auto* box = go->add_component<engine::BoxCollider>();
    T* health = nullptr;
    if constexpr (!std::is_same_v<T, engine::Behaviour>) health = go->add_component<T>();
    return {box, health};
}

// The player's fighter: animator and combat controller on one object, each volume a switched-off child.
struct Fighter {
    GameObject* root;
    engine::Animator* animator;
    CharacterCombatController* combat;
    GameObject* smash;
    GameObject* jumpEffect;
};

// Wires the controller's public fields by hand. The smash volume and the jump effect start
// switched off, so a test that finds them active knows the controller did it. The smash location
// sits 2 units ahead of the root, which makes a moved effect tell itself apart from one left at
// the origin.
Fighter fighter(Sim& sim) {
    Fighter f;
    f.root = sim.object("Robot");
    f.animator = f.root->add_component<engine::Animator>();
    f.combat = f.root->add_component<CharacterCombatController>();
    f.smash = f.root->create_child("Smash");
    f.smash->set_tag(Tags::SmashCollider);
    auto* sphere = f.smash->add_component<engine::SphereCollider>();
    sphere->is_trigger = true;
    f.smash->add_component<SmashCollider>()->SmashDamage = 50;
    f.smash->set_active(false);
    f.combat->SmashCollider = sphere;
    f.jumpEffect = sim.object("JumpParticles");
    f.jumpEffect->set_active(false);
    f.combat->JumpParticles = f.jumpEffect;
    auto* location = f.root->create_child("SmashLocation");
    location->transform()->set_local_position({0, 0, 2});
    f.combat->GroundSmashLocation = location->transform();
    return f;
}

// Holds the melee button for `seconds` and returns the combo triggers in the order they were set,
// each with the time it was set at.
std::vector<std::pair<std::string, double>> hold(Sim& sim, Fighter& f, double seconds) {
    static const char* names[] = {"Punch", "StrikeKick", "PunchB", "BigKick"};
    std::vector<std::pair<std::string, double>> set;
    engine::input::press_virtual_button("MeeleButton", true);
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 1; i <= frames; ++i) {
        sim.step();
        for (const char* n : names) {
            if (f.animator->is_trigger_set(n)) {
                set.emplace_back(n, i / 60.0);
                // Cleared as soon as it is noted, so that one blow is not recorded again on the
                // next step and a later blow of the same name can be seen.
                f.animator->reset_trigger(n);
            }
        }
    }
    engine::input::press_virtual_button("MeeleButton", false);
    // One step with the button up lets the controller notice the release, so the next hold is
    // counted from zero.
    sim.step();
    return set;
}

}  // namespace

TEST(CharacterCombatController, AThreeSecondHoldPunchesAtTheHoldTimeAndKicksOnePointOneSecondsLater) {
    Sim sim;
    Fighter f = fighter(sim);
    auto set = hold(sim, f, 3.0);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].first, "Punch");
    EXPECT_NEAR(set[0].second, 0.81, 1.0 / 60);
    EXPECT_EQ(set[1].first, "StrikeKick");
    EXPECT_NEAR(set[1].second, 1.91, 1.5 / 60);
    EXPECT_TRUE(sim.logged("1"));
    EXPECT_TRUE(sim.logged("2"));
    EXPECT_EQ(f.combat->MeeleModifier, 2);
}

TEST(CharacterCombatController, SeparateHoldsWalkTheComboAndAShortPressDoesNothing) {
    Sim sim;
    Fighter f = fighter(sim);
    // Half a second is below the 0.81 needed. If it carried over, the first 1.0 second hold below
    // would reach its blow early and have time for a second one, and the list would no longer hold
    // four names.
    EXPECT_TRUE(hold(sim, f, 0.5).empty());
    EXPECT_EQ(f.combat->MeeleModifier, 0);
    std::vector<std::string> walked;
    for (int i = 0; i < 4; ++i)
        for (auto& [name, at] : hold(sim, f, 1.0)) walked.push_back(name);
    EXPECT_EQ(walked, (std::vector<std::string>{"Punch", "StrikeKick", "PunchB", "BigKick"}));
    // The fourth blow brings the step counter back to 0, so the combo starts over with "Punch".
    EXPECT_EQ(f.combat->MeeleModifier, 0);
    // A step out of range punches and stays where it is.
    f.combat->MeeleModifier = 7;
    f.combat->MeeleAttack();
    // hold has cleared the earlier "Punch", so a set trigger can only come from this direct call.
    EXPECT_TRUE(f.animator->is_trigger_set("Punch"));
    EXPECT_EQ(f.combat->MeeleModifier, 7);
}

TEST(CharacterCombatController, PausedTimeDoesNotCountTowardTheHold) {
    Sim sim;
    Fighter f = fighter(sim);
    // The steps still run, 120 of them, but with a time scale of 0 they add nothing to the hold.
    // The scale is not passed through the Sim, so it is put back to 1 at the end.
    engine::time::set_time_scale(0);
    EXPECT_TRUE(hold(sim, f, 2.0).empty());
    engine::time::set_time_scale(1);
}

TEST(CharacterCombatController, TheSpecialButtonsSetTheirTriggers) {
    Sim sim;
    Fighter f = fighter(sim);
    // Pairs each public attack method with the trigger it must set. The names differ, so a trigger
    // left over from one row cannot satisfy another.
    const std::vector<std::pair<void (CharacterCombatController::*)(), const char*>> cases = {
        {&CharacterCombatController::GroundSmash, "GroundSmash"}, {&CharacterCombatController::BlastAttack, "BlastAttack"},
        {&CharacterCombatController::FireBall, "FireBall"},       {&CharacterCombatController::BeamAttack, "BeamAttack"},
        {&CharacterCombatController::Kick, "Kick"},
    };
    for (auto& [call, trigger] : cases) {
        (f.combat->*call)();
        EXPECT_TRUE(f.animator->is_trigger_set(trigger)) << trigger;
    }
}

// This fighter has no animation to close the volume, so only the controller's own delay can. The
// checks at 0.7 and 0.8 seconds bracket the 0.75. The effect is a separate object, so its position
// (0, 0, 2) shows it was moved to the smash location.
TEST(CharacterCombatController, TheJumpSmashClosesThreeQuartersOfASecondLaterWithoutTheAnimation) {
    Sim sim;
    Fighter f = fighter(sim);
    sim.step();
    f.combat->ActivateJumpSmash();
    EXPECT_TRUE(f.smash->active_self());
    EXPECT_TRUE(f.jumpEffect->active_self());
    EXPECT_EQ(f.jumpEffect->transform()->position(), engine::Vec3(0, 0, 2));
    sim.run_for(0.7);
    EXPECT_TRUE(f.smash->active_self());
    sim.run_for(0.1);
    EXPECT_FALSE(f.smash->active_self());
    EXPECT_FALSE(f.jumpEffect->active_self());
}

TEST(SmashCollider, EachActivationHitsOnlyTheFirstBodyReported) {
    Sim sim;
    Fighter f = fighter(sim);
    auto [car, none] = body(sim, Tags::TrafficCar);
    auto [enemy, health] = body<EnemyHealth>(sim, Tags::Enemy);
    health->Health = 200;
    sim.step();
    auto* smash = f.smash->get_component<SmashCollider>();

    // The first activation is spent on the car, which has no health component, and still nothing
    // is left for the enemy, whether reported as entering or staying.
    f.combat->ActivateGroundSmash();
    smash->on_trigger_enter(*car);
    smash->on_trigger_enter(*enemy);
    smash->on_trigger_stay(*enemy);
    EXPECT_EQ(health->Health, 200) << "the car took the hit";
    f.combat->DeactivateGroundSmash();

    // Switching the volume off and on makes it ready again. Two reports of the same enemy then
    // cost 50 once, 200 to 150, and a stay counts as well as an enter.
    f.combat->ActivateGroundSmash();
    smash->on_trigger_stay(*enemy);
    smash->on_trigger_stay(*enemy);
    EXPECT_EQ(health->Health, 150);

    // A volume without its own tag does nothing.
    f.combat->DeactivateGroundSmash();
    f.smash->set_tag("Untagged");
    f.combat->ActivateGroundSmash();
    smash->on_trigger_enter(*enemy);
    EXPECT_EQ(health->Health, 150);
}

TEST(EnergyCollider, AnEnemyOfThirtyDiesToThirtyAndTheBallHitsOncePerActivation) {
    Sim sim;
    GameObject* ball = sim.object("Energy");
    ball->set_tag(Tags::EnergyCollider);
    auto* energy = ball->add_component<EnergyCollider>();
    energy->EnergyDamage = 30;
    auto [enemy, health] = body<EnemyHealth>(sim, Tags::Enemy);
    health->Health = 30;
    auto [police, car] = body<PoliceCarHealth>(sim, Tags::Police);
    car->Health = 100;
    sim.step();
    energy->on_trigger_enter(*enemy);
    EXPECT_TRUE(health->IsDead());
    energy->on_trigger_stay(*police);
    EXPECT_EQ(car->Health, 100);
    // The ball has used its hit on the enemy, so the police car stayed at 100; toggling the object
    // gives it a new one, and the car drops by 30 to 70.
    ball->set_active(false);
    ball->set_active(true);
    energy->on_trigger_stay(*police);
    EXPECT_EQ(car->Health, 70);
}

// Unlike the smash and energy volumes, this one has no limit per activation: two entries of 30
// take the building from 100 to 40.
TEST(ApplyDamageToVehicles, EveryEntryDamagesABuilding) {
    Sim sim;
    GameObject* building = sim.object("Building");
    building->set_tag(Tags::Buildings);
    auto* box = building->add_component<engine::BoxCollider>();
    auto* target = building->add_component<Destructables>();
    auto* blow = sim.add<ApplyDamageToVehicles>("Fist");
    blow->damage = 30;
    sim.step();
    blow->on_trigger_enter(*box);
    blow->on_trigger_enter(*box);
    EXPECT_EQ(target->currentHealth, 40);
}

TEST(KickDetector, TheKickButtonShowsWhileAPedestrianStandsInsideAndHidesWhenItLeaves) {
    Sim sim;
    GameObject* button = sim.object("KickButton");
    button->set_active(false);
    GameObject* detector = sim.object("Detector");
    detector->set_tag(Tags::KickDetector);
    auto* kick = detector->add_component<KickDetector>();
    kick->KickButton = button;
    auto [pedestrian, none] = body(sim, Tags::NPC);
    auto [building, none2] = body(sim, Tags::Buildings);
    sim.step();
    kick->on_trigger_stay(*building);
    EXPECT_FALSE(button->active_self());
    kick->on_trigger_stay(*pedestrian);
    EXPECT_TRUE(button->active_self());
    kick->on_trigger_exit(*pedestrian);
    EXPECT_FALSE(button->active_self());
    // Turned on by hand so that the direct call has something to hide, without any collider
    // leaving.
    button->set_active(true);
    kick->DeactivateKickButton();
    EXPECT_FALSE(button->active_self());
}

TEST(AttackOnContact, ABuildingWithinReachStartsTheAttackModeAndAnEnemyDoesNot) {
    Sim sim;
    GameObject* player = sim.object("Player");
    player->add_component<engine::Rigidbody>();
    auto* controller = player->add_component<engine::CharacterController>();
    // Keeps player input out of it, so a change of mode can only come from the reach volume. That
    // volume is on a child and has to act on the controller of the object above it.
    controller->player_controlled = false;
    auto* reach = player->create_child("Reach")->add_component<AttackOnContact>();
    auto [enemy, none] = body(sim, Tags::Enemy);
    auto [building, none2] = body(sim, Tags::Buildings);
    sim.step();
    reach->on_trigger_stay(*enemy);
    EXPECT_EQ(controller->current_mode(), 0);
    reach->on_trigger_enter(*building);
    EXPECT_EQ(controller->current_mode(), engine::CharacterController::attack_mode);
}

TEST(EnergyCollider, ACarEnteredLosesEngineHealthAndWheelsAndOneFoundInsideKeepsItsWheels) {
    // Both ways in stop the engine and take 30 health, 100 to 70; the wheels stop only on
    // entering, so WheelStop is expected to equal the flag.
    for (bool entering : {true, false}) {
        Sim sim;
        GameObject* ball = sim.object("Energy");
        ball->set_tag(Tags::EnergyCollider);
        auto* energy = ball->add_component<EnergyCollider>();
        energy->EnergyDamage = 30;
        CarParts car = traffic_car(sim.object("Car"));
        sim.step();
        auto* box = car.root->get_component<engine::BoxCollider>();
        entering ? energy->on_trigger_enter(*box) : energy->on_trigger_stay(*box);
        EXPECT_FALSE(car.root->get_component<CharacterNavigationController>()->EngineRunning) << entering;
        EXPECT_EQ(car.root->get_component<TrafficCarHealth>()->Health, 70) << entering;
        EXPECT_EQ(car.root->get_component<TrafficCarWheelRotator>()->WheelStop, entering);
    }
}

// The two speeds lie on either side of the 3 units a second that the last check uses. The ram
// volume is on a child, while the speed is set on the player's own body.
TEST(ApplyDamageToEnemyOnContact, RammingAtTwoUnitsASecondDoesNothingAndAtFourWrecksTheCar) {
    for (float speed : {2.0f, 4.0f}) {
        Sim sim;
        GameObject* player = sim.object("Player");
        auto* rb = player->add_component<engine::Rigidbody>();
        rb->use_gravity = false;
        auto* ram = player->create_child("Vehicle")->add_component<ApplyDamageToEnemyOnContact>();
        CarParts car = traffic_car(sim.object("Car"));
        // Fifty units away, so the two do not meet in the physics during the step and the call
        // below is the only contact. The velocity is set after the step for the same reason:
        // nothing changes it before it is read.
        car.root->transform()->set_position({0, 0, 50});
        sim.step();
        rb->set_velocity({0, 0, speed});
        ram->on_trigger_enter(*car.root->get_component<engine::BoxCollider>());
        EXPECT_EQ(car.root->get_component<TrafficCarHealth>()->IsDead, speed > 3) << speed;
    }
}

// Each pass hits both targets with the same fist, so neither one uses up the blow for the other;
// after two passes the car has lost 20 of its 100.
TEST(ApplyDamageToVehicles, ACarAndAPedestrianTakeTheBlowOnEveryEntry) {
    Sim sim;
    auto* blow = sim.add<ApplyDamageToVehicles>("Fist");
    blow->damage = 10;
    CarParts car = traffic_car(sim.object("Car"));
    auto [pedestrian, health] = body<CivilianHealth>(sim, Tags::NPC);
    sim.step();
    for (int i = 0; i < 2; ++i) {
        blow->on_trigger_enter(*car.root->get_component<engine::BoxCollider>());
        blow->on_trigger_enter(*pedestrian);
    }
    EXPECT_EQ(car.root->get_component<TrafficCarHealth>()->Health, 80);
    EXPECT_EQ(health->Health, 20);
}
