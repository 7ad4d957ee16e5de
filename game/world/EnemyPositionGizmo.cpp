/*
 * Turns the parent's name into a group colour and draws a wire ball in it around the object;
 * without a valid group number nothing is drawn.
 */
#include "game/world/EnemyPositionGizmo.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Debug.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"

const engine::Color* EnemyPositionGizmo::GizmoColor() const {
    auto* parent = transform()->parent();
    if (!parent) return nullptr;
    const std::string name = parent->game_object()->name();
    int n = 0;
    auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name must parse: "3" gives index 2, while "3a" stops early and an empty name
    // fails. The upper bound follows colorArray, so a shorter list accepts fewer groups.
    if (err != std::errc{} || end != name.data() + name.size() || n < 1 ||
        n > static_cast<int>(colorArray.size())) return nullptr;
    return &colorArray[static_cast<std::size_t>(n - 1)];
}

void EnemyPositionGizmo::OnDrawGizmos() const {
    const engine::Color* color = GizmoColor();
    if (!color) return;
    const engine::Vec3 c = transform()->position();
    constexpr int segments = 16;
    for (int axis = 0; axis < 3; ++axis) {
        for (int i = 0; i < segments; ++i) {
            // Each ring spans two axes (x-y, y-z, then z-x) in steps of 22.5 degrees; point 16
            // falls on point 0 and closes it.
            const auto at = [&](int k) {
                const float a = 6.2831853f * static_cast<float>(k) / segments;
                engine::Vec3 p(0.0f);
                p[axis] = std::cos(a);
                p[(axis + 1) % 3] = std::sin(a);
                return c + p;
            };
            engine::debug::draw_line(at(i), at(i + 1), *color);
        }
    }
}

void EnemyPositionGizmo::describe(engine::Fields& f) {
    f("colorArray", colorArray);
}

ENGINE_COMPONENT(EnemyPositionGizmo)
