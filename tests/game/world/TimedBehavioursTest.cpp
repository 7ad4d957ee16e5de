/*
 * Checks small scene behaviours that act after a delay, on being shown, on a player's entry or at
 * start-up. Each test builds its own Sim, configures a component and then advances simulated time.
 * Delays are pinned by two checks, one shortly before the due time and one shortly after, so a
 * delay that is too short fails as surely as one that is too long. Components that read their
 * settings on activation are added to an inactive object, configured, and only then switched on.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/packages/pool/PoolManager.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/Sim.hpp"
#include "game/world/AutoDestroy.hpp"
#include "game/world/DeactiveDelay.hpp"
#include "game/world/DespawnAfterDelay.hpp"
#include "game/world/DestroyByTimeExtended.hpp"
#include "game/world/DisableAfterTime.hpp"
#include "game/world/EnableRandomObjectWhenShown.hpp"
#include "game/world/InvokeEventOnPlayerEnter.hpp"
#include "game/world/PoolContainer.hpp"
#include "game/world/SpawnPointsOnMesh.hpp"

using engine::GameObject;
using engine::Vec3;
using engine::testing::Sim;

TEST(DeactiveDelay, ALifeTimeChangedWhileActiveGivesWayToTheConfiguredOneOnceDisabled) {
    Sim sim;
    GameObject* sign = sim.object("Sign");
    sign->set_active(false);
    // The sign is off while the component is added, so the 3 s is in place before its first
    // showing and counts as the configured value.
    sign->add_component<DeactiveDelay>()->LifeTime = 3;
    auto* delay = sign->get_component<DeactiveDelay>();
    sign->set_active(true);
    delay->LifeTime = 10;  // changed while it runs: this showing still ends at 3 s
    sim.run_for(2.9);
    EXPECT_TRUE(sign->active_self());
    sim.run_for(0.2);
    EXPECT_FALSE(sign->active_self());
    EXPECT_FLOAT_EQ(delay->LifeTime, 3);

    // Changed and switched off early: the next showing lasts the configured 3 s again.
    sign->set_active(true);
    delay->LifeTime = 1;
    sim.run_for(0.5);
    sign->set_active(false);
    // The call from the second showing falls due 3 s after that showing began, which is 2.5 s into
    // this stretch. It must be spent here, or it would cut the third showing short and blur the
    // check at 2.9 s.
    sim.run_for(3.0);  // the old call lands while it is off
    sign->set_active(true);
    sim.run_for(2.9);
    EXPECT_TRUE(sign->active_self());
    sim.run_for(0.2);
    EXPECT_FALSE(sign->active_self());
}

TEST(DisableAfterTime, SwitchesOffAfterItsDelayAndDropsEveryCallStillWaiting) {
    Sim sim;
    GameObject* flash = sim.object("Flash");
    auto* disable = flash->add_component<DisableAfterTime>();
    sim.run_for(0.5);
    flash->set_active(false);
    // Switching the object off does not cancel the first call, so calls are now due at 1.0 s and
    // 1.5 s. At 0.5 + 0.55 = 1.05 s only the first has run, and is_invoking being false shows that
    // it took the second with it.
    flash->set_active(true);  // a second call waits for 1.5 s
    sim.run_for(0.55);
    EXPECT_FALSE(flash->active_self());  // the first call, 1 s after the first showing
    EXPECT_FALSE(disable->is_invoking());
}

TEST(AutoDestroy, RemovesItsObjectAfterItsTime) {
    Sim sim;
    GameObject* sparks = sim.object("Sparks");
    sparks->add_component<AutoDestroy>()->DestroyTime = 2;
    // The Ref turns false when its object is destroyed, so the outcome can be read without
    // touching the raw pointer after removal.
    engine::Ref<GameObject> ref(sparks);
    sim.run_for(1.95);
    EXPECT_TRUE(ref);
    sim.run_for(0.1);
    EXPECT_FALSE(ref);
}

TEST(EnableRandomObjectWhenShown, ShowsTheDrawnEntryAndNothingForAnEmptyOne) {
    Sim sim;
    GameObject* holder = sim.object("Variants");
    holder->set_active(false);
    GameObject* a = holder->create_child("A");
    GameObject* b = holder->create_child("B");
    a->set_active(false);
    b->set_active(false);
    auto* random = holder->add_component<EnableRandomObjectWhenShown>();
    random->objectsList = {a, nullptr, b};

    // The queued number serves as the index into objectsList: 2 selects b, and 1 further down
    // selects the null entry between the two children. It must be queued before the holder is
    // switched on, because the draw happens on activation.
    engine::random::queue({2});
    holder->set_active(true);
    EXPECT_FALSE(a->active_self());
    EXPECT_TRUE(b->active_self());
    holder->set_active(false);
    EXPECT_FALSE(b->active_self());  // every entry goes off with it

    engine::random::queue({1});  // the empty entry
    holder->set_active(true);
    EXPECT_FALSE(a->active_self());
    EXPECT_FALSE(b->active_self());

    holder->set_active(false);
    random->objectsList.clear();
    // Nothing is asserted after this call. The step passes if activation gets through an empty
    // list, with no queued value left for it to use.
    holder->set_active(true);  // an empty list draws nothing
}

TEST(InvokeEventOnPlayerEnter, OnlyThePlayersBodyRaisesTheEvent) {
    Sim sim;
    GameObject* gate = sim.object("Gate");
    auto* box = gate->add_component<engine::BoxCollider>();
    box->is_trigger = true;
    box->size = {4, 4, 4};
    auto* invoker = gate->add_component<InvokeEventOnPlayerEnter>();
    int raised = 0;
    invoker->eventToInvoke.add_listener([&] { ++raised; });

    auto body_at = [&](const std::string& name, const std::string& tag, const Vec3& at) {
        GameObject* go = sim.object(name);
        go->set_tag(tag);
        go->transform()->set_position(at);
        // Both bodies get the same collider and kinematic body, so a difference in the count can
        // only come from their tag, name or position.
        go->add_component<engine::Rigidbody>()->is_kinematic = true;
        go->add_component<engine::BoxCollider>();
        return go;
    };
    GameObject* pedestrian = body_at("Pedestrian", "NPC", {10, 0, 0});
    GameObject* player = body_at("Robot", "Player", {-10, 0, 0});
    // Both bodies start 10 units out, well clear of the 4-unit trigger around the gate. Running
    // frames here first makes the later moves real entries from outside.
    sim.frames(2);
    pedestrian->transform()->set_position({0, 0, 0});
    sim.frames(3);
    EXPECT_EQ(raised, 0);
    // The pedestrian is still inside the trigger at this point, so a count of exactly 1 also shows
    // that its presence adds nothing when the player arrives.
    player->transform()->set_position({0, 0, 0.5f});
    sim.frames(3);
    EXPECT_EQ(raised, 1);
}

TEST(DespawnAfterDelay, AnExplosionGoesBackToItsPoolAndIsReused) {
    Sim sim;
    sim.add<PoolContainer>("PoolContainer");
    GameObject* boom = engine::templates::create("Explosion");
    boom->add_component<DespawnAfterDelay>()->delay = 2;
    GameObject* pools = sim.object("Pools");
    // The manager's object stays off until its pool list is filled, so that activation finds the
    // entry for the explosion.
    pools->set_active(false);
    auto* manager = pools->add_component<engine::pool::PoolManager>();
    manager->pools.push_back({"Explosions", boom, 1});
    pools->set_active(true);

    GameObject* first = engine::pool::spawn("Explosions", {1, 0, 1});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->active_in_hierarchy());
    sim.run_for(1.9);
    EXPECT_TRUE(first->active_in_hierarchy());
    sim.run_for(0.2);
    EXPECT_FALSE(first->active_in_hierarchy());
    EXPECT_EQ(manager->spawned_count("Explosions"), 0);
    // Getting the same pointer back, together with a pool size still at 1, proves reuse: a fresh
    // copy would have a different address and raise the size to 2.
    EXPECT_EQ(engine::pool::spawn("Explosions", {5, 0, 5}), first);  // the same copy again
    EXPECT_EQ(first->transform()->position(), Vec3(5, 0, 5));
    EXPECT_EQ(manager->size("Explosions"), 1);
}

TEST(DestroyByTimeExtended, FallsApartForItsLifeTimeThenReassemblesUnderItsParentSwitchedOff) {
    Sim sim;
    GameObject* holder = sim.object("RobotSpot");
    holder->transform()->set_position({20, 0, 0});
    GameObject* robot = sim.object("BrokenRobot");
    robot->set_active(false);
    std::vector<engine::Rigidbody*> bodies;
    // The first two parts sit 1 unit apart with boxes 0.5 high, spanning 0.75 to 1.25 and 1.75 to
    // 2.25. They do not overlap, so they are not pushed apart when their bodies are released.
    const Vec3 places[] = {{0, 1, 0}, {0, 2, 0}, {0.6f, 1.6f, 0}};
    for (int i = 0; i < 3; ++i) {
        GameObject* part = robot->create_child("Part" + std::to_string(i));
        part->transform()->set_local_position(places[i]);
        if (i < 2) {  // the third part has no body and never falls
            auto* b = part->add_component<engine::Rigidbody>();
            b->is_kinematic = true;
            part->add_component<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
            bodies.push_back(b);
        }
    }
    auto* falling = robot->add_component<DestroyByTimeExtended>();
    falling->lifeTime = 2;
    falling->myParent = holder->transform();
    robot->set_active(true);
    // Activation alone releases the bodies; no simulated time has passed yet.
    EXPECT_FALSE(bodies[0]->is_kinematic);
    sim.run_for(1.0);
    // The part started at local height 1, so a negative height means it has dropped by more than a
    // whole unit.
    EXPECT_LT(robot->transform()->children()[0]->local_position().y, 0.0f);  // falling
    sim.run_for(1.05);
    EXPECT_FALSE(robot->active_self());
    EXPECT_EQ(robot->transform()->parent(), holder->transform());
    // The robot was never placed by the test, so matching the holder's 20 on x shows that it moved
    // to its new parent's origin and did not keep its old world position.
    EXPECT_EQ(robot->transform()->position(), Vec3(20, 0, 0));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(robot->transform()->children()[i]->local_position(), places[i]);
    EXPECT_TRUE(bodies[0]->is_kinematic);
    EXPECT_TRUE(bodies[1]->is_kinematic);
}

TEST(SpawnPointsOnMesh, TakesTheMeshOfItsFilterWhenItStarts) {
    Sim sim;
    GameObject* block = sim.object("Block");
    auto* renderer = block->add_component<engine::MeshRenderer>();
    renderer->mesh = "Box";
    auto* points = block->add_component<SpawnPointsOnMesh>();
    points->MeshOfObject = renderer;
    // The mesh is looked up at start, not when the component is added, so it is still null until a
    // frame has run.
    EXPECT_EQ(points->mesh(), nullptr);
    sim.frames(1);
    ASSERT_NE(points->mesh(), nullptr);
    EXPECT_GT(points->mesh()->vertex_count(), 0);
}
