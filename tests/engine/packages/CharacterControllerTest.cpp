/*
 * Drives a CharacterController through a simulated scene and checks walking, jumping, changing
 * form, the attack mode, health and key input. Each test makes its own Sim, lays the ground, adds
 * the player rig and lets it settle for a moment before acting. Most tests write the controller's
 * input fields directly and step the simulation, while the last one feeds keys instead. Results
 * are read back from the rig's transform, body and car, and from counters subscribed to the
 * controller's events.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "tests/engine/packages/PlayerRig.hpp"

using engine::CharacterController;
using engine::CharacterForm;
using engine::GameObject;
using engine::Vec3;
using engine::testing::Sim;

namespace {

// Holds the controls for the seconds given, one frame at a time, as a player would.
void hold(Sim& sim, CharacterController& c, engine::Vec2 move, double seconds, bool sprint = false) {
    // Sixty steps make a second, so 2.0 seconds are 120 steps; a fraction of a step is dropped.
    const int n = static_cast<int>(seconds * 60);
    for (int i = 0; i < n; ++i) {
        c.input.move = move;
        c.input.sprint = sprint;
        sim.step();
    }
    // Only move and sprint are released here. Steps run after this call therefore show the
    // character with the stick let go, while other inputs keep what the test gave them.
    c.input.move = {0, 0};
    c.input.sprint = false;
}

// Speed over the ground: the vertical part is left out, so rising or falling does not count.
float flat_speed(const engine::Rigidbody& b) {
    const Vec3 v = b.velocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
}

}  // namespace

TEST(CharacterOnFoot, HoldingForwardWalksOnTheGroundAndSprintRunsFaster) {
    struct Case {
        bool sprint;
        float speed;
    };
    for (const Case& k : {Case{false, 4.0f}, Case{true, 9.0f}}) {
        Sim sim;
        rig::ground(sim);
        auto p = rig::player(sim);
        sim.run_for(0.5);
        ASSERT_TRUE(p.controller->grounded());
        hold(sim, *p.controller, {0, 1}, 2.0, k.sprint);
        const Vec3 at = p.root->transform()->position();
        // hold() has already released the controls, but no step has run since, so this is still
        // the speed of the last held frame.
        EXPECT_NEAR(flat_speed(*p.body), k.speed, 0.3f) << "sprint " << k.sprint;
        // Leaves 1.5 m for getting up to speed: walking must pass 4 * 2 - 1.5 = 6.5 m and
        // sprinting 16.5 m.
        EXPECT_GT(at.z, k.speed * 2.0f - 1.5f);
        EXPECT_NEAR(at.x, 0.0f, 0.05f);
        EXPECT_NEAR(at.y, 0.0f, 0.1f);  // on the ground, not bouncing or sinking
        EXPECT_TRUE(p.controller->grounded());
        // Let go: the character stops where it is.
        sim.run_for(1.0);
        EXPECT_LT(flat_speed(*p.body), 0.05f);
    }
}

TEST(CharacterOnFoot, TurnsToFaceTheWayItWalksAndMovesRelativeToTheCamera) {
    Sim sim;
    rig::ground(sim);
    auto p = rig::player(sim);
    auto* cam = sim.object("Camera");
    cam->transform()->set_rotation(engine::euler(20, 90, 0));  // looking along +X, tilted down
    // With this reference, forward on the stick means the camera's +X. The camera's 20 degree tilt
    // must not leak into the walk or the facing, which is why facing.y is checked as well.
    p.controller->move_reference = cam->transform();
    sim.run_for(0.3);
    hold(sim, *p.controller, {0, 1}, 1.0);
    const Vec3 at = p.root->transform()->position();
    EXPECT_GT(at.x, 2.5f);
    EXPECT_NEAR(at.z, 0.0f, 0.05f);
    const Vec3 facing = p.root->transform()->forward();
    EXPECT_NEAR(facing.x, 1.0f, 0.01f);
    EXPECT_NEAR(facing.y, 0.0f, 0.01f);  // upright
}

TEST(CharacterOnFoot, AJumpRisesAndLandsAgainAndThereIsNoJumpInTheAir) {
    Sim sim;
    rig::ground(sim);
    auto p = rig::player(sim);
    sim.run_for(0.5);
    p.controller->input.jump = true;
    float top = 0;
    bool left_ground = false;
    for (int i = 0; i < 30; ++i) {
        sim.step();
        top = std::max(top, p.root->transform()->position().y);
        left_ground = left_ground || !p.controller->grounded();
    }
    EXPECT_TRUE(left_ground);
    EXPECT_GT(top, 2.0f);  // 7 m/s up: about 2.5 m
    // Pressing again on the way down does not jump.
    p.controller->input.jump = true;
    // With the first loop this makes 120 frames, or two seconds. A 7 m/s jump lasts about 1.4 s
    // under normal gravity, so the character is down again by the end. The maximum in top carries
    // over from the first loop, so a second jump in the air would lift it past 2.7 m.
    for (int i = 0; i < 90; ++i) {
        sim.step();
        top = std::max(top, p.root->transform()->position().y);
    }
    EXPECT_LT(top, 2.7f);
    EXPECT_TRUE(p.controller->grounded());
    EXPECT_NEAR(p.root->transform()->position().y, 0.0f, 0.1f);
    // Landed, it jumps again.
    p.controller->input.jump = true;
    // Ten frames are a sixth of a second: 7 m/s gives about 1.17 m, less some 0.14 m for gravity,
    // which clears the 0.8 m asked for below.
    sim.frames(10);
    EXPECT_GT(p.root->transform()->position().y, 0.8f);
}

TEST(CharacterForms, ASwitchKeepsThePlaceAndHeadingAndShowsTheEffect) {
    Sim sim;
    rig::ground(sim);
    auto p = rig::player(sim, {5, 0, -3});
    p.root->transform()->set_rotation(engine::euler(0, 40, 0));
    sim.run_for(0.5);
    int changes = 0;
    p.controller->form_changed.subscribe([&](CharacterForm) { ++changes; });

    // The rig starts as a robot, so going to the vehicle first makes both rounds real changes, and
    // the count after the loop must be 2.
    for (CharacterForm to : {CharacterForm::Vehicle, CharacterForm::Robot}) {
        const Vec3 before = p.root->transform()->position();
        const float heading = p.root->transform()->euler_angles().y;
        p.controller->input.transform = true;
        sim.step();
        EXPECT_EQ(p.controller->form, to);
        const bool driving = to == CharacterForm::Vehicle;
        EXPECT_EQ(p.controller->vehicle->active_self(), driving);
        EXPECT_EQ(p.controller->robot->active_self(), !driving);
        EXPECT_TRUE(p.effect->active_self());
        EXPECT_NEAR(engine::distance(p.effect->transform()->position(), before), 0.0f, 0.2f);
        sim.run_for(1.5);  // settle on the new shape
        const Vec3 after = p.root->transform()->position();
        EXPECT_NEAR(after.x, before.x, 0.1f);
        EXPECT_NEAR(after.z, before.z, 0.1f);
        EXPECT_NEAR(after.y, before.y, 0.25f);
        // Plain degrees can be compared because the heading of about 40 is far from the wrap
        // between 0 and 360.
        EXPECT_NEAR(p.root->transform()->euler_angles().y, heading, 1.0f);
        EXPECT_GT(p.root->transform()->up().y, 0.99f);
        // Switched off again so that the next round proves its own change of form turns the effect
        // on.
        p.effect->set_active(false);
    }
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(p.controller->set_form(CharacterForm::Robot));  // already

    // An effect kept elsewhere in the scene is brought to the character; its own child stays put.
    auto* shared = sim.object("SharedEffect");
    shared->transform()->set_position({-50, 0, 50});
    // Far away and switched off beforehand, so the checks below can pass only if set_form() both
    // moves the effect and turns it on.
    shared->set_active(false);
    p.controller->transformation_effect = shared;
    p.controller->set_form(CharacterForm::Vehicle);
    EXPECT_TRUE(shared->active_self());
    EXPECT_LT(engine::distance(shared->transform()->position(), p.root->transform()->position()), 0.01f);
}

TEST(CharacterForms, TheVehicleFormDrivesFromTheSameControls) {
    Sim sim;
    rig::ground(sim);
    auto p = rig::player(sim);
    sim.run_for(0.3);
    p.controller->set_form(CharacterForm::Vehicle);
    // Gives the new shape a second to settle before the controls are held.
    sim.run_for(1.0);
    hold(sim, *p.controller, {0, 1}, 3.0);
    EXPECT_GT(p.car->speed(), 15.0f);
    EXPECT_GT(p.root->transform()->position().z, 20.0f);
    EXPECT_TRUE(p.car->under_control());
    // The handbrake stops it.
    p.controller->input.brake = true;
    // hold() left move at zero, so no throttle is asked for while the handbrake is on.
    sim.run_for(2.0);
    EXPECT_NEAR(p.car->speed(), 0.0f, 0.1f);
    // Back on foot, driving input no longer reaches the car.
    p.controller->input.brake = false;
    p.controller->set_form(CharacterForm::Robot);
    EXPECT_EQ(p.car->throttle, 0.0f);
}

TEST(CharacterModes, TheAttackModeRunsOnceAtATimeWithItsVolume) {
    Sim sim;
    rig::ground(sim);
    auto p = rig::player(sim);
    auto* volume = p.root->create_child("AttackVolume");
    p.controller->attack_volume = volume;
    // Starts switched off, so finding it active right after activate_mode(), with no step between,
    // shows that the call itself turns it on.
    volume->set_active(false);
    std::vector<int> started, ended;
    p.controller->mode_started.subscribe([&](int m) { started.push_back(m); });
    p.controller->mode_ended.subscribe([&](int m) { ended.push_back(m); });
    sim.run_for(0.3);

    EXPECT_TRUE(p.controller->activate_mode(CharacterController::attack_mode));
    EXPECT_TRUE(p.controller->mode_active(1001));
    EXPECT_TRUE(volume->active_self());
    // Asked again while it runs (a volume's stay every physics step): not restarted.
    sim.run_for(0.5);
    EXPECT_FALSE(p.controller->activate_mode(1001));
    // Brackets the length of the mode: it still runs after 0.5 s and has ended by 0.85 s.
    // Restarting it at 0.5 s would keep it running past this point.
    sim.run_for(0.35);
    EXPECT_EQ(p.controller->current_mode(), 0);
    EXPECT_FALSE(volume->active_self());
    // One entry each: the refused second request raised no event.
    EXPECT_EQ(started, std::vector<int>{1001});
    EXPECT_EQ(ended, std::vector<int>{1001});

    // The attack control starts the same mode; driving there is no attack.
    p.controller->input.attack = true;
    sim.step();
    EXPECT_TRUE(p.controller->mode_active(1001));
    p.controller->set_form(CharacterForm::Vehicle);
    // No step runs after the change of form, so set_form() itself must end the running mode.
    EXPECT_EQ(p.controller->current_mode(), 0);
    EXPECT_FALSE(p.controller->activate_mode(1001));
}

// The attack mode plays the "Attack" trigger of the robot's state machine when it has one, and asks
// nothing of a machine that declares its parameters without it.
TEST(CharacterModes, TheAttackModeSetsAnAttackTriggerOnlyWhereTheStateMachineHasOne) {
    struct Case {
        const char* name;
        std::vector<const char*> parameters;
        // What the animator must have set after the attack. A machine that declares no parameters
        // at all still gets the trigger; only one that declares others without it is left alone.
        std::vector<std::string> triggers;
    };
    const Case cases[] = {
        {"declares Attack", {"Punch", "Attack"}, {"Attack"}},
        {"declares others", {"Punch", "Kick"}, {}},
        {"declares none", {}, {"Attack"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim;
        rig::ground(sim);
        auto p = rig::player(sim);
        GameObject* robot = p.root->transform()->find("Robot")->game_object();
        // Kept inactive while the animator is added and its triggers declared, so the parameters
        // are in place before the robot becomes active.
        robot->set_active(false);
        auto* animator = robot->add_component<engine::Animator>();
        for (const char* name : c.parameters) animator->controller.add_trigger(name);
        robot->set_active(true);
        sim.run_for(0.3);
        EXPECT_TRUE(p.controller->activate_mode(CharacterController::attack_mode));
        EXPECT_EQ(animator->triggers_set(), c.triggers);
        EXPECT_FALSE(sim.logged("Animator on 'Robot': parameter 'Attack' does not exist"));
    }
}

TEST(CharacterHealth, ApplyDamageLowersHealthAndDeathRespawnsAtTheLastSafePlace) {
    Sim sim;
    rig::ground(sim);
    auto p = rig::player(sim);
    auto& c = *p.controller;
    int deaths = 0, respawns = 0;
    c.died.subscribe([&] { ++deaths; });
    c.respawned.subscribe([&] { ++respawns; });
    sim.run_for(0.3);
    hold(sim, c, {0, 1}, 1.0);
    sim.run_for(0.5);
    const Vec3 stood = p.root->transform()->position();

    engine::send_message(p.root, "ApplyDamage", 250);
    EXPECT_FLOAT_EQ(c.health, 750.0f);
    engine::send_message(p.root, "ApplyDamage", -100);  // no healing through damage
    engine::send_message(p.root, "TakeDamage", 100);    // the world's message, not the player's
    // 1000 - 250 = 750, and neither the negative amount nor the other message changes it.
    EXPECT_FLOAT_EQ(c.health, 750.0f);

    // Carried off the ground and finished off there.
    p.root->transform()->set_position({30, 12, 30});
    sim.step();
    // More than the 750 left: health stops at zero instead of going negative.
    engine::send_message(p.root, "ApplyDamage", 2000);
    EXPECT_TRUE(c.dead());
    EXPECT_FLOAT_EQ(c.health, 0.0f);
    EXPECT_EQ(deaths, 1);
    engine::send_message(p.root, "ApplyDamage", 10);  // nothing more while dead
    EXPECT_EQ(deaths, 1);
    c.input.move = {0, 1};  // no control while dead
    c.input.transform = true;
    // With the 0.2 s run further down this brackets the respawn delay: nothing after 2.9 s, back
    // by 3.1 s.
    sim.run_for(2.9);
    EXPECT_EQ(respawns, 0);
    EXPECT_EQ(c.form, CharacterForm::Robot);
    EXPECT_NEAR(p.root->transform()->position().y, 12.0f, 0.01f);  // held, not falling

    sim.run_for(0.2);
    EXPECT_EQ(respawns, 1);
    EXPECT_FALSE(c.dead());
    EXPECT_FLOAT_EQ(c.health, c.max_health);
    EXPECT_NEAR(engine::distance(p.root->transform()->position(), stood), 0.0f, 0.3f);
    // Drops the move and transform requests made while dead, so the revived character just stands
    // for the last check.
    c.input = {};
    sim.run_for(1.0);
    EXPECT_TRUE(c.grounded());
}

TEST(CharacterHealth, FallingOutOfTheWorldCountsAsADeath) {
    Sim sim;
    rig::ground(sim, 20);
    auto p = rig::player(sim);
    int deaths = 0;
    p.controller->died.subscribe([&] { ++deaths; });
    sim.run_for(0.3);
    p.root->transform()->set_position({100, 0, 0});  // past the ground's edge
    // Waits for the fall to be noticed, giving up after five simulated seconds.
    ASSERT_TRUE(sim.run_until([&] { return deaths == 1; }, 5.0));
    sim.run_for(3.1);
    EXPECT_FALSE(p.controller->dead());
    // Back near x = 0, where it stood before, and not at x = 100, where there is no ground.
    EXPECT_NEAR(p.root->transform()->position().x, 0.0f, 0.3f);
}

TEST(CharacterInputLayer, TheKeysOfTheKeyMapWalkJumpTransformAndDrive) {
    using engine::input::Key;
    Sim sim;
    rig::ground(sim);
    auto p = rig::player(sim);
    // Makes the controller take its controls from the input layer; the other tests fill in the
    // input fields themselves.
    p.controller->player_controlled = true;
    sim.run_for(0.3);
    engine::input::feed_key(Key::W, true);  // "Vertical"
    sim.run_for(1.0);
    EXPECT_GT(p.root->transform()->position().z, 3.0f);
    engine::input::feed_key(Key::Space, true);  // "Jump"
    sim.run_for(0.2);
    EXPECT_GT(p.root->transform()->position().y, 0.8f);
    engine::input::feed_key(Key::Space, false);
    engine::input::feed_key(Key::W, false);
    sim.run_for(1.5);
    EXPECT_TRUE(p.controller->grounded());

    engine::input::feed_key(Key::T, true);  // "Transform", once however long it is held
    // Thirty frames with the key down must give a single change. Switching on every frame would
    // flip the form an even number of times and end as a robot.
    sim.run_for(0.5);
    engine::input::feed_key(Key::T, false);
    EXPECT_EQ(p.controller->form, CharacterForm::Vehicle);
    sim.run_for(0.5);
    engine::input::feed_key(Key::W, true);
    engine::input::feed_key(Key::LeftShift, true);  // "Run": the boost
    sim.run_for(1.0);
    EXPECT_TRUE(p.car->boost_on());
    EXPECT_GT(p.car->speed(), 8.0f);
    engine::input::feed_key(Key::W, false);
    engine::input::feed_key(Key::LeftShift, false);
    // The same key that jumped on foot; the form decides what it does, and it must not change the
    // form.
    engine::input::feed_key(Key::Space, true);  // the handbrake at the wheel
    sim.run_for(1.5);
    EXPECT_NEAR(p.car->speed(), 0.0f, 0.1f);
    EXPECT_EQ(p.controller->form, CharacterForm::Vehicle);
}
