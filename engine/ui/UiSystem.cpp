/*
 * Lays out screen-space canvases, turns their widgets into triangle meshes and finds the widgets
 * under a point. update() keeps a cached state per shown canvas: the snapshots of the last layout
 * are compared with the live objects, a difference starts a new walk down the tree, stale widgets
 * get new geometry, and the pieces are joined into one mesh. raycast() and visible_texts() call
 * update() first and then read the item lists it left, so they work on the same rectangles that
 * are drawn. The free functions for screen boxes and positions share the frame arithmetic but
 * leave the cache alone. The returned meshes live inside the cached states and end with
 * remove_canvas().
 */
#include "engine/ui/UiSystem.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/TextLayout.hpp"
#include "engine/ui/WidgetGeometry.hpp"

namespace engine::ui {

namespace {

// A widget's own space: its rectangle around its pivot, and how it maps onto the screen.
struct Frame {
    Vec2 origin{0, 0};  // screen position of the pivot
    Vec2 scale{1, 1};   // screen pixels per unit
    Quad local{};       // own rectangle, relative to the pivot
    // A negative scale swaps the edges: origin 100 and local -10..30 give 80..160 at scale 2, but
    // 120..40 at scale -2. Callers that need ordered edges pass the result through normalised().
    Quad screen() const {
        return Quad{origin.x + scale.x * local.x0, origin.y + scale.y * local.y0, origin.x + scale.x * local.x1,
                    origin.y + scale.y * local.y1, 0, 0, 0, 0};
    }
};

// The canvas rectangle in canvas units, with the origin at the bottom-left of the screen: 1920
// pixels at factor 2 are 960 units. A factor of zero or less counts as 1, which keeps the
// divisions below defined.
Frame root_frame(const Canvas& c) {
    float sf = c.scale_factor() > 0 ? c.scale_factor() : 1.0f;
    Frame f;
    f.scale = {sf, sf};
    f.local = Quad{0, 0, c.pixel_size().x / sf, c.pixel_size().y / sf, 0, 0, 0, 0};
    return f;
}

// A child's frame. Objects without a RectTransform cover their parent.
Frame child_frame(const Frame& parent, const RectTransform* rt, const Transform& t) {
    Quad local = rect_in_parent(rt, parent.local);
    Vec2 pivot = rt ? rt->pivot() : Vec2{0.5f, 0.5f};
    Vec2 size{local.x1 - local.x0, local.y1 - local.y0};
    Vec2 pivot_at{local.x0 + size.x * pivot.x, local.y0 + size.y * pivot.y};
    Frame f;
    // Placed with the parent's scale alone. The child's own scale enters on the next line, so
    // scaling a widget grows it around its pivot and leaves the pivot where it was.
    f.origin = parent.origin + parent.scale * pivot_at;
    f.scale = parent.scale * Vec2{t.local_scale().x, t.local_scale().y};
    // Moves the rectangle so that the pivot is at zero: size 200 with pivot 0.25 becomes -50..150.
    f.local = Quad{-pivot.x * size.x, -pivot.y * size.y, (1 - pivot.x) * size.x, (1 - pivot.y) * size.y, 0, 0, 0, 0};
    return f;
}

// Puts the edges back in order after a negative scale; contains() and intersect() rely on x0 <= x1
// and y0 <= y1.
Quad normalised(Quad q) {
    if (q.x0 > q.x1) std::swap(q.x0, q.x1);
    if (q.y0 > q.y1) std::swap(q.y0, q.y1);
    return q;
}

// Rectangles that do not meet give one of zero size, not an inverted one: 0..10 with 20..30 gives
// 20..20. Nested clips therefore stay ordered. The texture coordinates are those of a.
Quad intersect(const Quad& a, const Quad& b) {
    Quad q = a;
    q.x0 = std::max(a.x0, b.x0);
    q.y0 = std::max(a.y0, b.y0);
    q.x1 = std::max(q.x0, std::min(a.x1, b.x1));
    q.y1 = std::max(q.y0, std::min(a.y1, b.y1));
    return q;
}

bool contains(const Quad& q, const Vec2& p) {
    return p.x >= q.x0 && p.x <= q.x1 && p.y >= q.y0 && p.y <= q.y1;
}

// Exact float comparison is enough, as the same inputs run through the same arithmetic give the
// same values. Texture coordinates are not compared.
bool same(const Quad& a, const Quad& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

// What the canvas groups on the way down add up to. It is passed by value, so a group affects its
// own subtree and not its siblings.
struct Group {
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
};

}  // namespace

// The anchors pick a span of the parent, size_delta is added to the length of that span, and the
// pivot fixes where the result sits. In a parent of 0..400, both anchors at 0.5, size delta 100,
// pivot 0.5 and position 10 give 160..260; anchors 0 and 1 with size delta -20 and position 0 give
// 10..390. Without a RectTransform the defaults return the parent rectangle itself.
Quad rect_in_parent(const RectTransform* rt, const Quad& pr) {
    Vec2 amin = rt ? rt->anchor_min() : Vec2{0, 0};
    Vec2 amax = rt ? rt->anchor_max() : Vec2{1, 1};
    Vec2 pivot = rt ? rt->pivot() : Vec2{0.5f, 0.5f};
    Vec2 pos = rt ? rt->anchored_position() : Vec2{0, 0};
    Vec2 sd = rt ? rt->size_delta() : Vec2{0, 0};
    Vec2 psize{pr.x1 - pr.x0, pr.y1 - pr.y0};
    Vec2 lo{pr.x0 + amin.x * psize.x, pr.y0 + amin.y * psize.y};
    Vec2 hi{pr.x0 + amax.x * psize.x, pr.y0 + amax.y * psize.y};
    Vec2 size = sd + (hi - lo);
    Vec2 pivot_at = lo + (hi - lo) * pivot + pos;
    Vec2 min = pivot_at - size * pivot;
    return Quad{min.x, min.y, min.x + size.x, min.y + size.y, 0, 0, 0, 0};
}

namespace {

// The frames of the object and of its parent, worked out from its canvas down; false outside a canvas.
bool frames_of(const GameObject* go, Frame& parent, Frame& own) {
    if (!go) return false;
    std::vector<const Transform*> chain;
    const Canvas* root = nullptr;
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        chain.push_back(t);
        // A nested canvas does not end the climb; it is treated like an ordinary object on the way
        // to the root canvas.
        if (auto* c = t->game_object()->get_component<Canvas>(); c && c->is_root_canvas()) {
            root = c;
            break;
        }
    }
    if (!root) return false;
    // For the canvas object itself the loop below does not run, and both frames are the root
    // frame.
    own = parent = root_frame(*root);
    // Goes down again from the canvas, skipping the canvas itself because its frame comes from its
    // pixel size and not from a RectTransform.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        parent = own;
        own = child_frame(own, (*it)->game_object()->get_component<RectTransform>(), **it);
    }
    return true;
}

}  // namespace

std::optional<WidgetBox> screen_box(const GameObject* go) {
    Frame parent, own;
    if (!frames_of(go, parent, own)) return std::nullopt;
    // The rectangle has its edges in order, while the scale keeps its sign.
    return WidgetBox{normalised(own.screen()), own.scale};
}

std::optional<Vec2> screen_position(const GameObject* go) {
    Frame parent, own;
    if (!frames_of(go, parent, own)) return std::nullopt;
    return own.origin;
}

bool set_screen_position(GameObject* go, const Vec2& point) {
    Frame parent, own;
    auto* rt = go ? go->get_component<RectTransform>() : nullptr;
    // A parent scale of zero is refused, since the step to the new position divides by it.
    if (!rt || !frames_of(go, parent, own) || parent.scale.x == 0 || parent.scale.y == 0) return false;
    // The anchored position shifts the pivot one to one in the parent's units, so the pixel
    // distance is divided by the parent's scale: from 100 to 160 at scale 2 adds 30.
    rt->set_anchored_position(rt->anchored_position() + (point - own.origin) / parent.scale);
    return true;
}

// ---- the cached state of one canvas

struct UiSystem::CanvasState {
    // What an object looked like when the canvas was laid out; any difference lays it out again.
    struct Node {
        Ref<GameObject> go;
        // Compared with the current parent but not dereferenced, so it may outlive the object it
        // pointed to.
        const Transform* parent = nullptr;
        std::size_t children = 0, components = 0;
        bool active = false;
        Vec2 scale{1, 1};
        Ref<RectTransform> rt;
        Ref<CanvasGroup> group;
        Ref<Graphic> graphic;
        // Tell a component that was absent from one that has gone since: in both cases the Ref
        // yields null.
        bool has_rt = false, has_group = false, has_graphic = false;
        // The graphic's revision is not kept here. build() compares it, so new content rebuilds
        // that widget without a new layout.
        unsigned rt_rev = 0, group_rev = 0;
        bool group_enabled = false, graphic_enabled = false;
    };
    // Decided once in walk(); build() and visible_texts() choose their static_cast by it.
    enum class Kind { Text, Image, RawImage, Other };
    struct Item {
        Ref<Graphic> graphic;
        Kind kind = Kind::Other;
        // A plain pointer, used only after update() has checked the layout and after the graphic's
        // Ref was found alive.
        GameObject* go = nullptr;
        Quad rect{};
        float scale = 1;
        // Has a meaning only while has_clip is set.
        Quad clip{};
        bool has_clip = false;
        Group group;
        // What the geometry was built from.
        unsigned built_rev = ~0u;
        // The glyph atlas generation the geometry was built against; it is compared for texts
        // alone.
        std::uint64_t built_generation = 0;
        Quad built_rect{};
        Quad built_clip{};
        float built_alpha = -1;
        float built_scale = 0;
        UiGeometry geometry;
        // Null means the glyph atlas, which also holds the white point that untextured widgets
        // sample.
        std::shared_ptr<Texture> texture;
    };

    Ref<Canvas> canvas;
    Vec2 pixel_size{0, 0};
    float scale_factor = 0;
    std::vector<Node> nodes;
    std::vector<Item> items;
    CanvasMesh mesh;
    bool laid_out = false;

    // Records what unchanged() compares. A new field has to be added to both, or a change in it
    // goes unnoticed.
    static Node snapshot(GameObject* go, RectTransform* rt, CanvasGroup* group, Graphic* graphic) {
        Node n;
        n.go = go;
        n.parent = go->transform()->parent();
        n.children = go->transform()->children().size();
        n.components = go->components().size();
        n.active = go->active_self();
        n.scale = {go->transform()->local_scale().x, go->transform()->local_scale().y};
        n.rt = rt;
        n.group = group;
        n.graphic = graphic;
        n.has_rt = rt;
        n.has_group = group;
        n.has_graphic = graphic;
        n.rt_rev = rt ? rt->revision() : 0;
        n.group_rev = group ? group->revision() : 0;
        n.group_enabled = group && group->enabled();
        n.graphic_enabled = graphic && graphic->enabled();
        return n;
    }

    // A destroyed object counts as changed, and this is tested before its transform is read.
    static bool unchanged(const Node& n) {
        GameObject* go = n.go.get();
        if (!go) return false;
        const Transform* t = go->transform();
        if (t->parent() != n.parent || t->children().size() != n.children ||
            go->components().size() != n.components || go->active_self() != n.active ||
            t->local_scale().x != n.scale.x || t->local_scale().y != n.scale.y)
            return false;
        RectTransform* rt = n.rt.get();
        if (bool(rt) != n.has_rt || (rt && rt->revision() != n.rt_rev)) return false;
        CanvasGroup* g = n.group.get();
        if (bool(g) != n.has_group || (g && (g->revision() != n.group_rev || g->enabled() != n.group_enabled)))
            return false;
        Graphic* gr = n.graphic.get();
        return bool(gr) == n.has_graphic && (!gr || gr->enabled() == n.graphic_enabled);
    }

    bool still_valid(Canvas& c) const {
        if (!laid_out || c.pixel_size() != pixel_size || c.scale_factor() != scale_factor) return false;
        for (const auto& n : nodes)
            if (!unchanged(n)) return false;
        return true;
    }

    void lay_out(Canvas& c) {
        // The old items are set aside so that walk() can take over their geometry, looked up by
        // graphic. Items whose graphic is gone stay out of the map, so a new graphic at the same
        // address cannot inherit their triangles.
        std::vector<Item> old = std::move(items);
        std::unordered_map<const Graphic*, std::size_t> previous;
        for (std::size_t i = 0; i < old.size(); ++i)
            if (old[i].graphic) previous.emplace(old[i].graphic.get(), i);
        items.clear();
        nodes.clear();
        pixel_size = c.pixel_size();
        scale_factor = c.scale_factor();
        std::vector<const GameObject*> clippers;
        walk(c.game_object(), root_frame(c), Group{}, nullptr, clippers, old, previous);
        laid_out = true;
    }

    // Visits an object before its children and siblings in order, which makes the item list run
    // back to front. The clip pointer refers to a local of a calling walk(), which stays alive
    // while the subtree is visited; items store a copy.
    void walk(GameObject* go, const Frame& f, Group g, const Quad* clip, std::vector<const GameObject*>& clippers,
              std::vector<Item>& old, const std::unordered_map<const Graphic*, std::size_t>& previous) {
        auto* rt = go->get_component<RectTransform>();
        auto* group = go->get_component<CanvasGroup>();
        auto* graphic = go->get_component<Graphic>();
        nodes.push_back(snapshot(go, rt, group, graphic));
        // The node is already recorded, so switching the object on is noticed later. Its children
        // are not recorded, and changes below an inactive object cause no layout.
        if (!go->active_self()) return;
        for (CanvasGroup* cg : go->get_components<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            // Drops everything gathered so far, earlier groups on this object included. Alpha 0.5
            // under alpha 0.5 gives 0.25; with this flag on the lower group it gives 0.5.
            if (cg->ignore_parent_groups()) g = Group{};
            g.alpha *= cg->alpha();
            g.interactable = g.interactable && cg->interactable();
            g.blocks = g.blocks && cg->blocks_raycasts();
        }
        Quad screen = normalised(f.screen());
        if (graphic && graphic->enabled()) {
            Item item;
            // Takes the geometry and the built values along, so a widget whose place and fade come
            // out the same after a new layout is not built again.
            if (auto it = previous.find(graphic); it != previous.end()) item = std::move(old[it->second]);
            item.graphic = graphic;
            // The casts accept subclasses too, so a LinkText counts as Text.
            item.kind = dynamic_cast<Text*>(graphic)       ? Kind::Text
                        : dynamic_cast<Image*>(graphic)    ? Kind::Image
                        : dynamic_cast<RawImage*>(graphic) ? Kind::RawImage
                                                           : Kind::Other;
            item.go = go;
            item.rect = screen;
            // One factor stands for both directions, taken from y; the font size and the sliced
            // borders are scaled by it.
            item.scale = f.scale.y;
            item.has_clip = clip != nullptr;
            item.clip = clip ? *clip : Quad{};
            item.group = g;
            items.push_back(std::move(item));
        }
        // Registered before the test below because the scroll rect may itself be the clipper. A
        // viewport further down is recognised when the walk reaches it.
        if (auto* sr = go->get_component<ScrollRect>())
            clippers.push_back(sr->viewport() ? sr->viewport()->game_object() : go);
        Quad own_clip;
        // The object's own graphic was added above with the outer clip, so a mask cuts its
        // children and not itself.
        if (go->get_component<RectMask2D>() || std::find(clippers.begin(), clippers.end(), go) != clippers.end()) {
            own_clip = clip ? intersect(*clip, screen) : screen;
            clip = &own_clip;
        }
        for (Transform* child : go->transform()->children()) {
            GameObject* cgo = child->game_object();
            walk(cgo, child_frame(f, cgo->get_component<RectTransform>(), *child), g, clip, clippers, old, previous);
        }
    }

    // Builds the widgets whose content, place or fade changed. Returns false when the atlas filled up.
    bool build(FontLibrary& fonts, bool& changed, int& built, bool allow_missing_glyphs) {
        for (auto& it : items) {
            Graphic* g = it.graphic.get();
            if (!g) continue;
            bool is_text = it.kind == Kind::Text;
            // Skips a widget when the inputs compared here match those of its last build. For
            // texts the atlas generation has to match as well.
            if (it.built_rev == g->revision() && same(it.built_rect, it.rect) && it.built_alpha == it.group.alpha &&
                it.built_scale == it.scale && (!it.has_clip || same(it.built_clip, it.clip)) &&
                (!is_text || it.built_generation == fonts.atlas_generation()))
                continue;
            it.geometry.clear();
            it.texture = nullptr;
            DrawState s{it.rect, it.scale, it.group.alpha, it.has_clip ? &it.clip : nullptr};
            if (it.kind == Kind::Text) {
                // Leaving here keeps the built values as they were, so the text still counts as
                // stale. The second try therefore builds it, sets changed again and gets the
                // canvas assembled.
                if (!build_text(fonts, static_cast<Text&>(*g), s, it.geometry, allow_missing_glyphs)) return false;
            } else if (it.kind == Kind::Image) {
                auto& image = static_cast<Image&>(*g);
                build_image(image, s, fonts.white_u(), fonts.white_v(), it.geometry);
                // A sprite without a texture leaves this null, and the quad then samples the white
                // point of the atlas.
                if (image.sprite() && image.sprite()->texture()) it.texture = image.sprite()->texture();
            } else if (it.kind == Kind::RawImage) {
                auto& raw = static_cast<RawImage&>(*g);
                build_raw_image(raw, s, fonts.white_u(), fonts.white_v(), it.geometry);
                it.texture = raw.texture();
            }
            it.built_rev = g->revision();
            it.built_rect = it.rect;
            it.built_clip = it.clip;
            it.built_alpha = it.group.alpha;
            it.built_scale = it.scale;
            it.built_generation = fonts.atlas_generation();
            changed = true;
            ++built;
        }
        return true;
    }

    void assemble() {
        mesh.vertices.clear();
        mesh.indices.clear();
        mesh.commands.clear();
        for (const auto& it : items) {
            // Widgets without triangles are passed over and do not split a run of equal textures.
            if (it.geometry.empty()) continue;
            auto base = static_cast<std::uint32_t>(mesh.vertices.size());
            auto first = static_cast<std::uint32_t>(mesh.indices.size());
            mesh.vertices.insert(mesh.vertices.end(), it.geometry.vertices.begin(), it.geometry.vertices.end());
            mesh.indices.resize(first + it.geometry.indices.size());
            std::uint32_t* dst = mesh.indices.data() + first;
            // Item indices count from zero and are moved behind the vertices already there: after
            // 4 vertices, 0, 1, 2 become 4, 5, 6.
            for (std::uint32_t i : it.geometry.indices) *dst++ = base + i;
            auto count = static_cast<std::uint32_t>(it.geometry.indices.size());
            // Only neighbours are merged, because the drawing order must hold: textures A, A, B, A
            // give three commands.
            if (!mesh.commands.empty() && mesh.commands.back().texture == it.texture)
                mesh.commands.back().index_count += count;
            else
                mesh.commands.push_back({it.texture, first, count});
        }
        ++mesh.revision;
    }
};

// ---- the system

UiSystem::UiSystem() : events_(std::make_unique<EventSystem>()) {}
// Defined where CanvasState, FontLibrary and EventSystem are complete types, as the unique_ptr
// members need for deletion.
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::current() {
    return Runtime::current().service<UiSystem>();
}

UiSystem* UiSystem::find() {
    Runtime* rt = Runtime::current_or_null();
    return rt ? rt->find_service<UiSystem>() : nullptr;
}

FontLibrary& UiSystem::fonts() {
    if (!fonts_) fonts_ = std::make_unique<FontLibrary>();
    return *fonts_;
}

EventSystem& UiSystem::events() {
    return *events_;
}

// Negative sizes become 0, and a 0 in either direction turns off the fitting of canvases in
// update().
void UiSystem::set_screen(int width, int height) {
    screen_w_ = std::max(0, width);
    screen_h_ = std::max(0, height);
}

// Adding a canvas twice has no effect. The list keeps the order of registration, which decides
// between canvases that otherwise sort equal.
void UiSystem::add_canvas(Canvas* c) {
    for (auto& r : canvases_)
        if (r.get() == c) return;
    canvases_.emplace_back(c);
}

void UiSystem::remove_canvas(Canvas* c) {
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.get() == c; });
    // Destroys the mesh as well, so a pointer to it from an earlier update() must not be used any
    // more.
    states_.erase(c);
}

const std::vector<const CanvasMesh*>& UiSystem::update() {
    drawn_.clear();
    // The loop below uses the pointers without a null test, so dead entries have to go first.
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    std::vector<Canvas*> shown;
    for (auto& r : canvases_) {
        Canvas* c = r.get();
        // Nested canvases are left out here, as the walk of their root canvas already covers their
        // widgets.
        if (c->is_active_and_enabled() && c->render_mode() != RenderMode::WorldSpace && c->is_root_canvas())
            shown.push_back(c);
    }
    // Canvases drawn by cameras come first, in their cameras' order, as they are drawn with the
    // views; the overlays follow over every view.
    std::stable_sort(shown.begin(), shown.end(), [](const Canvas* a, const Canvas* b) {
        const Camera* ca = a->drawing_camera();
        const Camera* cb = b->drawing_camera();
        // Camera canvases go before overlays, then lower camera depth, then lower sort order:
        // depth 0 with sort order 5 comes before depth 1 with sort order 0.
        if ((ca != nullptr) != (cb != nullptr)) return ca != nullptr;
        if (ca && cb && ca->depth != cb->depth) return ca->depth < cb->depth;
        return a->sort_order() < b->sort_order();
    });
    FontLibrary& f = fonts();
    // Reset on each call, including those made by raycast() and visible_texts(). Widgets built in
    // both tries are counted twice.
    stats_ = Stats{};
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool full = false;
        // The second try starts from the first canvas again, since clearing the atlas also makes
        // the texts built in the first try stale.
        drawn_.clear();
        for (Canvas* c : shown) {
            // Has to come before still_valid(), which compares the pixel size and scale factor
            // that fitting sets.
            if (screen_w_ > 0 && screen_h_ > 0) c->fit_screen(screen_w_, screen_h_);
            auto& state = states_[c];
            if (!state) {
                state = std::make_unique<CanvasState>();
                state->canvas = c;
                state->mesh.canvas = c;
            }
            bool changed = false;
            if (!state->still_valid(*c)) {
                state->lay_out(*c);
                changed = true;
                ++stats_.canvases_laid_out;
            }
            // On the second try a frame whose texts need more than the whole atlas draws them without
            // the glyphs that found no room, and every canvas is still drawn.
            if (!state->build(f, changed, stats_.widgets_built, attempt == 1)) {
                full = true;
                break;
            }
            // An unchanged canvas keeps its buffers and its mesh revision.
            if (changed) state->assemble();
            // The state is held through a unique_ptr, so this address stays good when the map
            // grows.
            drawn_.push_back(&state->mesh);
        }
        if (!full) break;
        // Every text is built again on the cleared atlas.
        f.clear_atlas();
    }
    return drawn_;
}

std::vector<GameObject*> UiSystem::raycast(const Vec2& point) {
    update();
    std::vector<GameObject*> hits;
    // Canvases and items are both stored back to front, so walking both in reverse gives the
    // front-most hit first.
    for (auto ci = drawn_.rbegin(); ci != drawn_.rend(); ++ci) {
        auto it = states_.find((*ci)->canvas);
        if (it == states_.end()) continue;
        const auto& items = it->second->items;
        for (auto ii = items.rbegin(); ii != items.rend(); ++ii) {
            Graphic* g = ii->graphic.get();
            // The groups' blocking comes from the layout, while the graphic's own flags are read
            // live. Whether a group is interactable plays no part here.
            if (!g || !g->raycast_target() || !ii->group.blocks || !g->is_active_and_enabled()) continue;
            if (!contains(ii->rect, point) || (ii->has_clip && !contains(ii->clip, point))) continue;
            hits.push_back(ii->go);
        }
    }
    return hits;
}

std::vector<UiSystem::VisibleText> UiSystem::visible_texts() {
    update();
    std::vector<VisibleText> out;
    for (const CanvasMesh* m : drawn_) {
        auto it = states_.find(m->canvas);
        if (it == states_.end()) continue;
        const Canvas* canvas = m->canvas;
        Quad screen{0, 0, canvas->pixel_size().x, canvas->pixel_size().y, 0, 0, 0, 0};
        for (const auto& item : it->second->items) {
            if (item.kind != CanvasState::Kind::Text || !item.graphic) continue;
            auto* text = static_cast<const Text*>(item.graphic.get());
            if (text->text().empty()) continue;
            // The product counts, not a single factor: colour 1, tint 0.1 and group 0.03 give
            // 0.003, and the text is skipped.
            if (text->color().a * text->tint().a * item.group.alpha <= 0.004f) continue;
            Quad r = item.has_clip ? intersect(item.rect, item.clip) : item.rect;
            r = intersect(r, screen);
            // intersect() returns a zero-size rectangle when nothing is left, which this test
            // drops.
            if (r.x1 <= r.x0 || r.y1 <= r.y0) continue;
            std::string shown = plain_text(text->text(), text->rich_text());
            // Tested after the tags are removed, so a text of nothing but tags and blanks is not
            // reported.
            if (shown.find_first_not_of(" \n\t") == std::string::npos) continue;
            std::string path;
            for (const Transform* t = item.go->transform(); t; t = t->parent()) {
                // Built from the text upwards by putting each parent in front: Label, then
                // Panel/Label, then Canvas/Panel/Label, ending at the canvas.
                path = path.empty() ? t->game_object()->name() : t->game_object()->name() + "/" + path;
                if (t->game_object() == canvas->game_object()) break;
            }
            out.push_back({text, std::move(path), std::move(shown)});
        }
    }
    return out;
}

}  // namespace engine::ui
