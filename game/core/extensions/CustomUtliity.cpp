/*
 * Sets an object's position and then its rotation, both relative to its parent.
 */
#include "game/core/extensions/CustomUtliity.hpp"

#include "engine/core/GameObject.hpp"

void CustomUtliity::SetLocalPosition(engine::GameObject* obj, engine::Vec3 pos, engine::Vec3 rot) {
    if (!obj) return;
    obj->transform()->set_local_position(pos);
    obj->transform()->set_local_euler_angles(rot);
}
