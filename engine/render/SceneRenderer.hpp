#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Camera;
class Runtime;
}

namespace engine::render {

// Draws the scene with OpenGL 3.3 core: every enabled camera's view in depth order (sky, lit meshes
// with a shadowed sun, point and spot lights, fog, lines, particle sprites), then the overlay passes.
// A frame is drawn into an offscreen picture and copied to the window, so the last frame can be saved
// at any time (see set_keep_frames).
//
// Settings: render.shadows, render.fog_start, render.fog_end, render.shadow_size (read every frame).
class SceneRenderer {
public:

    // On the current GL context; null with the reason when the context cannot draw.
    static std::unique_ptr<SceneRenderer> create(std::string* error);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Every enabled camera in depth order, then the overlays, into the window's framebuffer.
    void draw(Runtime& rt, int width, int height);
    // Passes drawn after the 3D views, in the order added (the interface canvases are one).
    void add_overlay(std::function<void(Runtime&, int width, int height)> pass);
    // Passes drawn into each camera's view right after it, with that view's depth still there (the
    // canvases a camera draws itself), in the order added.
    void add_camera_pass(std::function<void(Runtime&, const Camera&, int width, int height)> pass);
    // Each frame is kept in an offscreen picture, copied to the window, so that save_screenshot can
    // read it (the default). Off, frames go straight to the window, which spares that copy, and
    // save_screenshot refuses.
    void set_keep_frames(bool keep);
    // The last frame drawn (with its overlays) as a PNG file.
    bool save_screenshot(const std::filesystem::path& png, std::string* error) const;

    struct Stats {
        int draw_calls = 0;
        long long triangles = 0;
    };
    Stats last_stats() const;

private:
    SceneRenderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
