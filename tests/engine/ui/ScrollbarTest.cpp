#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Scrollbar.hpp"

using engine::testing::Sim;
using namespace uitest;

namespace {

// A level list as the menus have it: a view 400 wide over content 1600 wide, a bar under it.
struct List {
    ui::ScrollRect* scroll = nullptr;
    ui::RectTransform* content = nullptr;
    ui::Scrollbar* bar = nullptr;
    ui::RectTransform* handle = nullptr;

    explicit List(GameObject* canvas) {
        GameObject* view = widget<ui::Image>(canvas, "Levels", {100, 200}, {400, 200})->game_object();
        scroll = view->add_component<ui::ScrollRect>();
        GameObject* c = view->create_child("Content");
        content = c->add_component<ui::RectTransform>();
        content->set_anchor_min({0, 0});
        content->set_anchor_max({0, 1});
        content->set_pivot({0, 0.5f});
        content->set_size_delta({1600, 0});
        scroll->set_content(content);
        scroll->set_vertical(false);
        scroll->set_movement_type(ui::MovementType::Clamped);
        scroll->set_normalized_position({0, 0});

        GameObject* bgo = widget<ui::Image>(canvas, "Scrollbar", {100, 160}, {400, 30})->game_object();
        GameObject* area = box(bgo, "Sliding Area", {0, 0}, {400, 30});
        GameObject* h = area->create_child("Handle");
        handle = h->add_component<ui::RectTransform>();
        handle->set_size_delta({0, 0});
        h->add_component<ui::Image>();
        bar = bgo->add_component<ui::Scrollbar>();
        bar->set_handle_rect(handle);
        scroll->set_horizontal_scrollbar(bar);
    }
};

}  // namespace

TEST(Scrollbar, ItsValueIsTheScrollViewsPositionReadAndWrittenFromEitherSide) {
    Sim sim;
    List list(canvas(sim));
    std::vector<engine::Vec2> moves;
    list.scroll->on_value_changed.add_listener([&](engine::Vec2 p) { moves.push_back(p); });
    sim.step();
    EXPECT_FLOAT_EQ(list.bar->size(), 0.25f) << "the view shows a quarter of the content";
    EXPECT_FLOAT_EQ(list.bar->value(), 0);

    // The view moves: the bar follows at once, before any frame.
    list.scroll->set_horizontal_normalized_position(0.3f);
    EXPECT_FLOAT_EQ(list.bar->value(), 0.3f);
    // The bar moves: the view follows at once and shows that part of the content after the frame.
    list.bar->set_value(0.8f);
    EXPECT_FLOAT_EQ(list.scroll->horizontal_normalized_position(), 0.8f);
    sim.step();
    EXPECT_NEAR(ui::screen_box(list.content->game_object())->rect.x0, 100 - 0.8f * 1200, 1e-3);
    // The handle covers a quarter of the area at its place along the free three quarters.
    EXPECT_FLOAT_EQ(list.handle->anchor_min().x, 0.8f * 0.75f);
    EXPECT_FLOAT_EQ(list.handle->anchor_max().x, 0.8f * 0.75f + 0.25f);

    // Values beyond the ends stop at them; the view stops with the bar.
    list.bar->set_value(1.2f);
    EXPECT_FLOAT_EQ(list.bar->value(), 1);
    EXPECT_FLOAT_EQ(list.scroll->horizontal_normalized_position(), 1);
    list.bar->set_value(list.bar->value() + 0.1f);
    EXPECT_FLOAT_EQ(list.scroll->horizontal_normalized_position(), 1);
    EXPECT_EQ(moves.size(), 3u) << "0.3, 0.8 and 1; nothing for a value that did not change";

    // An elastic view pulled past its start shows the bar at its end, not beyond.
    list.scroll->set_movement_type(ui::MovementType::Elastic);
    list.scroll->set_horizontal_normalized_position(-0.1f);
    EXPECT_FLOAT_EQ(list.bar->value(), 0);

    // A bar the view no longer names moves nothing.
    list.scroll->set_horizontal_scrollbar(nullptr);
    list.bar->set_value(0.5f);
    EXPECT_FLOAT_EQ(list.scroll->horizontal_normalized_position(), -0.1f);
}

TEST(Scrollbar, StepsAndDirectionsPlaceTheHandleAndADisabledViewIsNotMoved) {
    Sim sim;
    List list(canvas(sim));
    sim.step();
    list.bar->set_number_of_steps(5);
    list.bar->set_value(0.3f);
    EXPECT_FLOAT_EQ(list.bar->value(), 0.25f);
    EXPECT_FLOAT_EQ(list.scroll->horizontal_normalized_position(), 0.25f);

    list.bar->set_number_of_steps(0);
    list.bar->set_direction(ui::ScrollbarDirection::RightToLeft);
    list.bar->set_value(0);
    EXPECT_FLOAT_EQ(list.handle->anchor_max().x, 1) << "right to left starts at the right";
    EXPECT_FLOAT_EQ(list.handle->anchor_min().x, 0.75f);

    list.scroll->set_enabled(false);
    list.bar->set_value(0.6f);
    EXPECT_FLOAT_EQ(list.scroll->horizontal_normalized_position(), 0) << "a disabled view does not listen";
    list.scroll->set_enabled(true);
    EXPECT_FLOAT_EQ(list.bar->value(), 0) << "enabled again, the bar shows the view's position";
}
