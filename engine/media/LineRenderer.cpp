/*
 * Stores the points of a line and works out the box around them. Points are kept as given, in
 * world or local space according to use_world_space, and only bounds() converts them.
 */
#include "engine/media/LineRenderer.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"

namespace engine {

ENGINE_COMPONENT(LineRenderer)

void LineRenderer::describe(Fields& f) {
    f("materials", materials);
    f("positions", positions);
    f("startWidth", start_width);
    f("endWidth", end_width);
    f("widthMultiplier", width_multiplier);
    f("startColor", start_color);
    f("endColor", end_color);
    f("useWorldSpace", use_world_space);
    f("loop", loop);
}

void LineRenderer::set_position_count(int count) {
    // A negative count empties the line. Growing adds points at zero, shrinking drops the last
    // ones, and the others keep their values.
    positions.resize(static_cast<std::size_t>(std::max(0, count)), vec3::zero);
}

void LineRenderer::set_position(int index, const Vec3& p) {
    if (index < 0 || index >= position_count()) {
        log::error("LineRenderer on '" + name() + "': point " + std::to_string(index) + " is outside its " +
                   std::to_string(position_count()) + " points");
        return;
    }
    positions[static_cast<std::size_t>(index)] = p;
}

Vec3 LineRenderer::get_position(int index) const {
    // A wrong index gives zero without the error that set_position() logs.
    if (index < 0 || index >= position_count()) return vec3::zero;
    return positions[static_cast<std::size_t>(index)];
}

Bounds LineRenderer::bounds() const {
    const Transform* t = transform();
    Bounds b;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Vec3 p = use_world_space || !t ? positions[i] : t->transform_point(positions[i]);
        if (i == 0) {
            // The first point starts the box, so that a default box never counts towards the
            // result.
            b = Bounds(p, vec3::zero);
        } else {
            b.encapsulate(p);
        }
    }
    // A line without points still gets a place, that of its object.
    if (positions.empty() && t) b = Bounds(t->position(), vec3::zero);
    // Uses the wider end for the whole line: widths 0.2 and 0.5 with multiplier 2 expand the box
    // by 1.
    b.expand(std::max(start_width, end_width) * width_multiplier);
    return b;
}

}  // namespace engine
