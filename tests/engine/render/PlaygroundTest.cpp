#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/media/Camera.hpp"
#include "engine/media/Texture.hpp"
#include "engine/packages/character/CharacterController.hpp"
#include "engine/packages/linemesh/LineMeshRenderer.hpp"
#include "engine/testing/Sim.hpp"
#include "tests/engine/render/HiddenWindow.hpp"
#include "tests/engine/render/Shots.hpp"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Shot {
    std::shared_ptr<Texture> picture;
    Rgba8 at(const Camera& cam, const Vec3& world) const {
        const Vec3 s = cam.world_to_screen_point(world);
        return picture->pixel(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    }
};

Shot shoot(render::SceneRenderer& renderer, engine::testing::Sim& sim, const std::string& name) {
    Shot s{shots::shoot(renderer, sim, kWidth, kHeight, name)};
    EXPECT_TRUE(s.picture);
    return s;
}

// Paint of the forms' models: orange robot, blue car (the Playground's own), red car (the catalogue's
// first, which a level's player drives when no other was chosen).
bool orange(Rgba8 c) { return c.r > c.g + 40 && c.g > c.b + 20; }
bool blue(Rgba8 c) { return c.b > c.r + 60 && c.b > c.g + 30; }
bool red(Rgba8 c) {
    return c.r > c.g + 60 && c.r > c.b + 60;
}

}  // namespace

TEST(Playground, BothFormsAreDrawnAsTheirModelsWithTheRouteAhead) {
    shots::HiddenWindow window;
    if (!window.open(kWidth, kHeight)) GTEST_SKIP() << window.error;
    auto& renderer = window.renderer;
    std::string error;

    engine::testing::Sim sim;
    ASSERT_TRUE(sim.runtime().scenes().load_now("Playground", &error)) << error;
    sim.run_for(1.0);
    GameObject* player = GameObject::find("Player");
    ASSERT_NE(player, nullptr);
    auto* controller = player->get_component<CharacterController>();
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    cam->set_pixel_size(kWidth, kHeight);

    Shot robot = shoot(*renderer, sim, "playground-robot.png");
    EXPECT_TRUE(orange(robot.at(*cam, player->transform()->position() + Vec3(0, 2.0f, 0))));
    // The minimap in the bottom left corner (the top right is the start scene's coins, gems and shop
    // button): a dark square with the player's yellow marker inside.
    int dark = 0, marker = 0;
    for (int y = kHeight * 2 / 3; y < kHeight; ++y) {
        for (int x = 0; x < kWidth / 4; ++x) {
            const Rgba8 c = robot.picture->pixel(x, y);
            if (c.r < 90 && c.g < 100 && c.b < 110) ++dark;
            if (c.r > 220 && c.g > 170 && c.b < 80) ++marker;
        }
    }
    EXPECT_GT(dark, 100 * 100);
    EXPECT_GT(marker, 40);
    // The route leaves from the player's feet: white on the grass 30 m along it, past the robot.
    auto* line = find_object_of_type<LineMeshRenderer>();
    ASSERT_GE(line->positions.size(), 2u);
    Vec3 along = line->positions.back();
    float left = 30;
    for (std::size_t i = 1; i < line->positions.size(); ++i) {
        const Vec3 a = line->positions[i - 1], b = line->positions[i];
        if (distance(a, b) >= left) {
            along = a + normalized(b - a) * left;
            break;
        }
        left -= distance(a, b);
    }
    const Rgba8 route = robot.at(*cam, along);
    EXPECT_GT(std::min({route.r, route.g, route.b}), 200) << int(route.r) << "," << int(route.g) << "," << int(route.b);

    controller->set_form(CharacterForm::Vehicle);
    sim.run_for(0.3);
    // The effect glows cyan on the ground around the new form.
    Shot effect = shoot(*renderer, sim, "playground-transform.png");
    const Rgba8 ring = effect.at(*cam, player->transform()->position() + Vec3(1.9f, 0.05f, 0));
    EXPECT_TRUE(ring.b > 200 && ring.g > 200 && ring.b > ring.r + 30)
        << int(ring.r) << "," << int(ring.g) << "," << int(ring.b);
    sim.run_for(2.2);  // past the transformation effect
    Shot car = shoot(*renderer, sim, "playground-vehicle.png");
    EXPECT_TRUE(blue(car.at(*cam, player->transform()->position() + Vec3(0, 0.7f, 0))));
    EXPECT_FALSE(orange(car.at(*cam, player->transform()->position() + Vec3(0, 2.0f, 0))));
}

TEST(Destruction, TheGameplayCameraFramesBothFormsAndTheAttackButtonsAreDrawn) {
    shots::HiddenWindow window;
    if (!window.open(kWidth, kHeight)) GTEST_SKIP() << window.error;
    auto& renderer = window.renderer;
    std::string error;

    engine::testing::Sim sim;
    ASSERT_TRUE(sim.runtime().scenes().load_now("Destruction", &error)) << error;
    sim.run_for(1.0);
    GameObject* player = GameObject::find("Player");
    auto* controller = player->get_component<CharacterController>();
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    cam->set_pixel_size(kWidth, kHeight);
    // The form stands in the middle of the picture, a little below its centre.
    auto framed = [&](const Shot& shot, const Vec3& at, bool (*paint)(Rgba8), const char* what) {
        const Vec3 s = cam->world_to_screen_point(at);
        EXPECT_GT(s.x, kWidth * 0.4f) << what;
        EXPECT_LT(s.x, kWidth * 0.6f) << what;
        EXPECT_GT(s.y, kHeight * 0.2f) << what;
        EXPECT_LT(s.y, kHeight * 0.55f) << what;
        EXPECT_TRUE(paint(shot.at(*cam, at))) << what;
    };

    Shot robot = shoot(*renderer, sim, "destruction-robot.png");
    framed(robot, player->transform()->position() + Vec3(0, 1.8f, 0), orange, "robot");
    // The attack buttons in the bottom right corner, in their colours (1920 x 1080 layout drawn at 2/3).
    struct Button {
        float x, y;  // centre, pixels from the bottom right corner of the layout
        bool blue;
    };
    for (const Button b : {Button{360, 225, false}, Button{140, 225, false}, Button{360, 95, false}, Button{140, 95, true}}) {
        const int x = static_cast<int>(kWidth - b.x * 2 / 3 - 35), y = static_cast<int>(kHeight - b.y * 2 / 3 + 14);
        const Rgba8 c = robot.picture->pixel(x, y);
        EXPECT_TRUE(b.blue ? c.b > c.r + 60 : c.r > c.b + 80) << x << "," << y << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    // Beside the parked car the green kick button shows over them.
    const int kick_x = static_cast<int>(kWidth - 250 * 2 / 3 - 80), kick_y = static_cast<int>(kHeight - 350 * 2 / 3 + 14);
    auto green = [](Rgba8 c) { return c.g > c.r + 60 && c.g > c.b + 60; };
    EXPECT_FALSE(green(robot.picture->pixel(kick_x, kick_y)));
    const Vec3 start = player->transform()->position();
    const Quat heading = player->transform()->rotation();
    Transform* parked = GameObject::find("ParkedCar")->transform();
    player->transform()->set_position_and_rotation(parked->position() - parked->forward() * 5.0f, parked->rotation());
    sim.run_for(0.5);
    Shot kick = shoot(*renderer, sim, "destruction-kick.png");
    const Rgba8 k = kick.picture->pixel(kick_x, kick_y);
    EXPECT_TRUE(green(k)) << int(k.r) << "," << int(k.g) << "," << int(k.b);
    player->transform()->set_position_and_rotation(start, heading);
    sim.run_for(0.5);

    controller->set_form(CharacterForm::Vehicle);
    sim.run_for(0.3);
    Shot effect = shoot(*renderer, sim, "destruction-transform.png");
    // The effect's puffs rise over the roof: the car shows through below them.
    framed(effect, player->transform()->position() + Vec3(0, 0.7f, 0), red, "car in the transformation");
    sim.run_for(2.2);
    Shot car = shoot(*renderer, sim, "destruction-vehicle.png");
    framed(car, player->transform()->position() + Vec3(0, 1.2f, 0), red, "car");
}
