/*
 * Both tests load the whole Chase scene and let its own wiring play, finding objects by name and
 * judging the chase by distances, lights and log lines. The first runs about ten seconds of
 * pursuit until a police car lets its man out; the second isolates one gunman and matches muzzle
 * flashes, log lines and lost health. Log lines above or below Info level fail either test, so new
 * warnings from these behaviours show up here.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Light.hpp"
#include "engine/media/LineRenderer.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/Sim.hpp"
#include "game/world/PoliceCarAI.hpp"
#include "game/world/PoliceLights.hpp"

using engine::GameObject;
using engine::testing::Sim;

TEST(ChaseScene, PoliceCarsAndGunmenCloseInOnThePlayerAndTheCarsLetTheirPolicemenOut) {
    Sim sim;
    std::string error;
    ASSERT_TRUE(sim.runtime().scenes().load_now("Chase", &error)) << error;
    GameObject* player = GameObject::find("Player");
    ASSERT_NE(player, nullptr);
    // Measures from the player's current position at each call; -1, which no distance can be,
    // stands for a name that is not found.
    auto gap = [&](const char* name) {
        GameObject* go = GameObject::find(name);
        return go ? engine::distance(go->transform()->position(), player->transform()->position()) : -1.0f;
    };
    const float car = gap("PoliceCar0");
    const float gunman = gap("Gunman0");
    auto* lights = GameObject::find("PoliceCar1")->get_component<PoliceLights>();
    bool red = false, blue = false;
    // Colours are gathered over 60 steps because a single step shows one at most: both must turn
    // up in that span, yet not in the same step.
    for (int i = 0; i < 60; ++i) {
        sim.step();
        red |= lights->RedLights[0]->enabled();
        blue |= lights->BlueLights[0]->enabled();
        ASSERT_FALSE(lights->RedLights[0]->enabled() && lights->BlueLights[0]->enabled());
    }
    EXPECT_TRUE(red && blue);
    sim.run_for(3.0);
    // The starting distances were taken before the first step, so these limits cover the lights
    // loop as well as the three seconds after it.
    EXPECT_LT(gap("PoliceCar0"), car - 10);
    EXPECT_LT(gap("Gunman0"), gunman - 5);
    sim.run_for(6.0);
    auto* ai = GameObject::find("PoliceCar0")->get_component<PoliceCarAI>();
    EXPECT_TRUE(ai->PoliceOut) << gap("PoliceCar0") << " " << gap("PoliceCar1") << " asleep " << player->get_component<engine::Rigidbody>()->is_sleeping();
    EXPECT_TRUE(ai->PoliceManObject);
    for (const auto& line : sim.logs())
        if (line.level != engine::log::Level::Info) ADD_FAILURE() << line.text;
}

TEST(ChaseScene, AGunmanWithThePlayerInRangeShootsAndEveryShotThatFindsThePlayerHurtsIt) {
    Sim sim;
    std::string error;
    ASSERT_TRUE(sim.runtime().scenes().load_now("Chase", &error)) << error;
    // The others are switched off so that each flash, log line and lost health point comes from
    // Gunman0.
    for (const char* other : {"Gunman1", "Gunman2", "Gunman3", "PoliceCar0", "PoliceCar1", "PoliceCar2", "Helicopter"})
        GameObject::find(other)->set_active(false);
    GameObject* gunman = GameObject::find("Gunman0");
    GameObject* player = GameObject::find("Player");
    auto* character = player->get_component<engine::CharacterController>();
    // Six metres in front of the gunman, inside its 10 m range.
    player->transform()->set_position(gunman->transform()->position() + gunman->transform()->forward() * 6.0f);
    GameObject* muzzle = gunman->transform()->find("Gun/Muzzle")->game_object();
    auto* tracer = gunman->transform()->find("Tracer")->game_object()->get_component<engine::LineRenderer>();
    int flashes = 0, traced = 0;
    bool was_lit = false;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        sim.step();
        // The muzzle can stay lit for several frames, so a shot is counted where it goes from dark
        // to lit.
        if (muzzle->active_self() && !was_lit) ++flashes;
        was_lit = muzzle->active_self();
        if (tracer->enabled()) ++traced;
    }
    int found = 0;
    for (const auto& line : sim.logs()) {
        if (line.text == "Player Found") ++found;
        if (line.level != engine::log::Level::Info) ADD_FAILURE() << line.text;
    }
    // Three shots span 2 x 1.2 = 2.4 s, which leaves 1.6 of the 4 s for taking aim.
    EXPECT_GE(flashes, 3) << "one shot every 1.2 s once it aims";
    EXPECT_EQ(found, flashes) << "every shot finds the player standing in front of it";
    EXPECT_GT(traced, 0);
    // Each hit costs 10, so three hits leave the maximum less 30. The comparison is exact, so
    // damage from elsewhere would fail it.
    EXPECT_EQ(character->health, character->max_health - 10.0f * static_cast<float>(found));
}
