/*
 * Checks how gunmen, a helicopter and enemy cars fight, die and come back, by building each in a
 * simulated world and advancing its clock by frames or seconds. The trigger and collision handlers
 * are called directly, so a test decides the exact frame of a contact instead of waiting for
 * physics to report it. Timed effects are bracketed, with one expectation shortly before the delay
 * runs out and another shortly after. The gunman tests share one builder and run at least a frame
 * after it before they strike or trigger anything.
 */
#include <gtest/gtest.h>

#include "engine/media/LineRenderer.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/GameManager.hpp"
#include "game/world/EnableOneEnemyCarAtOnce.hpp"
#include "game/world/EnemyAI.hpp"
#include "game/world/EnemyCarHealthSystem.hpp"
#include "game/world/EnemyHealth.hpp"
#include "game/world/EnemyHelicopterAI.hpp"
#include "tests/engine/packages/PlayerRig.hpp"
#include "tests/game/world/WorldScene.hpp"

using worldtest::WorldScene;

namespace {

// Plain pointers into the scene, owning nothing. Once the root is destroyed, the health, AI,
// animator and agent pointers dangle, so a test that outlives its gunman must fetch what it still
// needs beforehand.
struct Gunman {
    engine::GameObject* root = nullptr;
    EnemyHealth* health = nullptr;
    EnemyAI* ai = nullptr;
    engine::Animator* animator = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::GameObject* impact = nullptr;  // the impact effect's template
};

// A gunman laid out as its template is: body, capsule, agent, state machine, health and AI, a gun
// with its muzzle and tracer, a mesh, a ragdoll and a death effect, and the range sphere.
Gunman gunman(engine::testing::Sim& sim, const engine::Vec3& at, int health, bool poolable = true) {
    Gunman g;
    g.root = sim.object("Gunman");
    // The object stays inactive until the last reference is assigned, so its components first
    // become active with a complete set-up. Adding a component or field after the activation below
    // would break that order.
    g.root->set_active(false);
    g.root->set_tag("Enemy");
    g.root->transform()->set_position(at);
    g.root->add_component<engine::Rigidbody>()->constraints = engine::RigidbodyConstraints::FreezeRotation;
    auto* capsule = g.root->add_component<engine::CapsuleCollider>();
    capsule->center = {0, 1, 0};
    g.agent = g.root->add_component<engine::NavMeshAgent>();
    g.animator = g.root->add_component<engine::Animator>();
    g.ai = g.root->add_component<EnemyAI>();
    g.health = g.root->add_component<EnemyHealth>();
    g.health->Health = health;
    g.health->PoolableEnemy = poolable;
    g.health->EnemyArtificialIntelligence = g.ai;
    auto* gun = g.root->create_child("Gun");
    g.ai->Gun = gun;
    auto* muzzle = gun->create_child("Muzzle");
    // Muzzle and tracer both start switched off, so finding either one on later shows that a shot
    // did it.
    muzzle->set_active(false);
    g.ai->GunMuzzle = muzzle;
    auto* spawner = gun->create_child("Spawner")->transform();
    spawner->set_local_position({0, 1.5f, 0.6f});
    g.ai->GunBulletSpawner = spawner;
    auto* tracer = gun->create_child("Tracer")->add_component<engine::LineRenderer>();
    tracer->set_enabled(false);
    g.ai->TargetLine = tracer;
    g.impact = engine::templates::create("Impact");
    g.ai->GunHit = g.impact;
    g.health->CharacterMeshes.emplace_back(g.root->create_child("Body")->add_component<engine::SkinnedMeshRenderer>());
    // Doll and effect are separate scene objects rather than children of the gunman, so their own
    // active flags can still be read after the gunman has been hidden or destroyed.
    for (auto* name : {"DeathDoll", "DeathEffect"}) {
        auto* go = sim.object(name);
        go->set_active(false);
        (std::string(name) == "DeathDoll" ? g.health->DeathDoll : g.health->DeathEffect) = go;
    }
    // The range trigger sits on its own child, apart from the body's capsule. Death has to switch
    // off both colliders, and the first test checks each.
    auto* range = g.root->create_child("Range");
    auto* sphere = range->add_component<engine::SphereCollider>();
    sphere->is_trigger = true;
    sphere->radius = 8;
    g.health->EnemyRangeSphere = range;
    g.root->set_active(true);
    return g;
}

}  // namespace

// Walks a poolable gunman through its whole cycle: death switches off body, gun and colliders and
// shows the doll, and the reset about three seconds later undoes that and restores the full 100
// health.
TEST(EnemyHealth, OneSmashOfFullHealthKillsAndASecondOnTheDeadChangesNothing) {
    WorldScene s;
    Gunman g = gunman(s.sim, {5, 0, 5}, 100);
    s.sim.frames(1);
    g.health->DealDamage(100);
    EXPECT_TRUE(g.health->IsDead());
    EXPECT_FALSE(g.animator->enabled());
    EXPECT_FALSE(g.agent->enabled());
    EXPECT_FALSE(g.root->get_component<engine::CapsuleCollider>()->enabled());
    EXPECT_FALSE(g.health->EnemyRangeSphere->get_component<engine::SphereCollider>()->enabled());
    EXPECT_TRUE(g.root->get_component<engine::Rigidbody>()->is_kinematic);
    EXPECT_FALSE(g.health->CharacterMeshes[0]->enabled());
    EXPECT_FALSE(g.ai->Gun->active_self());
    EXPECT_TRUE(g.health->DeathDoll->active_self());
    EXPECT_TRUE(g.health->DeathEffect->active_self());
    EXPECT_EQ(g.health->DeathEffect->transform()->position(), engine::Vec3(5, 0, 5));
    // Both ways into death are tried again on the dead gunman. The kill list must still hold it
    // exactly once, or a quest would count one gunman several times.
    g.health->DealDamage(100);
    g.health->Die();
    EXPECT_EQ(s.quest->killed, std::vector<const engine::GameObject*>{g.root});
    // At 3.05 s the body is still there, and at 3.15 s it has been put away and reset, which
    // places the reset between those two times.
    s.sim.run_for(3.05);
    EXPECT_TRUE(g.root->active_self());
    s.sim.run_for(0.1);
    EXPECT_FALSE(g.root->active_self());
    EXPECT_FALSE(g.health->IsDead());
    EXPECT_EQ(g.health->Health, 100);
    EXPECT_FALSE(g.health->DeathDoll->active_self());
    EXPECT_TRUE(g.ai->Gun->active_self());
    EXPECT_TRUE(g.health->CharacterMeshes[0]->enabled());
    EXPECT_FALSE(g.root->get_component<engine::Rigidbody>()->is_kinematic);
    EXPECT_FALSE(g.ai->PatrolMode);  // not a gang member
}

// The blow of 40 exceeds the 30 health, so this also covers damage that overshoots zero. The
// gunman must exist at 2.95 s and be gone at 3.05 s, ahead of the moment when a poolable one would
// be reset.
TEST(EnemyHealth, ANonPoolableGunmanIsDestroyedAtThreeSecondsWithoutItsReset) {
    WorldScene s;
    Gunman g = gunman(s.sim, {5, 0, 5}, 30, /*poolable=*/false);
    s.sim.frames(1);
    // The reference turns false when its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> alive(g.root);
    // Fetched now because the health component that holds it disappears together with the gunman.
    // The doll staying active at the end proves that no reset ran, since a reset hides it.
    engine::GameObject* doll = g.health->DeathDoll.get();
    g.health->DealDamage(40);
    s.sim.run_for(2.95);
    EXPECT_TRUE(alive);
    s.sim.run_for(0.1);
    EXPECT_FALSE(alive);
    s.sim.run_for(0.5);  // the reset that was due at 3.1 s finds nothing
    EXPECT_TRUE(doll->active_self());
}

// Patrol mode returns only for a gang member that no quest created. The three cases are a plain
// gang member, a gang member made by a quest, and a gunman that is neither.
TEST(EnemyHealth, AResetGangMemberComesBackInPatrolModeUnlessTheQuestMadeIt) {
    struct Case {
        bool mobster, quest, patrol;
    };
    for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        WorldScene s;
        Gunman g = gunman(s.sim, {5, 0, 5}, 10);
        g.health->MobsterEnemy = c.mobster;
        g.health->QuestEnemy = c.quest;
        // Set beforehand so that the reset has something to clear. It is cleared in the same case
        // that restores patrol mode and stays set in the other two.
        g.health->Hit = true;
        s.sim.frames(1);
        g.health->DealDamage(10);
        s.sim.run_for(3.2);
        EXPECT_EQ(g.ai->PatrolMode, c.patrol) << c.mobster << c.quest;
        EXPECT_EQ(g.health->Hit, !c.patrol);
    }
}

// Entering the range stops the agent and starts the shooting animation, and leaving it does the
// reverse. Three rounds are run because a switch that works only the first time would pass a
// single round.
TEST(EnemyAI, EnteringAndLeavingTheRangeTogglesChasingAndShootingEachTime) {
    WorldScene s;
    Gunman g = gunman(s.sim, {5, 0, 5}, 100);
    s.sim.add<GameManager>("GameManager")->ActivePlayer = s.player;
    s.sim.frames(1);
    for (int round = 0; round < 3; ++round) {
        g.ai->on_trigger_enter(*s.playerCollider);
        EXPECT_FALSE(g.agent->enabled()) << round;
        EXPECT_TRUE(g.animator->get_bool("Shooting")) << round;
        s.sim.frames(2);
        g.ai->on_trigger_exit(*s.playerCollider);
        EXPECT_TRUE(g.agent->enabled()) << round;
        EXPECT_FALSE(g.animator->get_bool("Shooting")) << round;
        s.sim.frames(2);
    }
    // In patrol mode the player is ignored.
    g.ai->PatrolMode = true;
    // The last round ended with the agent enabled, so finding it still enabled means that entering
    // had no effect.
    g.ai->on_trigger_enter(*s.playerCollider);
    EXPECT_TRUE(g.agent->enabled());
}

// Runs the same shot with and without a wall. The gunman stands at z -6 and the player at z 4, and
// the wall fills z -0.25 to 0.25 up to a height of 3, so it crosses the line from the spawner at
// height 1.5.
TEST(EnemyAI, AShotStoppedByAWallShowsNothingButIsSpent) {
    for (const bool wall : {false, true}) {
        WorldScene s;
        Gunman g = gunman(s.sim, {0, 0, -6}, 100);
        s.player->transform()->set_position({0, 0, 4});
        s.sim.add<GameManager>("GameManager")->ActivePlayer = s.player;
        if (wall) {
            auto* w = s.sim.object("Wall");
            w->transform()->set_position({0, 1, 0});
            w->add_component<engine::BoxCollider>()->size = {6, 4, 0.5f};
        }
        s.sim.frames(2);
        // Arms the shot by hand. The following stay event spends it whether or not the line
        // reaches the player, so a blocked gunman does not keep a shot ready for later.
        g.ai->ActivateGunMuzzle();
        EXPECT_TRUE(g.ai->ShotArmed());
        g.ai->on_trigger_stay(*s.playerCollider);
        EXPECT_FALSE(g.ai->ShotArmed()) << wall;
        EXPECT_EQ(s.sim.logged("Player Found"), !wall);
        EXPECT_EQ(worldtest::count_named("Impact(Clone)"), wall ? 0 : 1);
        EXPECT_EQ(g.ai->TargetLine->enabled(), !wall);
        if (!wall) {
            // The tracer ends at z 3.5, half a unit short of the player's own position at z 4,
            // because it stops at the surface it hits and not at the centre.
            EXPECT_NEAR(g.ai->TargetLine->get_position(1).z, 3.5f, 0.01f);
        }
        // The stay also put the gunman into shooting mode, once.
        EXPECT_TRUE(g.ai->InShootingMode());
    }
}

// This gunman is in shooting mode after one frame although no enter event was sent. It has no gun,
// muzzle or health, so starting and chasing must work without them.
TEST(EnemyAIAgent, ATutorialGunmanStartsShootingAndChasesTheControllerObject) {
    WorldScene s({60}, {0, 0, 0});
    auto* go = s.sim.object("Tutor");
    go->set_active(false);
    go->transform()->set_position({15, 0, 0});
    auto* agent = go->add_component<engine::NavMeshAgent>();
    go->add_component<engine::Animator>();
    auto* ai = go->add_component<EnemyAIAgent>();
    ai->TutorialEnemy = true;
    go->set_active(true);
    s.sim.frames(1);
    EXPECT_TRUE(ai->InShootingMode());
    EXPECT_FALSE(agent->enabled());
    ai->on_trigger_exit(*s.playerCollider);
    s.sim.run_for(1.0);
    // It began at x 15, so being below 13 means it covered more than two units within the second
    // after the player left its range.
    EXPECT_LT(go->transform()->position().x, 13.0f);
}

// The shot is armed on frame 50 and again on frame 150. Frames are counted exactly here, so adding
// a step anywhere in the test shifts every later expectation.
TEST(EnemyHelicopterAI, ArmsAShotFiftyFramesInThenEveryHundredAndFiresOnlyAtThePlayer) {
    WorldScene s;
    auto* heli = s.sim.object("Helicopter");
    heli->transform()->set_position({0, 0, -10});
    auto* gun = heli->add_component<EnemyHelicopterAI>();
    gun->GunBulletSpawner = heli->create_child("Spawner")->transform();
    gun->GunBulletSpawner->set_local_position({0, 1, 1});
    auto* muzzle = heli->create_child("Muzzle");
    muzzle->set_active(false);
    gun->GunMuzzle = muzzle;
    gun->Missile = engine::templates::create("Missile");
    s.sim.frames(49);
    EXPECT_FALSE(gun->ShotArmed());
    s.sim.frames(1);
    EXPECT_TRUE(gun->ShotArmed());
    // The enter event comes first so that the player counts as in range before the stay event asks
    // for a shot.
    gun->on_trigger_enter(*s.playerCollider);
    gun->on_trigger_stay(*s.playerCollider);
    EXPECT_FALSE(gun->ShotArmed());
    EXPECT_TRUE(s.sim.logged("Did Hit"));
    EXPECT_EQ(worldtest::count_named("Missile(Clone)"), 1);
    EXPECT_TRUE(muzzle->active_self());
    s.sim.frames(63);  // just over the second of the muzzle flash
    EXPECT_FALSE(muzzle->active_self());
    gun->on_trigger_stay(*s.playerCollider);  // not armed: nothing
    EXPECT_EQ(worldtest::count_named("Missile(Clone)"), 1);
    // This is 36 frames: 50 + 63 + 36 = 149, the last frame before the second shot is armed.
    s.sim.frames(100 - 63 - 1);
    EXPECT_FALSE(gun->ShotArmed());
    s.sim.frames(1);  // 100 frames after the first
    EXPECT_TRUE(gun->ShotArmed());
    // Disabling the component must also forget the player, even though no exit event was sent.
    gun->set_enabled(false);
    EXPECT_FALSE(gun->PlayerInRange());
}

// Follows the shared count as cars are switched on in turn. The second car ends inactive with the
// count at 0 while the first is still active, so the third finds 0, just as the first did, and
// stays.
TEST(EnableOneEnemyCarAtOnce, TheSecondCarLeavesAtOnceAndTheThirdStays) {
    engine::testing::Sim sim;
    std::vector<engine::GameObject*> cars;
    for (int i = 0; i < 3; ++i) {
        auto* car = sim.object("EnemyCar" + std::to_string(i));
        car->set_active(false);
        // Added while the car is inactive, so the check runs when the test activates that car and
        // the order of arrival is under its control.
        car->add_component<EnableOneEnemyCarAtOnce>();
        cars.push_back(car);
    }
    cars[0]->set_active(true);
    EXPECT_EQ(EnableOneEnemyCarAtOnce::carsEnabledCount.get(), 1);
    cars[1]->set_active(true);
    EXPECT_FALSE(cars[1]->active_self());
    EXPECT_EQ(EnableOneEnemyCarAtOnce::carsEnabledCount.get(), 0);
    cars[2]->set_active(true);
    EXPECT_TRUE(cars[2]->active_self());
    EXPECT_TRUE(cars[0]->active_self());
    EXPECT_EQ(EnableOneEnemyCarAtOnce::carsEnabledCount.get(), 1);
}

// With 30 health and 10 damage a collision, the values run 30, 20, 10, 0, and only the last step
// brings the explosion and the reward.
TEST(EnemyCarHealthSystem, DiesOnTheThirdCollisionWhileUnderControlAndNeverWhileNot) {
    engine::testing::Sim sim;
    rig::ground(sim);
    auto* car = rig::car(sim, {0, 0.5f, 0});
    auto* go = car->game_object();
    auto* sign = sim.object("OutOfControl");
    auto* health = go->add_component<EnemyCarHealthSystem>();
    health->totalHealth = 30;
    health->damage = 10;
    health->sp = sign;
    health->particleDestroy = engine::templates::create("Blast");
    auto* player = sim.object("Player");
    player->set_tag("Player");
    // A collision made by hand, with only the other object filled in; that object's tag is the
    // player's.
    engine::Collision hit;
    hit.game_object = player;
    // Falling onto its wheels the car is not yet under control: bumps do nothing.
    sim.frames(1);
    ASSERT_FALSE(car->under_control());
    health->on_collision_enter(hit);
    EXPECT_EQ(health->currentHealth, 30);
    EXPECT_TRUE(sign->active_self());
    sim.run_for(2.0);
    ASSERT_TRUE(car->under_control());
    EXPECT_FALSE(sign->active_self());
    // The stored total is read first and compared by difference, so a value already saved does not
    // matter.
    const int km = engine::prefs::get_int("KiloMeters", 0);
    health->on_collision_enter(hit);
    health->on_collision_enter(hit);
    EXPECT_EQ(health->currentHealth, 10);
    EXPECT_EQ(worldtest::count_named("Blast(Clone)"), 0);
    health->on_collision_enter(hit);
    EXPECT_EQ(worldtest::count_named("Blast(Clone)"), 1);
    EXPECT_EQ(engine::prefs::get_int("KiloMeters", 0), km + 1000);
    health->TakeDamage(10);  // dead already: nothing more
    EXPECT_EQ(engine::prefs::get_int("KiloMeters", 0), km + 1000);
    // The wreck is still present 1.15 s after death and gone at 1.25 s, with its health back at 30
    // so that the car can be used again.
    sim.run_for(1.15);
    EXPECT_TRUE(go->active_self());
    sim.run_for(0.1);
    EXPECT_FALSE(go->active_self());
    EXPECT_EQ(health->currentHealth, 30);
}
