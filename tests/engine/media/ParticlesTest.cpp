/*
 * Drives particle systems through simulated seconds and checks when they emit, play and count as
 * alive. The helpers build a one-shot system with fixed timings, and the tests step the clock to
 * just before and just after the moment a state should change. Emission ends before the last
 * particle dies, so the two are asserted separately.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "engine/testing/Sim.hpp"

using namespace engine;

namespace {
// A one-shot burst: 1 s of emission, particles living 2 s.
ParticleSystem* burst(GameObject* go) {
    auto* p = go->add_component<ParticleSystem>();
    p->loop = false;
    p->duration = 1;
    p->start_lifetime = 2;
    return p;
}

// The object is switched off before the component is added, so play on awake waits for the test's
// set_active(true) and starts with the burst's values already in place.
ParticleSystem* inactive_burst(engine::testing::Sim& sim, const std::string& name) {
    GameObject* go = sim.object(name);
    go->set_active(false);
    return burst(go);
}
}  // namespace

TEST(Particles, AOneShotSystemPlaysForItsDurationAndLivesUntilItsLastParticleDies) {
    engine::testing::Sim sim;
    ParticleSystem* p = inactive_burst(sim, "Explosion");
    EXPECT_TRUE(p->is_stopped());
    p->game_object()->set_active(true);  // play on awake
    EXPECT_TRUE(p->is_playing());
    sim.run_for(0.9);
    EXPECT_TRUE(p->is_emitting());
    // At 1.1 s the 1 s of emission is over, yet the system still counts as playing while particles
    // live.
    sim.run_for(0.2);
    EXPECT_FALSE(p->is_emitting());
    EXPECT_TRUE(p->is_alive());
    EXPECT_TRUE(p->is_playing());
    sim.run_for(1.8);  // 2.9 s: the last particle, from 1 s, lives to 3 s
    EXPECT_TRUE(p->is_alive());
    sim.run_for(0.2);
    EXPECT_FALSE(p->is_alive());
    EXPECT_TRUE(p->is_stopped());
}

TEST(Particles, StopEndsEmissionAndTheParticlesInTheAirLiveOutTheirLifetimeUnlessCleared) {
    for (auto how :
         {ParticleSystemStopBehavior::StopEmitting, ParticleSystemStopBehavior::StopEmittingAndClear}) {
        SCOPED_TRACE(static_cast<int>(how));
        engine::testing::Sim sim;
        auto* p = sim.add<ParticleSystem>("Smoke");  // looping
        p->start_lifetime = 1;
        sim.run_for(3);
        p->stop(true, how);
        EXPECT_FALSE(p->is_emitting());
        const bool keeps = how == ParticleSystemStopBehavior::StopEmitting;
        EXPECT_EQ(p->is_alive(), keeps);
        // The lifetime is 1 s, so particles left by the stop are still there after 0.9 s and gone
        // after 1.1 s.
        sim.run_for(0.9);
        EXPECT_EQ(p->is_alive(), keeps);
        sim.run_for(0.2);
        EXPECT_FALSE(p->is_alive());
        p->play();
        EXPECT_TRUE(p->is_emitting()) << "a stopped system starts again";
    }
}

TEST(Particles, ChildSystemsFollowPlayAndStopWithChildren) {
    engine::testing::Sim sim;
    GameObject* root = sim.object("Jet");
    root->set_active(false);
    auto* flame = burst(root);
    auto* sparks = burst(root->create_child("Sparks"));
    flame->loop = sparks->loop = true;
    flame->play_on_awake = sparks->play_on_awake = false;
    root->set_active(true);
    EXPECT_FALSE(sparks->is_playing());

    flame->play(false);
    EXPECT_FALSE(sparks->is_playing());
    // Without an argument play reaches the children too, even though the parent is already
    // playing.
    flame->play();
    EXPECT_TRUE(sparks->is_playing());
    // Only the parent is cleared here, so its own particles are gone while the child keeps
    // emitting.
    flame->stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(sparks->is_emitting());
    EXPECT_TRUE(flame->is_alive()) << "alive while a child is";
    EXPECT_FALSE(flame->is_alive(false));
    flame->stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(flame->is_alive());
}

TEST(Particles, PauseFreezesTheClockAndGameTimeScalesIt) {
    engine::testing::Sim sim;
    ParticleSystem* p = burst(sim.object("Dust"));
    sim.run_for(0.5);
    p->pause();
    sim.run_for(5);
    EXPECT_TRUE(p->is_paused());
    EXPECT_TRUE(p->is_alive());
    EXPECT_NEAR(p->time(), 0.5, 1e-6);
    p->play();
    // At half speed 0.6 s of simulation adds 0.3 s, taking the clock from 0.5 to 0.8; the 5 s
    // spent paused added nothing.
    time::set_time_scale(0.5f);
    sim.run_for(0.6);
    EXPECT_NEAR(p->time(), 0.8, 1e-6);
}

TEST(Particles, WithEmissionOffNothingIsLeftOnceItStops) {
    engine::testing::Sim sim;
    auto* p = sim.add<ParticleSystem>("Nos");
    p->set_emission_enabled(false);
    sim.run_for(10);  // particles from the first frame are long gone
    EXPECT_TRUE(p->is_playing());
    EXPECT_FALSE(p->is_emitting());
    // No particle is in the air any more, so even a stop that does not clear leaves nothing alive.
    p->stop();
    EXPECT_FALSE(p->is_alive());
    p->game_object()->set_active(false);
    p->set_emission_enabled(true);
    p->game_object()->set_active(true);
    EXPECT_TRUE(p->is_emitting()) << "activation replays a play-on-awake system";
}
