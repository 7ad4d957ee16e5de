/*
 * Pedestrians are put together from the shared fixtures, or from the Pedestrian0 template, and
 * driven by where the player stands and by ToggleHit or DealDamage calls. The AI turns those into
 * mover settings, animator triggers and switched components, and the tests read these back.
 * Trigger records pile up, so they are cleared just before the action under test. Knock-downs are
 * measured in frames, not seconds, which is why many waits count steps.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Template.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "game/core/GameManager.hpp"
#include "game/world/CivilianAI.hpp"
#include "game/world/EnemyAI.hpp"
#include "game/world/FallPose.hpp"
#include "game/world/HumanAI.hpp"
#include "game/world/LifeParent.hpp"
#include "game/world/LifeSpawner.hpp"
#include "tests/game/world/WorldFixtures.hpp"

using namespace world_test;
using engine::testing::Sim;

namespace {

// A pedestrian walking +z along a chain of waypoints 10 m apart, starting at the first.
Pedestrian walker_on_road(Sim& sim, std::vector<WayPoint*>& road) {
    // The four waypoints lie at z = 0, 10, 20 and 30. The walker stands on the second and heads
    // for the third, so it has road on both sides and can turn back.
    GameObject* net = sim.object("Road");
    road = chain(net, 4, Vec3(0, 0, 0));
    for (WayPoint* w : road) w->Width = 0.1f;
    Pedestrian p = pedestrian(sim.object("Walker"));
    p.root->transform()->set_position(Vec3(0, 0, 10));
    p.navigator->CurrentWayPoint = road[2];
    return p;
}

}  // namespace

TEST(HumanAI, ThePlayerNineUnitsAheadTurnsThePedestrianBackFasterAndSharper) {
    Sim sim;
    std::vector<WayPoint*> road;
    Pedestrian p = walker_on_road(sim, road);
    GameObject* player = player_at(sim, Vec3(0, 0, 40));
    // At 30 units the player is too far away to frighten anyone, which makes the flight below the
    // result of the move alone.
    sim.frames(3);
    EXPECT_FALSE(p.ai->isRunningAway);
    player->transform()->set_position(Vec3(0, 0, 19.5f));  // 9 ahead, beyond the next waypoint
    // Cleared right before the step that starts the flight, so the count of one further down
    // covers that step and the 30 frames after it: the trigger is set on entering the flight, not
    // on each frame of it.
    p.animator->clear_parameter_writes();
    sim.step();
    EXPECT_TRUE(p.ai->isRunningAway);
    EXPECT_EQ(p.navigator->Direction, 1);
    EXPECT_EQ(p.mover->MovementSpeed, 4.0f);
    EXPECT_EQ(p.mover->RotationSpeed, 330.0f);
    sim.frames(30);
    EXPECT_EQ(count(p.animator->triggers_set(), "AggressiveMode"), 1);
    // It heads back down the chain.
    EXPECT_LT(p.mover->Destination.z, 10.0f);
    // A dot product above 0.5 puts the walker within 60 degrees of straight back, so the turn need
    // not be finished.
    EXPECT_GT(glm::dot(p.root->transform()->forward(), Vec3(0, 0, -1)), 0.5f);
}

TEST(HumanAI, ABumpFromBehindFallsFrontAndFromTheFrontFallsBack) {
    struct Case {
        float player_z;
        const char* fall;
        const char* line;
    };
    // The walker faces +z, so a player at z = -3 is behind it and pushes it onto its front, and
    // one at z = 3 knocks it onto its back.
    for (const Case c : {Case{-3, "FallFront", "ANIMATION CALLED"}, Case{3, "FallBack", "ANIMATION B CALLED"}}) {
        Sim sim;
        Pedestrian p = pedestrian(sim.object("Walker"));
        GameObject* player = player_at(sim, Vec3(0, 0, c.player_z));
        // The side of the bump is judged from the manager's ActivePlayer, since ToggleHit itself
        // is told nothing about who bumped.
        sim.add<GameManager>("GameManager")->ActivePlayer = player;
        sim.step();
        p.animator->clear_parameter_writes();
        p.ai->ToggleHit(true);
        // The fall, then "Idle": the player this close holds the fleeing pedestrian's mover.
        EXPECT_EQ(p.animator->triggers_set(), (std::vector<std::string>{c.fall, "Idle"})) << c.fall;
        EXPECT_TRUE(sim.logged(c.line));
        EXPECT_TRUE(p.ai->Hit);
    }
}

TEST(CharacterHitDetector, TheKnockDownLastsOneHundredTwentyFramesAtAnyFrameRate) {
    // 120 frames are two seconds at 60 fps and four at 30, so a knock-down timed in seconds would
    // fail one of the two rates.
    for (const double fps : {60.0, 30.0}) {
        Sim sim(fps);
        Pedestrian p = pedestrian(sim.object("Walker"));
        p.root->transform()->set_position(Vec3(0, 0, 0));
        GameObject* player = player_at(sim, Vec3(0, 0, 30));
        player->add_component<engine::CapsuleCollider>();
        // Kinematic, so the contact cannot push the player away from where the test puts it.
        player->add_component<engine::Rigidbody>()->is_kinematic = true;
        sim.step();
        player->transform()->set_position(Vec3(0, 0, 0.2f));
        sim.step();
        ASSERT_TRUE(p.ai->Hit) << fps;
        // The player leaves at once, so that no fresh contact can restart the count.
        player->transform()->set_position(Vec3(0, 0, 30));
        // After 118 frames the pedestrian is still down; two more make 120 and end it.
        sim.frames(118);
        EXPECT_TRUE(p.ai->Hit) << fps;
        sim.frames(2);
        EXPECT_FALSE(p.ai->Hit) << fps;
        (void)sim;
    }
}

TEST(HumanAI, AHostilePedestrianShootsOnceAndAfterDeathAndResetOnlyFalls) {
    Sim sim;
    Pedestrian p = pedestrian(sim.object("Walker"));
    auto* agent = p.root->add_component<engine::NavMeshAgent>();
    // Agent, shooter, gun and cross-hair all start switched off, so finding them on later shows
    // that the hit did it.
    agent->set_enabled(false);
    auto* shooter = p.root->add_component<EnemyAI>();
    shooter->set_enabled(false);
    GameObject* gun = p.root->create_child("Gun");
    gun->set_active(false);
    shooter->Gun = gun;
    GameObject* cross = sim.object("CrossHair");
    cross->set_active(false);
    p.ai->CrossHair = cross;
    p.ai->HostileBehaviour = true;
    GameObject* player = player_at(sim, Vec3(0, 0, 30));
    sim.add<GameManager>("GameManager")->ActivePlayer = player;
    sim.step();

    // Turning hostile hands the body over: the agent and shooter take charge, while the AI object,
    // mover and detector are switched off so that the two do not steer it together.
    p.ai->ToggleHit(true);
    EXPECT_TRUE(p.ai->OnVengence);
    EXPECT_TRUE(p.ai->IsNowHostile);
    EXPECT_TRUE(shooter->enabled());
    EXPECT_TRUE(agent->enabled());
    EXPECT_TRUE(gun->active_self());
    EXPECT_TRUE(cross->active_self());
    EXPECT_FALSE(p.ai->game_object()->active_self());
    EXPECT_FALSE(p.mover->enabled());
    EXPECT_FALSE(p.detector->enabled());
    EXPECT_TRUE(p.root->get_component<engine::SphereCollider>()->enabled());

    p.health->DealDamage(100);
    EXPECT_FALSE(shooter->enabled());
    EXPECT_FALSE(gun->active_self());
    EXPECT_FALSE(cross->active_self());
    // Reset gives control back to the walking AI but leaves HostileBehaviour cleared, so this
    // pedestrian turns on the player once and later hits just knock it down.
    p.health->Reset();
    EXPECT_TRUE(p.ai->game_object()->active_self());
    EXPECT_FALSE(p.ai->HostileBehaviour);
    EXPECT_FALSE(p.ai->OnVengence);
    EXPECT_TRUE(p.mover->enabled());

    p.animator->clear_parameter_writes();
    p.ai->ToggleHit(true);
    EXPECT_FALSE(shooter->enabled());
    EXPECT_FALSE(p.ai->OnVengence);
    // The sum accepts either direction of fall, because this test is about falling once and not
    // about the side.
    EXPECT_EQ(count(p.animator->triggers_set(), "FallBack") + count(p.animator->triggers_set(), "FallFront"), 1);
}

TEST(CivilianHealth, DeathAtFortyAddsFiftyShowsTheRagdollAndTellsTheSpawner) {
    Sim sim;
    auto* score = sim.add<Score>("Level");
    auto* spawner = sim.add<LifeSpawner>("Spawner");
    spawner->NumberToSpawn = 1;
    Pedestrian p = pedestrian(sim.object("Walker"));
    // LifeParent is the link back to the spawner, through which the dead pedestrian gets into the
    // pool list.
    p.root->add_component<LifeParent>()->MyParent = spawner->game_object();
    GameObject* doll = p.root->create_child("DeathDoll");
    doll->set_active(false);
    p.health->DeathDoll = doll;
    sim.step();
    // 39 is one short of the limit; the next point makes 40 and kills.
    p.health->DealDamage(39);
    EXPECT_FALSE(p.health->IsDead);
    p.health->DealDamage(1);
    EXPECT_TRUE(p.health->IsDead);
    EXPECT_EQ(score->total, 50);
    EXPECT_TRUE(doll->active_self());
    ASSERT_EQ(spawner->PoolContainerList.size(), 1u);
    EXPECT_EQ(spawner->PoolContainerList[0].get(), p.root);
    EXPECT_TRUE(p.root->get_component<engine::Rigidbody>()->is_kinematic);
    EXPECT_FALSE(p.root->get_component<engine::CapsuleCollider>()->enabled());
    // Damage to a dead pedestrian must change nothing, or it would pay the 50 twice and stand in
    // the pool list twice.
    p.health->DealDamage(40);
    EXPECT_EQ(score->total, 50);
    EXPECT_EQ(spawner->PoolContainerList.size(), 1u);
}

TEST(CivilianAI, AModelAndRagdollOfDifferentBoneCountsCopyNothingAndSayWhy) {
    struct Case {
        int model_bones, doll_bones;
        bool copied;
    };
    // Bones are paired by child index, so one bone too many stops the whole copy. The swap from
    // model to ragdoll goes ahead in both cases.
    for (const Case c : {Case{20, 21, false}, Case{20, 20, true}}) {
        Sim sim;
        GameObject* walker = sim.object("Walker");
        auto* ai = walker->add_component<CivilianAI>();
        GameObject* model = walker->create_child("Model");
        GameObject* doll = walker->create_child("RagDoll");
        doll->set_active(false);
        for (int i = 0; i < c.model_bones; ++i)
            model->create_child("Bone")->transform()->set_position(Vec3(1, static_cast<float>(i), 0));
        for (int i = 0; i < c.doll_bones; ++i) doll->create_child("Bone");
        ai->CharacterModel = model;
        ai->RagDoll = doll;
        sim.step();
        ai->ToggleHit();
        EXPECT_EQ(sim.logged("-RAGDOLL AND CHARACTER BONES NUMBER MISMATCH-"), !c.copied);
        EXPECT_TRUE(doll->active_self());
        EXPECT_FALSE(model->active_self());
        EXPECT_TRUE(ai->Hit);
        // Model bone 5 was placed at (1, 5, 0). A ragdoll bone that received no copy is still at
        // the origin.
        EXPECT_EQ(doll->transform()->get_child(5)->position(), c.copied ? Vec3(1, 5, 0) : Vec3(0, 0, 0));
    }
}

TEST(PedestrianTemplate, ItsAnimatorWalksRunsFallsLiesAndGetsUpAsItsAITellsIt) {
    Sim sim;
    GameObject* player = player_at(sim, Vec3(0, 0, 40));
    sim.add<GameManager>("GameManager")->ActivePlayer = player;
    GameObject* walker = engine::instantiate(engine::templates::get("Pedestrian0"), Vec3(0, 0, 0));
    sim.step();
    auto* animator = walker->get_component<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    auto* ai = walker->transform()->find("AI")->game_object()->get_component<HumanAI>();
    auto* pose = walker->transform()->find("Body")->game_object()->get_component<FallPose>();
    ASSERT_NE(pose, nullptr);
    EXPECT_TRUE(animator->is_in_state("Walk"));

    player->transform()->set_position(Vec3(0, 0, 6));  // frightening
    sim.frames(2);
    EXPECT_TRUE(animator->is_in_state("Run")) << animator->current_state_name();

    struct Case {
        float player_z;
        const char* fall;
        const char* lying;
        float tilt;
    };
    // Both falls run on the same walker, so the second also shows that getting up leaves it ready
    // to fall again.
    for (const Case c : {Case{-3, "FallFront", "LieFront", 90}, Case{3, "FallBack", "LieBack", -90}}) {
        player->transform()->set_position(Vec3(0, 0, c.player_z));
        ai->ToggleHit(true);
        sim.step();
        EXPECT_TRUE(animator->is_in_state(c.fall)) << animator->current_state_name();
        sim.frames(15);
        // 16 frames after the hit the tilt must be between 20 and 80 % of the full angle, 18 to 72
        // degrees. Dividing by the signed angle lets one check serve both directions.
        EXPECT_GT(pose->Tilt() / c.tilt, 0.2f) << "on its way down";
        EXPECT_LT(pose->Tilt() / c.tilt, 0.8f) << "on its way down";
        sim.frames(45);
        EXPECT_TRUE(animator->is_in_state(c.lying)) << animator->current_state_name();
        EXPECT_EQ(pose->Tilt(), c.tilt);
        // 1 + 15 + 45 + 58 = 119 frames since the hit, the last one on which it must still lie.
        sim.frames(58);
        EXPECT_TRUE(animator->is_in_state(c.lying)) << "still down before the 120 frames";
        ai->ToggleHit(false);  // as the hit detector does at the 120th frame
        sim.step();
        // Either state is right, since a player this close can hold the walker in Idle.
        EXPECT_TRUE(animator->is_in_state("Walk") || animator->is_in_state("Idle")) << animator->current_state_name();
        sim.run_for(0.4);
        EXPECT_EQ(pose->Tilt(), 0.0f) << c.fall;
    }
}
