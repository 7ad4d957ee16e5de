/*
 * Finds which link of a rich text was clicked. A click goes through link_at to link_boxes, which
 * lays the text out again on each call; no boxes are stored, so none go stale when the text moves
 * or changes.
 */
#include "engine/ui/LinkText.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/TextLayout.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/WidgetGeometry.hpp"

namespace engine::ui {

void LinkText::describe(Fields& f) {
    Text::describe(f);
    f("linkColor", link_color_);
    f("onLinkClick", on_link_click);
}

std::vector<LinkBox> LinkText::link_boxes() const {
    std::vector<LinkBox> out;
    UiSystem* system = UiSystem::find();
    if (!system || !rich_text()) return out;
    auto box = screen_box(game_object());
    if (!box) return out;
    // Laid out as it is drawn, so the boxes lie where the letters are.
    TextLayoutResult laid;
    // The style takes the box's vertical scale, and the boxes come back in the screen pixels that
    // link_at compares with.
    layout_text(system->fonts(), text(), text_style(*this, color(), box->scale.y), box->rect, laid);
    for (const auto& link : laid.links)
        for (const auto& q : link.boxes) out.push_back({link.name, q});
    return out;
}

std::optional<std::string> LinkText::link_at(const Vec2& p) const {
    // Edges count as inside; where boxes touch, the earlier link wins.
    for (const auto& b : link_boxes())
        if (p.x >= b.rect.x0 && p.x <= b.rect.x1 && p.y >= b.rect.y0 && p.y <= b.rect.y1) return b.name;
    return std::nullopt;
}

void LinkText::on_pointer_click(const PointerEventData& data) {
    if (data.button != PointerButton::Left || !is_active_and_enabled()) return;
    if (auto name = link_at(data.position)) on_link_click.invoke(*name);
}

}  // namespace engine::ui

ENGINE_COMPONENT_NAMED(engine::ui::LinkText, "LinkText")
