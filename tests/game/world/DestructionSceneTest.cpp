#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/packages/pool/PoolManager.hpp"
#include "engine/testing/Sim.hpp"
#include "game/world/Destructables.hpp"
#include "game/world/Pickup.hpp"
#include "game/world/PoolContainer.hpp"
#include "game/world/VFXManager.hpp"

using engine::GameObject;
using engine::testing::Sim;

TEST(DestructionScene, LoadsSpawnsPickupsAroundThePlayerAndItsBuildingsFall) {
    Sim sim;
    std::string error;
    ASSERT_TRUE(sim.runtime().scenes().load_now("Destruction", &error)) << error;
    sim.run_for(5.2);
    for (const auto& line : sim.logs())
        if (line.level != engine::log::Level::Info) ADD_FAILURE() << line.text;

    // The first pass fills the points near the player up to the limit.
    GameObject* holder = GameObject::find("Pickups");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform()->children().size(), 5u);
    for (auto* p : engine::find_objects_of_type<Pickup>()) EXPECT_TRUE(p->spawnPoint);

    // Three blows bring a building down; its hit effect shows where it is struck.
    GameObject* building = GameObject::find("BuildingB");
    ASSERT_NE(building, nullptr);
    auto* target = building->get_component<Destructables>();
    for (int i = 0; i < 3; ++i) {
        target->DealDamage(40);
        VFXManager::instance.get()->BuildingHitParticles(building->transform());
        sim.run_for(0.5);
    }
    GameObject* rubble = GameObject::find("Destroyed");
    ASSERT_NE(rubble, nullptr);
    EXPECT_EQ(rubble->transform()->parent(), nullptr);
    sim.run_for(3);
    EXPECT_LT(building->transform()->position().y, -20);

    // Explosions come from their pool and go back to it.
    GameObject* boom = engine::pool::spawn(PoolContainer::instance.get()->Explosion, {0, 0, 0});
    ASSERT_NE(boom, nullptr);
    sim.run_for(2.1);
    EXPECT_FALSE(boom->active_in_hierarchy());
}
