/*
 * Runs one event through a simulated scene and checks what a listening prop does over time: a
 * silent wait, a sound with sideways shaking, then removal with a clone of its explosion left
 * behind. Queued random values fix the timings, so each run_for stops just before or after a phase
 * change. An inactive second object shows that a switched-off listener survives the same event.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/AudioClip.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/testing/Sim.hpp"
#include "game/core/EventManager.hpp"
#include "game/world/SelfDestruct.hpp"

using engine::GameObject;
using engine::Vec3;
using engine::testing::Sim;

TEST(SelfDestruct, OnTheDestroyEventItRattlesThenExplodesInItsPlace) {
    Sim sim;
    sim.add<EventManager>("EventManager");
    GameObject* explosion = engine::templates::create("Explosion");
    GameObject* prop = sim.object("Barrel");
    prop->transform()->set_position({3, 0, 3});
    auto* audio = prop->add_component<engine::AudioSource>();
    audio->set_clip(engine::audio::clip("Explosion", 10));
    auto* self = prop->add_component<SelfDestruct>();
    self->explosion = explosion;
    GameObject* other = sim.object("Crate");
    other->add_component<SelfDestruct>();
    other->set_active(false);  // not listening while off
    engine::Ref<GameObject> ref(prop);

    // Waits 0.5 s, plays at pitch 1.25, rattles for 2 s.
    engine::random::queue({0.5, 1.25, 2.0});
    EventManager::TriggerEvent("Destroy");
    EventManager::TriggerEvent("Destroy");  // it stopped listening at the first
    // The checks fall at 0.45 s, inside the 0.5 s wait; 0.55 s, just into the rattle; 1.55 s; and
    // 2.65 s, past the end at 0.5 + 2.0 = 2.5 s.
    sim.run_for(0.45);
    EXPECT_FALSE(audio->is_playing());
    EXPECT_EQ(prop->transform()->position(), Vec3(3, 0, 3));
    sim.run_for(0.1);
    EXPECT_TRUE(audio->is_playing());
    EXPECT_FLOAT_EQ(audio->pitch(), 1.25f);
    sim.run_for(1.0);
    EXPECT_TRUE(ref);
    EXPECT_NE(prop->transform()->position(), Vec3(3, 0, 3));  // rattling
    EXPECT_EQ(prop->transform()->position().y, 0);
    sim.run_for(1.1);
    EXPECT_FALSE(ref);
    EXPECT_NE(GameObject::find("Explosion(Clone)"), nullptr);
    EXPECT_EQ(engine::find_objects_of_type<SelfDestruct>(true).size(), 1u);  // the crate
}
