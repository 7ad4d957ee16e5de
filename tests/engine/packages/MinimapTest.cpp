/*
 * Places items at known spots around a player and checks, after a simulated frame, where the
 * minimap draws their icons. Positions, rotation and active state are changed between frames, so a
 * step has to come between a change and its check. make_map supplies the canvas, map, player and
 * marker, and icon_at turns an item into its icon's anchored position. The 200-unit map spans 100
 * m, so one metre is two units, which is the scale behind the expected numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/packages/minimap/Minimap.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

using engine::Minimap;
using engine::MinimapItem;
using engine::Vec2;
using engine::Vec3;
using engine::testing::Sim;

namespace {

struct Map {
    Minimap* map;
    engine::GameObject* player;
    MinimapItem* marker;
};

// A 200-unit map on a canvas showing 50 m around the player, whose marker is a child of the player.
Map make_map(Sim& sim) {
    auto* canvas = sim.object("Canvas");
    canvas->add_component<engine::ui::Canvas>();
    auto* go = canvas->create_child("MiniMap");
    go->add_component<engine::ui::RectTransform>()->set_size_delta({200, 200});
    auto* map = go->add_component<Minimap>();
    auto* player = sim.object("Player");
    auto* marker_go = player->create_child("MinimapPlayer");
    auto* marker = marker_go->add_component<MinimapItem>();
    marker->rotate_with_object = true;
    map->target = player->transform();
    map->world_radius = 50;
    return {map, player, marker};
}

// An item with no icon showing gives (-999, -999), far outside the map's range of -100 to 100, so
// a missing icon fails a position check instead of dereferencing null.
Vec2 icon_at(const Map& m, const MinimapItem* item) {
    auto* icon = m.map->icon_of(item);
    return icon ? icon->get_component<engine::ui::RectTransform>()->anchored_position() : Vec2(-999, -999);
}

}  // namespace

TEST(Minimap, ItemsSitAroundThePlayerAndThePlayerMarkerTurnsWithIt) {
    Sim sim;
    auto m = make_map(sim);
    m.player->transform()->set_position({100, 0, 100});
    auto* shop = sim.object("Shop");
    shop->transform()->set_position({125, 5, 100});  // 25 m east: halfway to the right edge
    auto* shop_item = shop->add_component<MinimapItem>();
    shop_item->color = {1, 0, 0, 1};
    sim.step();

    EXPECT_EQ(icon_at(m, m.marker), Vec2(0, 0));
    EXPECT_EQ(icon_at(m, shop_item), Vec2(50, 0));
    EXPECT_EQ(m.map->icon_of(shop_item)->color(), (engine::Color{1, 0, 0, 1}));

    // The player turns to face east: its arrow points right (turned a quarter clockwise).
    m.player->transform()->set_rotation(engine::euler(0, 90, 0));
    sim.step();
    // Turning the up vector by the icon's rotation gives the direction the arrow points on the
    // canvas: (0, 1) should become (1, 0).
    const Vec3 arrow = m.map->icon_of(m.marker)->transform()->local_rotation() * engine::vec3::up;
    EXPECT_NEAR(arrow.x, 1.0f, 1e-4f);
    EXPECT_NEAR(arrow.y, 0.0f, 1e-4f);

    // A map that turns with the player shows the shop straight ahead, at the top.
    m.map->rotate_with_target = true;
    sim.step();
    // The shop is 25 m east of a player facing east, so what was (50, 0) becomes (0, 50) once the
    // map turns too.
    EXPECT_NEAR(icon_at(m, shop_item).x, 0.0f, 1e-3f);
    EXPECT_NEAR(icon_at(m, shop_item).y, 50.0f, 1e-3f);
}

TEST(Minimap, ItemsOutOfReachHideOrStickToTheEdgeAndInactiveOnesHide) {
    Sim sim;
    auto m = make_map(sim);
    auto* far = sim.object("Far");
    far->transform()->set_position({0, 0, 200});
    auto* far_item = far->add_component<MinimapItem>();
    auto* goal = sim.object("Goal");
    goal->transform()->set_position({-300, 0, 0});
    auto* goal_item = goal->add_component<MinimapItem>();
    goal_item->clamp_to_edge = true;
    sim.step();
    // The far item is 200 m away, beyond the 50 m shown, and does not clamp. The goal would sit at
    // -300 * 2 = -600 units, and clamping holds it at -100, half the map's width.
    EXPECT_EQ(m.map->icon_of(far_item), nullptr);
    EXPECT_EQ(icon_at(m, goal_item), Vec2(-100, 0));

    m.marker->game_object()->set_active(false);  // the quest hides the player's marker
    sim.step();
    EXPECT_EQ(m.map->icon_of(m.marker), nullptr);
    m.marker->game_object()->set_active(true);
    sim.step();
    EXPECT_NE(m.map->icon_of(m.marker), nullptr);

    engine::destroy(goal);
    sim.frames(2);
    // icon_of gives null for the far item, yet its icon is still counted here: hidden icons stay
    // in the list, while that of a destroyed item leaves it.
    EXPECT_EQ(m.map->icons().size(), 2u);  // the marker's and the far item's
}

TEST(Minimap, EachItemKeepsAnIconOfItsOwnAsItemsComeAndGo) {
    Sim sim;
    auto m = make_map(sim);
    std::vector<MinimapItem*> items;
    auto add_item = [&](float east) {
        auto* go = sim.object("Item");
        go->transform()->set_position({east, 0, 0});
        items.push_back(go->add_component<MinimapItem>());
    };
    for (int i = 0; i < 5; ++i) add_item(static_cast<float>(5 * i));
    sim.step();
    engine::destroy(items[1]->game_object());
    engine::destroy(items[3]->game_object());
    sim.step();
    // The higher index goes first. Erasing index 1 first would shift the rest down, and the second
    // erase would then drop a live item and keep a pointer to a destroyed one.
    items.erase(items.begin() + 3);
    items.erase(items.begin() + 1);
    add_item(-10);
    add_item(-20);
    sim.frames(2);
    // Five items less two, plus two, is five again, so six icons with the marker's.
    ASSERT_EQ(m.map->icons().size(), items.size() + 1);  // and the player's marker
    std::vector<engine::ui::Image*> seen;
    for (MinimapItem* item : items) {
        auto* icon = m.map->icon_of(item);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), icon), 0);
        seen.push_back(icon);
        EXPECT_EQ(icon_at(m, item), Vec2(item->transform()->position().x * 2, 0));  // 50 m to 100 units
    }
}
