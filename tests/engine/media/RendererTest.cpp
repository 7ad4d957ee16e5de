/*
 * Checks what renderers, materials, lines and lights report after their fields or transforms
 * change. Each test adds components to a simulated scene, changes them through setters or JSON
 * fields, and reads the result back. Materials are the shared state here: renderers that name the
 * same one hold the same object, so a change through one shows on the other until a clone is made.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/FieldJson.hpp"
#include "engine/media/Light.hpp"
#include "engine/media/LineRenderer.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/media/Texture.hpp"
#include "engine/testing/Sim.hpp"

using namespace engine;

TEST(RendererBounds, FollowTheObjectsPositionRotationAndScale) {
    engine::testing::Sim sim;
    auto* r = sim.add<MeshRenderer>("Building");
    r->local_bounds = Bounds({0, 1, 0}, {2, 2, 4});
    r->transform()->set_position({10, 0, 0});
    r->transform()->set_local_scale({2, 1, 1});
    r->transform()->set_euler_angles({0, 90, 0});
    // Scale applies before rotation: the size (2, 2, 4) becomes (4, 2, 4), and the quarter turn
    // about y then swaps x and z.
    Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 10, 1e-4);
    EXPECT_NEAR(b.center.y, 1, 1e-4);
    // The 4-unit depth now runs along x, the doubled 2-unit width along z.
    EXPECT_NEAR(b.size().x, 4, 1e-4);
    EXPECT_NEAR(b.size().z, 4, 1e-4);
    // The half extents are 2, 1 and 2 around (10, 1, 0), so this point lies just inside a corner.
    EXPECT_TRUE(b.contains({11.9f, 0.1f, 1.9f}));
}

TEST(RendererBounds, ASkinnedMeshFollowsItsRootBone) {
    engine::testing::Sim sim;
    auto* body = sim.add<SkinnedMeshRenderer>("Pedestrian");
    GameObject* hips = body->game_object()->create_child("Hips");
    hips->transform()->set_local_position({0, 1, 0});
    body->root_bone = hips->transform();
    // Only the bone was raised by 1, so a centre at that height shows that the bounds use the
    // bone's transform.
    EXPECT_NEAR(body->bounds().center.y, 1, 1e-5);
}

TEST(Materials, AreSharedByNameAndCarryColoursTexturesAndKeywords) {
    engine::testing::Sim sim;
    // A name the material table does not list starts as the default material.
    auto* a = sim.add<MeshRenderer>("CarA");
    auto* b = sim.add<MeshRenderer>("CarB");
    Json j = Json::parse(R"({"materials": ["UnlistedPaint"]})");
    // read_fields returns the reason for a refusal, so an empty string means success. A material
    // may be given as a plain name or as an object with a "material" key.
    ASSERT_EQ(read_fields(list_fields(*a), j, nullptr, true), "");
    ASSERT_EQ(
        read_fields(list_fields(*b), Json::parse(R"({"materials": [{"material": "UnlistedPaint"}]})"), nullptr, true),
        "");
    ASSERT_TRUE(a->material());
    EXPECT_EQ(a->material(), b->material());
    EXPECT_EQ(a->material(), materials::get("UnlistedPaint"));
    EXPECT_EQ(write_fields(list_fields(*a))["materials"], Json::parse(R"(["UnlistedPaint"])"));
    EXPECT_NE(read_fields(list_fields(*a), Json::parse(R"({"materials": [3]})"), nullptr, true), "");

    MaterialPtr m = a->material();
    EXPECT_EQ(m->color(), Color{});
    m->set_color({1, 0, 0, 1});
    EXPECT_EQ(b->material()->color(), (Color{1, 0, 0, 1}));
    auto tex = std::make_shared<Texture>(2, 2, "rust");
    m->set_main_texture(tex);
    EXPECT_EQ(m->get_texture("_MainTex"), tex);
    EXPECT_EQ(m->get_texture("_EmissionMap"), nullptr);
    m->enable_keyword("_EMISSION");
    // Enabling a keyword twice still leaves one entry, so a single disable removes it.
    m->enable_keyword("_EMISSION");
    EXPECT_TRUE(m->is_keyword_enabled("_EMISSION"));
    EXPECT_EQ(m->shader_keywords().size(), 1u);
    m->disable_keyword("_EMISSION");
    EXPECT_FALSE(m->is_keyword_enabled("_EMISSION"));
    m->set_float("_Glossiness", 0.25f);
    EXPECT_EQ(m->get_float("_Glossiness"), 0.25f);

    // A clone has its own colour but points to the same texture object.
    MaterialPtr own = m->clone();
    own->set_color({0, 0, 1, 1});
    EXPECT_EQ(m->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(own->main_texture(), tex);
}

TEST(LineRenderers, HoldTheirPointsAndRefuseIndicesOutsideThem) {
    engine::testing::Sim sim;
    auto* line = sim.add<LineRenderer>("Tracer");
    line->set_position_count(2);
    line->set_position(0, {0, 1, 0});
    line->set_position(1, {10, 1, 5});
    EXPECT_EQ(line->get_position(1), Vec3(10, 1, 5));
    // Two points have the indices 0 and 1. Writing to 2 is logged and ignored, and reading outside
    // the range gives the zero vector.
    line->set_position(2, {1, 1, 1});
    EXPECT_TRUE(sim.logged("LineRenderer on 'Tracer': point 2 is outside its 2 points"));
    EXPECT_EQ(line->position_count(), 2);
    EXPECT_EQ(line->get_position(7), Vec3(0, 0, 0));

    line->set_width(0.5f, 0.1f);
    // The box grows by half the wider end, 0.25, on each side: x starts at 0 - 0.25 and z ends at
    // 5 + 0.25.
    Bounds b = line->bounds();
    EXPECT_NEAR(b.min().x, -0.25f, 1e-5);
    EXPECT_NEAR(b.max().z, 5.25f, 1e-5);

    line->use_world_space = false;
    line->transform()->set_position({100, 0, 0});
    // The points now move with the object: their middle, x = 5, is shifted by 100.
    EXPECT_NEAR(line->bounds().center.x, 105, 1e-4);
    line->set_position_count(0);
    EXPECT_EQ(line->position_count(), 0);
}

TEST(Lights, SwitchThroughTheirEnabledFlagAndReadFromDocuments) {
    engine::testing::Sim sim;
    auto* light = sim.add<Light>("Siren");
    ASSERT_EQ(read_fields(list_fields(*light),
                          Json::parse(R"({"intensity": 3, "range": 25, "color": [1, 0, 0]})"), nullptr, true),
              "");
    EXPECT_EQ(light->intensity, 3);
    EXPECT_EQ(light->range, 25);
    // Three numbers are enough for a colour; alpha is then 1.
    EXPECT_EQ(light->color, (Color{1, 0, 0, 1}));
    light->set_enabled(false);
    EXPECT_FALSE(light->is_active_and_enabled());
}
