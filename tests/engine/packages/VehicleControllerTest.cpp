#include <gtest/gtest.h>

#include "tests/engine/packages/PlayerRig.hpp"

using engine::Vec3;
using engine::testing::Sim;

namespace {

float heading(const engine::Transform& t) {
    const Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * engine::rad2deg;
}

// Runs the car while checking it never leaves its wheels; returns the least upright it was.
float drive(Sim& sim, engine::VehicleController& car, double seconds) {
    float least = 1;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        sim.step();
        least = std::min(least, car.transform()->up().y);
    }
    return least;
}

}  // namespace

TEST(Vehicle, RestsOnItsSuspensionWithAllWheelsDown) {
    Sim sim;
    rig::ground(sim);
    auto* car = rig::car(sim, {0, 0.5f, 0});
    sim.run_for(2.0);
    EXPECT_EQ(car->wheels_on_ground(), 4);
    EXPECT_TRUE(car->under_control());
    EXPECT_NEAR(car->transform()->position().y, 0.0f, 0.03f);  // wheels on the ground
    EXPECT_LT(engine::magnitude(car->body()->velocity()), 0.05f);
}

TEST(Vehicle, AcceleratesToItsTopSpeedBoostsPastItAndBrakesToAStop) {
    Sim sim;
    rig::ground(sim, 2000);
    auto* car = rig::car(sim);
    sim.run_for(1.0);
    car->throttle = 1;
    EXPECT_GT(drive(sim, *car, 1.0), 0.97f);
    const float after_one = car->speed();
    EXPECT_GT(after_one, 6.0f);
    drive(sim, *car, 4.0);
    EXPECT_NEAR(car->speed(), car->max_speed, 0.5f);  // held at the top speed
    car->boost = 2;
    drive(sim, *car, 2.0);
    EXPECT_GT(car->speed(), car->max_speed + 5);
    car->boost = 0;
    car->throttle = 0;
    car->brake = 1;
    EXPECT_GT(drive(sim, *car, 2.5), 0.95f);  // no nose-dive onto the roof
    EXPECT_NEAR(car->speed(), 0.0f, 0.05f);
    EXPECT_NEAR(car->transform()->position().x, 0.0f, 0.2f);  // straight all along
    // Throttle back from a standstill reverses, slowly.
    car->brake = 0;
    car->throttle = -1;
    drive(sim, *car, 3.0);
    EXPECT_NEAR(car->speed(), -car->reverse_max_speed, 0.5f);
}

TEST(Vehicle, TurnsWithTheSteeringMoreSharplyWhenSlowAndStaysOnItsWheels) {
    // Heading turned in one second of full right lock at a steady speed.
    auto turned = [](float speed_throttle, double run_up) {
        Sim sim;
        rig::ground(sim, 2000);
        auto* car = rig::car(sim);
        sim.run_for(1.0);
        car->throttle = speed_throttle;
        drive(sim, *car, run_up);
        const float before = heading(*car->transform());
        car->steering = 1;
        const float least = drive(sim, *car, 1.0);
        EXPECT_GT(least, 0.9f) << "tipped at throttle " << speed_throttle;
        EXPECT_TRUE(car->under_control());
        float d = heading(*car->transform()) - before;
        if (d < 0) d += 360;
        return std::pair{d, car->speed()};
    };
    const auto [slow_turn, slow_speed] = turned(0.3f, 2.0);
    const auto [fast_turn, fast_speed] = turned(1.0f, 5.0);
    EXPECT_GT(slow_turn, 20.0f);  // to the right (clockwise from above)
    EXPECT_LT(slow_turn, 180.0f);
    EXPECT_GT(fast_turn, 10.0f);
    EXPECT_LT(fast_turn, 180.0f);
    // At speed the lock narrows: the yaw rate grows far less than the speed does.
    EXPECT_GT(fast_speed, 2.5f * slow_speed);
    EXPECT_LT(fast_turn, 2.0f * slow_turn);

    // Standing still, steering does not turn the car.
    Sim sim;
    rig::ground(sim);
    auto* car = rig::car(sim);
    sim.run_for(1.0);
    car->steering = 1;
    drive(sim, *car, 1.0);
    EXPECT_NEAR(heading(*car->transform()), 0.0f, 0.5f);
}

TEST(Vehicle, IsNotUnderControlInTheAirOrOnItsSide) {
    {
        Sim sim;
        rig::ground(sim);
        auto* car = rig::car(sim, {0, 10, 0});
        sim.step();
        EXPECT_FALSE(car->under_control());
        EXPECT_EQ(car->wheels_on_ground(), 0);
        car->throttle = 1;
        sim.run_for(0.3);
        EXPECT_NEAR(car->body()->velocity().z, 0.0f, 0.01f);  // no push in the air
    }
    Sim side;
    rig::ground(side);
    auto* rolled = rig::car(side, {0, 1.2f, 0});
    rolled->transform()->set_rotation(engine::euler(0, 0, 90));
    rolled->throttle = 1;
    side.run_for(0.1);
    EXPECT_FALSE(rolled->under_control());
    EXPECT_EQ(rolled->wheels_on_ground(), 0);
    // Its weight low down (the origin is at the wheels' feet) rolls it back onto its wheels.
    side.run_for(3.0);
    EXPECT_TRUE(rolled->under_control());
}
