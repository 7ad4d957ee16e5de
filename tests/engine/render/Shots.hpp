#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/media/Texture.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/UiSystem.hpp"

// Pictures of the frames that window tests draw, what optical character recognition reads on them, and
// clicks on what they show.
namespace shots {

// Where a picture goes: the folder named by ROBOCITY_KEEP_SHOTS, to look at afterwards, else the
// test's data folder.
// Keeps a test's start scene offline: the connectivity probe and the cross-promotion downloads find nothing.
inline void stay_offline() {
    engine::settings::set("connectivity.probe_url", "file:///dev/null");
    engine::settings::set("crosspromo.base_url", "file:///nonexistent");
}

inline std::filesystem::path path_for(const engine::testing::Sim& sim, const std::string& name) {
    if (const char* keep = std::getenv("ROBOCITY_KEEP_SHOTS")) return std::filesystem::path(keep) / name;
    return sim.data_dir() / name;
}

// Draws a frame, saves it as `name` and reads the file back.
inline std::shared_ptr<engine::Texture> shoot(engine::render::SceneRenderer& renderer,
                                              engine::testing::Sim& sim, int width, int height,
                                              const std::string& name) {
    renderer.draw(sim.runtime(), width, height);
    std::string error;
    const auto file = path_for(sim, name);
    EXPECT_TRUE(renderer.save_screenshot(file, &error)) << error;
    return engine::textures::load_file(file);
}

// The text tesseract reads on the picture (options such as "--psm 7" for one line).
inline std::string read_text(const std::filesystem::path& png, const std::string& options = "") {
    std::string out;
    FILE* p = ::popen(("tesseract '" + png.string() + "' - " + options + " 2>/dev/null").c_str(), "r");
    if (!p) return out;
    std::array<char, 1024> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    ::pclose(p);
    return out;
}

// Saves a part of a picture (pixels from the top left), enlarged `scale` times, so that words over a
// busy scene can be read on their own; returns the file written.
inline std::filesystem::path crop(const engine::Texture& picture, int x, int y, int w, int h, int scale,
                                  const std::filesystem::path& file) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(w * h * scale * scale * 4));
    for (int row = 0; row < h * scale; ++row)
        for (int col = 0; col < w * scale; ++col) {
            const engine::Rgba8 c = picture.pixel(x + col / scale, y + row / scale);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, 255});
        }
    std::string error;
    EXPECT_TRUE(engine::render::write_png(file, w * scale, h * scale, rgba, &error)) << error;
    return file;
}

// What is read on a widget's part of the picture (with a margin, enlarged `scale` times), as one line
// unless the options say otherwise ("--psm 6": a block of lines); the part is saved as `file`.
inline std::string read_widget(const engine::Texture& picture, const engine::GameObject* widget, int width,
                               int height, const std::filesystem::path& file, int margin = 12, int scale = 2,
                               const std::string& options = "--psm 7") {
    auto box = engine::ui::screen_box(widget);
    if (!box) return {};
    const int x0 = std::max(0, static_cast<int>(box->rect.x0) - margin);
    const int x1 = std::min(width, static_cast<int>(box->rect.x1) + margin);
    const int y0 = std::max(0, height - static_cast<int>(box->rect.y1) - margin);
    const int y1 = std::min(height, height - static_cast<int>(box->rect.y0) + margin);
    return read_text(crop(picture, x0, y0, x1 - x0, y1 - y0, scale, file), options);
}

// The widget at a path below an active root object ("Root/Child/Grandchild"), or null.
inline engine::GameObject* widget(const std::string& path) {
    const auto slash = path.find('/');
    engine::GameObject* root = engine::GameObject::find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    engine::Transform* t = root->transform()->find(path.substr(slash + 1));
    return t ? t->game_object() : nullptr;
}

// A click at a point of the picture (pixels from the top left), a frame for each step as the window
// feeds it.
inline void click(engine::testing::Sim& sim, int x, int y) {
    engine::input::feed_pointer_move(static_cast<float>(x), static_cast<float>(y));
    sim.step();
    engine::input::feed_pointer_button(0, true);
    sim.step();
    engine::input::feed_pointer_button(0, false);
    sim.step();
}

// A click in the middle of a widget as it lies on a picture `height` pixels high; false (and no click)
// when the widget is not on screen.
inline bool click_widget(engine::testing::Sim& sim, const engine::GameObject* widget, int height) {
    auto box = engine::ui::screen_box(widget);
    if (!box) return false;
    click(sim, static_cast<int>((box->rect.x0 + box->rect.x1) / 2),
          height - static_cast<int>((box->rect.y0 + box->rect.y1) / 2));
    return true;
}

}  // namespace shots
