// The gameplay city as the renderer draws it: sky, streets, buildings and the robot, not an empty or
// one-coloured frame; and the player's car as chosen in the garage.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/media/Camera.hpp"
#include "engine/media/Texture.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/PrefKeys.hpp"
#include "tests/engine/render/HiddenWindow.hpp"
#include "tests/engine/render/Shots.hpp"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The gameplay city on seed 3: loaded, `prepare` run on it, `seconds` played, the main camera sized
// to the window. Null, with the failure reported, when the scene or its camera is missing.
Camera* city_view(engine::testing::Sim& sim, double seconds, const std::function<void()>& prepare = {}) {
    random::seed(3);
    std::string error;
    if (!sim.runtime().scenes().load_now("Gameplay", &error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    if (prepare) prepare();
    sim.run_for(seconds);
    Camera* cam = Camera::main();
    if (!cam) {
        ADD_FAILURE() << "the city has no main camera";
        return nullptr;
    }
    cam->set_pixel_size(kWidth, kHeight);
    return cam;
}

}  // namespace

TEST(CityDraw, TheGameplayCityIsDrawnWithItsStreetsBuildingsAndThePlayer) {
    shots::HiddenWindow window;
    if (!window.open(kWidth, kHeight)) GTEST_SKIP() << window.error;
    auto& renderer = window.renderer;

    engine::testing::Sim sim;
    // Normal play: the first-run tutorial is behind the player.
    prefs::set_int("TutorialComplete", 1);
    Camera* cam = city_view(sim, 2.0);
    ASSERT_NE(cam, nullptr);
    auto picture = shots::shoot(*renderer, sim, kWidth, kHeight, "gameplay.png");
    ASSERT_TRUE(picture);

    std::set<std::tuple<int, int, int>> colours;
    int asphalt = 0, sky = 0, grass = 0;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4) {
            const Rgba8 c = picture->pixel(x, y);
            colours.insert({c.r / 8, c.g / 8, c.b / 8});
            if (c.r < 80 && c.g < 80 && c.b < 90 && std::abs(c.r - c.b) < 20) ++asphalt;
            if (c.b > c.r + 40 && c.b > 150) ++sky;
            if (c.g > c.r + 30 && c.g > c.b + 30) ++grass;
        }
    const int samples = (kWidth / 4) * (kHeight / 4);
    EXPECT_GT(colours.size(), 200u) << "a city, not an empty or one-coloured frame";
    EXPECT_GT(asphalt, samples / 20) << "the street under the camera";
    EXPECT_GT(sky, samples / 50) << "sky above the buildings";
    EXPECT_GT(grass, samples / 200) << "the trees' crowns and the lawns";
    // The robot stands where the camera looks.
    GameObject* player = GameObject::find("Player");
    ASSERT_NE(player, nullptr);
    const Vec3 s = cam->world_to_screen_point(player->transform()->position() + Vec3(0, 2.0f, 0));
    const Rgba8 robot = picture->pixel(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    EXPECT_TRUE(robot.r > robot.g + 40 && robot.g > robot.b + 20)
        << int(robot.r) << "," << int(robot.g) << "," << int(robot.b);
}

// A level with a car chosen in the garage: the player's vehicle form is drawn as that car, in its paint.
TEST(ChosenCarDraw, TheLevelsVehicleFormIsTheChosenCarInItsPaint) {
    shots::HiddenWindow window;
    if (!window.open(kWidth, kHeight)) GTEST_SKIP() << window.error;

    engine::testing::Sim sim;
    prefs::set_string(PrefKeys::selectedCarKey, "vehicle_5");  // the yellow Cinder GT
    prefs::set_int("TutorialComplete", 1);
    GameObject* player = nullptr;
    Camera* cam = city_view(sim, 2.0, [&] {
        player = GameObject::find("Player");
        ASSERT_NE(player, nullptr);
        auto* character = player->get_component<CharacterController>();
        ASSERT_NE(character, nullptr);
        character->set_form(CharacterForm::Vehicle);
    });
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(player, nullptr);
    auto picture = shots::shoot(*window.renderer, sim, kWidth, kHeight, "chosen_car.png");
    ASSERT_TRUE(picture);

    // The car's bonnet and roof, where the camera looks: yellow, as the garage shows this car.
    int yellow = 0;
    for (const Vec3& at : {Vec3(0, 0.8f, 1.2f), Vec3(0, 1.3f, -0.4f), Vec3(0.6f, 0.8f, 0.5f)}) {
        const Vec3 s = cam->world_to_screen_point(player->transform()->transform_point(at));
        const Rgba8 c = picture->pixel(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
        if (c.r > 150 && c.g > 110 && c.b + 80 < c.g)
            ++yellow;
        else
            ADD_FAILURE() << "not yellow at " << at.x << "," << at.y << "," << at.z << ": " << int(c.r) << ","
                          << int(c.g) << "," << int(c.b);
    }
    EXPECT_EQ(yellow, 3);
}

// A step of the first-run tutorial as a player sees it: its instruction over the city, readable, and
// the marker it asks to walk to ahead of the robot.
TEST(TutorialDraw, TheMoveStepsInstructionReadsOverTheCityWithItsMarkerAhead) {
    shots::HiddenWindow window;
    if (!window.open(kWidth, kHeight)) GTEST_SKIP() << window.error;
    auto& renderer = window.renderer;

    engine::testing::Sim sim;
    ASSERT_NE(city_view(sim, 0.5), nullptr);
    GameObject* start = shots::widget("TutorialCanvas/Welcome/StartButton");
    ASSERT_TRUE(start && start->active_in_hierarchy()) << "a first run begins with the tutorial";
    ASSERT_TRUE(start->get_component<ui::Button>()->click());
    sim.run_for(1.5);
    auto picture = shots::shoot(*renderer, sim, kWidth, kHeight, "tutorial_move.png");
    ASSERT_TRUE(picture);

    std::set<std::tuple<int, int, int>> colours;
    int marker = 0;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4) {
            const Rgba8 c = picture->pixel(x, y);
            colours.insert({c.r / 8, c.g / 8, c.b / 8});
            if (c.g > 180 && c.g > c.r + 60 && c.g > c.b + 40) ++marker;
        }
    EXPECT_GT(colours.size(), 200u) << "the city around the instruction";
    EXPECT_GT(marker, 20) << "the green marker's beam ahead";
    const std::string read = shots::read_widget(*picture, shots::widget("TutorialCanvas/Move"), kWidth, kHeight,
                                                shots::path_for(sim, "tutorial_move_hint.png"), 12, 2, "--psm 6");
    EXPECT_NE(read.find("STEP 1 OF 4"), std::string::npos) << read;
    EXPECT_NE(read.find("Walk to the green marker"), std::string::npos) << read;
}
