#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/UiMesh.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine::ui {

// A link of the text where it is on the screen now.
struct LinkBox {
    std::string name;
    Quad rect;  // screen pixels, texture coordinates unused
};

// A rich text with links in it: <a href=name>the words to click</a>. A click on a link's words tells
// on_link_click the link's name; a click elsewhere on the text tells nothing. Links are set in
// link_color unless their own markup colours them (a colour of alpha 0 leaves them as the text).
class LinkText : public Text, public PointerClickHandler {
public:
    void describe(Fields& f) override;
    void on_pointer_click(const PointerEventData& data) override;

    const Color& link_color() const { return link_color_; }
    void set_link_color(const Color& c) { change(link_color_, c); }

    // The links as the text is laid out on the screen now: one box per line a link runs over, in the
    // order they begin. Empty when the text is not on a canvas or not rich text.
    std::vector<LinkBox> link_boxes() const;
    // The name of the link under the point (screen pixels, origin bottom-left), if any.
    std::optional<std::string> link_at(const Vec2& point) const;

    UiEvent<std::string> on_link_click;

private:
    Color link_color_{0.35f, 0.7f, 1.0f, 1};
};

}  // namespace engine::ui
