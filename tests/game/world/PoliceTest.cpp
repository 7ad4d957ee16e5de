/*
 * Runs police cars through chase, release, damage, reset and redispatch in a simulated world, and
 * checks the light and siren effects around them. The police_car() helper builds a car from
 * CarOptions; tests then call trigger handlers or DealDamage directly and step time to see the
 * delayed results. Chase and health share the car's root object: a release or a wreck ends with
 * the root inactive, and ResetCar clears the state so that reactivating the root starts a new
 * chase. Waits are split just before and just after a delay to pin its length.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "engine/media/Audio.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/media/Light.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "game/world/EnemyHelicopterAI.hpp"
#include "game/world/FlickeringLights.hpp"
#include "game/world/Lighting.hpp"
#include "game/world/PoliceCarAI.hpp"
#include "game/world/PoliceCarHealth.hpp"
#include "game/world/PoliceDispatch.hpp"
#include "game/world/PoliceLights.hpp"
#include "game/world/Rotator.hpp"
#include "tests/game/world/WorldScene.hpp"

using worldtest::WorldScene;

namespace {

struct Car {
    engine::GameObject* root = nullptr;
    PoliceCarAI* ai = nullptr;
    PoliceCarHealth* health = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* policeman = nullptr;  // the template

    engine::GameObject* child(const std::string& name) const { return root->transform()->find(name)->game_object(); }
};

// The defaults give an ordinary car of 90 health, 10 units along x. A test names just the fields
// it changes.
struct CarOptions {
    engine::Vec3 at{10, 0, 0};
    int health = 90;
    bool dual = false;
    bool transformer = false;
    bool tank = false;
    bool helicopter = false;
};

// A police car as its template is laid out: body, agent, state machine, chase and health, smoke
// and explosion effects, wheels and doors, the range sphere and the two policeman spots.
Car police_car(WorldScene& s, const CarOptions& o) {
    Car c;
    c.policeman = engine::templates::create("Policeman");
    c.policeman->set_tag("Enemy");
    // The template's animator and agent start disabled, so a test that finds one enabled on a
    // released policeman knows the release switched it on.
    c.policeman->add_component<engine::Animator>()->set_enabled(false);
    c.policeman->add_component<engine::NavMeshAgent>()->set_enabled(false);

    c.root = s.sim.object("PoliceCar");
    // Inactive until the car is complete, so its components wake with their fields and child
    // objects set. LowHealth, for one, is worked out from the Health given here.
    c.root->set_active(false);
    c.root->set_tag("Police");
    c.root->transform()->set_position(o.at);
    auto* body = c.root->add_component<engine::Rigidbody>();
    // A helicopter flies without gravity until it is destroyed, and the reset must turn gravity
    // off again.
    body->use_gravity = !o.helicopter;
    c.root->add_component<engine::BoxCollider>()->center = {0, 0.8f, 0};
    c.root->add_component<engine::NavMeshAgent>();
    c.animator = c.root->add_component<engine::Animator>();
    // Effects start inactive, so finding one active later shows that the health code turned it on.
    auto hidden = [](engine::GameObject* parent, const char* name) {
        auto* go = parent->create_child(name);
        go->set_active(false);
        return go;
    };
    c.ai = c.root->add_component<PoliceCarAI>();
    c.ai->PoliceMan = c.policeman;
    c.ai->PoliceManSpot = c.root->create_child("Spot")->transform();
    c.ai->PoliceManSpotB = c.root->create_child("SpotB")->transform();
    c.ai->PoliceManSpot->set_local_position({-1.5f, 0, 0});
    c.ai->PoliceManSpotB->set_local_position({1.5f, 0, 0});
    c.ai->DualPolice = o.dual;
    c.ai->TransformerPolice = o.transformer;
    if (o.helicopter) {
        c.root->add_component<EnemyHelicopterAI>();
    }
    c.health = c.root->add_component<PoliceCarHealth>();
    c.health->Health = o.health;
    // Dual and transforming cars still count as ordinary police cars; the tank and helicopter
    // options are what clear this flag.
    c.health->PoliceCar = !o.tank && !o.helicopter;
    c.health->TankCar = o.tank;
    c.health->Helicopter = o.helicopter;
    c.health->LightSmoke = hidden(c.root, "LightSmoke");
    c.health->HeavySmoke = hidden(c.root, "HeavySmoke");
    c.health->DeathExplosion = hidden(c.root, "Explosion");
    c.health->Wheels = c.root->create_child("Wheels");
    c.health->Doors = c.root->create_child("Doors");
    auto* range = c.root->create_child("RangeSphere");
    auto* sphere = range->add_component<engine::SphereCollider>();
    sphere->is_trigger = true;
    sphere->radius = 3;
    c.health->EnemyRangeSphere = range;
    auto* rotor = c.root->create_child("Rotor")->add_component<Rotator>();
    c.health->HeliCopterRotator = rotor;
    c.root->set_active(true);
    return c;
}

// Counts released policemen by tag. The template carries the same tag but is not counted: one
// release gives 1.
int policemen() { return static_cast<int>(engine::GameObject::find_game_objects_with_tag("Enemy").size()); }

}  // namespace

TEST(PoliceCar, OffTheMeshLogsOnceAFrameAndStillGivesUpOnAFarPlayer) {
    WorldScene s;
    // This spot is about 424 units from the origin on the ground plane, off the mesh and also far
    // past the 100-unit release rule tested below.
    Car c = police_car(s, {.at = {300, 0, 300}});
    s.sim.frames(5);
    EXPECT_EQ(s.sim.log_count("NOT ON NAVMESH"), 5);
    // The release rule still runs: out of play once the player is over 100 units away.
    c.ai->PoliceOut = true;
    s.sim.frames(1);
    EXPECT_EQ(s.sim.log_count("NOT ON NAVMESH"), 6);
    EXPECT_FALSE(c.root->active_self());
    EXPECT_FALSE(c.ai->PoliceOut);
}

TEST(PoliceCar, ChasesThePlayerOverTheMesh) {
    WorldScene s;
    Car c = police_car(s, {.at = {20, 0, 0}});
    s.sim.run_for(2.0);
    EXPECT_LT(c.root->transform()->position().x, 15.0f);
    EXPECT_FALSE(s.sim.logged("NOT ON NAVMESH"));
}

TEST(PoliceCar, ThePlayerTouchingTwiceReleasesOnceUntilTheCarIsReset) {
    WorldScene s;
    Car c = police_car(s, {});
    // The handlers are called directly, so the touch needs no physics contact. The first call sets
    // Once, and the later stay and enter calls then add no second policeman.
    c.ai->on_trigger_stay(*s.playerCollider);
    c.ai->on_trigger_stay(*s.playerCollider);
    c.ai->on_trigger_enter(*s.playerCollider);
    EXPECT_EQ(policemen(), 1);
    EXPECT_TRUE(c.ai->Once);
    EXPECT_TRUE(c.ai->PoliceOut);
    EXPECT_FALSE(c.root->get_component<engine::NavMeshAgent>()->enabled());
    EXPECT_TRUE(worldtest::WorldScene::wrote(*c.animator, "DoorOpen"));
    EXPECT_TRUE(c.ai->PoliceManObject->get_component<engine::Animator>()->enabled());
    // Two seconds on, the policeman's own AI moves it, not its animation.
    s.sim.run_for(2.05);
    EXPECT_FALSE(c.ai->PoliceManObject->get_component<engine::Animator>()->apply_root_motion);

    // Resetting clears both flags and leaves the root inactive. The agent, which the release had
    // switched off, is found on again after reactivation.
    c.health->ResetCar();
    EXPECT_FALSE(c.ai->Once);
    EXPECT_FALSE(c.ai->PoliceOut);
    EXPECT_FALSE(c.root->active_self());
    c.root->set_active(true);
    EXPECT_TRUE(c.root->get_component<engine::NavMeshAgent>()->enabled());
    c.ai->on_trigger_stay(*s.playerCollider);
    // The first policeman outlives the reset, so the second release brings the count to 2.
    EXPECT_EQ(policemen(), 2);
}

TEST(PoliceCar, ADualCarReleasesTwoPolicemenAtTheirSpots) {
    WorldScene s;
    Car c = police_car(s, {.dual = true});
    c.ai->on_trigger_stay(*s.playerCollider);
    ASSERT_TRUE(c.ai->PoliceManObject);
    ASSERT_TRUE(c.ai->PoliceManObjectB);
    EXPECT_EQ(policemen(), 2);
    // The car stands unturned at x 10 and the spots are 1.5 to either side, giving 8.5 and 11.5.
    // No frame has run since the release, so nobody has moved.
    EXPECT_EQ(c.ai->PoliceManObject->transform()->position(), engine::Vec3(8.5f, 0, 0));
    EXPECT_EQ(c.ai->PoliceManObjectB->transform()->position(), engine::Vec3(11.5f, 0, 0));
    EXPECT_TRUE(c.ai->PoliceManObjectB->get_component<engine::Animator>()->enabled());
    s.sim.run_for(2.05);
    EXPECT_FALSE(c.ai->PoliceManObjectB->get_component<engine::Animator>()->apply_root_motion);
}

TEST(PoliceCar, ATransformingCarLeavesItsRobotWithTheAgentOnAndIsGoneHalfASecondLater) {
    WorldScene s;
    Car c = police_car(s, {.transformer = true});
    c.ai->on_trigger_stay(*s.playerCollider);
    ASSERT_TRUE(c.ai->PoliceManObject);
    EXPECT_TRUE(c.ai->PoliceManObject->get_component<engine::NavMeshAgent>()->enabled());
    EXPECT_TRUE(WorldScene::wrote(*c.animator, "TransformToRobot"));
    EXPECT_FALSE(WorldScene::wrote(*c.animator, "DoorOpen"));
    // 0.45 seconds stop just short of the half-second delay and the next 0.1 go past it. The car
    // leaves by being deactivated, not by dying, so IsDead stays false.
    s.sim.run_for(0.45);
    EXPECT_TRUE(c.root->active_self());
    s.sim.run_for(0.1);
    EXPECT_FALSE(c.root->active_self());
    EXPECT_TRUE(c.ai->PoliceManObject->active_self());  // the robot stays
    EXPECT_FALSE(c.health->IsDead);
}

TEST(PoliceCarHealth, OneBlowOfFullHealthWrecksTheCarAndThreeSecondsLaterItIsWholeAndInactive) {
    WorldScene s;
    Car c = police_car(s, {.health = 90});
    // A third of the full 90, fixed when the car wakes. At this level or below, the smoke is
    // heavy.
    EXPECT_EQ(c.health->LowHealth, 30);
    // One blow from 90 to 0 skips both smoke stages, so neither effect may be showing.
    c.health->DealDamage(90);
    EXPECT_FALSE(c.health->LightSmoke->active_self());
    EXPECT_FALSE(c.health->HeavySmoke->active_self());
    EXPECT_TRUE(c.health->DeathExplosion->active_self());
    EXPECT_FALSE(c.health->Wheels->active_self());
    EXPECT_FALSE(c.health->Doors->active_self());
    EXPECT_FALSE(c.health->EnemyRangeSphere->get_component<engine::SphereCollider>()->enabled());
    EXPECT_FALSE(c.ai->enabled());
    EXPECT_FALSE(c.animator->enabled());
    EXPECT_TRUE(c.health->IsDead);
    c.health->DealDamage(10);  // a wreck explodes once
    // The three seconds run from the fatal blow. At 2.95 the wreck is still in play, and at 3.05
    // it has been reset and taken out.
    s.sim.run_for(2.95);
    EXPECT_TRUE(c.root->active_self());
    s.sim.run_for(0.1);
    EXPECT_FALSE(c.root->active_self());
    EXPECT_EQ(c.health->Health, 90);
    EXPECT_FALSE(c.health->IsDead);
    EXPECT_FALSE(c.health->DeathExplosion->active_self());
    EXPECT_TRUE(c.health->Wheels->active_self());
    EXPECT_TRUE(c.ai->enabled());
    EXPECT_TRUE(c.animator->enabled());
}

// The city sends a car out of play out again after a while: back at its start, whole, on a new chase.
TEST(PoliceDispatch, ACarOutOfPlaySetsOutAgainFromItsStartAfterTheDelay) {
    WorldScene s;
    Car wrecked = police_car(s, {.at = {20, 0, 0}});
    auto* dispatch = s.sim.object("Police")->add_component<PoliceDispatch>();
    dispatch->cars = {wrecked.root};
    dispatch->redispatchDelay = 5;
    // Called by hand once cars is filled, and before the car drives off, so the start it is later
    // sent back to is x 20.
    dispatch->awake();
    const engine::Quat start_rotation = wrecked.root->transform()->rotation();
    s.sim.run_for(1.0);
    EXPECT_LT(wrecked.root->transform()->position().x, 19.0f);  // under way
    wrecked.health->DealDamage(90);
    s.sim.run_for(3.05);
    ASSERT_FALSE(wrecked.root->active_self());  // reset: out of play
    // Moves the wreck away from its start, so that turning up near x 20 later can only be the
    // dispatcher's doing.
    wrecked.root->transform()->set_position({14, 0, 3});  // wherever the wreck lay
    s.sim.run_for(4.9);
    EXPECT_FALSE(wrecked.root->active_self());
    // Steps frame by frame up to the moment of return, because the car begins to chase at once and
    // a longer run would carry it away from its start before the position is read.
    for (int i = 0; i < 20 && !wrecked.root->active_self(); ++i) s.sim.step();
    ASSERT_TRUE(wrecked.root->active_self());
    const engine::Vec3 back = wrecked.root->transform()->position();
    EXPECT_NEAR(back.x, 20.0f, 1.0f);
    EXPECT_NEAR(back.z, 0.0f, 0.5f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(wrecked.root->transform()->rotation(), start_rotation)), 1.0f, 5e-3f);
    EXPECT_EQ(wrecked.health->Health, 90);
    EXPECT_FALSE(wrecked.ai->Once);
    s.sim.run_for(1.0);
    EXPECT_LT(wrecked.root->transform()->position().x, back.x - 1.0f);  // chasing again
}

TEST(PoliceCarHealth, SmokeGoesFromLightToHeavyAtAThirdOfFullHealth) {
    WorldScene s;
    Car c = police_car(s, {.health = 90});
    // 90 - 59 leaves 31, one above the limit of 30, so the smoke is still light.
    c.health->DealDamage(59);
    EXPECT_TRUE(c.health->LightSmoke->active_self());
    EXPECT_FALSE(c.health->HeavySmoke->active_self());
    c.health->DealDamage(1);  // 30: not above a third any more
    EXPECT_FALSE(c.health->LightSmoke->active_self());
    EXPECT_TRUE(c.health->HeavySmoke->active_self());
}

TEST(PoliceCarHealth, AnArmouredCarKeepsItsChaseAtDeath) {
    WorldScene s;
    Car c = police_car(s, {.tank = true});
    c.health->DealDamage(90);
    // Unlike an ordinary wreck, the chase component stays on, though the animator and wheels go
    // the same way.
    EXPECT_TRUE(c.ai->enabled());
    EXPECT_FALSE(c.animator->enabled());
    EXPECT_FALSE(c.health->Wheels->active_self());
}

TEST(PoliceCarHealth, AHelicopterFallsAndTumblesForASecondKeepingItsStateMachineAndParts) {
    WorldScene s;
    Car c = police_car(s, {.at = {10, 20, 0}, .helicopter = true});
    auto* body = c.root->get_component<engine::Rigidbody>();
    auto* gun = c.root->get_component<EnemyHelicopterAI>();
    // A fixed seed makes the tumble's random values the same from run to run.
    engine::random::seed(7);
    c.health->DealDamage(90);
    EXPECT_TRUE(body->use_gravity);
    // The wreck must be free to move and turn, so the constraints are lifted for the fall. The
    // reset puts FreezePositionX back, as checked at the end.
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::None);
    EXPECT_FALSE(gun->enabled());
    EXPECT_EQ(c.health->HeliCopterRotator->Speed, 0);
    EXPECT_TRUE(c.animator->enabled());
    EXPECT_TRUE(c.health->Wheels->active_self());
    EXPECT_TRUE(c.health->Doors->active_self());
    EXPECT_TRUE(c.health->ForceCollision);
    EXPECT_GE(c.health->Turn, 25);
    EXPECT_LE(c.health->TurnMultiplier, 50);
    s.sim.run_for(0.5);
    EXPECT_GT(glm::length(body->angular_velocity()), 0.1f);
    EXPECT_TRUE(c.health->ForceCollision);
    // 1.05 seconds after the blow, the one second of forced tumbling is over. Two more seconds
    // pass the three-second reset.
    s.sim.run_for(0.55);
    EXPECT_FALSE(c.health->ForceCollision);
    s.sim.run_for(2.0);
    EXPECT_FALSE(c.root->active_self());
    EXPECT_FALSE(body->use_gravity);
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezePositionX);
    EXPECT_TRUE(gun->enabled());
    EXPECT_EQ(c.health->HeliCopterRotator->Speed, 359);
}

TEST(PoliceLights, RedAndBlueAreNeverOnTogetherAndThePatternRepeatsEverySixTenths) {
    engine::testing::Sim sim;
    auto* bar = sim.object("LightBar");
    bar->set_active(false);
    auto* lights = bar->add_component<PoliceLights>();
    auto* red = bar->create_child("Red")->add_component<engine::Light>();
    auto* blue = bar->create_child("Blue")->add_component<engine::Light>();
    auto* strip = bar->create_child("Strip");
    lights->RedLights.emplace_back(red);
    lights->BlueLights.emplace_back(blue);
    lights->lights.emplace_back(strip);
    bar->set_active(true);
    EXPECT_TRUE(strip->active_self());
    std::string seen;  // one letter a frame: r, b or .
    // 72 frames cover two rounds of 36. At 60 frames a second, 36 frames are the 0.6 seconds of
    // one round.
    for (int i = 0; i < 72; ++i) {
        sim.step();
        ASSERT_FALSE(red->enabled() && blue->enabled()) << "frame " << i;
        seen += red->enabled() ? 'r' : blue->enabled() ? 'b' : '.';
    }
    // Three frames a step at 60 frames per second: red, dark, red, dark, blue, dark, blue, dark, five dark.
    EXPECT_EQ(seen.substr(0, 36), "rrr...rrr...bbb...bbb...............");
    EXPECT_EQ(seen.substr(36, 36), seen.substr(0, 36));
    lights->activeLight = false;
    sim.step();
    EXPECT_FALSE(red->enabled() || blue->enabled());
}

TEST(FlickeringLights, TheLightIsDarkExactlyInFramesWhoseDrawIsAboveTheSpeed) {
    engine::testing::Sim sim;
    auto* go = sim.object("Lamp");
    auto* light = go->add_component<engine::Light>();
    auto* flicker = go->add_component<FlickeringLights>();
    flicker->flashingLight = light;
    // The last draw equals the speed and leaves the light on, so the comparison is strict: 0.96 is
    // dark, 0.95 is lit.
    engine::random::queue({0.5, 0.96, 0.95});
    std::vector<bool> lit;
    for (int i = 0; i < 3; ++i) {
        sim.step();
        lit.push_back(light->enabled());
    }
    EXPECT_EQ(lit, (std::vector<bool>{true, false, true}));
}

TEST(Lighting, FlashingSwingsBetweenItsLevelsUntilTheFlashingEndsThenFades) {
    engine::testing::Sim sim;
    auto* go = sim.object("Glow");
    go->set_active(false);
    auto* light = go->add_component<engine::Light>();
    light->intensity = 0.5f;
    auto* l = go->add_component<Lighting>();
    l->flashingFlg = true;
    l->lighting = 2;
    l->minLight = 0.2f;
    l->maxLight = 1;
    l->flashingOff = 1;
    l->flashingOffPower = 0.5f;
    l->flashingOffIntensity = 0.8f;
    go->set_active(true);
    // Both start outside the expected range, so the first frame replaces them.
    float low = 10, high = -10;
    // 55 frames are about 0.92 seconds, inside the one second of flashing. The swing turns after
    // it passes a level, so the lowest value may be under 0.2 and the highest is over 1.
    for (int i = 0; i < 55; ++i) {
        sim.step();
        low = std::min(low, light->intensity);
        high = std::max(high, light->intensity);
    }
    EXPECT_LE(low, 0.2f);
    EXPECT_GT(high, 1.0f);
    sim.run_for(0.2);
    EXPECT_FALSE(l->flashingFlg);
    // When flashing ends, lighting takes the value of flashingOffPower and becomes the fade rate.
    // At 0.5 a second, the half second below lowers the intensity by 0.25.
    EXPECT_FLOAT_EQ(l->lighting, 0.5f);
    const float after = light->intensity;
    EXPECT_LE(after, 0.8f);
    sim.run_for(0.5);
    EXPECT_NEAR(light->intensity, after - 0.25f, 0.02f);
}

// The siren sounds while the car chases, falls silent once the policemen are out (quietly), and sounds again
// when the reset car is sent on a new chase.
TEST(PoliceLights, TheSirenSoundsWhileTheCarChases) {
    WorldScene s;
    Car c = police_car(s, {});
    // Switched off so that the siren and light bar are set up before they wake together with the
    // car.
    c.root->set_active(false);
    auto* siren = c.root->add_component<engine::AudioSource>();
    // With play on awake off, a sounding siren must have been started by the light bar.
    siren->set_play_on_awake(false);
    siren->set_loop(true);
    auto* bar = c.root->add_component<PoliceLights>();
    bar->policeAudioSource = siren;
    bar->policeAudioClips = {engine::audio::clip("Siren", 2.0)};
    // Checks enabled, playing and unmuted together, so silencing the source in one of these ways
    // is enough to count as silent.
    auto heard = [siren] { return siren->enabled() && siren->is_playing() && !siren->mute(); };
    c.root->set_active(true);
    s.sim.run_for(0.5);
    ASSERT_FALSE(c.ai->PoliceOut);
    EXPECT_TRUE(heard());
    EXPECT_EQ(engine::audio::played_clips(), std::vector<std::string>{"Siren"});  // one looping play

    c.ai->on_trigger_enter(*s.playerCollider);
    s.sim.run_for(0.5);
    EXPECT_FALSE(heard());
    // The bar leaves the silenced source alone rather than asking it to play every frame.
    EXPECT_FALSE(s.sim.logged("disabled audio source"));

    c.health->ResetCar();
    c.root->set_active(true);
    s.sim.step();
    ASSERT_FALSE(c.ai->PoliceOut);
    EXPECT_TRUE(heard());
}
