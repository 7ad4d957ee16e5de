#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/media/Camera.hpp"
#include "engine/media/Texture.hpp"
#include "engine/packages/controls/UiPointerDriver.hpp"
#include "engine/render/Png.hpp"
#include "engine/storage/Prefs.hpp"
#include "engine/testing/Sim.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/progress/UnlockItemManager.hpp"
#include "tests/engine/render/HiddenWindow.hpp"
#include "tests/engine/render/Shots.hpp"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

bool red(Rgba8 c) { return c.r > c.g + 60 && c.r > c.b + 60; }
bool blue(Rgba8 c) { return c.b > c.r + 50 && c.b > c.g + 20; }
// The painted roof of the car model, in the car's own space (its bonnet carries a stripe).
const Vec3 kRoof{0, 1.3f, -0.35f};
bool orange(Rgba8 c) { return c.r > c.g + 30 && c.g > c.b + 20; }

// The garage as a player meets it: the start scene's counters, then the garage, in a hidden window
// with the pointer handed to the widgets and the 3D world. Frames are drawn only for the pictures.
class Garage : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window.open(kWidth, kHeight)) GTEST_SKIP() << window.error;
        std::string error;
        pointer = std::make_unique<UiPointerDriver>(sim.runtime());
        prefs::set_int("Coins", 2000);
        ASSERT_TRUE(sim.runtime().scenes().load_now("Start", &error)) << error;
        sim.step();
        ASSERT_TRUE(sim.runtime().scenes().load_now("Garage", &error)) << error;
        sim.run_for(0.5);
    }
    void TearDown() override {
        pointer.reset();
        window.close();
    }

    std::shared_ptr<Texture> shoot(const std::string& name) {
        return shots::shoot(*window.renderer, sim, kWidth, kHeight, name);
    }

    // The widget's part of the picture, twice as large and with a margin, read as one line.
    std::string read_widget(const Texture& picture, const GameObject* widget, const std::string& name) {
        return shots::read_widget(picture, widget, kWidth, kHeight, shots::path_for(sim, name));
    }

    // Where a world point shows on the picture (pixels from the top left).
    static std::pair<int, int> on_screen(const Vec3& world) {
        const Vec3 s = Camera::main()->world_to_screen_point(world);
        return {static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y)};
    }
    static Rgba8 at(const Texture& picture, const Vec3& world) {
        auto [x, y] = on_screen(world);
        return picture.pixel(x, y);
    }

    void tap(input::Key key) {
        input::feed_key(key, true);
        sim.step();
        input::feed_key(key, false);
        sim.step();
    }

    static GameObject* widget(const std::string& path) { return shots::widget(path); }

    engine::testing::Sim sim;
    shots::HiddenWindow window;
    std::unique_ptr<UiPointerDriver> pointer;
};

}  // namespace

// The arrow key shows the next car, locked with its price; a drag over it turns its turntable; the
// price paid with coins unlocks it and the coin counter runs down to the new balance.
TEST_F(Garage, ArrowsDragAndACoinUnlockShowOnScreenWithTheCounterRunningDown) {
    GameObject* coins = widget("PermanentUI/Canvas/CoinsText");
    ASSERT_TRUE(coins);
    auto first = shoot("garage.png");
    ASSERT_TRUE(first);
    GameObject* car0 = GameObject::find("Car0");
    GameObject* robot0 = GameObject::find("Robot0");
    ASSERT_TRUE(car0 && robot0);
    EXPECT_TRUE(red(at(*first, car0->transform()->transform_point(kRoof)))) << "the red car on its turntable";
    EXPECT_TRUE(orange(at(*first, robot0->transform()->position() + Vec3{0, 1.7f, 0}))) << "the robot beside it";
    EXPECT_NE(read_widget(*first, coins, "garage-coins.png").find("2000"), std::string::npos);
    EXPECT_NE(read_widget(*first, widget("GarageCanvas/CarMenu/ItemData"), "garage-cars.png").find("Cars"),
              std::string::npos);
    EXPECT_NE(read_widget(*first, widget("GarageCanvas/RobotMenu/ItemData"), "garage-robots.png").find("Robots"),
              std::string::npos);

    tap(input::Key::Right);
    GameObject* car1 = GameObject::find("Car1");
    ASSERT_TRUE(car1) << "the right arrow shows the second car";
    EXPECT_FALSE(GameObject::find("Car0"));
    auto locked = shoot("garage-locked.png");
    ASSERT_TRUE(locked);
    EXPECT_TRUE(blue(at(*locked, car1->transform()->transform_point(kRoof)))) << "the blue car";
    EXPECT_NE(read_widget(*locked, widget("GarageCanvas/CarMenu/Locked"), "garage-lock.png").find("Locked"),
              std::string::npos);
    GameObject* buy = widget("GarageCanvas/CarMenu/Buy");
    ASSERT_TRUE(buy && buy->active_in_hierarchy());
    EXPECT_NE(read_widget(*locked, buy, "garage-price.png").find("1500"), std::string::npos);

    // A drag of 300 pixels to the right over the car turns the turntable back by 30 degrees.
    sim.step();  // the turntable shows its restart at 90 degrees
    GameObject* turntable = GameObject::find("Garage");
    const float before = turntable->transform()->local_euler_angles().y;
    auto [x, y] = on_screen(car1->transform()->position() + Vec3{0, 0.7f, 0});
    input::feed_pointer_move(static_cast<float>(x), static_cast<float>(y));
    sim.step();
    input::feed_pointer_button(0, true);
    sim.step();
    for (int k = 1; k <= 10; ++k) {
        input::feed_pointer_move(static_cast<float>(x + 30 * k), static_cast<float>(y));
        sim.step();
    }
    sim.step();
    input::feed_pointer_button(0, false);
    sim.step();
    const float turned = turntable->transform()->local_euler_angles().y - before;
    EXPECT_NEAR(turned, -30, 2.0);
    EXPECT_TRUE(GameObject::find("Car1")) << "a drag is no click: the same car is shown";

    ASSERT_TRUE(shots::click_widget(sim, buy, kHeight));
    EXPECT_EQ(prefs::get_int("Coins"), 500);
    EXPECT_FALSE(buy->active_in_hierarchy());
    sim.run_for(0.4);
    auto* coinsText = coins->get_component<ui::Text>();
    EXPECT_NE(coinsText->text(), "2000") << "the counter is running down";
    EXPECT_NE(coinsText->text(), "500");
    sim.run_for(0.8);
    auto paid = shoot("garage-paid.png");
    ASSERT_TRUE(paid);
    const std::string balance = read_widget(*paid, coins, "garage-paid-coins.png");
    EXPECT_NE(balance.find("500"), std::string::npos) << balance;
    EXPECT_EQ(balance.find("2000"), std::string::npos) << balance;
}

// The car unlock popup of the permanent interface is drawn by its own camera: the car model it shows
// stands in front of the popup's dark panel, under its title, while the garage behind is dimmed.
TEST_F(Garage, TheUnlockPopupShowsItsCarModelThroughItsOwnCamera) {
    auto* popup = find_object_of_type<UnlockItemManager>();
    ASSERT_TRUE(popup);
    GameObject* camera = widget("UnlockItemManager/RootPanel/PopupCamera");
    ASSERT_TRUE(camera);
    bool answer = false;
    popup->showCarPanelWithModel("garageCar1", [&answer](bool unlock) { answer = unlock; });
    popup->turnOnCar(1);
    popup->setCamera(camera->get_component<Camera>());
    sim.step();
    auto shot = shoot("garage-popup.png");
    ASSERT_TRUE(shot);
    const Vec3 model = popup->allCars[1]->transform()->position() + Vec3{0, 0.7f, 0};
    const Vec3 s = camera->get_component<Camera>()->world_to_screen_point(model);
    EXPECT_TRUE(blue(shot->pixel(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y)))) << "the blue car";
    EXPECT_NE(read_widget(*shot, popup->windowTitle->game_object(), "garage-popup-title.png").find("Unlock"),
              std::string::npos);
    // The popup's own back button answers, and the popup closes with its camera.
    GameObject* back = widget("UnlockItemManager/RootPanel/BackButton");
    ASSERT_TRUE(back);
    ASSERT_TRUE(shots::click_widget(sim, back, kHeight));
    EXPECT_FALSE(answer);
    EXPECT_FALSE(camera->active_in_hierarchy());
    EXPECT_FALSE(popup->allCars[1]->active_self());
}
