#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/Sim.hpp"
#include "game/world/Destructables.hpp"

using engine::GameObject;
using engine::testing::Sim;

namespace {

void load_destruction(Sim& sim) {
    std::string error;
    ASSERT_TRUE(sim.runtime().scenes().load_now("Destruction", &error)) << error;
    sim.run_for(0.5);
}

// Puts the player just east of BuildingA, facing it.
void stand_by_building_a() {
    GameObject* player = GameObject::find("Player");
    auto* body = player->get_component<engine::Rigidbody>();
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
    ASSERT_TRUE(punch->active_self());
    robot->set_active(false);
    sim.step();
    robot->set_active(true);
    sim.step();
    EXPECT_FALSE(punch->active_self());
}
