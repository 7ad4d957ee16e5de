/*
 * Checks the meshes the engine makes by name, the models put together from them, the documents
 * that describe models, and the properties materials read from theirs. Two helpers do the geometry
 * work: one checks that the vertex arrays, indices, normals and bounds agree, the other that
 * triangles face the way their normals point. Where both are used the first runs first, because
 * the second indexes the arrays without checking. Tests that write documents set the asset folder
 * to a temporary one before their first lookup.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/media/Material.hpp"
#include "engine/media/Mesh.hpp"
#include "engine/media/Model.hpp"
#include "engine/storage/Paths.hpp"
#include "engine/testing/Sim.hpp"

using namespace engine;

namespace {

// Every triangle's corners run clockwise seen from the side its vertex normals point to, and (for a
// shape round its centre) that side faces away from the centre.
void expect_fronts_outside(const Mesh& m, bool convex, const std::string& what) {
    // Faults are counted and checked once at the end, so a bad mesh gives one message per kind and
    // not one per triangle.
    int wrong_winding = 0, inward = 0;
    for (std::size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        Vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]], c = m.vertices[m.triangles[t + 2]];
        // The cross product points to the side from which the corners run clockwise. For a =
        // (0,0,0), b = (0,1,0), c = (1,0,0) it is (0,0,-1), so the front is seen from -z.
        Vec3 face = glm::cross(b - a, c - a);
        // A triangle without area has no direction; its product of 0 would otherwise count as a
        // wrong winding.
        if (glm::length(face) < 1e-7f) continue;  // the poles of round shapes
        // The sum is not normalised because only the sign of the product below is used.
        Vec3 n = m.normals[m.triangles[t]] + m.normals[m.triangles[t + 1]] + m.normals[m.triangles[t + 2]];
        if (glm::dot(face, n) <= 0) ++wrong_winding;
        // Compares the face with the line from the centre of the bounds to the middle of the
        // triangle. Shapes with hollows or raised parts can fail this with correct faces, so
        // callers switch it off for them.
        if (convex && glm::dot(face, (a + b + c) / 3.0f - m.bounds.center) <= 0) ++inward;
    }
    EXPECT_EQ(wrong_winding, 0) << what;
    EXPECT_EQ(inward, 0) << what;
}

// A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
void expect_well_formed(const Mesh& m, const std::string& what) {
    ASSERT_GT(m.vertex_count(), 0) << what;
    EXPECT_EQ(m.normals.size(), m.vertices.size()) << what;
    EXPECT_EQ(m.uv.size(), m.vertices.size()) << what;
    EXPECT_EQ(m.colors.size(), m.vertices.size()) << what;
    EXPECT_EQ(m.emission.size(), m.vertices.size()) << what;
    ASSERT_EQ(m.triangles.size() % 3, 0u) << what;
    // Each index must be in range before anything looks a vertex up through it.
    for (auto i : m.triangles) ASSERT_LT(i, m.vertices.size()) << what;
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        ASSERT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-4f) << what << " normal " << i;
        // The squared distance allows for rounding: 1e-8 means a vertex may lie up to 0.0001
        // outside the bounds.
        ASSERT_TRUE(m.bounds.contains(m.vertices[i]) || m.bounds.sqr_distance(m.vertices[i]) < 1e-8f) << what;
    }
}

}  // namespace

TEST(Primitives, AreWellFormedWithTheirSizesAndFrontsOutside) {
    engine::testing::Sim sim;
    struct Case {
        const char* name;
        Vec3 size;
        Vec3 centre;
        bool convex;
    };
    const Case cases[] = {
        {"Box", {1, 1, 1}, {0, 0, 0}, true},
        {"Plane", {10, 0, 10}, {0, 0, 0}, false},
        {"Quad", {1, 1, 0}, {0, 0, 0}, false},
        {"Cylinder", {1, 2, 1}, {0, 0, 0}, true},
        {"Sphere", {1, 1, 1}, {0, 0, 0}, true},
        {"Capsule", {1, 2, 1}, {0, 0, 0}, true},
        {"Cone", {1, 1, 1}, {0, 0.5f, 0}, true},
        {"Wheel", {1.04f, 1, 0.975f}, {0, 0, 0}, false},  // hubs stand out; 14 sides round
        {"RoadStraight", {16, 0.35f, 16}, {0, -0.025f, 0}, false},
        {"RoadCrossing", {16, 0.35f, 16}, {0, -0.025f, 0}, false},
    };
    // Keeps the table complete: a primitive added to the engine without a row here fails at once.
    ASSERT_EQ(std::size(cases), meshes::primitive_names().size());
    for (const Case& c : cases) {
        MeshPtr m = meshes::get(c.name);
        ASSERT_TRUE(m) << c.name;
        EXPECT_EQ(m->name, c.name);
        expect_well_formed(*m, c.name);
        expect_fronts_outside(*m, c.convex, c.name);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m->bounds.size()[k], c.size[k], 0.02f) << c.name << " axis " << k;
            EXPECT_NEAR(m->bounds.center[k], c.centre[k], 0.02f) << c.name << " axis " << k;
        }
        // Far away: never more triangles, the same room taken.
        MeshPtr far = meshes::get_far(c.name);
        ASSERT_TRUE(far) << c.name;
        expect_well_formed(*far, std::string(c.name) + " far");
        // Equal counts are allowed, since a simple shape may have nothing to leave out.
        EXPECT_LE(far->triangle_count(), m->triangle_count()) << c.name;
        EXPECT_NEAR(far->bounds.size().y, m->bounds.size().y, 0.05f) << c.name;
        // Compares pointers, so a second mesh with equal contents would fail.
        EXPECT_EQ(meshes::get(c.name), m) << "made once and shared";
    }
    // The road's asphalt top lies at 0 and its sidewalks are raised beside it.
    MeshPtr road = meshes::get("RoadStraight");
    // Agrees with the table's row: centre -0.025 plus half of 0.35 gives 0.15 for the top.
    EXPECT_NEAR(road->bounds.max().y, 0.15f, 1e-4f);
}

TEST(Primitives, AMirroringMatrixKeepsFrontsOutside) {
    Mesh m;
    // A scale of -2 on one axis mirrors the box, which turns clockwise corners anticlockwise.
    // append() has to make up for that, or the faces would point against their normals.
    m.append(*meshes::get("Box"), glm::scale(Mat4(1), Vec3(-2, 1, 1)));
    expect_well_formed(m, "mirrored box");
    expect_fronts_outside(m, true, "mirrored box");
    EXPECT_NEAR(m.bounds.size().x, 2, 1e-5f);
}

TEST(Meshes, AnUnknownNameGivesNoneAndOneWarning) {
    engine::testing::Sim sim;
    EXPECT_FALSE(meshes::get("NoSuchMesh"));
    EXPECT_FALSE(meshes::get("NoSuchMesh"));
    // The far lookup shares the same single warning, so three misses of one name are logged once.
    EXPECT_FALSE(meshes::get_far("NoSuchMesh"));
    EXPECT_EQ(sim.log_count("No mesh named NoSuchMesh"), 1);
    EXPECT_FALSE(meshes::get(""));
}

// The game's models read as what they are: sizes in metres (x across, y up, z along), the moving
// parts they need, and the glow where lights are.
TEST(Models, TheGamesModelsHaveTheirSizesAndMovingParts) {
    engine::testing::Sim sim;
    struct Case {
        const char* name;
        // Lower and upper limits for each axis, both inclusive, which leave a model room to be
        // reshaped without changing this test.
        Vec3 lo, hi;  // size between
        int wheels, rotors, limbs;
        bool glows;
    };
    const Case cases[] = {
        {"TrafficCar", {1.7f, 1.3f, 4.0f}, {2.0f, 1.7f, 5.0f}, 4, 0, 0, true},
        {"PoliceCar", {1.7f, 1.4f, 4.0f}, {2.0f, 1.9f, 5.0f}, 4, 0, 0, true},
        {"Vehicle", {1.8f, 1.2f, 4.3f}, {2.1f, 1.6f, 4.7f}, 4, 0, 0, true},
        {"Robot", {1.5f, 2.8f, 0.5f}, {2.2f, 3.3f, 1.2f}, 0, 0, 4, true},
        {"Helicopter", {2.0f, 3.0f, 9.0f}, {10.5f, 3.6f, 11.0f}, 0, 3, 0, false},
        {"Tree", {2.5f, 5.0f, 2.5f}, {4.5f, 8.0f, 4.5f}, 0, 0, 0, false},
        {"Building", {12.0f, 24.0f, 12.0f}, {13.0f, 27.0f, 13.0f}, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        ModelPtr model = models::get(c.name);
        ASSERT_TRUE(model) << c.name;
        MeshPtr rest = meshes::get(c.name);
        // Looking a model up as a mesh gives the very object the model holds as its rest mesh, not
        // a copy.
        ASSERT_EQ(rest, model->rest_mesh) << c.name;
        expect_well_formed(*rest, c.name);
        Vec3 size = rest->bounds.size();
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(size[k], c.lo[k]) << c.name << " axis " << k;
            EXPECT_LE(size[k], c.hi[k]) << c.name << " axis " << k;
        }
        EXPECT_NEAR(rest->bounds.min().y, 0, 0.02f) << c.name << " stands on the ground";
        int wheels = 0, rotors = 0, limbs = 0;
        for (const ModelPart& p : model->parts) {
            // Each comparison adds 0 or 1, so one pass counts all three kinds.
            wheels += p.motion == PartMotion::Wheel;
            rotors += p.motion == PartMotion::Rotor;
            limbs += p.motion == PartMotion::Limb;
        }
        EXPECT_EQ(wheels, c.wheels) << c.name;
        EXPECT_EQ(rotors, c.rotors) << c.name;
        EXPECT_EQ(limbs, c.limbs) << c.name;
        // The moving list holds the parts with a motion and no fixed ones: a car with four wheels
        // has four entries, however many parts it is made of.
        EXPECT_EQ(model->moving.size(), static_cast<std::size_t>(wheels + rotors + limbs)) << c.name;
        bool glows = std::any_of(rest->emission.begin(), rest->emission.end(), [](float e) { return e > 0.5f; });
        EXPECT_EQ(glows, c.glows) << c.name;
        EXPECT_LE(meshes::get_far(c.name)->triangle_count(), rest->triangle_count()) << c.name;
    }
    // The police car's light bar glows red on one side and blue on the other, on its roof.
    MeshPtr police = meshes::get("PoliceCar");
    bool red = false, blue = false;
    for (int i = 0; i < police->vertex_count(); ++i) {
        // Keeps only vertices that glow and sit at least 1.4 m up, so headlights and tail lights
        // lower down cannot pass for the light bar.
        if (police->emission[i] < 0.5f || police->vertices[i].y < 1.4f) continue;
        Vec4 c = police->colors[i];
        // Strong in one channel and weak in the other; a white light, high in both, counts as
        // neither.
        red = red || (c.x > 0.8f && c.z < 0.3f);
        blue = blue || (c.z > 0.8f && c.x < 0.3f);
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
    // A car's body takes the renderer's paint; its wheels keep their rubber.
    ModelPtr car = models::get("TrafficCar");
    // The fourth component of a part's colour says whether the paint applies: 1 for the body, 0
    // for the wheels.
    for (const ModelPart& p : car->parts) {
        if (p.name == "Body") {
            EXPECT_EQ(p.color.w, 1.0f);
        }
        if (p.motion == PartMotion::Wheel) {
            EXPECT_EQ(p.color.w, 0.0f);
        }
    }
}

TEST(Models, PartsTurnWithDistanceTimeStrideAndAttack) {
    // The parts are filled in by hand and only asked for angles and matrices, so no mesh is looked
    // up and no Sim is needed.
    ModelPart wheel{.name = "Wheel", .mesh = "Wheel", .motion = PartMotion::Wheel};
    ModelPart rotor{.name = "Rotor", .mesh = "Box", .motion = PartMotion::Rotor, .speed = 720};
    // For a limb, speed is the widest swing in degrees, whereas for a rotor it is degrees per
    // second. Reach is the angle held at the height of an attack.
    ModelPart arm{.name = "ArmL", .mesh = "Box", .motion = PartMotion::Limb, .speed = 30, .phase = 0, .reach = -80};
    ModelPart other_arm{.name = "ArmR", .mesh = "Box", .motion = PartMotion::Limb, .speed = 30, .phase = 180, .reach = -80};
    ModelPart fixed{.name = "Body", .mesh = "Box"};
    const float r = 0.36f;
    // The rim is 2 x pi x 0.36 = 2.262 long, so rolling 0.565 turns the wheel by 90 degrees.
    const float quarter_turn = 2 * 3.14159265f * r / 4;
    struct Case {
        const char* what;
        const ModelPart& part;
        ModelPose pose;
        float degrees;
    };
    // The rotor makes 720 x 0.125 = 90 degrees; at 1.125 s it has made 810, which is two whole
    // turns and 90. An arm a quarter of a stride on is at its full swing of 30, and a phase of 180
    // turns that into -30. A full reach replaces the swing, giving -80 and not a sum of the two.
    const Case cases[] = {
        {"wheel at rest", wheel, {}, 0},
        {"wheel after a quarter of its rim", wheel, {.travelled = quarter_turn}, 90},
        {"wheel backwards", wheel, {.travelled = -quarter_turn}, -90},
        {"rotor at 0.125 s", rotor, {.time = 0.125}, 90},
        {"rotor whole turns wrap", rotor, {.time = 1.125}, 90},
        {"arm standing", arm, {}, 0},
        {"arm a quarter of a stride on", arm, {.walked = 0.6f}, 30},
        {"other arm swings the other way", other_arm, {.walked = 0.6f}, -30},
        {"arm at the height of an attack", arm, {.walked = 0.6f, .reach = 1}, -80},
        {"fixed part", fixed, {.travelled = 5, .walked = 5, .time = 5, .reach = 1}, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.part.angle(c.pose, r), c.degrees, 0.01f) << c.what;
    // The turn is about the part's own axis: a wheel about x keeps its axle, a rotor about y its mast.
    Vec3 axle = Vec3(wheel.matrix(90) * Vec4(1, 0, 0, 0));
    EXPECT_NEAR(axle.x, 1, 1e-5f);
    Vec3 mast = Vec3(rotor.matrix(90) * Vec4(0, 1, 0, 0));
    EXPECT_NEAR(mast.y, 1, 1e-5f);
    Vec3 blade = Vec3(rotor.matrix(90) * Vec4(0, 0, 1, 0));
    // A blade along z must end up along x; abs() accepts either direction of turn.
    EXPECT_NEAR(std::abs(blade.x), 1, 1e-5f);
}

TEST(Models, DocumentsThatDoNotFitAreRefusedWithTheReason) {
    engine::testing::Sim sim;
    struct Case {
        const char* text;
        const char* error;
    };
    // Each row breaks one rule. Messages name the part by its name, or by its index from 0 when it
    // has none.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "a model needs a non-empty \"parts\" array"},
        {R"({"parts": []})", "a model needs a non-empty \"parts\" array"},
        {R"({"parts": [{"name": "Body"}]})", "part Body: needs a \"mesh\" name"},
        {R"({"parts": [{"name": "Body", "mesh": "Warp"}]})", "part Body: no mesh named Warp"},
        {R"({"parts": [{"mesh": "Box", "scale": [1, 2]}]})", "part 0: \"scale\" must be three numbers"},
        {R"({"parts": [{"mesh": "Box", "glow": "bright"}]})", "part 0: \"glow\" must be a number"},
        {R"({"parts": [{"name": "W", "mesh": "Box", "motion": "hover"}]})",
         "part W: \"motion\" must be none, wheel, rotor or limb"},
        {R"({"parts": [{"name": "Me", "mesh": "Loop"}]})", "part Me: a model cannot be made of itself"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The document is parsed under the name Loop, which is what makes the last row's mesh
        // "Loop" a reference to itself.
        EXPECT_FALSE(models::parse("Loop", c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(Models, ABrokenModelFileIsReportedOnceNamingTheFile) {
    engine::testing::Sim sim;
    engine::testing::TempDir assets;
    paths::set_assets(assets.path().string());
    // Has to come before the writes, because an ofstream does not create missing folders.
    std::filesystem::create_directories(assets.path() / "models");
    // The unnamed stream is destroyed at the end of the statement, so the file is written and
    // closed before any lookup reads it.
    std::ofstream(assets.path() / "models" / "Kiosk.json") << R"({"parts": [{"name": "Roof", "mesh": "Tent"}]})";
    std::ofstream(assets.path() / "models" / "Stall.json")
        << R"({"parts": [{"mesh": "Box", "scale": [2, 1, 1]}, {"mesh": "Kiosk"}]})";
    EXPECT_FALSE(meshes::get("Kiosk"));
    EXPECT_FALSE(meshes::get("Kiosk"));
    // Built the same way as the path the files were written to, since the message must begin with
    // the full file name.
    const std::string file = (assets.path() / "models" / "Kiosk.json").string();
    EXPECT_EQ(sim.log_count(file + ": part Roof: no mesh named Tent"), 1);
    // A model made of a broken one is refused too, not drawn half.
    EXPECT_FALSE(models::get("Stall"));
}

TEST(Materials, TakeTheirPropertiesFromTheMaterialsDocument) {
    engine::testing::Sim sim;
    engine::testing::TempDir assets;
    paths::set_assets(assets.path().string());
    std::ofstream(assets.path() / "materials.json")
        << R"({"Grass": {"_Color": [0.25, 0.5, 0.75], "_Glossiness": 0.2, "_EmissionColor": [1, 0, 0, 0.5]},
              "Odd": {"_Color": "green"}})";
    auto grass = materials::get("Grass");
    // Three numbers make an opaque colour with alpha 1; the four of _EmissionColor below keep
    // their own alpha of 0.5.
    EXPECT_EQ(grass->color(), (Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_FLOAT_EQ(grass->get_float("_Glossiness"), 0.2f);
    EXPECT_EQ(grass->get_color("_EmissionColor"), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(materials::get("Odd")->color(), Color{}) << "a value that does not fit leaves the default";
    EXPECT_TRUE(sim.logged("materials.json: Odd._Color must be a number or a colour"));
    // A name missing from the document still gives a usable material with default values, not
    // null.
    EXPECT_EQ(materials::get("Unlisted")->color(), Color{});
}
