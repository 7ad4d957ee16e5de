#pragma once

#include <vector>

#include "engine/media/Renderer.hpp"

namespace engine {

// A line through a list of points, with a width that runs from start_width to end_width. Points are
// world positions, or positions in the object's space when use_world_space is off.
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    float start_width = 1;
    float end_width = 1;
    float width_multiplier = 1;
    Color start_color{};
    Color end_color{};
    bool use_world_space = true;
    bool loop = false;

    void describe(Fields& f) override;

    int position_count() const { return static_cast<int>(positions.size()); }
    // New points start at the origin.
    void set_position_count(int count);
    // An index outside the list logs an error and changes nothing (reads give the origin).
    void set_position(int index, const Vec3& position);
    Vec3 get_position(int index) const;
    void set_positions(std::vector<Vec3> points) { positions = std::move(points); }
    void set_width(float start, float end) {
        start_width = start;
        end_width = end;
    }
    // The world box around the points, widened by half the widest width.
    Bounds bounds() const override;
};

}  // namespace engine
