/*
 * Plays the player's attacks in the full "Destruction" scene, where input, animation, hit volumes,
 * buttons and camera have to work together. Each test loads the scene into its own Sim, finds
 * objects by path and feeds it virtual buttons, keys or pointer events, then steps the simulation
 * and looks at the result. An attack passes from the input to an animator trigger, and the
 * animation in turn opens and closes a volume under the robot that does the damage. Several tests
 * end by failing on every log line above or below Info, so a noisy scene does not pass either.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "engine/packages/controls/OnScreenControls.hpp"
#include "engine/packages/controls/UiPointerDriver.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/player/CustomCharacterCamera.hpp"
#include "game/world/Destructables.hpp"

using engine::GameObject;
using engine::testing::Sim;

namespace {

// A failed ASSERT leaves only this helper, not the test that called it. The half second of running
// means the tests begin with a scene that is already under way.
void load_destruction(Sim& sim) {
    std::string error;
    ASSERT_TRUE(sim.runtime().scenes().load_now("Destruction", &error)) << error;
    sim.run_for(0.5);
}

// Puts the player just east of BuildingA, facing it.
void stand_by_building_a() {
    GameObject* player = GameObject::find("Player");
    auto* body = player->get_component<engine::Rigidbody>();
    // Any speed left over is removed first, so the player stays on the spot it is placed on. The
    // yaw of -90 turns forward to negative x, towards the building.
    body->set_velocity({0, 0, 0});
    player->transform()->set_position_and_rotation({-14.5f, 0, 10}, engine::euler(0, -90, 0));
}

}  // namespace

TEST(DestructionCombat, EveryAttackAnimationOpensItsHitWindowAndClosesIt) {
    Sim sim;
    load_destruction(sim);
    GameObject* robot = GameObject::find("Player/Robot");
    auto* animator = robot->get_component<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Pairs a trigger with the child of the robot that serves as its hit volume. GroundSmash and
    // BlastAttack share "Smash", and FireBall and BeamAttack share "Energy".
    const std::vector<std::pair<const char*, const char*>> attacks = {
        {"Punch", "Punch"},         {"StrikeKick", "HighKick"}, {"PunchB", "PunchB"},
        {"BigKick", "BigKick"},     {"Kick", "Kick"},           {"GroundSmash", "Smash"},
        {"BlastAttack", "Smash"},   {"FireBall", "Energy"},     {"BeamAttack", "Energy"},
    };
    for (auto& [trigger, volume] : attacks) {
        engine::Transform* found = robot->transform()->find(volume);
        ASSERT_NE(found, nullptr) << volume;
        GameObject* window = found->game_object();
        animator->set_trigger(trigger);
        bool opened = false;
        // 150 steps are 2.5 seconds, long enough for the attack to finish. The window is open for
        // only part of that, so it is sampled after each step and remembered. It must be shut at
        // the end, or the next attack on the same volume would appear to open it at once.
        for (int i = 0; i < 150; ++i) {
            sim.step();
            opened = opened || window->active_self();
        }
        EXPECT_TRUE(opened) << trigger;
        EXPECT_FALSE(window->active_self()) << trigger << " leaves its window open";
        EXPECT_TRUE(animator->is_in_state("Idle")) << trigger;
    }
    for (const auto& line : sim.logs())
        if (line.level != engine::log::Level::Info) ADD_FAILURE() << line.text;
}

TEST(DestructionCombat, HoldingTheAttackKeyBesideABuildingPunchesItAndKeepsPunching) {
    Sim sim;
    load_destruction(sim);
    stand_by_building_a();
    auto* building = GameObject::find("BuildingA")->get_component<Destructables>();
    // Held throughout. The checks fall at 0.5, 1.2 and 2.3 seconds, around the blows that start
    // near 0.81 and 1.91, and each blow takes 40: 100, 60, 20.
    engine::input::press_virtual_button("MeeleButton", true);
    sim.run_for(0.5);
    EXPECT_EQ(building->currentHealth, 100) << "no blow before the hold time";
    sim.run_for(0.7);
    EXPECT_EQ(building->currentHealth, 60) << "the punch";
    sim.run_for(1.1);
    EXPECT_EQ(building->currentHealth, 20) << "the high kick";
    engine::input::press_virtual_button("MeeleButton", false);
    sim.step();
}

TEST(DestructionCombat, ChangingFormMidPunchLeavesNoWindowOpenForTheReturn) {
    Sim sim;
    load_destruction(sim);
    GameObject* robot = GameObject::find("Player/Robot");
    GameObject* punch = robot->transform()->find("Punch")->game_object();
    robot->get_component<engine::Animator>()->set_trigger("Punch");
    sim.run_for(0.25);
    // Without an open window at this moment the rest would prove nothing, so the test stops here
    // if the punch has not got that far.
    ASSERT_TRUE(punch->active_self());
    // Switching the robot off cuts the animation short before it can close the window itself. The
    // volume must nevertheless be off once the robot is back, or it would go on hitting without a
    // punch.
    robot->set_active(false);
    sim.step();
    robot->set_active(true);
    sim.step();
    EXPECT_FALSE(punch->active_self());
}

TEST(DestructionCombat, TheAttackButtonsOnScreenStartTheirAttacksAndShowTheirKeys) {
    Sim sim;
    load_destruction(sim);
    auto* animator = GameObject::find("Player/Robot")->get_component<engine::Animator>();
    const std::vector<std::pair<const char*, const char*>> buttons = {
        {"GroundSmash", "1"}, {"BlastAttack", "2"}, {"FireBall", "3"}, {"BeamAttack", "4"}};
    for (auto& [attack, key] : buttons) {
        GameObject* button = GameObject::find(std::string("Canvas/Attacks/") + attack);
        ASSERT_NE(button, nullptr) << attack;
        EXPECT_EQ(button->transform()->find("Key")->game_object()->get_component<engine::ui::Text>()->text(), key);
        auto* pressed = button->get_component<engine::VirtualButton>();
        // Presses the button component directly, with an empty event, so no screen position is
        // involved. Two steps let the press travel through the input to the animator before the
        // state is checked.
        pressed->on_pointer_down({});
        sim.step();
        sim.step();
        EXPECT_TRUE(animator->is_in_state(attack)) << attack << " is in " << animator->current_state_name();
        pressed->on_pointer_up({});
        sim.run_for(2.0);
        EXPECT_TRUE(animator->is_in_state("Idle")) << "one press, one attack: " << attack;
    }
    // The keys shown on the buttons do the same.
    engine::input::feed_key(engine::input::Key::Num3, true);
    sim.step();
    sim.step();
    engine::input::feed_key(engine::input::Key::Num3, false);
    EXPECT_TRUE(animator->is_in_state("FireBall")) << animator->current_state_name();
    sim.run_for(2.0);
    for (const auto& line : sim.logs())
        if (line.level != engine::log::Level::Info) ADD_FAILURE() << line.text;
}

// The car has no special attacks: their buttons go with the robot form and come back with it.
TEST(DestructionCombat, TheAttackButtonsShowOnlyInRobotForm) {
    Sim sim;
    load_destruction(sim);
    GameObject* attacks = GameObject::find("Canvas/Attacks");
    ASSERT_NE(attacks, nullptr);
    auto* character = GameObject::find("Player")->get_component<engine::CharacterController>();
    // set_form reports whether the switch took place; a refused one ends the test, as the buttons
    // would then say nothing about the form.
    ASSERT_TRUE(character->set_form(engine::CharacterForm::Vehicle));
    sim.step();
    EXPECT_FALSE(attacks->active_self());
    ASSERT_TRUE(character->set_form(engine::CharacterForm::Robot));
    sim.step();
    EXPECT_TRUE(attacks->active_self());
}

TEST(DestructionCombat, TheKickButtonShowsBesideTheParkedCarKicksAndHidesAgain) {
    Sim sim;
    load_destruction(sim);
    GameObject* kick = GameObject::find("Canvas/Attacks")->transform()->find("Kick")->game_object();
    EXPECT_FALSE(kick->active_self());
    GameObject* player = GameObject::find("Player");
    GameObject* car = GameObject::find("ParkedCar");
    // Three metres behind the car, facing it.
    const engine::Vec3 behind = car->transform()->position() - car->transform()->forward() * 5.0f;
    player->transform()->set_position_and_rotation(behind, car->transform()->rotation());
    sim.run_for(0.2);
    ASSERT_TRUE(kick->active_self());
    kick->get_component<engine::VirtualButton>()->on_pointer_down({});
    sim.step();
    sim.step();
    auto* animator = GameObject::find("Player/Robot")->get_component<engine::Animator>();
    EXPECT_TRUE(animator->is_in_state("Kick")) << animator->current_state_name();
    kick->get_component<engine::VirtualButton>()->on_pointer_up({});
    // Ten units further back, fifteen from the car in all, which takes the player out of the kick
    // detector's reach. The button was released first, so it is not hidden while still pressed.
    player->transform()->set_position(behind - car->transform()->forward() * 10.0f);
    sim.run_for(0.2);
    EXPECT_FALSE(kick->active_self());
}

TEST(DestructionCombat, TheCameraFollowsBehindBothFormsAndTheCarLeansOnTheGround) {
    Sim sim;
    load_destruction(sim);
    GameObject* player = GameObject::find("Player");
    GameObject* camera = GameObject::find("Main Camera");
    auto* controller = player->get_component<engine::CharacterController>();
    auto* follow = camera->get_component<CustomCharacterCamera>();
    ASSERT_NE(follow, nullptr);
    // The camera may trail its target by up to FocusRadius, so its distance may differ from
    // Distance by that much. The dot product with forward is the distance along the player's
    // facing; below -5 means more than five units behind. The focus is looked up on each call, as
    // the player moves between them.
    auto behind_and_above = [&] {
        const engine::Vec3 focus = GameObject::find("Player/CameraTarget")->transform()->position();
        const engine::Vec3 to_camera = camera->transform()->position() - focus;
        EXPECT_NEAR(engine::magnitude(to_camera), follow->Distance, follow->FocusRadius + 0.01f);
        EXPECT_GT(to_camera.y, 1.0f);
        EXPECT_LT(glm::dot(to_camera, player->transform()->forward()), -5.0f);
    };
    behind_and_above();
    engine::input::feed_key(engine::input::Key::W, true);
    sim.run_for(1.0);
    engine::input::feed_key(engine::input::Key::W, false);
    // A second without input lets the player and the camera come to rest before measuring.
    sim.run_for(1.0);
    behind_and_above();

    controller->set_form(engine::CharacterForm::Vehicle);
    sim.run_for(0.5);
    behind_and_above();
    auto* body = player->get_component<engine::Rigidbody>();
    EXPECT_FALSE(engine::has_constraints(body->constraints, engine::RigidbodyConstraints::FreezeRotation))
        << "on the ground the car rides its springs";
    engine::input::feed_key(engine::input::Key::W, true);
    engine::input::feed_key(engine::input::Key::D, true);
    sim.run_for(0.5);
    GameObject* model = GameObject::find("Player/Vehicle/Body");
    // Steering while driving tilts the body model by 5 degrees; the lean is on the model's local
    // rotation, apart from the physics body. With D released and W still held it must return to 0,
    // so driving straight does not lean.
    EXPECT_NEAR(engine::angle(model->transform()->local_rotation(), engine::identity_rotation()), 5, 0.01f);
    engine::input::feed_key(engine::input::Key::D, false);
    sim.run_for(1.0);
    engine::input::feed_key(engine::input::Key::W, false);
    EXPECT_NEAR(engine::angle(model->transform()->local_rotation(), engine::identity_rotation()), 0, 0.01f);

    // Lifted high above the ground the car holds its rotation until it comes down.
    body->set_velocity({0, 0, 0});
    // A fall of 30 units takes about 2.5 seconds at 9.81, so the car is still in the air after 0.1
    // seconds and has landed within the 4 that follow.
    player->transform()->set_position(player->transform()->position() + engine::Vec3(0, 30, 0));
    sim.run_for(0.1);
    EXPECT_TRUE(engine::has_constraints(body->constraints, engine::RigidbodyConstraints::FreezeRotation));
    sim.run_for(4.0);
    EXPECT_FALSE(engine::has_constraints(body->constraints, engine::RigidbodyConstraints::FreezeRotation));
    for (const auto& line : sim.logs())
        if (line.level != engine::log::Level::Info) ADD_FAILURE() << line.text;
}

// The mouse's button both presses the attack buttons on screen and is the melee attack: pressed on
// the smash button it is the smash alone, pressed over the city it is the melee attack.
TEST(DestructionCombat, APressOnAnAttackButtonIsThatAttackAloneAndOverTheCityTheMeleeAttack) {
    Sim sim;
    // Turns the fed pointer events into presses on the UI, so it has to live as long as the test
    // does.
    engine::UiPointerDriver pointer{sim.runtime()};
    load_destruction(sim);
    GameObject* smash = GameObject::find("Canvas")->transform()->find("Attacks/GroundSmash")->game_object();
    auto box = engine::ui::screen_box(smash);
    ASSERT_TRUE(box);
    const float height = 1080;  // the canvases' own size without a window
    auto press = [&](float x, float y) {
        // The UI box and the fed pointer count y from opposite edges, hence the flip: a y of 100
        // is fed as 980. The move comes before the button so the press lands on the new spot.
        engine::input::feed_pointer_move(x, height - y);
        engine::input::feed_pointer_button(0, true);
        sim.step();
        sim.step();
    };
    press((box->rect.x0 + box->rect.x1) / 2, (box->rect.y0 + box->rect.y1) / 2);
    EXPECT_TRUE(engine::input::button_held("GroundSmash"));
    EXPECT_FALSE(engine::input::button_held("MeeleButton")) << "no punch with the smash";
    engine::input::feed_pointer_button(0, false);
    // The release needs frames of its own before the next press, or the smash could still count as
    // held in the last check.
    sim.frames(2);
    press(960, 540);
    EXPECT_TRUE(engine::input::button_held("MeeleButton")) << "nothing on screen takes a press over the city";
    EXPECT_FALSE(engine::input::button_held("GroundSmash"));
}
