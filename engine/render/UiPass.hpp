#pragma once

#include <memory>
#include <string>

namespace engine {
class Camera;
class Runtime;
}

namespace engine::render {

class SceneRenderer;

// Draws the screen-space canvases: the widget layer lays them out for the picture's size and this pass
// uploads what changed (vertex buffers, the glyph atlas, images' textures) and draws each canvas in its
// sort order, the overlays over every view and a camera's canvases into that camera's view, as a plane
// at the canvas's distance that what the camera sees nearer covers.
class UiPass {
public:
    // On the current GL context; null with the reason when it cannot draw.
    static std::unique_ptr<UiPass> create(std::string* error);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Registers both passes with the renderer; the pass must outlive the renderer's drawing.
    void attach(SceneRenderer& renderer);
    // The overlays, after every view.
    void draw(Runtime& rt, int width, int height);
    // The canvases the camera draws, right after its view.
    void draw_camera(Runtime& rt, const Camera& cam, int width, int height);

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
