/*
 * Both components hand their weapon and point pairs to the shared mount() helper at start, which
 * makes the weapon a child of the point. From then on the weapon moves with its point, with no
 * work per frame.
 */
#include "game/player/WeaponEquipPoints.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"

ENGINE_COMPONENT(PlayerWeaponEquipPoints)
ENGINE_COMPONENT(AnimalWeaponEquipPoint)

namespace {

// A missing weapon or point leaves the other untouched, so a character may fill only one shoulder.
// The local pose is cleared after the parent is set, because it is measured from that parent.
void mount(engine::GameObject* weapon, engine::GameObject* point) {
    if (!weapon || !point) return;
    engine::Transform* t = weapon->transform();
    t->set_parent(point->transform());
    t->set_local_position(engine::vec3::zero);
    t->set_local_rotation(engine::identity_rotation());
}

}  // namespace

void PlayerWeaponEquipPoints::describe(engine::Fields& f) {
    f("leftShoulderEquipPoint", leftShoulderEquipPoint);
    f("rightShoulderEquipPoint", rightShoulderEquipPoint);
    f("leftShoulderWeapon", leftShoulderWeapon);
    f("rightShoulderWeapon", rightShoulderWeapon);
    f("launcherWeapon", launcherWeapon);
}

void PlayerWeaponEquipPoints::start() {
    mount(leftShoulderWeapon.get(), leftShoulderEquipPoint.get());
    mount(rightShoulderWeapon.get(), rightShoulderEquipPoint.get());
}

void AnimalWeaponEquipPoint::describe(engine::Fields& f) {
    f("Weapons", Weapons);
    f("EquipPoint", EquipPoint);
}

void AnimalWeaponEquipPoint::start() {
    if (Weapons) mount(Weapons.get(), EquipPoint.get());
}
