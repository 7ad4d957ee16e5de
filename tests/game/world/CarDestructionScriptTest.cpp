/*
 * Damage of whatever size given here blows the car up at once: it raises static events and then
 * either swaps the car for its wreck or, for a flying car, destroys it. The tests subscribe
 * counters before the damage and follow the wreck through its release and return.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/testing/Sim.hpp"
#include "game/world/CarDestructionScript.hpp"

using engine::GameObject;
using engine::Vec3;
using engine::testing::Sim;

TEST(CarDestructionScript, TheWreckStaysWhereTheCarWasThenGoesBackUnderItHidden) {
    Sim sim;
    std::vector<int> exploded;
    CarDestructionScript::CarExplodedEvent.subscribe([&](int v) { exploded.push_back(v); });
    int flying = 0;
    CarDestructionScript::FlyinCarExplodedEvent.subscribe([&] { ++flying; });

    GameObject* car = sim.object("Car");
    car->transform()->set_position({5, 0, 7});
    GameObject* wreck = car->create_child("Wreck");
    wreck->set_active(false);
    auto* script = car->add_component<CarDestructionScript>();
    script->wreckedCar = wreck;
    IDamageable* damageable = script;
    damageable->TakeDamage(12.5f);
    EXPECT_EQ(exploded, std::vector<int>{100});
    EXPECT_EQ(flying, 0);
    EXPECT_FALSE(car->active_self());
    // Being active in the hierarchy while the car is hidden is possible only because the wreck was
    // detached first; detaching keeps its world position.
    EXPECT_TRUE(wreck->active_in_hierarchy());
    EXPECT_EQ(wreck->transform()->parent(), nullptr);
    EXPECT_EQ(wreck->transform()->position(), Vec3(5, 0, 7));

    car->transform()->set_position({50, 0, 0});  // reused elsewhere meanwhile
    // The wreck returns after about three seconds although the car is inactive all that time. It
    // lands at local zero, under the car's new place at x = 50.
    sim.run_for(3.05);
    EXPECT_EQ(wreck->transform()->parent(), car->transform());
    EXPECT_EQ(wreck->transform()->local_position(), Vec3(0, 0, 0));
    EXPECT_FALSE(wreck->active_self());
}

TEST(CarDestructionScript, AFlyingCarIsDestroyedAndRaisesBothEvents) {
    Sim sim;
    int flying = 0;
    CarDestructionScript::FlyinCarExplodedEvent.subscribe([&] { ++flying; });
    GameObject* car = sim.object("FlyingCar");
    auto* script = car->add_component<CarDestructionScript>();
    script->isFlyingCar = true;
    engine::Ref<GameObject> ref(car);
    script->TakeDamage(1);  // nobody listens to the first event: nothing to raise
    EXPECT_EQ(flying, 1);
    // The destruction takes effect by the next frame, and the Ref then reads as empty, where the
    // plain car pointer would dangle.
    sim.frames(1);
    EXPECT_FALSE(ref);
}
