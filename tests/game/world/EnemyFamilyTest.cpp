/*
 * Tests the shooters that choose between idling, walking and shooting, along with their damage,
 * death and set-up messages. Most tests place the player a chosen distance from the shooter, run a
 * few frames and read the state the shooter settled on. Damage is sent as a message by name, with
 * an amount for the humanoid and without one for the legacy shooter. Two small checks at the end
 * cover angle clamping and the colour of a position marker.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/sdk/Analytics.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/world/EnemyPositionGizmo.hpp"
#include "game/world/HumanoidAi.hpp"
#include "game/world/LegacyEnemyAi.hpp"
#include "tests/game/world/WorldScene.hpp"

using worldtest::WorldScene;

namespace {

// Pointers into the scene for one built shooter; the scene owns the objects.
struct Shooter {
    engine::GameObject* root = nullptr;
    HumanoidAi* ai = nullptr;
    engine::GameObject* bullet = nullptr;  // the template
};

// A humanoid shooter at the origin facing +z with two muzzle points, hunting the player.
Shooter humanoid(WorldScene& s, float targetDistance) {
    Shooter h;
    s.player->transform()->set_position({0, 0, targetDistance});
    h.root = s.sim.object("Shooter");
    h.root->set_active(false);
    h.root->add_component<engine::NavMeshAgent>();
    h.root->add_component<engine::Animator>();
    h.ai = h.root->add_component<HumanoidAi>();
    h.ai->tagToDetect = "Player";
    h.ai->target = s.player->transform();
    h.bullet = engine::templates::create("Bullet");
    h.ai->bullet = h.bullet;
    // Each point serves as both a muzzle flash and a bullet spawn point, so the shooter has two of
    // each. The damage and bullet counts below depend on that number.
    for (float x : {-0.3f, 0.3f}) {
        auto* muzzle = h.root->create_child("Muzzle")->transform();
        muzzle->set_local_position({x, 1.2f, 0.5f});
        muzzle->game_object()->set_active(false);
        h.ai->muzzleFlash.emplace_back(muzzle);
        h.ai->bulletSpwnPoint.emplace_back(muzzle);
    }
    // Activated last, so the shooter starts with its target, bullet and muzzles already assigned.
    h.root->set_active(true);
    return h;
}

}  // namespace

// At 25 units the shooter idles whatever it sees, and at 15 with sight it walks. At 8 units sight
// decides: with it the shooter fires, without it the shooter keeps walking closer.
TEST(EnemyDecision, WalksShootsOrStandsByDistanceAndSight) {
    struct Case {
        float distance;
        bool sight;
        const char* state;
    };
    for (const Case c : {Case{25, true, "idle"}, Case{15, true, "walk"}, Case{8, true, "shoot"},
                         Case{8, false, "walk"}, Case{25, false, "idle"}}) {
        WorldScene s;
        Shooter h = humanoid(s, c.distance);
        // Sight is set by hand, and only three frames follow, so the shooter's own sight check has
        // no time to replace the value.
        h.ai->detect = c.sight;
        s.sim.frames(3);
        EXPECT_EQ(h.ai->animatorStae, c.state) << c.distance << " " << c.sight;
        EXPECT_EQ(h.root->get_component<engine::Animator>()->get_bool("walk"), std::string(c.state) == "walk");
    }
}

// Covers the second way into shooting: arriving at the stopping distance is enough even without
// sight.
TEST(EnemyDecision, WithoutSightItWalksUpToTheStoppingDistanceThenShoots) {
    WorldScene s;
    Shooter h = humanoid(s, 8);
    auto* agent = h.root->get_component<engine::NavMeshAgent>();
    // From 8 units to 3 leaves 5 to walk, which takes about 0.83 s at speed 6, well inside the 1.5
    // s allowed.
    agent->stopping_distance = 3;
    agent->speed = 6;
    s.sim.frames(2);
    EXPECT_EQ(h.ai->animatorStae, "walk");
    s.sim.run_for(1.5);  // the sight check has not run yet
    EXPECT_EQ(h.ai->animatorStae, "shoot");
    EXPECT_LE(engine::distance(h.root->transform()->position(), s.player->transform()->position()), 3.05f);
}

// Three cycles with two spawn points make 6 casts, and each cast that hits creates a bullet at
// both muzzles, hence 12 bullets. An animated target is hit just as often but receives no damage
// message.
TEST(EnemyShooting, EachCycleCastsOneLinePerSpawnPointAndDamagesATargetWithoutAStateMachine) {
    for (const bool animated : {false, true}) {
        WorldScene s;
        auto* log = s.player->add_component<worldtest::MessageLog>();
        if (animated) s.player->add_component<engine::Animator>();
        Shooter h = humanoid(s, 8);
        h.ai->detect = true;
        h.ai->damage = 7;
        s.sim.run_for(2.5);  // cycles start at once, after 1 s and after 2 s
        EXPECT_EQ(worldtest::count_named("Bullet(Clone)"), 3 * 2 * 2) << animated;  // every muzzle, per hitting cast
        // The round brackets matter: they build six entries of 7, one per cast, where braces would
        // build the two entries 6 and 7.
        EXPECT_EQ(log->applyDamage, animated ? std::vector<int>{} : std::vector<int>(6, 7));
        EXPECT_EQ(s.sim.log_count("EnemyClass7"), animated ? 0 : 6);
    }
}

// At 25 units the shooter would stay idle, so the change to shooting one frame later can only come
// from the hit.
TEST(HumanoidAi, AHitGunmanThatFollowsOnHitShootsBackFromWhereItWouldStand) {
    WorldScene s;
    Shooter h = humanoid(s, 25);
    h.ai->ifFollowOnHit = true;
    h.ai->bloodParticle = engine::templates::create("Blood");
    h.ai->bloodParticlePosition = h.root->transform();
    s.sim.frames(2);
    EXPECT_EQ(h.ai->animatorStae, "idle");
    engine::send_message(h.root, "TakeDamage", 10);
    EXPECT_EQ(h.ai->currentHealth, 90);
    EXPECT_EQ(worldtest::count_named("Blood(Clone)"), 1);
    s.sim.frames(1);
    EXPECT_EQ(h.ai->animatorStae, "shoot");
}

// One message of 100 uses up the whole health. The coins are compared with the amount stored
// before, and the body must still be there at 2.95 s and gone at 3.05 s.
TEST(HumanoidAi, DeathPaysAHundredCoinsReportsTheKillOnceAndLeavesThreeSecondsLater) {
    WorldScene s;
    Shooter h = humanoid(s, 25);
    s.sim.frames(1);
    const int coins = engine::prefs::get_int("Coins", 0);
    engine::send_message(h.root, "TakeDamage", 100);
    EXPECT_TRUE(h.ai->isDead);
    EXPECT_EQ(engine::prefs::get_int("Coins", 0), coins + 100);
    EXPECT_TRUE(h.root->get_component<engine::Animator>()->get_bool("dead"));
    EXPECT_EQ(worldtest::count_named("Blood(Clone)"), 0);
    // Events that lack the field read as 0 and are skipped, so only kill reports are counted.
    int killed = 0;
    for (const auto& e : engine::analytics::events())
        if (e.name == "InGame" && e.params.value("EnemyKilled", 0) == 1) ++killed;
    EXPECT_EQ(killed, 1);
    s.sim.run_for(2.95);
    EXPECT_TRUE(h.root->active_self());
    s.sim.run_for(0.1);
    EXPECT_FALSE(h.root->active_self());
}

// The object has neither an animator nor an animation component. Set-up must report this and carry
// on, which shows in the current health still being filled from the total of 40.
TEST(Enemy, SetUpLogsWhatIsMissingByAnimationType) {
    struct Case {
        Enemy::AnimationType type;
        const char* line;
    };
    for (const Case c : {Case{Enemy::AnimationType::Generic, "Please Define Animation Type"},
                         Case{Enemy::AnimationType::Legacy, "Animation Component not found"}}) {
        engine::testing::Sim sim;
        auto* go = sim.object("Shooter");
        go->set_active(false);
        auto* ai = go->add_component<LegacyEnemyAi>();
        ai->animType = c.type;
        ai->totalHealth = 40;
        go->set_active(true);
        sim.frames(1);
        EXPECT_TRUE(sim.logged(c.line));
        EXPECT_FALSE(ai->animLegacy);
        EXPECT_FALSE(ai->animMechanim);
        EXPECT_EQ(ai->currentHealth, 40);
        EXPECT_FALSE(sim.logged("Here"));  // only a bare shooter says that
    }
}

TEST(LegacyEnemyAi, PlaysItsNamedClipsAndTakesDamageByItsOwnAmount) {
    WorldScene s;
    s.player->transform()->set_position({0, 0, 15});
    auto* go = s.sim.object("Legacy");
    go->set_active(false);
    go->add_component<engine::NavMeshAgent>();
    auto* player = go->add_component<engine::Animation>();
    // Automatic play is turned off so that a playing clip can only have been started by the
    // shooter.
    player->play_automatically = false;
    for (const char* clip : {"Walk", "Idle", "Rocket", "Die"}) player->add_clip(clip, 1, engine::WrapMode::Loop);
    auto* ai = go->add_component<LegacyEnemyAi>();
    ai->animType = Enemy::AnimationType::Legacy;
    // These names must match the clips added above, since the clips are played by name.
    ai->animData.walk = "Walk";
    ai->animData.idle = "Idle";
    ai->animData.shootRocket = "Rocket";
    ai->animData.death = "Die";
    ai->tagToDetect = "Player";
    ai->target = s.player->transform();
    ai->damage = 50;
    go->set_active(true);
    s.sim.frames(2);
    EXPECT_EQ(ai->animatorStae, "walk");
    EXPECT_TRUE(player->is_playing("Walk"));
    // Sent without an amount, so the shooter subtracts its own damage value: 100 to 50, then to 0.
    engine::send_message(go, "TakeDamage");
    EXPECT_EQ(ai->currentHealth, 50);
    engine::send_message(go, "TakeDamage");
    EXPECT_TRUE(ai->isDead);
    EXPECT_TRUE(player->is_playing("Die"));
    s.sim.frames(2);
    EXPECT_TRUE(player->is_playing("Die"));  // the dead decide nothing
}

// Set-up is called directly here, on an object without an agent, and the message must carry the
// object's name.
TEST(Enemy, ABareShooterSaysHereAndReportsAMissingAgent) {
    engine::testing::Sim sim;
    auto* enemy = sim.add<Enemy>("Bare");
    sim.frames(1);
    EXPECT_TRUE(sim.logged("Here"));
    enemy->SetUpAi();
    EXPECT_TRUE(sim.logged("NavMeshAgent not found on Bare"));
}

// An angle is first shifted by full turns: 350 becomes -10, and -300 becomes 60. If no turn fits,
// the nearer end wins: 200 is 170 above 30, but as -160 it is only 130 below -30, so the result is
// -30. A tie, as with 180 in -90 to 90, goes to the upper end.
TEST(HumanoidAi, ClampAngleWrapsIntoTheRangeOrTakesTheNearerEnd) {
    struct Case {
        float angle, min, max, want;
    };
    for (const Case c : {Case{350, -30, 30, -10}, Case{20, -30, 30, 20}, Case{-10, 10, 80, 10},
                         Case{-300, 10, 80, 60}, Case{200, -30, 30, -30}, Case{100, -30, 30, 30},
                         Case{180, -90, 90, 90}}) {
        EXPECT_FLOAT_EQ(HumanoidAi::ClampAngle(c.angle, c.min, c.max), c.want)
            << c.angle << " in " << c.min << ".." << c.max;
    }
}

TEST(EnemyPositionGizmo, TakesTheColourOfItsParentsNumber) {
    engine::testing::Sim sim;
    auto* group = sim.object("5");
    auto* gizmo = group->create_child("Spot")->add_component<EnemyPositionGizmo>();
    ASSERT_TRUE(gizmo->GizmoColor());
    EXPECT_EQ(*gizmo->GizmoColor(), (engine::Color{0, 1, 0, 1}));
    // Renaming the parent takes effect on the next call, so the colour is looked up each time. A
    // number without a colour and a name that is no number both give null.
    group->set_name("9");
    EXPECT_EQ(gizmo->GizmoColor(), nullptr);
    group->set_name("Gunmen");
    EXPECT_EQ(gizmo->GizmoColor(), nullptr);
}
