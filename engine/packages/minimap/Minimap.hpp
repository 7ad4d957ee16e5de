#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {

namespace ui {
class Image;
}

// Something shown on the minimap: a coloured icon at its object's place while its object is active.
class MinimapItem : public Behaviour {
public:
    Color color{1, 1, 1, 1};
    float size = 12;                  // icon size in canvas units
    bool rotate_with_object = false;  // the icon turns with the object's heading (the player's arrow)
    bool clamp_to_edge = false;       // beyond the map's reach it sticks to the edge instead of hiding

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
};

// The minimap: on a canvas widget (its RectTransform is the map's square), it keeps one icon per
// active MinimapItem, placed at the item's position around `target` (the player), `world_radius`
// metres from the centre to the edge. North (+Z) is up unless rotate_with_target turns the map
// with the target's heading.
class Minimap : public Behaviour {
public:
    Ref<Transform> target;
    float world_radius = 80;
    bool rotate_with_target = false;

    // Where a world point falls on the map, from -1 to 1 on each axis at the edges (y up the map).
    Vec2 map_position(const Vec3& world) const;

    struct Icon {
        Ref<MinimapItem> item;
        Ref<ui::Image> image;
    };
    const std::vector<Icon>& icons() const { return icons_; }
    // The icon of an item, or nullptr while it has none (inactive, or off the map).
    ui::Image* icon_of(const MinimapItem* item) const;

    void describe(Fields& f) override;
    void late_update() override;
    void on_disable() override;

private:
    ui::Image* make_icon(MinimapItem& item);
    std::vector<Icon> icons_;
    std::unordered_map<const MinimapItem*, std::size_t> icon_slots_;  // item -> its place in icons_
};

}  // namespace engine
