/*
 * Builds a pool from a template and follows its objects through spawn, immediate or delayed
 * despawn, and reuse. pools_of puts a manager in the scene; the tests then spawn and despawn by
 * pool name through free functions and use the manager only to read counts. size counts the pool's
 * copies whether in use or not, spawned_count those that are out. A delayed despawn takes effect
 * only as simulated time passes.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/packages/pool/PoolManager.hpp"
#include "engine/testing/Sim.hpp"

using engine::GameObject;
using engine::Vec3;
using engine::pool::PoolManager;
using engine::testing::Sim;

namespace {

// Shared by every CountsEnables in the process, so a test that reads it must zero it before making
// its pool.
int g_enables = 0;

struct CountsEnables : engine::Behaviour {
    void on_enable() override { ++g_enables; }
};
ENGINE_COMPONENT(CountsEnables)

PoolManager* pools_of(Sim& sim, const std::string& name, int size) {
    GameObject* bullet = engine::templates::create("Bullet");
    bullet->add_component<CountsEnables>();
    GameObject* holder = sim.object("Pools");
    // The holder is off while the component is added and its list filled, so the manager becomes
    // active with its pools already in place.
    holder->set_active(false);
    auto* manager = holder->add_component<PoolManager>();
    manager->pools.push_back({name, bullet, size});
    holder->set_active(true);
    return manager;
}

}  // namespace

TEST(PoolManager, CopiesMadeUpFrontStayAsleepUntilSpawnedAndAreReused) {
    Sim sim;
    g_enables = 0;
    PoolManager* manager = pools_of(sim, "PlayerBullets", 2);
    EXPECT_EQ(manager->size("PlayerBullets"), 2);
    EXPECT_EQ(g_enables, 0);

    GameObject* parent = sim.object("Gun");
    parent->transform()->set_position({1, 0, 0});
    GameObject* a = engine::pool::spawn("PlayerBullets", {3, 1, 0}, engine::Quat(1, 0, 0, 0), parent->transform());
    GameObject* b = engine::pool::spawn("PlayerBullets", {4, 1, 0});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(g_enables, 2);
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    // The position given to spawn is in world space: with the parent at x = 1, taking it as local
    // would give x = 4.
    EXPECT_EQ(a->transform()->position(), Vec3(3, 1, 0));
    EXPECT_EQ(b->transform()->parent(), nullptr);

    // All out: the pool grows rather than failing.
    GameObject* c = engine::pool::spawn("PlayerBullets", {5, 1, 0});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(manager->size("PlayerBullets"), 3);
    EXPECT_EQ(manager->spawned_count("PlayerBullets"), 3);

    engine::pool::despawn("PlayerBullets", a);
    EXPECT_FALSE(a->active_in_hierarchy());
    EXPECT_EQ(manager->spawned_count("PlayerBullets"), 2);
    // Of the three copies only this one is free, so spawn must hand back the same object and the
    // size stays 3.
    EXPECT_EQ(engine::pool::spawn("PlayerBullets", {0, 0, 9}), a);
    EXPECT_EQ(manager->size("PlayerBullets"), 3);
}

TEST(PoolManager, ADelayedDespawnCountsGameTimeAndTheLatestCallDecides) {
    Sim sim;
    PoolManager* manager = pools_of(sim, "Explosions", 1);
    GameObject* boom = engine::pool::spawn("Explosions", {0, 0, 0});
    engine::pool::despawn("Explosions", boom, 1.0);
    engine::time::set_time_scale(0);
    sim.run_for(3);
    EXPECT_TRUE(boom->active_in_hierarchy());  // paused time does not count
    engine::time::set_time_scale(1);
    // The full second is still left after the pause: 0.95 s falls short of it, and 0.1 s more
    // makes 1.05 s.
    sim.run_for(0.95);
    EXPECT_TRUE(boom->active_in_hierarchy());
    sim.run_for(0.1);
    EXPECT_FALSE(boom->active_in_hierarchy());

    // Despawned twice while it waits: the later call decides.
    EXPECT_EQ(engine::pool::spawn("Explosions", {0, 0, 0}), boom);
    engine::pool::despawn("Explosions", boom, 0.5);
    engine::pool::despawn("Explosions", boom, 2.0);
    // One second is past the first call's 0.5 s, so an object still active shows that wait was
    // dropped. The 2.1 s in all then pass the second call's 2.0 s.
    sim.run_for(1.0);
    EXPECT_TRUE(boom->active_in_hierarchy());
    sim.run_for(1.1);
    EXPECT_FALSE(boom->active_in_hierarchy());
    EXPECT_EQ(manager->spawned_count("Explosions"), 0);
}

TEST(PoolManager, UnknownPoolsAndStrangersAreLoggedAndNothingIsLost) {
    Sim sim;
    pools_of(sim, "EnemyBullets", 1);
    EXPECT_EQ(engine::pool::spawn("Nope", {0, 0, 0}), nullptr);
    EXPECT_TRUE(sim.logged("No object pool named 'Nope'"));

    GameObject* stranger = sim.object("Stray");
    // The message is logged at once, but the object goes out only after its delay, which the 0.6 s
    // run covers.
    engine::pool::despawn("EnemyBullets", stranger, 0.5);
    EXPECT_TRUE(sim.logged("Despawn of Stray, which pool 'EnemyBullets' did not spawn"));
    sim.run_for(0.6);
    EXPECT_FALSE(stranger->active_self());  // put out all the same, but not kept
    GameObject* own = engine::pool::spawn("EnemyBullets", {0, 0, 0});
    EXPECT_NE(own, stranger);
    engine::pool::despawn("Nope", own);
    EXPECT_TRUE(sim.logged("No object pool named 'Nope' to take back Bullet(Clone)"));
    // An unknown pool name leaves the object active, unlike the stranger above, which a known pool
    // switched off.
    EXPECT_TRUE(own->active_self());
}
