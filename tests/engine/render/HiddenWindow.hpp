#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Window.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/render/UiPass.hpp"

namespace shots {

// What window tests draw with: a hidden window, the scene renderer on it and, unless left out, the
// canvas pass over the views. The parts go in the reverse order of their making (the pass, the
// renderer, then the window with its GL context).
struct HiddenWindow {
    enum class Canvases { Drawn, LeftOut };

    // False where no window can be had, with the reason in `error`: the test skips then. A renderer
    // or canvas pass that cannot be made on a window that opened fails the test.
    bool open(int width, int height, Canvases canvases = Canvases::Drawn) {
        gl = engine::platform::Window::create({.width = width, .height = height, .hidden = true, .vsync = false}, &error);
        if (!gl) return false;
        renderer = engine::render::SceneRenderer::create(&error);
        if (!renderer) {
            ADD_FAILURE() << "the scene renderer: " << error;
            return false;
        }
        if (canvases == Canvases::LeftOut) return true;
        ui = engine::render::UiPass::create(&error);
        if (!ui) {
            ADD_FAILURE() << "the canvas pass: " << error;
            return false;
        }
        ui->attach(*renderer);
        return true;
    }

    void close() {
        ui.reset();
        renderer.reset();
        gl.reset();
    }

    std::unique_ptr<engine::platform::Window> gl;
    std::unique_ptr<engine::render::SceneRenderer> renderer;
    std::unique_ptr<engine::render::UiPass> ui;
    std::string error;
};

}  // namespace shots
