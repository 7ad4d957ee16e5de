#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

// Mounts the shoulder weapons on their equip points when the character starts.
class PlayerWeaponEquipPoints : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> leftShoulderEquipPoint;
    engine::Ref<engine::GameObject> rightShoulderEquipPoint;

    void describe(engine::Fields& f) override;
    void start() override;

private:
    engine::Ref<engine::GameObject> leftShoulderWeapon;
    engine::Ref<engine::GameObject> rightShoulderWeapon;
    engine::Ref<engine::GameObject> launcherWeapon;
};

// Mounts one weapon on one equip point when the character starts, if it has a weapon.
class AnimalWeaponEquipPoint : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Weapons;
    engine::Ref<engine::GameObject> EquipPoint;

    void describe(engine::Fields& f) override;
    void start() override;
};
