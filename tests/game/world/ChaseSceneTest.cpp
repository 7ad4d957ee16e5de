#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Light.hpp"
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
    auto gap = [&](const char* name) {
        GameObject* go = GameObject::find(name);
        return go ? engine::distance(go->transform()->position(), player->transform()->position()) : -1.0f;
    };
    const float car = gap("PoliceCar0");
    const float gunman = gap("Gunman0");
    auto* lights = GameObject::find("PoliceCar1")->get_component<PoliceLights>();
    bool red = false, blue = false;
    for (int i = 0; i < 60; ++i) {
        sim.step();
        red |= lights->RedLights[0]->enabled();
        blue |= lights->BlueLights[0]->enabled();
        ASSERT_FALSE(lights->RedLights[0]->enabled() && lights->BlueLights[0]->enabled());
    }
    EXPECT_TRUE(red && blue);
    sim.run_for(3.0);
    EXPECT_LT(gap("PoliceCar0"), car - 10);
    EXPECT_LT(gap("Gunman0"), gunman - 5);
    sim.run_for(6.0);
    auto* ai = GameObject::find("PoliceCar0")->get_component<PoliceCarAI>();
    EXPECT_TRUE(ai->PoliceOut) << gap("PoliceCar0") << " " << gap("PoliceCar1") << " asleep " << player->get_component<engine::Rigidbody>()->is_sleeping();
    EXPECT_TRUE(ai->PoliceManObject);
    for (const auto& line : sim.logs())
        if (line.level != engine::log::Level::Info) ADD_FAILURE() << line.text;
}
