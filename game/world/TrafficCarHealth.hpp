#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine
class CarArtificialIntelligence;

// A traffic car's health: smoke as it is damaged, an explosion at its death, removal 3 s later and
// a reset when the spawner reuses it. A police car in traffic lets its policeman out when first hit.
class TrafficCarHealth : public engine::Behaviour {
public:
    int Health = 100;
    int _Health = 100;
    int LifeValue = 0;
    engine::Ref<engine::GameObject> LightSmoke;
    engine::Ref<engine::GameObject> HeavySmoke;
    std::vector<engine::Ref<engine::GameObject>> Wheels;
    engine::Ref<engine::MeshRenderer> BodyMesh;
    std::shared_ptr<engine::Material> DeathMaterial;
    engine::Ref<engine::GameObject> DeathExplosion;
    std::shared_ptr<engine::Material> OriginalBodyMaterial;
    int LowHealth = 33;
    bool PoliceTrafficCar = false;
    engine::Ref<engine::GameObject> PoliceManSpot;
    engine::Ref<engine::GameObject> PoliceMan;
    bool PoliceOut = false;
    bool Hit = false;
    bool ForceCollision = false;
    float Turn = 0.0f;
    float TurnMultiplier = 0.0f;
    int Randomizer = 0;
    bool IsDead = false;
    engine::Ref<CarArtificialIntelligence> CarSensor;
    bool DummyCar = false;
    int destructionScore = 100;

    void DealDamage(int Damage);
    void TakeDamage(int damage) { DealDamage(damage); }
    void CheckDeath();
    void Dead();
    void DeadWithoutExplosion();
    void RemoveCar();
    void ResetCar();
    void ToggleWheels(bool On);
    void TurnOnForceCollision();
    void ResetForceCollision();
    void InstantiatePoliceman();
    void ManageSmoke();

    void awake() override;
    void fixed_update() override;
    void describe(engine::Fields& f) override;

private:
    void brake_lights_off();
    void set_driving_parts(bool enabled, bool animator);
};
