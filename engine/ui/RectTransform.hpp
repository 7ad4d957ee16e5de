#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine::ui {

// A rectangle in canvas units: x, y of its lower-left corner relative to the pivot, and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

// The layout rectangle of a widget, a component beside its Transform: anchors in the parent's
// rectangle, a pivot, the position of the pivot from the anchors and the size beyond them. The canvas
// lays widgets out from these values (the Transform's scale scales a widget about its pivot; its
// position is not read).
class RectTransform : public Component {
public:
    void describe(Fields& f) override;

    const Vec2& anchored_position() const { return anchored_position_; }
    void set_anchored_position(const Vec2& p) {
        if (anchored_position_ == p) return;
        anchored_position_ = p;
        ++revision_;
    }
    const Vec2& size_delta() const { return size_delta_; }
    void set_size_delta(const Vec2& s) {
        if (size_delta_ == s) return;
        size_delta_ = s;
        ++revision_;
    }
    const Vec2& anchor_min() const { return anchor_min_; }
    void set_anchor_min(const Vec2& a) {
        if (anchor_min_ == a) return;
        anchor_min_ = a;
        ++revision_;
    }
    const Vec2& anchor_max() const { return anchor_max_; }
    void set_anchor_max(const Vec2& a) {
        if (anchor_max_ == a) return;
        anchor_max_ = a;
        ++revision_;
    }
    const Vec2& pivot() const { return pivot_; }
    void set_pivot(const Vec2& p) {
        if (pivot_ == p) return;
        pivot_ = p;
        ++revision_;
    }

    // The rectangle in its own units: size_delta plus the anchors' share of the parent rectangle
    // (the parent RectTransform's, or the canvas's pixel size over its scale factor at the root).
    Rect rect() const;
    // Sets size_delta so that rect() has this size along the axis (0 = horizontal, 1 = vertical).
    void set_size_with_current_anchors(int axis, float size);
    // Counts the changes of the layout values, so that an unchanged layout is not worked out again.
    unsigned revision() const { return revision_; }

private:
    Vec2 parent_size() const;

    Vec2 anchored_position_{0, 0};
    Vec2 size_delta_{100, 100};
    Vec2 anchor_min_{0.5f, 0.5f};
    Vec2 anchor_max_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    unsigned revision_ = 0;
};

}  // namespace engine::ui
