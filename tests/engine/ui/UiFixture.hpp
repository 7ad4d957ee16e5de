#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLayout.hpp"
#include "engine/ui/UiSystem.hpp"

namespace uitest {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;

// A screen-space canvas of 1280 x 720 pixels at scale 1 (reference resolution the same).
inline GameObject* canvas(engine::testing::Sim& sim, int sort_order = 0, const char* name = "Canvas") {
    GameObject* go = sim.object(name);
    auto* c = go->add_component<ui::Canvas>();
    c->set_reference_resolution({1280, 720});
    c->set_pixel_size({1280, 720});
    c->set_sort_order(sort_order);
    return go;
}

// A child with a RectTransform anchored at its parent's lower-left corner: position and size in units.
inline GameObject* box(GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
    GameObject* go = parent->create_child(name);
    auto* rt = go->add_component<ui::RectTransform>();
    rt->set_anchor_min({0, 0});
    rt->set_anchor_max({0, 0});
    rt->set_pivot({0, 0});
    rt->set_anchored_position(pos);
    rt->set_size_delta(size);
    return go;
}

template <class T>
T* widget(GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
    return box(parent, name, pos, size)->add_component<T>();
}

inline ui::UiSystem& system() { return ui::UiSystem::current(); }

// A runtime with the fonts texts are set in, and a layout to fill.
struct Fonts : ::testing::Test {
    engine::testing::Sim sim;
    ui::FontLibrary& fonts = ui::UiSystem::current().fonts();
    ui::TextLayoutResult out;
    void SetUp() override { ASSERT_TRUE(fonts.ok()) << "the DejaVu font of fonts-dejavu-core is needed"; }
};

}  // namespace uitest
