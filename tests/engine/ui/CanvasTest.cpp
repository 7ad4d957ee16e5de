/*
 * Checks how a canvas turns its widgets into screen rectangles, draw meshes and pointer hits, on a
 * 1280 x 720 reference with y pointing up. A typical test builds a fresh Sim, hangs widgets under
 * canvases made by the fixture's helpers, then asks for a rectangle, a mesh from the UI system's
 * update() or a raycast list. Tables pair a setup with the numbers it must produce, and
 * SCOPED_TRACE names the failing row. A mesh shows the state at the last update(), so a test that
 * changes a widget updates again before looking. Radial fills are checked on bare polygons,
 * without a Sim.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Settings.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/media/Camera.hpp"
#include "engine/media/Texture.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/WidgetGeometry.hpp"

using engine::testing::Sim;
using namespace uitest;

namespace {

// Corners in screen units with y up: (x0, y0) is the lower left and (x1, y1) the upper right.
struct Box {
    float x0, y0, x1, y1;
};

struct LayoutCase {
    const char* name;
    // Runs on a newly added RectTransform, so a row states only what differs from the defaults.
    // The empty function of the first row therefore pins the defaults themselves.
    std::function<void(ui::RectTransform&)> set;
    Box expected;
};

// Shoelace formula: sums the cross products of neighbouring corners and halves the result. The
// absolute value makes the winding irrelevant, which matters because clockwise and anticlockwise
// fills are both measured. The unit square sums to 2 and gives 1; an empty list gives 0.
float polygon_area(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        // The modulo joins the last corner back to the first, closing the outline.
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(a) * 0.5f;
}

// Mean of the corner points, not the true centre of the area; that is enough to tell which side a
// shape lies on. The list must not be empty, since the sum is divided by its size.
Vec2 centroid(const std::vector<Vec2>& p) {
    Vec2 c{0, 0};
    for (auto& v : p) c += v;
    return c / static_cast<float>(p.size());
}

}  // namespace

TEST(CanvasLayout, AnchorsPivotsAndPositionsPlaceTheRectangleOnTheScreen) {
    // In each row the size is the span between the anchors plus the size delta, and the pivot
    // point sits at the anchored position measured from the anchors. By default that is a 100 x
    // 100 box around (640, 360), hence 590..690 by 310..410.
    const LayoutCase cases[] = {
        {"defaults: 100 x 100 in the middle", [](ui::RectTransform&) {}, {590, 310, 690, 410}},
        {"stretched with a 10 unit margin",
         [](ui::RectTransform& r) {
             // The anchors span the whole 1280 x 720, so a delta of -20 leaves 1260 x 700. With
             // the pivot still in the middle, the 20 units are split into 10 on each side.
             r.set_anchor_min({0, 0});
             r.set_anchor_max({1, 1});
             r.set_size_delta({-20, -20});
         },
         {10, 10, 1270, 710}},
        {"top-right corner, pivot in its corner, 10 units in",
         [](ui::RectTransform& r) {
             // Both anchors meet at (1280, 720), so the span is zero and the delta is the size
             // itself. The pivot corner lands on (1270, 710) and the box extends 200 left and 50
             // down from it.
             r.set_anchor_min({1, 1});
             r.set_anchor_max({1, 1});
             r.set_pivot({1, 1});
             r.set_anchored_position({-10, -10});
             r.set_size_delta({200, 50});
         },
         {1070, 660, 1270, 710}},
        {"bar across the bottom, 40 high, 8 up",
         [](ui::RectTransform& r) {
             // Anchors that differ in x only stretch the width: 1280 - 16 = 1264, centred on 640,
             // gives 8..1272. The height has no span, so it is the plain 40, rising from the pivot
             // at y = 8.
             r.set_anchor_min({0, 0});
             r.set_anchor_max({1, 0});
             r.set_pivot({0.5f, 0});
             r.set_anchored_position({0, 8});
             r.set_size_delta({-16, 40});
         },
         {8, 8, 1272, 48}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // A Sim for each row keeps the widgets of one case out of the next.
        Sim sim;
        GameObject* c = canvas(sim);
        GameObject* go = c->create_child("Widget");
        tc.set(*go->add_component<ui::RectTransform>());
        auto box = ui::screen_box(go);
        // Must stop the test on failure, because the result is dereferenced below.
        ASSERT_TRUE(box);
        EXPECT_FLOAT_EQ(box->rect.x0, tc.expected.x0);
        EXPECT_FLOAT_EQ(box->rect.y0, tc.expected.y0);
        EXPECT_FLOAT_EQ(box->rect.x1, tc.expected.x1);
        EXPECT_FLOAT_EQ(box->rect.y1, tc.expected.y1);
    }
}

TEST(CanvasLayout, NestingScaleAndMissingRectTransformsComposeFromTheCanvasDown) {
    Sim sim;
    GameObject* c = canvas(sim);
    GameObject* panel = box(c, "Panel", {100, 100}, {400, 200});
    // A header across the top of the panel.
    GameObject* header = panel->create_child("Header");
    auto* rt = header->add_component<ui::RectTransform>();
    // Anchored to the panel's top edge with the pivot on its own top: the panel covers 100..500 by
    // 100..300, so the header takes its full width and hangs from 300 down to 260.
    rt->set_anchor_min({0, 1});
    rt->set_anchor_max({1, 1});
    rt->set_pivot({0.5f, 1});
    rt->set_size_delta({0, 40});
    // No RectTransform: covers its parent.
    GameObject* fill = header->create_child("Fill");
    auto h = ui::screen_box(fill);
    ASSERT_TRUE(h);
    EXPECT_FLOAT_EQ(h->rect.x0, 100);
    EXPECT_FLOAT_EQ(h->rect.x1, 500);
    EXPECT_FLOAT_EQ(h->rect.y0, 260);
    EXPECT_FLOAT_EQ(h->rect.y1, 300);
    // Scaling the panel about its pivot (its lower-left corner) scales everything in it.
    panel->transform()->set_local_scale({0.5f, 0.5f, 1});
    // The panel now covers 100..300 by 100..200 and the 40 unit header is 20 high, so it spans
    // 180..200. The rectangle is asked for again without an update() between, so the new scale
    // must show at once.
    h = ui::screen_box(fill);
    EXPECT_FLOAT_EQ(h->rect.x0, 100);
    EXPECT_FLOAT_EQ(h->rect.x1, 300);
    EXPECT_FLOAT_EQ(h->rect.y0, 180);
    EXPECT_FLOAT_EQ(h->rect.y1, 200);
    // The fill has no scale of its own; the 0.5 is inherited from the panel two levels up.
    EXPECT_FLOAT_EQ(h->scale.x, 0.5f);
}

TEST(CanvasLayout, AWindowOfAnotherSizeScalesTheCanvasByItsReferenceResolution) {
    // The expected scale is (w / 1280) to the power 1 - match, times (h / 720) to the power match.
    // A match of 0 thus follows the width alone and 1 the height alone.
    struct Case {
        int w, h;
        float match;
        float scale;
    } cases[] = {
        {1280, 720, 0.5f, 1},     // the reference itself
        {640, 360, 0.5f, 0.5f},   // half size both ways
        {2560, 720, 0.0f, 2},     // width only
        {2560, 720, 1.0f, 1},     // height only
        {2560, 720, 0.5f, 1.41421356f},  // blended in log space: sqrt(2 x 1)
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.w << "x" << tc.h << " match " << tc.match);
        Sim sim;
        auto* c = canvas(sim)->get_component<ui::Canvas>();
        c->set_match_width_or_height(tc.match);
        c->fit_screen(tc.w, tc.h);
        EXPECT_NEAR(c->scale_factor(), tc.scale, 1e-5);
        // The pixel size follows the window, whatever scale the match value gives.
        EXPECT_EQ(c->pixel_size(), Vec2(tc.w, tc.h));
    }
    // A widget anchored to the right edge stays on it.
    Sim sim;
    GameObject* cv = canvas(sim);
    GameObject* go = cv->create_child("Right");
    auto* rt = go->add_component<ui::RectTransform>();
    rt->set_anchor_min({1, 0.5f});
    rt->set_anchor_max({1, 0.5f});
    rt->set_pivot({1, 0.5f});
    rt->set_size_delta({100, 100});
    // Both ratios are 0.5, so the match value does not matter here. The 100 unit widget becomes 50
    // pixels wide and ends at the window's right edge: 590..640.
    cv->get_component<ui::Canvas>()->fit_screen(640, 360);
    auto b = ui::screen_box(go);
    EXPECT_FLOAT_EQ(b->rect.x1, 640);
    EXPECT_FLOAT_EQ(b->rect.x0, 590);
}

TEST(CanvasBatch, OnlyWhatChangedIsLaidOutOrBuiltAgain) {
    Sim sim;
    GameObject* c = canvas(sim);
    widget<ui::Image>(c, "Back", {0, 0}, {1280, 720})->set_color({0, 0, 0, 1});
    auto* label = widget<ui::Text>(c, "Score", {20, 600}, {300, 60});
    label->set_text("Score 10");
    label->set_font_size(32);
    auto* icon = widget<ui::Image>(c, "Icon", {20, 500}, {64, 64});
    // This variable shares its name with the ui namespace. Lookup of a name before :: ignores
    // variables, so ui::Image and the like still compile below.
    auto& ui = system();
    auto mesh = ui.update();
    ASSERT_EQ(mesh.size(), 1u);
    EXPECT_EQ(ui.last_stats().canvases_laid_out, 1);
    EXPECT_EQ(ui.last_stats().widgets_built, 3);
    // Baseline for the first step; the loop moves it on, so each step is compared with the one
    // before.
    std::uint64_t rev = mesh[0]->revision;

    // The steps build on each other, so their order matters: \"the same text again\" relies on the
    // first text still being set, and the icon must be visible until it is hidden. A change of
    // content rebuilds one widget without a layout pass, while moving, scaling, hiding or adding
    // also lays out the canvas.
    struct Step {
        const char* name;
        std::function<void()> change;
        // Counts for the one update() after the change. Hiding a widget gives 1 and 0: the canvas
        // is laid out and its buffers change, yet no remaining widget is built again.
        int laid_out, built;
        bool buffers_change;
    } steps[] = {
        {"nothing", [] {}, 0, 0, false},
        {"the same text again", [&] { label->set_text("Score 10"); }, 0, 0, false},
        {"new text", [&] { label->set_text("Score 11"); }, 0, 1, true},
        {"a colour", [&] { icon->set_color({1, 0, 0, 1}); }, 0, 1, true},
        {"a position", [&] { icon->get_component<ui::RectTransform>()->set_anchored_position({30, 500}); }, 1, 1, true},
        {"a scale tween's step", [&] { icon->transform()->set_local_scale({1.1f, 1.1f, 1}); }, 1, 1, true},
        {"hiding one", [&] { icon->game_object()->set_active(false); }, 1, 0, true},
        {"a new widget", [&] { widget<ui::Image>(c, "New", {0, 0}, {10, 10}); }, 1, 1, true},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.name);
        st.change();
        auto m = ui.update();
        EXPECT_EQ(ui.last_stats().canvases_laid_out, st.laid_out);
        EXPECT_EQ(ui.last_stats().widgets_built, st.built);
        EXPECT_EQ(m[0]->revision != rev, st.buffers_change);
        rev = m[0]->revision;
    }
    // A widget destroyed between frames leaves the canvas laid out again, not a dangling entry.
    engine::Runtime::current().destroy_immediate(label->game_object());
    ui.update();
    EXPECT_EQ(ui.last_stats().canvases_laid_out, 1);
}

TEST(CanvasBatch, CanvasesDrawInSortOrderAndWidgetsInHierarchyOrderInOneTextureRun) {
    Sim sim;
    // Created in the opposite order to their sort orders, so creation order cannot produce the
    // expected result by chance.
    GameObject* front = canvas(sim, 5, "Front");
    GameObject* back = canvas(sim, -1, "Back");
    widget<ui::Image>(front, "A", {0, 0}, {10, 10});
    widget<ui::Text>(front, "B", {0, 0}, {100, 40})->set_text("Hi");
    widget<ui::Image>(back, "C", {0, 0}, {10, 10});
    auto meshes = system().update();
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0]->canvas->game_object(), back);
    EXPECT_EQ(meshes[1]->canvas->game_object(), front);
    // Solid images and texts share the glyph atlas: one draw for the whole front canvas.
    ASSERT_EQ(meshes[1]->commands.size(), 1u);
    EXPECT_EQ(meshes[1]->commands[0].texture, nullptr);
    // The single command covers the whole index buffer, so nothing is left out of the draw.
    EXPECT_EQ(meshes[1]->commands[0].index_count, meshes[1]->indices.size());
    // A textured image needs a run of its own.
    auto tex = std::make_shared<engine::Texture>(4, 4);
    // Added as the last child, so its run follows the shared one and becomes command 1.
    auto* raw = widget<ui::RawImage>(front, "Picture", {0, 0}, {10, 10});
    raw->set_texture(tex);
    meshes = system().update();
    ASSERT_EQ(meshes[1]->commands.size(), 2u);
    EXPECT_EQ(meshes[1]->commands[1].texture, tex);
    // A disabled canvas draws nothing.
    front->get_component<ui::Canvas>()->set_enabled(false);
    // The disabled canvas disappears from the list instead of leaving an empty mesh, so indices
    // into the list can shift.
    EXPECT_EQ(system().update().size(), 1u);
}

TEST(CanvasHitTest, FindsTheFrontmostGraphicThatTakesThePointer) {
    struct Case {
        const char* name;
        // Called after both images and the empty top canvas exist, just before the raycast.
        std::function<void(GameObject& low, GameObject& high, GameObject& top_canvas)> setup;
        const char* expected;  // name of the first hit, or "" for none
    } cases[] = {
        {"the later sibling is in front", [](GameObject&, GameObject&, GameObject&) {}, "High"},
        {"not a raycast target",
         [](GameObject&, GameObject& h, GameObject&) { h.get_component<ui::Image>()->set_raycast_target(false); },
         "Low"},
        {"a group that does not block",
         [](GameObject&, GameObject& h, GameObject&) { h.add_component<ui::CanvasGroup>()->set_blocks_raycasts(false); },
         "Low"},
        {"an invisible graphic still catches it",
         [](GameObject&, GameObject& h, GameObject&) { h.get_component<ui::Image>()->set_alpha(0); }, "High"},
        {"inactive", [](GameObject&, GameObject& h, GameObject&) { h.set_active(false); }, "Low"},
        {"a canvas sorted in front covers both",
         [](GameObject&, GameObject&, GameObject& top) { widget<ui::Image>(&top, "Cover", {0, 0}, {1280, 720}); },
         "Cover"},
        {"nothing there",
         [](GameObject& l, GameObject& h, GameObject&) {
             l.set_active(false);
             h.set_active(false);
         },
         ""},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Sim sim;
        GameObject* top = canvas(sim, 10, "Top");
        GameObject* c = canvas(sim, 0);
        // Low covers 100..300 and High 150..350 on both axes, so the ray at (200, 200) lies inside
        // both. Whenever High is ruled out, Low must come first.
        GameObject* low = widget<ui::Image>(c, "Low", {100, 100}, {200, 200})->game_object();
        GameObject* high = widget<ui::Image>(c, "High", {150, 150}, {200, 200})->game_object();
        tc.setup(*low, *high, *top);
        auto hits = system().raycast({200, 200});
        // An empty expected name means that no hit may be found; indexing the list would then be
        // out of range.
        if (*tc.expected == 0) {
            EXPECT_TRUE(hits.empty());
        } else {
            ASSERT_FALSE(hits.empty());
            EXPECT_EQ(hits[0]->name(), tc.expected);
        }
    }
}

TEST(CanvasHitTest, AScrollViewCutsItsContentToTheViewport) {
    Sim sim;
    GameObject* c = canvas(sim);
    GameObject* view = box(c, "View", {100, 100}, {200, 200});
    view->add_component<ui::ScrollRect>();
    // The position is relative to the view, whose corner is at (100, 100), so the row covers y
    // 250..350 while the viewport ends at 300. The point at 280 lies in both; 320 lies in the row
    // alone.
    GameObject* row = widget<ui::Image>(view, "Row", {0, 150}, {200, 100})->game_object();
    // The row reaches 50 units above the viewport: visible inside, neither drawn nor hit outside.
    EXPECT_EQ(system().raycast({150, 280}).at(0), row);
    EXPECT_TRUE(system().raycast({150, 320}).empty());
    auto meshes = system().update();
    float top = 0;
    for (const auto& v : meshes[0]->vertices) top = std::max(top, v.y);
    // The vertices themselves are cut at the viewport's edge: without the cut the highest would be
    // at 350.
    EXPECT_FLOAT_EQ(top, 300);
}

TEST(ImageGeometry, RadialFillsCoverTheirShareOfTheImageFromTheirOrigin) {
    using FM = ui::FillMethod;
    struct Case {
        const char* name;
        FM method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        // Only the sign of each component is used. Half from the top, clockwise, has {1, 0}: it
        // must lean right, while its height is left unchecked because it is balanced about the
        // middle.
        Vec2 centre_side;  // signs of the filled part's centroid from the middle (0: no check)
    } cases[] = {
        {"360 nothing", FM::Radial360, 0, true, 0, 0, {0, 0}},
        {"360 quarter from the bottom, clockwise: lower left", FM::Radial360, 0, true, 0.25f, 0.25f, {-1, -1}},
        {"360 quarter from the bottom, anticlockwise: lower right", FM::Radial360, 0, false, 0.25f, 0.25f, {1, -1}},
        {"360 half from the top, clockwise: right", FM::Radial360, 2, true, 0.5f, 0.5f, {1, 0}},
        {"360 full", FM::Radial360, 0, true, 1, 1, {0, 0}},
        {"180 half from the bottom, clockwise: left", FM::Radial180, 0, true, 0.5f, 0.5f, {-1, 0}},
        {"180 full", FM::Radial180, 0, true, 1, 1, {0, 0}},
        {"90 half from the lower-left corner, clockwise: upper-left triangle", FM::Radial90, 0, true, 0.5f, 0.5f,
         {-1, 1}},
        {"90 full", FM::Radial90, 3, false, 1, 1, {0, 0}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // The polygon lies in the unit square, so its area is directly the filled share and (0.5,
        // 0.5) is the middle.
        auto poly = ui::radial_fill_polygon(static_cast<int>(tc.method), tc.origin, tc.clockwise, tc.amount);
        if (tc.area == 0) {
            // Fewer than three points enclose nothing. Leaving here also keeps centroid() from
            // dividing by zero on an empty polygon.
            EXPECT_LT(poly.size(), 3u);
            continue;
        }
        EXPECT_NEAR(polygon_area(poly), tc.area, 1e-4);
        Vec2 c = centroid(poly) - Vec2{0.5f, 0.5f};
        if (tc.centre_side.x != 0) {
            // Multiplying by the expected sign makes one comparison serve both directions. The
            // lower-left quarter with corners (0.5, 0.5), (0.5, 0), (0, 0), (0, 0.5) averages
            // (0.25, 0.25), an offset of -0.25, and -0.25 x -1 passes.
            EXPECT_GT(c.x * tc.centre_side.x, 0.01f);
        }
        if (tc.centre_side.y != 0) {
            EXPECT_GT(c.y * tc.centre_side.y, 0.01f);
        }
    }
}

TEST(ImageGeometry, LinearFillsAndSlicedImagesKeepTheirShapes) {
    Sim sim;
    GameObject* c = canvas(sim);
    auto* bar = widget<ui::Image>(c, "Bar", {100, 100}, {400, 20});
    bar->set_type(ui::ImageType::Filled);
    bar->set_fill_method(ui::FillMethod::Horizontal);
    bar->set_fill_origin(1);  // from the right
    // A quarter of the 400 unit bar is 100 units, measured from the right end at 500, so the
    // vertices span 400..500.
    bar->set_fill_amount(0.25f);
    auto meshes = system().update();
    float lo = 1e9f, hi = -1e9f;
    for (const auto& v : meshes[0]->vertices) {
        lo = std::min(lo, v.x);
        hi = std::max(hi, v.x);
    }
    EXPECT_FLOAT_EQ(lo, 400);
    EXPECT_FLOAT_EQ(hi, 500);

    // Sliced: the 8-texel corners keep their size on a big panel; nine pieces.
    auto tex = std::make_shared<engine::Texture>(32, 32);
    auto sprite = ui::sprite("PanelFrame", tex);
    sprite->set_border({8, 8, 8, 8});
    bar->set_sprite(sprite);
    bar->set_type(ui::ImageType::Sliced);
    meshes = system().update();
    // Nine quads of two triangles, six indices each.
    EXPECT_EQ(meshes[0]->indices.size(), 9u * 6u);
    std::vector<float> xs;
    for (const auto& v : meshes[0]->vertices) xs.push_back(v.x);
    // std::unique drops only neighbouring duplicates, so the values must be sorted first.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    // Four distinct columns: the outer edges plus the two borders 8 units in. The full width is
    // back although the fill amount is still 0.25, so a sliced image must ignore it.
    EXPECT_EQ(xs, (std::vector<float>{100, 108, 492, 500}));
}

TEST(CanvasBatch, TextsNeedingMoreThanTheWholeAtlasStillDrawWhatFitsOnEveryCanvas) {
    Sim sim;
    // Must be set before the first text is laid out, so that the atlas starts at this small size.
    engine::settings::set("ui.atlas_size", "128");
    GameObject* big = canvas(sim, 0, "Big");
    auto* many = widget<ui::Text>(big, "Many", {0, 0}, {1280, 720});
    many->set_font_size(90);
    many->set_text("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    GameObject* small = canvas(sim, 1, "Small");
    auto* ok = widget<ui::Text>(small, "Ok", {0, 0}, {200, 50});
    ok->set_text("ok");
    auto meshes = system().update();
    ASSERT_EQ(meshes.size(), 2u) << "a full atlas does not cost the other canvases their frame";
    EXPECT_FALSE(meshes[0]->indices.empty()) << "the letters that fit are drawn";
    EXPECT_LT(meshes[0]->indices.size(), 26u * 2 * 6) << "not all of them fit";
    EXPECT_FALSE(meshes[1]->indices.empty());
    // The next frame, with nothing changed, does not clear and refill the atlas again.
    std::uint64_t generation = system().fonts().atlas_generation();
    system().update();
    // An unchanged generation shows that letters which found no room do not trigger a new attempt
    // each frame.
    EXPECT_EQ(system().fonts().atlas_generation(), generation);
}

// Canvases drawn by cameras lie in the cameras' views, under every overlay: a press goes to the
// overlay's widget whatever the sort orders, and between two camera canvases to the one whose camera
// draws later. A camera canvas whose camera is off is an overlay like the others.
TEST(CanvasHitTest, OverlaysComeBeforeCameraCanvasesAndCameraCanvasesInTheirCamerasOrder) {
    Sim sim;
    auto* near_cam = sim.add<engine::Camera>("Near");
    auto* late_cam = sim.add<engine::Camera>("Late");
    late_cam->depth = 5;
    // Makes a camera canvas with one panel and returns the panel, since raycasts report the
    // graphic hit and not its canvas. The panels share one rectangle, so (150, 150) hits each and
    // only the ordering is tested.
    auto drawn_by = [&](const char* name, engine::Camera* cam, int sort) {
        GameObject* c = canvas(sim, sort, name);
        auto* cv = c->get_component<ui::Canvas>();
        cv->set_render_mode(ui::RenderMode::ScreenSpaceCamera);
        cv->set_world_camera(cam);
        return widget<ui::Image>(c, "Panel", {100, 100}, {200, 200})->game_object();
    };
    GameObject* late = drawn_by("Popup", late_cam, 0);
    // The sort order of 90 is far above the others, yet this panel must stay last: its camera
    // draws first.
    GameObject* early = drawn_by("Garage", near_cam, 90);
    GameObject* overlay = widget<ui::Image>(canvas(sim, -10, "Counters"), "Panel", {100, 100}, {200, 200})->game_object();
    sim.step();
    auto order = [&] { return system().raycast({150, 150}); };
    auto* popup = late->transform()->parent()->game_object()->get_component<ui::Canvas>();
    EXPECT_EQ(order(), (std::vector<GameObject*>{overlay, late, early}));
    EXPECT_EQ(popup->drawing_camera(), late_cam);
    // No step follows, so the raycast has to notice the camera's state by itself. The popup
    // becomes an overlay and its sort order starts to count against the counters' -10.
    late_cam->set_enabled(false);
    EXPECT_EQ(order(), (std::vector<GameObject*>{late, overlay, early})) << "an overlay of sort order 0 over -10";
    popup->set_sort_order(-20);
    EXPECT_EQ(order(), (std::vector<GameObject*>{overlay, late, early}));
    late_cam->set_enabled(true);
    popup->set_sort_order(20);
    EXPECT_EQ(order(), (std::vector<GameObject*>{overlay, late, early})) << "drawn by its camera, under the overlay";
}
