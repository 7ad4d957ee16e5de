/*
 * Draws small scenes in a hidden window and judges the renderer by pixels of the PNG it saves. A
 * test builds its scene in the sim, steps it so the objects take effect, then shoots a frame and
 * asks the camera which pixel a world point falls on. Colours are mostly checked as one channel
 * leading another by a margin, so lighting and fog may shift the exact values without failing a
 * test. The fixture holds the sim, the window and a borrowed renderer pointer, and the helpers
 * below it place the usual camera and coloured boxes.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Camera.hpp"
#include "engine/media/Light.hpp"
#include "engine/media/LineRenderer.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "engine/media/Material.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/media/Texture.hpp"
#include "engine/render/Png.hpp"
#include "engine/packages/slicer/MeshSlicer.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/render/UiPass.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/testing/Sim.hpp"
#include "tests/engine/render/HiddenWindow.hpp"
#include "tests/engine/render/Shots.hpp"

using namespace engine;

namespace {

// The window, every draw and the flip from screen height to picture row share this size, so they
// must change together.
constexpr int kWidth = 1280, kHeight = 720;

// A hidden window, the renderer on it (canvases are drawn only where a test attaches their pass), and
// the picture of the last frame read back from its PNG.
class Window : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so no test reaches the renderer
        // pointer while it is still null.
        if (!window.open(kWidth, kHeight, shots::HiddenWindow::Canvases::LeftOut)) GTEST_SKIP() << window.error;
        renderer = window.renderer.get();
    }

    // Draws a frame of its own without stepping the sim, so the picture shows the scene as it
    // stands at the call. A failed load is only recorded here and null is returned, which is why
    // callers assert on the picture before reading it.
    std::shared_ptr<Texture> shoot(const std::string& name = "shot.png") {
        auto picture = shots::shoot(*renderer, sim, kWidth, kHeight, name);
        EXPECT_TRUE(picture);
        return picture;
    }

    // The pixel where a world point shows, or transparent black when it is off the picture.
    static Rgba8 at(const Texture& picture, const Camera& cam, const Vec3& world) {
        Vec3 s = cam.world_to_screen_point(world);
        // Screen y counts up from the bottom and picture rows count down from the top: a point at
        // screen y 0 is read from row 719, the last one.
        return picture.pixel(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    }

    // The weights add up to 1, so the result stays on the 0 to 255 scale of the channels: white
    // gives 255, pure green about 182.
    static float luminance(Rgba8 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

    // Declared before the window so that it is destroyed after it: members go in reverse order.
    engine::testing::Sim sim;
    shots::HiddenWindow window;
    render::SceneRenderer* renderer = nullptr;
};

Camera* camera_at(engine::testing::Sim& sim, const Vec3& position, const Vec3& look_at) {
    auto* cam = sim.add<Camera>("Main Camera");
    cam->game_object()->set_tag("MainCamera");
    cam->transform()->set_position(position);
    // Turned only once it is in place, as the direction to the target depends on where the camera
    // stands.
    cam->transform()->look_at(look_at);
    return cam;
}

// The name serves both the object and the material lookup, so boxes made with one name ask for the
// same material, and a new name asks for another even when the colour is equal.
MeshRenderer* box(engine::testing::Sim& sim, const std::string& name, const Vec3& position, const Color& c) {
    auto* r = sim.add<MeshRenderer>(name);
    r->mesh = "Box";
    auto m = materials::get(name);
    m->set_color(c);
    r->set_material(m);
    r->transform()->set_position(position);
    return r;
}

}  // namespace

TEST_F(Window, TheShowcaseShowsItsBoxesInTheirColoursWithShadowsOnTheGround) {
    Runtime& rt = sim.runtime();
    std::string error;
    ASSERT_TRUE(rt.scenes().load_now("Showcase", &error)) << error;
    // Enough frames for the still objects to be merged into the city's buffers.
    for (int i = 0; i < 40; ++i) {
        sim.step();
        renderer->draw(rt, kWidth, kHeight);
    }
    auto picture = shoot("showcase.png");
    ASSERT_TRUE(picture);
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);

    std::set<std::uint32_t> colours;
    // Every fourth pixel each way, 320 by 180 or 57,600 samples, is plenty to tell a varied
    // picture from a flat one.
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4) {
            Rgba8 p = picture->pixel(x, y);
            // Packs red, green and blue into one number and leaves alpha out, so two samples count
            // as different only when their visible colour differs.
            colours.insert(static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 | p.b);
        }
    EXPECT_GT(colours.size(), 500u) << "the picture is nearly one colour";

    struct Expect {
        const char* object;
        int channel;  // the colour channel that leads on the box's lit faces
    };
    for (Expect e : {Expect{"RedBox", 0}, Expect{"YellowBox", 1}, Expect{"BlueBox", 2}}) {
        GameObject* go = GameObject::find(e.object);
        ASSERT_TRUE(go) << e.object;
        // The face towards the camera, a little in from the box's middle.
        Vec3 c = go->transform()->position();
        // The point lies on the line from the camera to the box's centre, so it falls on the same
        // pixel as the centre itself, where the face towards the camera shows.
        Vec3 towards = glm::normalize(cam->transform()->position() - c) * 0.3f;
        Rgba8 p = at(*picture, *cam, c + towards);
        int v[3] = {p.r, p.g, p.b};
        // Yellow has no single leading channel, so the value 1 stands for this case and both red
        // and green are held against blue.
        if (e.channel == 1) {  // yellow: red and green lead blue
            EXPECT_GT(v[1], v[2] + 60) << e.object;
            EXPECT_GT(v[0], v[2] + 60) << e.object;
        } else {
            for (int k = 0; k < 3; ++k) {
                if (k == e.channel) continue;
                EXPECT_GT(v[e.channel], v[k] + 40) << e.object << " channel " << k;
            }
        }
    }

    // The ground where the yellow box hides the sun against open ground towards the sun.
    Light* sun = nullptr;
    for (Light* l : rt.find_objects_of_type<Light>())
        if (l->type == LightType::Directional) sun = l;
    ASSERT_TRUE(sun);
    Vec3 f = sun->transform()->forward();
    Vec3 centre = GameObject::find("YellowBox")->transform()->position();
    // Follows the sunlight from the box's centre down to height 0. With the centre at height 1 and
    // a forward y of -0.5 the ray travels 2 units. The sun must point downwards, or the division
    // gives a point behind the box or none at all.
    Vec3 shadowed = centre + f * (centre.y / -f.y);
    Vec3 open{-1, 0, -8};
    float dark = luminance(at(*picture, *cam, shadowed)), lit = luminance(at(*picture, *cam, open));
    // The shadow has to be at least a fifth darker: against lit ground of 150 it must stay below
    // 120.
    EXPECT_LT(dark, lit * 0.8f) << "shadow " << dark << " against lit ground " << lit;
    // Checks the reference point too, since a spot washed out by fog would make the shadow
    // comparison meaningless.
    Rgba8 grass = at(*picture, *cam, open);
    EXPECT_GT(grass.g, grass.r + 30) << "the ground near by is green, not lost in the fog";
    EXPECT_GT(grass.g, grass.b + 30) << "the ground near by is green, not lost in the fog";
    EXPECT_GT(renderer->last_stats().draw_calls, 0);
    EXPECT_GT(renderer->last_stats().triangles, 1000);
}

TEST_F(Window, SavingBeforeAnyFrameIsRefusedWithTheReason) {
    std::string error;
    EXPECT_FALSE(renderer->save_screenshot(sim.data_dir() / "none.png", &error));
    EXPECT_NE(error.find("no frame has been drawn"), std::string::npos) << error;
    // A refusal must leave no file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(sim.data_dir() / "none.png"));
}

TEST_F(Window, FramesNotKeptGoStraightToTheWindowAndCannotBeSaved) {
    Camera* cam = camera_at(sim, {0, 2, -5}, {0, 2, 0});
    box(sim, "Target", {0, 2, 0}, {1, 0, 0, 1});
    sim.step();
    // Draws once while frames are still kept, so the refusal further down cannot come from there
    // being no frame at all, and an older kept frame must not be saved in place of the latest.
    renderer->draw(sim.runtime(), kWidth, kHeight);
    renderer->set_keep_frames(false);
    renderer->draw(sim.runtime(), kWidth, kHeight);
    // Reads the window itself, as no file can be saved in this mode. The local name hides the
    // fixture's window until the end of the test.
    std::vector<std::uint8_t> window = render::read_pixels(kWidth, kHeight);
    Vec3 s = cam->world_to_screen_point({0, 2, 0});
    // Four bytes a pixel, rows from the top: a point at screen (640, 360) is in row 359, so its
    // red byte is at (359 * 1280 + 640) * 4 = 1,840,640 and its blue byte two further on.
    std::size_t k = (static_cast<std::size_t>(kHeight - 1 - static_cast<int>(s.y)) * kWidth + static_cast<std::size_t>(s.x)) * 4;
    EXPECT_GT(window[k], window[k + 2] + 40) << "the red box is in the window's picture";
    std::string error;
    EXPECT_FALSE(renderer->save_screenshot(sim.data_dir() / "off.png", &error));
    EXPECT_NE(error.find("frames are not kept"), std::string::npos) << error;
    renderer->set_keep_frames(true);
    auto picture = shoot();
    ASSERT_TRUE(picture);
    Rgba8 p = at(*picture, *cam, {0, 2, 0});
    EXPECT_GT(p.r, p.b + 40) << "kept again, the next frame saves";
}

TEST_F(Window, WhatACameraCannotSeeIsNotDrawn) {
    // Each case hides the one box in front of the camera in its own way; the sky shows through.
    struct Case {
        const char* name;
        std::function<void(MeshRenderer&, Camera&)> hide;
    };
    const Case cases[] = {
        {"renderer disabled", [](MeshRenderer& r, Camera&) { r.set_enabled(false); }},
        {"object inactive", [](MeshRenderer& r, Camera&) { r.game_object()->set_active(false); }},
        {"layer outside the mask", [](MeshRenderer& r, Camera& c) {
             r.game_object()->set_layer(5);
             // Clears bit 5 alone, so the camera still draws every layer but the one the box was
             // just moved to.
             c.culling_mask = ~(1 << 5);
         }},
        {"behind the camera", [](MeshRenderer& r, Camera&) { r.transform()->set_position({0, 2, -10}); }},
        {"beyond the fog", [](MeshRenderer& r, Camera&) { r.transform()->set_position({0, 2, 600}); }},
        {"unknown mesh", [](MeshRenderer& r, Camera&) { r.mesh = "NoSuchMesh"; }},
        {"scaled to nothing", [](MeshRenderer& r, Camera&) { r.transform()->set_local_scale(Vec3(0)); }},
    };
    for (const Case& c : cases) {
        // Each case restarts the sim and builds its own camera and box, so what one case switched
        // off cannot hide the box of the next.
        sim.restart();
        Camera* cam = camera_at(sim, {0, 2, -5}, {0, 2, 0});
        MeshRenderer* r = box(sim, "Target", {0, 2, 0}, {1, 0, 0, 1});
        sim.step();
        auto before = shoot();
        ASSERT_TRUE(before);
        Rgba8 p = at(*before, *cam, {0, 2, 0});
        // Without this check a box that never showed would pass as hidden.
        EXPECT_GT(p.r, p.b + 40) << c.name << ": the box should show first";
        c.hide(*r, *cam);
        sim.step();
        auto after = shoot();
        ASSERT_TRUE(after);
        // The camera looks straight at the box's first position, so the middle of the picture is
        // where it was, wherever the case has moved it.
        p = after->pixel(kWidth / 2, kHeight / 2);
        EXPECT_GT(p.b, p.r) << c.name << ": expected sky, got " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
}

TEST_F(Window, PoliceRedAndBlueLightsColourTheGroundAroundThem) {
    Camera* cam = camera_at(sim, {0, 12, -12}, {0, 0, 0});
    auto* ground = sim.add<MeshRenderer>("Ground");
    ground->mesh = "Plane";
    ground->transform()->set_local_scale({4, 1, 4});
    auto grey = materials::get("Grey");
    grey->set_color({0.5f, 0.5f, 0.5f, 1});
    ground->set_material(grey);
    // The lights hang 1 above the ground and 8 apart with a range of 6. Each sampled spot is 1
    // from its own light and about 8.1 from the other, so only one colour reaches it. The far spot
    // is about 12.7 from both.
    for (auto [name, x, colour] : {std::tuple{"Red", -4.0f, Color{1, 0, 0, 1}}, std::tuple{"Blue", 4.0f, Color{0, 0, 1, 1}}}) {
        auto* l = sim.add<Light>(name);
        l->type = LightType::Point;
        l->color = colour;
        l->intensity = 3;
        l->range = 6;
        l->transform()->set_position({x, 1, 0});
    }
    sim.step();
    auto picture = shoot();
    ASSERT_TRUE(picture);
    Rgba8 red = at(*picture, *cam, {-4, 0, 0}), blue = at(*picture, *cam, {4, 0, 0}), far = at(*picture, *cam, {0, 0, 12});
    EXPECT_GT(red.r, red.b + 60);
    EXPECT_GT(blue.b, blue.r + 60);
    EXPECT_LT(std::abs(int(far.r) - int(far.b)), 30) << "away from the lights the ground stays grey";
}

TEST_F(Window, AStillCityIsMergedSoThatMoreObjectsCostNoMoreDrawCalls) {
    camera_at(sim, {0, 40, -60}, {0, 0, 40});
    // Still objects are merged only after some frames, so the counts are taken from the last of
    // 40, when the buffers have settled.
    auto settle = [&] {
        for (int i = 0; i < 40; ++i) {
            sim.step();
            renderer->draw(sim.runtime(), kWidth, kHeight);
        }
        return renderer->last_stats();
    };
    // A grid of 40 by 40 boxes, 4 apart, with x from -80 to 76 and z from -20 to 136. The second
    // grid is shifted by 2 both ways, so it fills the gaps over nearly the same area.
    for (int x = 0; x < 40; ++x)
        for (int z = 0; z < 40; ++z) box(sim, "B", {x * 4.0f - 80, 0.5f, z * 4.0f - 20}, {0.6f, 0.6f, 0.6f, 1});
    auto first = settle();
    EXPECT_LE(first.draw_calls, 60) << "1600 still boxes in a few dozen merged buffers";
    // As many again in the same streets, between the others.
    for (int x = 0; x < 40; ++x)
        for (int z = 0; z < 40; ++z) box(sim, "C", {x * 4.0f - 78, 0.5f, z * 4.0f - 18}, {0.6f, 0.6f, 0.6f, 1});
    auto doubled = settle();
    // Equal draw calls alone could also mean that the new boxes were left out; the growing
    // triangle count rules that out. The second set also uses another material name with the same
    // colour, which must not cost a call either.
    EXPECT_EQ(doubled.draw_calls, first.draw_calls);
    EXPECT_GT(doubled.triangles, first.triangles);
}

TEST_F(Window, TheCameraOfGreatestDepthDrawsLastOverTheOthers) {
    struct Case {
        float red_depth, green_depth;
        bool green_on_top;
    };
    // The depths are swapped while the cameras are created in the same order, so the order of
    // creation cannot explain both results.
    for (Case c : {Case{0, 1, true}, Case{1, 0, false}}) {
        sim.restart();
        auto* red_cam = camera_at(sim, {0, 2, -5}, {0, 2, 0});
        red_cam->depth = c.red_depth;
        auto* green_cam = sim.add<Camera>("Minimap");
        green_cam->transform()->set_position({50, 2, -5});
        green_cam->transform()->look_at({50, 2, 0});
        green_cam->depth = c.green_depth;
        box(sim, "Red", {0, 2, 0}, {1, 0, 0, 1});
        box(sim, "Green", {50, 2, 0}, {0, 1, 0, 1});
        sim.step();
        auto picture = shoot();
        ASSERT_TRUE(picture);
        // Both cameras look straight at their own box, 50 apart, so the middle pixel takes the
        // colour of whichever camera drew last.
        Rgba8 p = picture->pixel(kWidth / 2, kHeight / 2);
        if (c.green_on_top) {
            EXPECT_GT(p.g, p.r + 40);
        } else {
            EXPECT_GT(p.r, p.g + 40);
        }
    }
}

TEST_F(Window, TexturesEmissionLinesAndParticlesShow) {
    // A dim scene without a sun, so what glows stands out.
    Camera* cam = camera_at(sim, {0, 3, -10}, {0, 2, 0});
    // A textured quad: left half red, right half blue.
    auto* sign = sim.add<MeshRenderer>("Sign");
    sign->mesh = "Quad";
    sign->transform()->set_position({-3, 2, 0});
    sign->transform()->set_local_scale({2, 2, 1});
    auto picture_material = materials::get("Poster");
    // One texel for each half. The sign's centre is at x -3, so the samples at -3.5 and -2.5 fall
    // well inside the red and the blue half.
    auto tex = std::make_shared<Texture>(2, 1, "poster");
    tex->set_pixel(0, 0, {255, 0, 0, 255});
    tex->set_pixel(1, 0, {0, 0, 255, 255});
    picture_material->set_main_texture(tex);
    sign->set_material(picture_material);
    // A glowing box beside a plain one of the same colour.
    MeshRenderer* glowing = box(sim, "Lamp", {1.5f, 2, 0}, {0.2f, 0.2f, 0.2f, 1});
    glowing->material()->set_color("_EmissionColor", {0.9f, 0.9f, 0.2f, 1});
    box(sim, "Plain", {3.5f, 2, 0}, {0.2f, 0.2f, 0.2f, 1});
    // A white route line on the ground, and orange smoke over it.
    auto* route = sim.add<LineRenderer>("Route");
    route->set_positions({{-6, 0.2f, -4}, {6, 0.2f, -4}});
    route->set_width(1, 1);
    auto* smoke = sim.add<ParticleSystem>("Smoke");
    smoke->transform()->set_position({0, 5, 0});
    smoke->start_color = {1, 0.5f, 0, 1};
    smoke->start_size = 3;
    smoke->start_speed = 0.1f;
    smoke->rate_over_time = 40;
    // Smoke needs time to build up: at 40 particles a second, half a second gives about 20.
    sim.run_for(0.5);
    auto picture = shoot();
    ASSERT_TRUE(picture);

    Rgba8 left = at(*picture, *cam, {-3.5f, 2, 0}), right = at(*picture, *cam, {-2.5f, 2, 0});
    EXPECT_GT(left.r, left.b + 60) << "the texture's red half";
    EXPECT_GT(right.b, right.r + 60) << "the texture's blue half";
    // The boxes are 1 deep and centred on z 0, so z -0.5 is the face towards the camera.
    Rgba8 lamp = at(*picture, *cam, {1.5f, 2, -0.5f}), plain = at(*picture, *cam, {3.5f, 2, -0.5f});
    EXPECT_GT(luminance(lamp), luminance(plain) + 80) << "emission glows";
    Rgba8 line = at(*picture, *cam, {0, 0.2f, -4});
    // The smallest channel above 200 means all three are high, which a merely bright colour would
    // not pass.
    EXPECT_GT(std::min({line.r, line.g, line.b}), 200) << "the line is white";
    Rgba8 puff = at(*picture, *cam, {0, 5, 0});
    EXPECT_GT(puff.r, puff.b + 60) << "orange smoke";

    // Only one step follows, so the puffs already in the air must go as well, not just new ones
    // stop coming.
    smoke->stop();
    sim.step();
    picture = shoot();
    ASSERT_TRUE(picture);
    puff = at(*picture, *cam, {0, 5, 0});
    EXPECT_LT(puff.r, puff.b + 20) << "no smoke once stopped";
}

// A popup drawn by its own camera: the canvas is a plane 10 m in front of that camera, so a model
// 5 m away shows over the panel and one 20 m away is hidden behind it; overlays still draw over it,
// and with its camera switched off the canvas covers everything as an overlay does.
TEST_F(Window, ACanvasDrawnByItsCameraLiesAtItsPlaneBetweenNearerAndFartherModels) {
    std::string error;
    auto pass = render::UiPass::create(&error);
    ASSERT_TRUE(pass) << error;
    // The fixture opens its window without canvases, so the panel and the badge show only through
    // this pass.
    pass->attach(*renderer);
    auto* cam = camera_at(sim, {0, 0, 0}, {0, 0, 1});
    // Scaled to 2, the near box has its front face at z 4 and the far one at z 19; the points
    // sampled below lie on those faces.
    box(sim, "Near", {-1.5f, 0, 5}, {0.9f, 0.1f, 0.1f, 1})->transform()->set_local_scale({2, 2, 2});
    box(sim, "Far", {5, 0, 20}, {0.1f, 0.2f, 0.95f, 1})->transform()->set_local_scale({2, 2, 2});
    GameObject* popup = sim.object("Popup");
    auto* canvas = popup->add_component<ui::Canvas>();
    canvas->set_render_mode(ui::RenderMode::ScreenSpaceCamera);
    canvas->set_world_camera(cam);
    canvas->set_plane_distance(10);
    popup->create_child("Panel")->add_component<ui::Image>()->set_color({0.2f, 0.25f, 0.35f, 1});
    GameObject* hud = sim.object("Hud");
    hud->add_component<ui::Canvas>();
    GameObject* badge = hud->create_child("Badge");
    auto* rt = badge->add_component<ui::RectTransform>();
    // Anchors and pivot at the top left corner put the 300 by 150 badge there, so pixel (100, 60)
    // lies inside it.
    rt->set_anchor_min({0, 1});
    rt->set_anchor_max({0, 1});
    rt->set_pivot({0, 1});
    rt->set_size_delta({300, 150});
    badge->add_component<ui::Image>()->set_color({1, 0.85f, 0.1f, 1});
    sim.step();
    auto red = [](Rgba8 c) { return c.r > c.g + 60 && c.r > c.b + 60; };
    auto blue = [](Rgba8 c) { return c.b > c.r + 60 && c.b > c.g + 30; };
    // The panel's colour times 255 is about 51, 64 and 89. The narrow tolerance of 12 expects it
    // to show as set, without the scene's lighting.
    auto slate = [](Rgba8 c) { return std::abs(c.r - 51) < 12 && std::abs(c.g - 64) < 12 && std::abs(c.b - 89) < 12; };
    auto yellow = [](Rgba8 c) { return c.r > 200 && c.g > 170 && c.b < 80; };

    auto shot = shoot("camera-canvas.png");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(red(at(*shot, *cam, {-1.5f, 0, 4}))) << "the near model over the panel";
    EXPECT_TRUE(slate(at(*shot, *cam, {5, 0, 19}))) << "the far model behind it";
    EXPECT_TRUE(slate(shot->pixel(kWidth / 2, kHeight - 40))) << "the panel covers the sky";
    EXPECT_TRUE(yellow(shot->pixel(100, 60))) << "the overlay over it";

    cam->set_enabled(false);
    // Something must still draw the models, so a second camera takes the same place and view. The
    // canvas is not given this one, and the models keep their pixels.
    auto* other = camera_at(sim, {0, 0, 0}, {0, 0, 1});
    sim.step();
    auto overlay = shoot("camera-canvas-off.png");
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(slate(at(*overlay, *other, {-1.5f, 0, 4}))) << "without its camera the panel covers the model";
    EXPECT_TRUE(yellow(overlay->pixel(100, 60)));
    // Its camera on again and the plane moved behind the far model, both models show.
    cam->set_enabled(true);
    other->set_enabled(false);
    // 50 is beyond the far box at 20, so the panel now has to lie behind both models.
    canvas->set_plane_distance(50);
    sim.step();
    auto behind = shoot("camera-canvas-far.png");
    ASSERT_TRUE(behind);
    EXPECT_TRUE(red(at(*behind, *cam, {-1.5f, 0, 4})));
    EXPECT_TRUE(blue(at(*behind, *cam, {5, 0, 19})));
}

TEST_F(Window, TheHalvesOfACutBoxAreDrawnWhereTheyAre) {
    Camera* cam = camera_at(sim, {0, 2, -5}, {0, 2, 0});
    MeshRenderer* crate = box(sim, "Crate", {0, 2, 0}, {1, 0, 0, 1});
    sim.step();
    // Cuts through the middle of the box across x, which gives two pieces each 0.5 wide.
    auto halves = MeshSlicer::slice(crate->game_object(), {0, 2, 0}, {1, 0, 0});
    ASSERT_TRUE(halves);
    // Each half's origin is the middle of its piece: pulled 0.6 m apart either way, from x 0.6 to 1.1
    // and from -1.1 to -0.6, the sky shows between them.
    halves.upper->transform()->set_position({0.85f, 2, 0});
    halves.lower->transform()->set_position({-0.85f, 2, 0});
    auto picture = shoot("cut.png");
    ASSERT_TRUE(picture);
    for (float x : {0.85f, -0.85f}) {
        Rgba8 p = at(*picture, *cam, {x, 2, -0.5f});
        EXPECT_GT(p.r, p.b + 40) << "a half at x " << x;
    }
    Rgba8 gap = at(*picture, *cam, {0, 2, -0.5f});
    EXPECT_GT(gap.b, gap.r) << "the gap between the halves";
}
