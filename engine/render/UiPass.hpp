#pragma once

#include <memory>
#include <string>

namespace engine {
class Runtime;
}

namespace engine::render {

// Draws the screen-space canvases over the 3D views: the widget layer lays them out for the picture's
// size and this pass uploads what changed (vertex buffers, the glyph atlas, images' textures) and
// draws each canvas in its sort order. Registered with SceneRenderer::add_overlay.
class UiPass {
public:
    // On the current GL context; null with the reason when it cannot draw.
    static std::unique_ptr<UiPass> create(std::string* error);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void draw(Runtime& rt, int width, int height);

    struct Stats {
        int draw_calls = 0;
        long long triangles = 0;
    };
    Stats last_stats() const;

private:
    UiPass();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
