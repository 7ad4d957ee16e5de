#pragma once

#include "engine/core/Component.hpp"

class CharacterNavigationController;
class TrafficCarWheelRotator;

// A traffic car's sensor: holds the car for the player standing close and for a car ahead, and
// through its trigger volume holds the cars that come up behind this one.
class CarArtificialIntelligence : public engine::Behaviour {
public:
    float StoppingDistance = 6.0f;
    engine::Ref<CharacterNavigationController> Controller;
    engine::Ref<TrafficCarWheelRotator> WheelController;
    bool Stop = false;
    bool OtherCarDetected = false;
    bool IsWrecked = false;
    engine::Ref<engine::GameObject> BrakeLights;
    int Randomizer = 0;

    // Other cars keep their sensor as this child of their root.
    static constexpr int kSensorChild = 5;

    void TurnOffRadar();

    void awake() override;
    void update() override;
    void on_trigger_stay(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
    void describe(engine::Fields& f) override;

private:
    static CarArtificialIntelligence* sensor_of(engine::Collider& other);
    engine::Transform* own_transform_ = nullptr;  // an object keeps its transform for life
};
