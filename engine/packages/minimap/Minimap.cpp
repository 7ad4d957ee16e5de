#include "engine/packages/minimap/Minimap.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

ENGINE_COMPONENT(MinimapItem)
ENGINE_COMPONENT(Minimap)

namespace {

// The items shown now, in the order they were switched on, so a map need not search the scene.
struct MinimapItems : RuntimeService {
    std::vector<MinimapItem*> items;
};

// Heading about the vertical axis in degrees, clockwise from +Z seen from above.
float heading_of(const Transform& t) {
    const Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * rad2deg;
}

}  // namespace

void MinimapItem::describe(Fields& f) {
    f("color", color);
    f("size", size);
    f("rotateWithObject", rotate_with_object);
    f("clampToEdge", clamp_to_edge);
}

void MinimapItem::on_enable() { Runtime::current().service<MinimapItems>().items.push_back(this); }

void MinimapItem::on_disable() {
    if (auto* list = Runtime::current().find_service<MinimapItems>()) std::erase(list->items, this);
}

void Minimap::describe(Fields& f) {
    f("target", target);
    f("worldRadius", world_radius);
    f("rotateWithTarget", rotate_with_target);
}

namespace {

// Where world points fall on a map, worked out once for a pass over its items.
struct MapView {
    Vec3 centre;
    bool turned = false;
    float cos_a = 1, sin_a = 0;
    float radius = 1;
    explicit MapView(const Minimap& m)
        : centre(m.target ? m.target->position() : m.transform()->position()),
          turned(m.rotate_with_target && m.target),
          radius(std::max(m.world_radius, 0.001f)) {
        if (!turned) return;
        const float a = heading_of(*m.target) * deg2rad;
        cos_a = std::cos(a);
        sin_a = std::sin(a);
    }
    Vec2 operator()(const Vec3& world) const {
        Vec2 d{world.x - centre.x, world.z - centre.z};
        // Turn the world so that the target's heading points up the map.
        if (turned) d = Vec2(d.x * cos_a - d.y * sin_a, d.x * sin_a + d.y * cos_a);
        return d / radius;
    }
};

}  // namespace

Vec2 Minimap::map_position(const Vec3& world) const { return MapView(*this)(world); }

ui::Image* Minimap::icon_of(const MinimapItem* item) const {
    for (const Icon& i : icons_)
        if (i.item.get() == item && i.image && i.image->game_object()->active_self()) return i.image.get();
    return nullptr;
}

ui::Image* Minimap::make_icon(MinimapItem& item) {
    GameObject* go = game_object()->create_child(item.game_object()->name() + " Icon");
    go->add_component<ui::RectTransform>();
    auto* image = go->add_component<ui::Image>();
    image->set_raycast_target(false);
    icon_slots_[&item] = icons_.size();
    icons_.push_back({&item, image});
    return image;
}

void Minimap::on_disable() {
    for (Icon& i : icons_)
        if (i.image) i.image->game_object()->set_active(false);
}

void Minimap::late_update() {
    // Icons of items that are gone go with them.
    for (Icon& i : icons_)
        if (!i.item && i.image) engine::destroy(i.image->game_object());
    if (std::erase_if(icons_, [](const Icon& i) { return !i.item || !i.image; }) > 0) {
        icon_slots_.clear();
        for (std::size_t k = 0; k < icons_.size(); ++k) icon_slots_[icons_[k].item.get()] = k;
    }

    auto* rt = get_component<ui::RectTransform>();
    const float half = rt ? 0.5f * std::min(rt->rect().width, rt->rect().height) : 100.0f;
    const float map_heading = rotate_with_target && target ? heading_of(*target) : 0.0f;
    const MapView view(*this);
    auto* shown_items = Runtime::current().find_service<MinimapItems>();
    // The items listed when the pass began (one switched on meanwhile gets its icon next frame).
    const std::size_t count = shown_items ? shown_items->items.size() : 0;
    for (std::size_t n = 0; n < count && n < shown_items->items.size(); ++n) {
        MinimapItem* item = shown_items->items[n];
        auto slot = icon_slots_.find(item);
        ui::Image* image = slot != icon_slots_.end() && icons_[slot->second].item.get() == item
                               ? icons_[slot->second].image.get()
                               : make_icon(*item);
        Vec2 p = view(item->transform()->position());
        const float reach = std::max(std::fabs(p.x), std::fabs(p.y));
        bool shown = true;
        if (reach > 1) {
            if (item->clamp_to_edge)
                p /= reach;
            else
                shown = false;
        }
        GameObject* go = image->game_object();
        if (go->active_self() != shown) go->set_active(shown);
        if (!shown) continue;
        image->set_color(item->color);
        auto* icon_rt = go->get_component<ui::RectTransform>();
        icon_rt->set_anchored_position(p * half);
        icon_rt->set_size_delta({item->size, item->size});
        // Screen angles turn anticlockwise; a heading turns clockwise.
        const float spin = item->rotate_with_object ? -(heading_of(*item->transform()) - map_heading) : 0.0f;
        go->transform()->set_local_rotation(angle_axis(spin, vec3::forward));
    }
    // Items that went inactive keep their icon, hidden.
    for (Icon& i : icons_)
        if (!i.item->is_active_and_enabled() && i.image->game_object()->active_self())
            i.image->game_object()->set_active(false);
}

}  // namespace engine
