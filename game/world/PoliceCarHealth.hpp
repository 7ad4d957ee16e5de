#pragma once

#include "engine/core/Component.hpp"
#include "engine/media/Material.hpp"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine
class Rotator;

// The health of a police car, and with its flags of an armoured car or an enemy helicopter: smoke
// as it weakens, an explosion at zero, and 3 s later a whole car taken out of play.
class PoliceCarHealth : public engine::Behaviour {
public:
    int Health = 0;
    int _Health = 0;
    int LifeValue = 0;
    engine::Ref<engine::GameObject> LightSmoke;
    engine::Ref<engine::GameObject> HeavySmoke;
    engine::Ref<engine::GameObject> Wheels;
    engine::Ref<engine::GameObject> Doors;
    engine::Ref<engine::MeshRenderer> BodyMesh;
    engine::MaterialPtr DeathMaterial;
    engine::Ref<engine::GameObject> DeathExplosion;
    engine::MaterialPtr OriginalBodyMaterial;
    int LowHealth = 0;
    bool PoliceCar = false;
    bool TankCar = false;
    bool FlyingTank = false;
    bool Helicopter = false;
    bool TransformerCar = false;
    int PoolNumber = 0;
    bool IsDead = false;
    engine::Ref<Rotator> HeliCopterRotator;
    engine::Ref<engine::GameObject> EnemyRangeSphere;
    bool ForceCollision = false;
    float Turn = 0;
    float TurnMultiplier = 0;
    int Randomizer = 0;

    void DealDamage(int Damage);
    void ManageSmoke();
    void CheckDeath();
    void Dead();
    void ToggleWheelsAndDoors(bool On);
    void TurnOnForceCollision();
    void ResetForceCollision() { ForceCollision = false; }
    void ResetCar();
    void DeadWithoutFight();

    void awake() override;
    void fixed_update() override;
    void describe(engine::Fields& f) override;

private:
    void SetRangeSphere(bool on);
};
