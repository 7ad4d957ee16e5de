#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/UiMesh.hpp"

namespace engine {
class Texture;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;
class EventSystem;
class FontLibrary;
class Graphic;
class RectTransform;
class Text;

// A run of triangles drawn with one texture.
struct DrawCommand {
    std::shared_ptr<Texture> texture;  // null: the glyph atlas, whose one channel is coverage
    std::uint32_t first_index = 0;
    std::uint32_t index_count = 0;
};

// Everything a screen-space canvas draws this frame, back to front, in screen pixels.
struct CanvasMesh {
    const Canvas* canvas = nullptr;
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand> commands;
    std::uint64_t revision = 0;  // changes whenever the buffers change
};

// A widget as it was laid out: where it is on the screen (pixels, origin bottom-left).
struct WidgetBox {
    Quad rect;  // texture coordinates unused
    Vec2 scale{1, 1};  // screen pixels per unit of the widget's own rectangle
};

// The screen-space canvases of a runtime: their layout, their triangles and what the pointer hits.
// Only what changed since the last frame is worked out again: an unchanged canvas costs one look at
// each of its objects; a widget whose content changed is built again alone.
class UiSystem : public RuntimeService {
public:
    UiSystem();
    ~UiSystem() override;

    static UiSystem& current();
    static UiSystem* find();  // null when the current runtime has none (or there is no runtime)

    FontLibrary& fonts();
    EventSystem& events();

    // The screen the canvases cover, in pixels; 0 x 0 (the default, headless) keeps each canvas's own
    // pixel size and scale factor.
    void set_screen(int width, int height);
    Vec2 screen() const { return {static_cast<float>(screen_w_), static_cast<float>(screen_h_)}; }

    // Brings every active screen-space canvas up to date; back to front (sort order, then age).
    const std::vector<const CanvasMesh*>& update();

    // The objects of the graphics under the point that catch the pointer, front first. Graphics catch it
    // when they are raycast targets, enabled on active objects, and no canvas group above stops it.
    std::vector<GameObject*> raycast(const Vec2& point);

    struct VisibleText {
        const Text* text = nullptr;
        std::string path;   // names from the canvas's object down, separated by "/"
        std::string shown;  // rich-text tags removed
    };
    // The texts a player can see now: on an active canvas, not empty, not faded out, not clipped away.
    std::vector<VisibleText> visible_texts();

    // What the last update had to do: canvases laid out again, widgets built again.
    struct Stats {
        int canvases_laid_out = 0;
        int widgets_built = 0;
    };
    const Stats& last_stats() const { return stats_; }

    // Canvases register themselves while enabled.
    void add_canvas(Canvas* c);
    void remove_canvas(Canvas* c);

    struct CanvasState;

private:
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<EventSystem> events_;
    std::vector<Ref<Canvas>> canvases_;
    std::unordered_map<const Canvas*, std::unique_ptr<CanvasState>> states_;
    std::vector<const CanvasMesh*> drawn_;
    int screen_w_ = 0, screen_h_ = 0;
    Stats stats_;
};

// The rectangle of a widget on the screen, worked out from its canvas down (no cache; for widgets that
// answer the pointer). Empty outside a canvas.
std::optional<WidgetBox> screen_box(const GameObject* go);
// Where a widget's pivot is on the screen (pixels, origin bottom-left): the position a script engine
// gives a screen-space widget. Empty outside a canvas.
std::optional<Vec2> screen_position(const GameObject* go);
// Moves the widget (its anchored position) so that its pivot is at that point of the screen. False,
// and nothing moved, outside a canvas or without a RectTransform.
bool set_screen_position(GameObject* go, const Vec2& point);
// The rectangle of a RectTransform in its parent's own units (the space of RectTransform::rect()),
// relative to the parent's pivot.
Quad rect_in_parent(const RectTransform* rt, const Quad& parent_rect);

}  // namespace engine::ui
