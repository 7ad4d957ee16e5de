/*
 * Loads the Playground scene into a simulation and plays it by feeding key states: the route and
 * the map are checked first, then the player walks, jumps, changes into its vehicle and drives.
 * The steps share one running world, so each starts from where the one before left the player and
 * the keys. The log is read at the very end, so that complaints from the drive count as well.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "engine/packages/linemesh/LineMeshRenderer.hpp"
#include "engine/packages/minimap/Minimap.hpp"
#include "engine/packages/vehicle/VehicleController.hpp"
#include "engine/testing/Sim.hpp"
#include "game/missions/FindAndDrawPath.hpp"
#include "game/player/PlayerManager.hpp"

using engine::testing::Sim;

namespace {

// Each line that is not plain information becomes a failure with its own text, so a failing run
// shows what was logged and not just how many.
int errors_and_warnings(const Sim& sim) {
    int n = 0;
    for (const auto& line : sim.logs()) {
        if (line.level == engine::log::Level::Info) continue;
        ADD_FAILURE() << line.text;
        ++n;
    }
    return n;
}

}  // namespace

TEST(Playground, LoadsAndPlaysWithoutAWordOfComplaint) {
    Sim sim;
    std::string error;
    ASSERT_TRUE(sim.runtime().scenes().load_now("Playground", &error)) << error;
    sim.run_for(2.0);

    ASSERT_TRUE(PlayerManager::instance.get());
    engine::GameObject* player = PlayerManager::instance.get()->animalController.get();
    ASSERT_NE(player, nullptr);
    auto* controller = player->get_component<engine::CharacterController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->grounded());
    EXPECT_NEAR(player->transform()->position().y, 0.0f, 0.1f);

    // The route is drawn from the player to the target, round the wall.
    auto* line = engine::find_object_of_type<engine::LineMeshRenderer>();
    ASSERT_NE(line, nullptr);
    // Two points make a straight line; a third means the route bends.
    EXPECT_GE(line->positions.size(), 3u);
    auto* finder = engine::find_object_of_type<FindAndDrawPath>();
    EXPECT_TRUE(finder->PathFound());

    // The map shows the player, the target and the landmarks.
    auto* map = engine::find_object_of_type<engine::Minimap>();
    ASSERT_NE(map, nullptr);
    EXPECT_GE(map->icons().size(), 5u);

    // Walk, jump, transform and drive with the keys, as a player does.
    using engine::input::Key;
    const float start_z = player->transform()->position().z;
    engine::input::feed_key(Key::W, true);
    sim.run_for(1.0);
    EXPECT_GT(player->transform()->position().z, start_z + 3.0f);  // ahead, where the camera looks
    // W stays down through the jump, and the height is read a quarter of a second in, while the
    // player is still in the air.
    engine::input::feed_key(Key::Space, true);
    sim.run_for(0.25);
    EXPECT_GT(player->transform()->position().y, 1.0f);
    engine::input::feed_key(Key::Space, false);
    engine::input::feed_key(Key::W, false);
    sim.run_for(1.5);
    EXPECT_TRUE(controller->grounded());
    engine::input::feed_key(Key::T, true);
    // One step with the key down is enough for the press to register.
    sim.step();
    engine::input::feed_key(Key::T, false);
    sim.run_for(1.0);
    EXPECT_EQ(controller->form, engine::CharacterForm::Vehicle);
    engine::input::feed_key(Key::W, true);
    engine::input::feed_key(Key::LeftShift, true);
    sim.run_for(2.0);
    EXPECT_GT(controller->vehicle_controller()->speed(), 12.0f);
    engine::input::feed_key(Key::W, false);
    engine::input::feed_key(Key::LeftShift, false);
    EXPECT_EQ(errors_and_warnings(sim), 0);
}
