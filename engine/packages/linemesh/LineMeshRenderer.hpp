#pragma once

#include <vector>

#include "engine/media/LineRenderer.hpp"

namespace engine {

// One point of a line mesh: where it passes, how wide and in what colour, and how many extra points
// round the corner it makes (0: a sharp corner).
struct LinePoint {
    Vec3 position{0, 0, 0};
    float width = 1;
    Color color{};
    int roundness = 0;

    void describe(Fields& f);
};

// A line drawn through a list of points with a width and colour each and rounded corners. Changing
// the points changes nothing on screen: the drawn line is rebuilt from them (at the end of the frame)
// only after set_dirty(), so a route can be cleared for its next refresh while the old one stays
// drawn. What is drawn is the LineRenderer it is: `positions` holds the rounded line, widths and
// colours come from the first and last points.
class LineMeshRenderer : public LineRenderer {
public:
    std::vector<LinePoint> points;

    void add_point(const LinePoint& p) { points.push_back(p); }
    void clear_points() { points.clear(); }
    void set_dirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // Builds the drawn line from the points now (late_update does this when dirty).
    void rebuild();
    int rebuild_count() const { return rebuilds_; }

    void describe(Fields& f) override;
    void late_update() override;

private:
    bool dirty_ = false;
    int rebuilds_ = 0;
};

}  // namespace engine
