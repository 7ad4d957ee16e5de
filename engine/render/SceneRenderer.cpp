/*
 * Draws the scene of a running game: merged static geometry, moving meshes, sky, lines and
 * particles, with sun shadows and a few local lights. A frame runs in a fixed order: gather()
 * sorts live renderers into merged cells or single items, find_sun() picks the main light,
 * update_shadows() fills the depth maps, and then draw_view() runs for each camera on what the
 * earlier steps left in Impl. Renderers are remembered between frames in tracked, which is how
 * stillness is noticed. The GL context must be current throughout.
 */
#include "engine/render/SceneRenderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <typeinfo>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Transform.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/media/Camera.hpp"
#include "engine/media/Light.hpp"
#include "engine/media/LineRenderer.hpp"
#include "engine/media/Material.hpp"
#include "engine/media/Mesh.hpp"
#include "engine/media/Model.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "engine/media/Renderer.hpp"
#include "engine/media/Texture.hpp"
#include "engine/render/Gl.hpp"
#include "engine/render/Png.hpp"
#include "engine/render/SceneShaders.hpp"

namespace engine::render {
namespace {

const settings::Flag shadows_setting("render.shadows", true, "the sun casts shadows");
const settings::Number fog_start_setting("render.fog_start", 80, {.lo = 0}, "metres from the eye where the fog begins");
const settings::Number fog_end_setting("render.fog_end", 260, {.lo = 1},
                                       "metres from the eye where the fog hides everything; nothing farther is drawn");
const settings::Integer shadow_size_setting("render.shadow_size", 2048, 256, 8192,
                                            "texels along a side of the city's shadow map");

// The look of the world (see docs/decisions.md, render).
const Vec3 kHorizon{0.80f, 0.86f, 0.92f};
const Vec3 kZenith{0.30f, 0.52f, 0.84f};
const Vec3 kGroundBounce{0.36f, 0.34f, 0.32f};

// A renderer whose pose and look have not changed for this many frames joins the merged city.
constexpr int kSettleFrames = 30;
// The merged city is kept in square cells of this size (metres), rebuilt one cell at a time.
constexpr float kCellSize = 32;
// Side of the square the city's shadow map covers, and the step by which it follows the camera.
constexpr float kStaticShadowSpan = 320;
// At 2048 texels a side the 320 m map has about 0.16 m per texel. A smaller step would redraw the
// whole city more often as the camera moves; a larger one would let the view drift farther from
// the map's middle.
constexpr float kStaticShadowSnap = 40;
// Side of the square around the view in which moving things cast shadows.
constexpr float kDynamicShadowSpan = 90;
// 90 m over 1024 texels is about 0.09 m per texel, finer than the city's map at its default size.
constexpr int kDynamicShadowSize = 1024;
// Depth range of both light views. The light sits half of it, 250 m, before the centre, so casters
// farther than that towards the sun are cut off.
constexpr float kShadowDepth = 500;
constexpr int kMaxLights = 8;
constexpr int kMaxParticlesPerSystem = 256;
// Beyond this distance a model's moving parts are no longer drawn apart: it is drawn at rest.
constexpr float kModelDetailDistance = 70;
// Beyond this distance meshes are drawn in their coarse far versions.
constexpr float kFarDistance = 80;

// What a GpuMesh holds per vertex. The w of color is the share of the tint that the colour takes;
// glow comes from the mesh's emission.
struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec4 color;
    float glow;
};
// 3 + 3 + 2 + 4 + 1 floats. Padding or an aligned vector type would make each vertex wider, and
// the build stops here instead of uploading the gaps.
static_assert(sizeof(Vertex) == 13 * sizeof(float));

// One drawn copy in the instance buffer: six Vec4, 96 bytes, read by instance_layout() as four
// matrix columns, tint and emission. Adding or reordering a field changes what each attribute
// number there means.
struct Instance {
    Mat4 matrix;
    Vec4 tint;
    Vec4 emission;
};

struct ColorVertex {
    Vec3 position;
    Vec4 color;
    Vec2 uv;
};

// Locations 0 to 4 are vertex inputs and 5 to 10 instance inputs. The buffer bound to
// GL_ARRAY_BUFFER at the call is the one the attributes will read, so the vertex buffer must be
// bound first.
void mesh_layout() {
    float_attribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    float_attribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
    float_attribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
    float_attribute(3, 4, sizeof(Vertex), offsetof(Vertex, color));
    float_attribute(4, 1, sizeof(Vertex), offsetof(Vertex, glow));
}

// Instance inputs from `buffer`, starting at instance `first`.
void instance_layout(const Buffer& buffer, std::size_t first) {
    buffer.bind();
    // The start goes into the byte offset, since GL 3.3 has no draw call that takes a base
    // instance. For first = 3 the base is 288 bytes, and the tint (c = 4, location 9) starts at
    // 352.
    const std::size_t base = first * sizeof(Instance);
    for (int c = 0; c < 6; ++c) {
        GLuint at = static_cast<GLuint>(5 + c);
        float_attribute(at, 4, sizeof(Instance), base + static_cast<std::size_t>(c) * sizeof(Vec4));
        glVertexAttribDivisor(at, 1);
    }
}

// The constant instance inputs of merged batches: identity, white, no emission.
void constant_instance() {
    // These values reach the shader only where the attribute array is off; the cells' vertex
    // arrays do not switch on 5 to 10, so they read them. They are context state and not part of a
    // vertex array, so draw_cells() sets them before its draws.
    for (int c = 0; c < 4; ++c) {
        Vec4 col(0);
        col[c] = 1;
        glVertexAttrib4f(static_cast<GLuint>(5 + c), col.x, col.y, col.z, col.w);
    }
    glVertexAttrib4f(9, 1, 1, 1, 1);
    glVertexAttrib4f(10, 0, 0, 0, 0);
}

// Adds a mesh, moved by m, to the end of shared vertex and index lists; its indices are shifted by
// the number of vertices already there. The mesh must have a normal for each vertex, while uv,
// colors and emission may be shorter and fall back to zero, fully tinted white and no glow.
void append_vertices(std::vector<Vertex>& out, std::vector<std::uint32_t>& indices, const Mesh& mesh, const Mat4& m,
                     const Vec4& tint) {
    const auto base = static_cast<std::uint32_t>(out.size());
    // The inverse transpose keeps normals at right angles to the surface when the axes are scaled
    // unevenly; m itself would tilt them.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
    const bool baked = tint.w > 0;  // colours baked with the tint (merged batches)
    for (int i = 0; i < mesh.vertex_count(); ++i) {
        Vertex v;
        v.position = Vec3(m * Vec4(mesh.vertices[i], 1));
        v.normal = glm::normalize(nm * mesh.normals[i]);
        v.uv = i < static_cast<int>(mesh.uv.size()) ? mesh.uv[i] : Vec2(0);
        Vec4 c = i < static_cast<int>(mesh.colors.size()) ? mesh.colors[i] : Vec4(1);
        // The colour's w says how much of the tint it takes: 0.8 with w = 0.5 under a tint of 0.5
        // becomes 0.8 * 0.75 = 0.6. The stored w is 0, as the tint is already in the colour.
        if (baked) c = Vec4(Vec3(c) * glm::mix(Vec3(1), Vec3(tint), c.w), 0);
        v.color = c;
        v.glow = i < static_cast<int>(mesh.emission.size()) ? mesh.emission[i] : 0;
        out.push_back(v);
    }
    // A mirroring matrix turns the winding round; swapping two corners turns it back, so that
    // back-face culling still keeps the outer side. Loose indices past the last full triangle are
    // dropped.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        indices.push_back(base + mesh.triangles[t]);
        indices.push_back(base + mesh.triangles[mirrored ? t + 2 : t + 1]);
        indices.push_back(base + mesh.triangles[mirrored ? t + 1 : t + 2]);
    }
}

// Triangles in a vertex array of their own.
struct GpuMesh {
    VertexArray vao;
    Buffer vertices{GL_ARRAY_BUFFER};
    Buffer indices{GL_ELEMENT_ARRAY_BUFFER};
    GLsizei count = 0;

    // The index buffer binding is part of the vertex array's state, so the array is bound before
    // it and unbound at the end, or a later index upload would change this mesh. mesh_layout()
    // comes after the vertex upload because that leaves the right array buffer bound.
    void upload(const std::vector<Vertex>& v, const std::vector<std::uint32_t>& i) {
        vao.bind();
        vertices.upload(v.data(), v.size() * sizeof(Vertex));
        mesh_layout();
        indices.upload(i.data(), i.size() * sizeof(std::uint32_t));
        count = static_cast<GLsizei>(i.size());
        glBindVertexArray(0);
    }
};

// Planes of a view volume (inward normals), from a view-projection matrix.
struct Frustum {
    std::array<Vec4, 6> planes;
    explicit Frustum(const Mat4& vp) {
        Vec4 rows[4];
        // glm stores columns, so a row is gathered across the four of them. A point is inside when
        // x, y and z lie between -w and w in clip space; each sum or difference of rows below is
        // one of those six tests written as a plane.
        for (int r = 0; r < 4; ++r) rows[r] = Vec4(vp[0][r], vp[1][r], vp[2][r], vp[3][r]);
        planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                  rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
        // Unit normals make the plane value a distance in world units, which sphere() and box()
        // compare with a radius.
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    // False only when the sphere lies wholly behind one plane, so some that miss the volume near
    // its corners are kept; that costs a draw and loses nothing.
    bool sphere(const Vec3& c, float r) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }
    bool box(const Bounds& b) const {
        for (const Vec4& p : planes) {
            Vec3 n(p);
            // Half the box's length along the normal: extents (1, 2, 1) and normal (0.6, 0, 0.8)
            // reach 1.4, so the box is dropped once its centre is more than 1.4 behind that plane.
            float reach = glm::dot(glm::abs(n), b.extents);
            if (glm::dot(n, b.center) + p.w < -reach) return false;
        }
        return true;
    }
};

// A depth texture sampled with comparison (shadow maps), with its framebuffer.
struct ShadowMap {
    GLuint texture = 0;
    GLuint framebuffer = 0;
    int size = 0;
    Mat4 view_proj{1};
    // False until something has been rendered at the present size; use_lit() turns the lookup off
    // while it is.
    bool valid = false;

    void ensure(int s) {
        // The same size keeps the texture and its contents, which lets the city's map last over
        // many frames.
        if (size == s && texture) return;
        release();
        size = s;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s, s, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        valid = false;
        // Forces the next set_soft() to set the filters. GL's default minifying filter wants
        // mipmaps, which this texture has not got, so set_soft() must follow ensure() before the
        // map is sampled.
        soft = -1;
    }
    // Soft shadows filter four texels per lookup, hard ones one (and cost less).
    void set_soft(bool s) {
        if (soft == static_cast<int>(s)) return;
        soft = s;
        GLint filter = s ? GL_LINEAR : GL_NEAREST;
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    int soft = -1;
    // size is left as it was; ensure() also looks at texture, so a released map is made anew. The
    // struct has no destructor, and Impl's calls this.
    void release() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (texture) glDeleteTextures(1, &texture);
        framebuffer = texture = 0;
    }
};

// The light's view of a square of side `span` around `centre`.
Mat4 sun_view_proj(const Vec3& sun_forward, const Vec3& centre, float span) {
    // When the sun shines nearly straight down, the y axis is almost parallel to the view and
    // gives no usable side vector, so z is up instead.
    Vec3 up = std::abs(sun_forward.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 view = glm::lookAtLH(centre - sun_forward * (kShadowDepth * 0.5f), centre, up);
    float h = span * 0.5f;
    return glm::orthoLH_NO(-h, h, -h, h, 0.0f, kShadowDepth) * view;
}

// Things wider than a cell (the ground) go to cells of their own, drawn after the rest so that the
// depth test spares the ground under the buildings and roads.
struct CellKey {
    // The layer is part of the key because a camera's culling mask can only take or leave a whole
    // cell.
    int x, z, layer;
    bool wide = false;
    bool operator<(const CellKey& o) const {
        return std::tie(wide, x, z, layer) < std::tie(o.wide, o.x, o.z, o.layer);
    }
    bool operator==(const CellKey& o) const { return x == o.x && z == o.z && layer == o.layer && wide == o.wide; }
};

// What is known of a mesh renderer from frame to frame.
struct Tracked {
    MeshPtr mesh;
    MeshPtr far;
    ModelPtr model;  // when the mesh is a model with moving parts
    // All zero, which no drawn renderer's matrix is, so the first frame counts as a change and
    // still starts at 0.
    Mat4 matrix{0};
    Vec4 tint{1};
    Vec4 emission{0};
    std::shared_ptr<Texture> texture;
    int layer = 0;
    // Frames in a row without change, counted up to kSettleFrames.
    int still = 0;
    // The frame number of the last gather() that met this renderer; an older one means it is gone,
    // disabled or without a mesh name.
    long long seen = 0;
    // True while the renderer belongs to the cell named by the key below; once false, the next
    // rebuild of that cell drops it.
    bool in_cell = false;
    CellKey cell{};
    // Without a last position there is no step to measure, and the first one would be the whole
    // way from the origin.
    bool moved_before = false;
    Vec3 last_position{0};
    ModelPose pose;
};

// Merged geometry of settled renderers that share a CellKey, in full and coarse versions. The raw
// member pointers serve as keys into tracked and are not followed.
struct Cell {
    std::vector<const MeshRenderer*> members;
    bool dirty = true;
    std::unique_ptr<GpuMesh> gpu, far;
    Bounds bounds;
    long long triangles = 0, far_triangles = 0;
};

// Which views of a moving model a piece belongs to (see kModelDetailDistance).
enum class Detail { Always, NearOnly, FarOnly };

// One mesh to draw this frame outside the merged city.
struct Item {
    MeshPtr mesh;
    MeshPtr far;
    Mat4 matrix;
    Vec4 tint;
    Vec4 emission;
    // Kept alive for the frame by Tracked::texture, which holds the same one.
    const Texture* texture;
    int layer;
    Vec3 centre;
    float radius;
    Detail detail;
};

// The length of the longest axis column: a scale of (1, 3, 2) gives 3, so a radius multiplied by
// it still covers the mesh.
float max_scale(const Mat4& m) {
    return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                               glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

// Xor-shifts and odd multipliers can each be undone, so different inputs give different results,
// while neighbours such as k and k + 1 come out looking unrelated. The same input gives the same
// result in every frame, which add_sprites() relies on.
std::uint32_t hash32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Takes 24 bits, as many as a float holds exactly; both 0 and 1 can come out.
float unit(std::uint32_t h) {
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

Vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

}  // namespace

struct SceneRenderer::Impl {
    // The lit program in its variants: [lights in view * 2 + textured].
    std::unique_ptr<Shader> lit_variants[4];
    // The variant made current by the last use_lit(), owned by lit_variants.
    Shader* lit = nullptr;
    std::unique_ptr<Shader> depth, sky, color;
    // What every lit variant is told in a view, given to each the first time it is used there.
    struct ViewUniforms {
        Mat4 view_proj{1};
        Vec3 eye{0};
        int light_count = 0;
        std::array<Vec4, kMaxLights> light_pos{}, light_color{}, light_dir{};
    } view;
    // Grows by one per view. A variant whose serial differs has not had this view's uniforms yet;
    // both can start at 0 because draw_view() counts up before the first use.
    long long view_serial = 0;
    long long variant_serial[4] = {};
    std::vector<std::function<void(Runtime&, int, int)>> overlays;
    std::vector<std::function<void(Runtime&, const Camera&, int, int)>> camera_passes;
    Stats stats;
    long long frame = 0;

    // The offscreen picture of the frame.
    GLuint framebuffer = 0, color_buffer = 0, depth_buffer = 0;
    int width = 0, height = 0;
    bool drawn = false;
    bool keep_frames = true;
    GLuint target = 0;  // where this frame is drawn: the offscreen picture or the window

    // Keyed by address, with a MeshPtr kept beside the buffers. Entries stay until the renderer
    // goes, and a mesh is uploaded once, so changes made to it after its first draw are not picked
    // up here.
    std::unordered_map<const Mesh*, std::pair<MeshPtr, std::unique_ptr<GpuMesh>>> gpu_meshes;
    TextureCache textures{true};
    std::unordered_map<const MeshRenderer*, Tracked> tracked;
    std::map<CellKey, Cell> cells;
    std::vector<Item> items;
    Buffer instances{GL_ARRAY_BUFFER};
    std::vector<Instance> instance_data;
    VertexArray color_vao;
    Buffer color_vertices{GL_ARRAY_BUFFER};
    VertexArray empty_vao;

    ShadowMap static_shadow, dynamic_shadow;
    Vec3 static_shadow_centre{1e9f};
    Vec3 static_shadow_sun{0};
    // Set by rebuild(), cleared by update_shadows() once the city's map has been brought up to
    // date.
    bool cells_changed = false;

    // This frame's lighting.
    Light* sun = nullptr;
    Vec3 sun_forward{0, -1, 0};
    Vec3 sun_color{0};
    bool shadows = false;
    float fog_start = 80, fog_end = 260;

    // The shadow maps and the offscreen buffers are bare GL names, so they are released by hand;
    // the other GL members free their own.
    ~Impl() {
        static_shadow.release();
        dynamic_shadow.release();
        release_target();
    }

    void release_target() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (color_buffer) glDeleteRenderbuffers(1, &color_buffer);
        if (depth_buffer) glDeleteRenderbuffers(1, &depth_buffer);
        framebuffer = color_buffer = depth_buffer = 0;
    }

    void ensure_target(int w, int h) {
        if (framebuffer && w == width && h == height) return;
        release_target();
        width = w;
        height = h;
        glGenRenderbuffers(1, &color_buffer);
        glBindRenderbuffer(GL_RENDERBUFFER, color_buffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glGenRenderbuffers(1, &depth_buffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_buffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_buffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_buffer);
        // New storage holds no picture yet, so a screenshot has to wait for the next frame.
        drawn = false;
    }

    GpuMesh& gpu(const MeshPtr& mesh) {
        auto it = gpu_meshes.find(mesh.get());
        if (it != gpu_meshes.end()) return *it->second.second;
        auto g = std::make_unique<GpuMesh>();
        std::vector<Vertex> v;
        std::vector<std::uint32_t> i;
        // A tint with w = 0 leaves the colours as they are: here the tint comes with each
        // instance, unlike in the merged cells.
        append_vertices(v, i, *mesh, Mat4(1), Vec4(1, 1, 1, 0));
        g->upload(v, i);
        // The GpuMesh sits on the heap, so this reference outlives the move and any rehash of the
        // map.
        GpuMesh& out = *g;
        gpu_meshes.emplace(mesh.get(), std::make_pair(mesh, std::move(g)));
        return out;
    }

    GLuint texture_id(const Texture* t) { return textures.find(t); }
    GLuint texture_for(const std::shared_ptr<Texture>& t) { return textures.get(t); }

    // ---- gathering -------------------------------------------------------------------------

    void leave_cell(Tracked& t) {
        // Only marks: the pointer stays in members until gather() rebuilds the dirty cell later in
        // the same frame and drops it.
        if (!t.in_cell) return;
        auto it = cells.find(t.cell);
        if (it != cells.end()) it->second.dirty = true;
        t.in_cell = false;
    }

    // What the frame draws, found in one pass over the live objects: most components are meshes or
    // transforms, told apart by their exact type before anything slower is asked.
    struct Found {
        std::vector<MeshRenderer*> meshes;
        std::vector<LineRenderer*> lines;
        std::vector<Light*> lights;
        std::vector<ParticleSystem*> particles;
    } found;

    void find_drawables(Runtime& rt) {
        found.meshes.clear();
        found.lines.clear();
        found.lights.clear();
        found.particles.clear();
        for (Component* c : rt.find_objects_of_type<Component>()) {
            const std::type_info& type = typeid(*c);
            if (type == typeid(MeshRenderer)) {
                found.meshes.push_back(static_cast<MeshRenderer*>(c));
            } else if (type == typeid(Transform)) {
                continue;
            } else if (auto* line = dynamic_cast<LineRenderer*>(c)) {
                found.lines.push_back(line);
            } else if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
                // Reached by classes derived from MeshRenderer, which the exact type test above
                // misses.
                found.meshes.push_back(mesh);
            } else if (auto* light = dynamic_cast<Light*>(c)) {
                found.lights.push_back(light);
            } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
                found.particles.push_back(particles);
            }
        }
    }

    void gather(Runtime& rt) {
        items.clear();
        find_drawables(rt);
        const double now = rt.time_state().time;
        for (MeshRenderer* r : found.meshes) {
            // Skipped before seen is stamped, so a disabled renderer is forgotten by the sweep
            // below and has to settle again once it returns.
            if (!r->enabled() || r->mesh.empty()) continue;
            Tracked& t = tracked[r];
            // Also true while no mesh was found, so a name that is unknown now is asked for again
            // in every frame.
            if (!t.mesh || t.mesh->name != r->mesh) {
                t.mesh = meshes::get(r->mesh);
                t.far = meshes::get_far(r->mesh);
                ModelPtr model = t.mesh ? models::get(r->mesh) : nullptr;
                t.model = model && !model->moving.empty() ? model : nullptr;
                leave_cell(t);
                t.still = 0;
            }
            t.seen = frame;
            if (!t.mesh) continue;
            Mat4 m = r->transform()->local_to_world();
            // Scaled to nothing (a pickup shrunk away): nothing to draw, and no sound normals to merge.
            if (max_scale(m) < 1e-6f) {
                leave_cell(t);
                t.still = 0;
                t.matrix = m;
                continue;
            }
            MaterialPtr mat = r->material();
            Vec4 tint = mat ? Vec4(rgb(mat->color()), 1) : Vec4(1);
            Vec4 emission(0);
            std::shared_ptr<Texture> texture;
            if (mat) {
                if (mat->has_property("_EmissionColor")) emission = Vec4(rgb(mat->get_color("_EmissionColor")), 0);
                texture = mat->main_texture();
            }
            int layer = r->game_object()->layer();
            // Compared exactly: the smallest change of pose, colour or layer pulls the renderer
            // out of its cell and restarts the count.
            bool same = m == t.matrix && tint == t.tint && emission == t.emission && texture == t.texture && layer == t.layer;
            Vec3 position(m[3]);
            if (t.moved_before) {
                // Wheels roll by the distance along the model's forward axis; limbs stride with ground speed.
                Vec3 delta = position - t.last_position;
                // Kept within a few thousand metres so that float steps stay fine.
                t.pose.travelled = std::fmod(t.pose.travelled + glm::dot(delta, glm::normalize(Vec3(m[2]))) / max_scale(m), 4096.0f);
                // Divided by the scale to get model units: a step of 2 m by a model scaled by 2
                // adds 1. Only x and z count, so falling does not move the legs.
                t.pose.walked = std::fmod(t.pose.walked + glm::length(Vec2(delta.x, delta.z)) / max_scale(m), 4096.0f);
            }
            t.last_position = position;
            t.moved_before = true;
            if (!same) {
                leave_cell(t);
                t.still = 0;
                t.matrix = m;
                t.tint = tint;
                t.emission = emission;
                t.texture = texture;
                t.layer = layer;
            } else if (t.still < kSettleFrames) {
                // The first frame leaves still at 0, so 30 unchanged frames later the renderer
                // joins a cell. It is left out of items from that frame on, and the cell is
                // rebuilt before this method ends, so there is no frame without it.
                ++t.still;
            }
            // A cell is one untextured draw without emission, so only things that fit that are
            // merged; a model with moving parts needs matrices of its own.
            const bool mergeable = !t.model && !texture && emission == Vec4(0);
            if (mergeable && t.still >= kSettleFrames) {
                if (!t.in_cell) {
                    Bounds b = transform_bounds(m, t.mesh->bounds);
                    Vec3 c = b.center;
                    // floor and not a cast: x = -5 gives cell -1 and x = 5 gives cell 0, where a
                    // cast would put both in cell 0. extents are half sizes, so wide means more
                    // than 32 m across in x or z.
                    t.cell = {static_cast<int>(std::floor(c.x / kCellSize)), static_cast<int>(std::floor(c.z / kCellSize)), layer,
                              std::max(b.extents.x, b.extents.z) > kCellSize * 0.5f};
                    Cell& cell = cells[t.cell];
                    cell.members.push_back(r);
                    cell.dirty = true;
                    t.in_cell = true;
                }
                continue;
            }
            const Texture* tex = texture ? texture.get() : nullptr;
            // Uploaded here while the shared pointer is at hand; draw_items() has just the raw
            // pointer and can only look the texture up.
            if (texture) texture_for(texture);
            add_items(r, t, m, tint, emission, tex, layer, now);
        }
        // Renderers gone since the last frame leave their cells.
        for (auto it = tracked.begin(); it != tracked.end();) {
            // The key may point to a destroyed renderer, so it is only compared, not followed. It
            // must leave members now, since rebuild() expects each member to be in tracked.
            if (it->second.seen != frame) {
                if (it->second.in_cell) {
                    auto c = cells.find(it->second.cell);
                    if (c != cells.end()) {
                        std::erase(c->second.members, it->first);
                        c->second.dirty = true;
                    }
                }
                it = tracked.erase(it);
            } else {
                ++it;
            }
        }
        // Pictures nobody holds any more give their GL texture back.
        textures.forget_gone();
        for (auto& [key, cell] : cells) {
            if (!cell.dirty) continue;
            // Members that left since (moved, changed) are dropped here.
            std::erase_if(cell.members, [&, k = key](const MeshRenderer* r) {
                auto it = tracked.find(r);
                return it == tracked.end() || !it->second.in_cell || !(it->second.cell == k);
            });
            // Only cells with a change are built again, so one object that moves costs its own
            // cell and not the city.
            rebuild(cell);
        }
        // Comes after the rebuilds, so that a cell emptied this frame has already set
        // cells_changed and its shadow goes from the city's map.
        std::erase_if(cells, [](const auto& kv) { return kv.second.members.empty(); });
    }

    void add_items(const MeshRenderer* r, Tracked& t, const Mat4& m, const Vec4& tint, const Vec4& emission,
                   const Texture* tex, int layer, double now) {
        // The whole model's sphere decides near or far for all its pieces alike.
        const Vec3 centre = Vec3(m * Vec4(t.mesh->bounds.center, 1));
        const float radius = glm::length(t.mesh->bounds.extents) * max_scale(m);
        auto push = [&](const MeshPtr& mesh, const MeshPtr& far, const Mat4& pm, Detail detail) {
            items.push_back({mesh, far, pm, tint, emission, tex, layer, centre, radius, detail});
        };
        if (!t.model) {
            push(t.mesh, t.far, m, Detail::Always);
            return;
        }
        // A model that moves by its parts: far away the model at rest in one piece (its coarse
        // version); near by its fixed parts in one piece and each moving part on its own.
        const Model& model = *t.model;
        // Both forms are queued, because each camera and the shadow pass has its own distance;
        // draw_items() takes one of them per view.
        push(t.mesh, t.far, m, Detail::FarOnly);
        if (model.fixed_mesh) push(model.fixed_mesh, model.fixed_mesh, m, Detail::NearOnly);
        t.pose.time = now;
        t.pose.reach = attack_reach(r);
        const float wheel_radius = model.wheel_radius();
        for (int index : model.moving) {
            const ModelPart& part = model.parts[static_cast<std::size_t>(index)];
            MeshPtr pm = meshes::get(part.mesh);
            if (!pm) continue;
            // A part's matrix works in model space, so it stands to the right of m, which then
            // takes it to the world.
            push(pm, pm, m * part.matrix(part.angle(t.pose, wheel_radius)), Detail::NearOnly);
        }
    }

    // How far into an attack the model's animator is (0 to 1 and back over the state): in a state
    // whose name speaks of an attack, punch, hit or kick.
    static float attack_reach(const MeshRenderer* r) {
        const Animator* a = r->game_object()->get_component_in_parent<Animator>();
        if (!a) return 0;
        std::string s = a->current_state_name();
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (s.find("attack") == std::string::npos && s.find("punch") == std::string::npos &&
            s.find("hit") == std::string::npos && s.find("kick") == std::string::npos)
            return 0;
        // Whole loops are dropped and the rest becomes half a sine wave: a time of 2.25 gives
        // sin(0.25 * pi), about 0.71, and 0.5 gives the full reach of 1.
        float t = static_cast<float>(a->current_state_normalized_time());
        return std::sin(std::fmod(t, 1.0f) * 3.14159265f);
    }

    void rebuild(Cell& cell) {
        cell.dirty = false;
        cells_changed = true;
        std::vector<Vertex> v, fv;
        std::vector<std::uint32_t> i, fi;
        bool first = true;
        // Tall things first: they hide what stands behind them from the fill that follows.
        std::vector<const Tracked*> order;
        // at() throws for a member missing from tracked; gather() has dropped those just before.
        for (const MeshRenderer* r : cell.members) order.push_back(&tracked.at(r));
        std::stable_sort(order.begin(), order.end(), [](const Tracked* a, const Tracked* b) {
            return transform_bounds(a->matrix, a->mesh->bounds).max().y > transform_bounds(b->matrix, b->mesh->bounds).max().y;
        });
        for (const Tracked* tp : order) {
            const Tracked& t = *tp;
            append_vertices(v, i, *t.mesh, t.matrix, t.tint);
            append_vertices(fv, fi, *t.far, t.matrix, t.tint);
            Bounds b = transform_bounds(t.matrix, t.mesh->bounds);
            // The first box replaces the old bounds; growing from them would keep room for members
            // that have left.
            if (first) {
                cell.bounds = b;
            } else {
                cell.bounds.encapsulate(b);
            }
            first = false;
        }
        if (!cell.gpu) cell.gpu = std::make_unique<GpuMesh>();
        if (!cell.far) cell.far = std::make_unique<GpuMesh>();
        cell.gpu->upload(v, i);
        cell.far->upload(fv, fi);
        cell.triangles = static_cast<long long>(i.size() / 3);
        cell.far_triangles = static_cast<long long>(fi.size() / 3);
    }

    // ---- drawing ---------------------------------------------------------------------------

    // lod: far cells in their coarse versions (views; shadow maps keep the full shapes).
    void draw_cells(const Frustum& f, const Vec3& eye, float cull_distance, int mask, bool count, bool lod) {
        // The caller makes the shader current: the plain lit one in a view, the depth one for a
        // shadow map. wide is filled in step with visible, so one index serves both.
        std::vector<std::pair<float, Cell*>> visible;
        std::vector<bool> wide;
        for (auto& [key, cell] : cells) {
            if (!(mask & (1 << key.layer)) || cell.gpu == nullptr || cell.gpu->count == 0) continue;
            if (!f.box(cell.bounds)) continue;
            if (std::sqrt(cell.bounds.sqr_distance(eye)) > cull_distance) continue;
            visible.emplace_back(cell.bounds.sqr_distance(eye), &cell);
            wide.push_back(key.wide);
        }
        // Near cells first, so the depth test spares the far ones' fill; wide ones last.
        std::vector<std::size_t> order(visible.size());
        for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            // false sorts before true, so wide cells come last whatever their distance. The
            // distances are squared, which keeps their order.
            return std::make_pair(wide[a], visible[a].first) < std::make_pair(wide[b], visible[b].first);
        });
        std::vector<std::pair<float, Cell*>> sorted;
        for (std::size_t k : order) sorted.push_back(visible[k]);
        visible.swap(sorted);
        constant_instance();
        for (auto& [d, cell] : visible) {
            // d is squared, so the limit is too: beyond 6400 the coarse version is drawn.
            bool far = lod && d > kFarDistance * kFarDistance;
            GpuMesh& g = far ? *cell->far : *cell->gpu;
            g.vao.bind();
            glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
            if (count) {
                ++stats.draw_calls;
                stats.triangles += far ? cell->far_triangles : cell->triangles;
            }
        }
    }

    // Draws the items the view keeps, one instanced call per mesh and texture.
    void draw_items(const Frustum& f, const Vec3& eye, float cull_distance, int mask, bool count, bool textured) {
        struct Group {
            MeshPtr mesh;
            const Texture* texture;
            std::vector<Instance> list;
        };
        // Each group gets one run in instance_data, laid down in map order; the drawing loop walks
        // the map in the same order, and first tells where the run begins.
        std::map<std::pair<const Mesh*, const Texture*>, Group> groups;
        for (const Item& it : items) {
            if (!(mask & (1 << it.layer))) continue;
            const float radius = it.radius;
            const float d = glm::distance(eye, it.centre);
            const bool near = d - radius <= kModelDetailDistance;
            // Measured to the near side of the sphere: at 75 m with radius 2 the distance is 73,
            // past 70, so the model at rest is drawn, still in its full mesh; past 80 its coarse
            // version takes over.
            if ((it.detail == Detail::FarOnly && near) || (it.detail == Detail::NearOnly && !near)) continue;
            if (d - radius > cull_distance || !f.sphere(it.centre, radius)) continue;
            const MeshPtr& mesh = d - radius > kFarDistance ? it.far : it.mesh;
            auto& g = groups[{mesh.get(), it.texture}];
            g.mesh = mesh;
            g.texture = it.texture;
            g.list.push_back({it.matrix, it.tint, it.emission});
        }
        if (groups.empty()) return;
        instance_data.clear();
        for (auto& [k, g] : groups) instance_data.insert(instance_data.end(), g.list.begin(), g.list.end());
        // All groups go up in one buffer, so the loop below only has to change offsets.
        instances.upload(instance_data.data(), instance_data.size() * sizeof(Instance), GL_STREAM_DRAW);
        std::size_t first = 0;
        for (auto& [k, g] : groups) {
            GpuMesh* mesh = &gpu(g.mesh);
            {
                // gpu() may just have uploaded the mesh, which leaves no vertex array bound, so
                // the array is bound after it. The instance offsets are written into that array
                // again for each draw, as first differs from view to view.
                mesh->vao.bind();
                instance_layout(instances, first);
                if (textured) {
                    // 0 for a texture that had no pixels to upload, in which case the untextured
                    // variant is used.
                    GLuint tex = g.texture ? texture_id(g.texture) : 0;
                    use_lit(tex != 0);
                    glActiveTexture(GL_TEXTURE0);
                    glBindTexture(GL_TEXTURE_2D, tex);
                }
                glDrawElementsInstanced(GL_TRIANGLES, mesh->count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(g.list.size()));
                if (count) {
                    ++stats.draw_calls;
                    stats.triangles += static_cast<long long>(mesh->count / 3) * static_cast<long long>(g.list.size());
                }
            }
            first += g.list.size();
        }
        // Leaves the plain variant current, as it was on entry.
        if (textured) use_lit(false);
    }

    void find_sun() {
        sun = nullptr;
        // The first enabled directional light found is the sun; set_lights() takes only point and
        // spot lights, so further ones add nothing.
        for (Light* l : found.lights)
            if (l->enabled() && l->type == LightType::Directional) {
                sun = l;
                break;
            }
        if (sun) {
            sun_forward = glm::normalize(sun->transform()->forward());
            sun_color = rgb(sun->color) * sun->intensity;
        } else {
            // With no sun the direction stays a unit vector for the shaders, and the black colour
            // takes its light away.
            sun_forward = Vec3(0, -1, 0);
            sun_color = Vec3(0);
        }
        shadows = sun && sun->shadows != LightShadows::None && shadows_setting.get();
    }

    // eye: the view the map serves, for the choice of near or far versions of moving things.
    void render_shadow(ShadowMap& map, const Mat4& vp, bool with_cells, bool with_items, const Vec3& eye) {
        glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
        glViewport(0, 0, map.size, map.size);
        glClear(GL_DEPTH_BUFFER_BIT);
        depth->use();
        glUniformMatrix4fv(depth->uniform("u_view_proj"), 1, GL_FALSE, glm::value_ptr(vp));
        Frustum f(vp);
        // No distance limit and all layers: a caster outside the camera's view or culling mask
        // still throws its shadow. These draws are counted in stats too.
        if (with_cells) draw_cells(f, Vec3(0), 1e9f, -1, true, false);
        if (with_items) draw_items(f, eye, 1e9f, -1, true, false);
        map.view_proj = vp;
        map.valid = true;
    }

    void update_shadows(const Camera* view) {
        // Returning here keeps cells_changed set, so a city rebuilt while shadows were off is
        // drawn into the map once they are back.
        if (!shadows || !view) return;
        const Transform* ct = view->transform();
        Vec3 flat = ct->forward();
        flat.y = 0;
        // Looking straight up or down leaves no direction on the ground, and normalizing zero
        // would give NaN.
        flat = glm::length(flat) > 1e-3f ? glm::normalize(flat) : Vec3(0, 0, 1);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth a little away from the light, more on slopes, so that lit
        // surfaces do not shadow themselves in stripes.
        glPolygonOffset(1.5f, 4.0f);
        glDisable(GL_CULL_FACE);
        // The city's map follows the view in steps and is redrawn only when it steps, the sun turns
        // or a cell of the city was rebuilt.
        Vec3 want = ct->position() + flat * (kStaticShadowSpan * 0.3f);
        // A camera at x = 130, z = 0 facing +z wants (130, 96), which snaps down to (120, 80); it
        // can walk on to z = 24 before the map moves.
        want = glm::floor(want / kStaticShadowSnap) * kStaticShadowSnap;
        want.y = 0;
        int size = static_cast<int>(shadow_size_setting.get());
        static_shadow.ensure(size);
        static_shadow.set_soft(sun->shadows == LightShadows::Soft);
        if (!static_shadow.valid || cells_changed || want != static_shadow_centre || sun_forward != static_shadow_sun) {
            render_shadow(static_shadow, sun_view_proj(sun_forward, want, kStaticShadowSpan), true, false, ct->position());
            static_shadow_centre = want;
            static_shadow_sun = sun_forward;
        }
        cells_changed = false;
        // Without items the last map must not be used, or the shadow of a thing that is gone would
        // remain; render_shadow() sets this true again.
        dynamic_shadow.valid = false;
        if (!items.empty()) {
            dynamic_shadow.ensure(kDynamicShadowSize);
            // Moving things cast hard shadows: one texel per lookup where the whole view looks.
            dynamic_shadow.set_soft(false);
            Vec3 centre = ct->position() + flat * (kDynamicShadowSpan * 0.4f);
            // Follows in whole metres; unlike the city's map, this one is redrawn in every frame
            // that has items.
            centre = glm::floor(centre);
            centre.y = 0;
            render_shadow(dynamic_shadow, sun_view_proj(sun_forward, centre, kDynamicShadowSpan), false, true, ct->position());
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    void set_lights(const Vec3& eye, const Frustum& f) {
        struct Near {
            float d;
            Light* l;
        };
        std::vector<Near> near;
        for (Light* l : found.lights) {
            if (!l->enabled() || l->intensity <= 0 || l->range <= 0) continue;
            if (l->type != LightType::Point && l->type != LightType::Spot) continue;
            Vec3 p = l->transform()->position();
            if (!f.sphere(p, l->range)) continue;
            // Sorted by the gap between the eye and the edge of the light's range, below 0 inside
            // it: a light 30 m off with range 25 (gap 5) comes before one 10 m off with range 2
            // (gap 8).
            near.push_back({glm::distance(p, eye) - l->range, l});
        }
        std::sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.d < b.d; });
        // Lights past the eighth are left out of this view.
        int n = std::min<int>(kMaxLights, static_cast<int>(near.size()));
        std::array<Vec4, kMaxLights> pos{}, col{}, dir{};
        for (int i = 0; i < n; ++i) {
            Light* l = near[static_cast<std::size_t>(i)].l;
            pos[i] = Vec4(l->transform()->position(), l->range);
            col[i] = Vec4(rgb(l->color) * l->intensity, l->type == LightType::Spot ? 1.0f : 0.0f);
            // The cosine of half the cone, ready to be compared with a dot product: 60 degrees
            // gives cos(30), about 0.87.
            dir[i] = Vec4(glm::normalize(l->transform()->forward()), std::cos(l->spot_angle * 0.5f * deg2rad));
        }
        view.light_count = n;
        view.light_pos = pos;
        view.light_color = col;
        view.light_dir = dir;
    }

    // Makes the lit variant current (with lights when the view has any), telling it this view's
    // uniforms the first time it is used in the view.
    void use_lit(bool textured) {
        // The same numbering as in create(): bit 1 for lights, bit 0 for texture. With lights and
        // a texture the index is 3.
        const int index = (view.light_count > 0 ? 2 : 0) + (textured ? 1 : 0);
        lit = lit_variants[index].get();
        lit->use();
        // Uniform values stay with the program, so a return to a variant in the same view needs no
        // more than use().
        if (variant_serial[index] == view_serial) return;
        variant_serial[index] = view_serial;
        glUniformMatrix4fv(lit->uniform("u_view_proj"), 1, GL_FALSE, glm::value_ptr(view.view_proj));
        glUniform3fv(lit->uniform("u_camera"), 1, glm::value_ptr(view.eye));
        Vec3 to_sun = -sun_forward;
        glUniform3fv(lit->uniform("u_sun_dir"), 1, glm::value_ptr(to_sun));
        glUniform3fv(lit->uniform("u_sun_color"), 1, glm::value_ptr(sun_color));
        // Ambient from the sky above and the ground's bounce below, stronger without a sun.
        float amb = sun ? 0.65f : 0.8f;
        Vec3 sky_light = kZenith * 0.35f * amb + kHorizon * 0.5f * amb, ground = kGroundBounce * amb;
        glUniform3fv(lit->uniform("u_sky"), 1, glm::value_ptr(sky_light));
        glUniform3fv(lit->uniform("u_ground"), 1, glm::value_ptr(ground));
        glUniform3fv(lit->uniform("u_fog_color"), 1, glm::value_ptr(kHorizon));
        // The second number is one over the fog's length: 80 and 260 give 1 / 180.
        glUniform2f(lit->uniform("u_fog"), fog_start, 1.0f / std::max(1.0f, fog_end - fog_start));
        glUniform1i(lit->uniform("u_shadows"), shadows && static_shadow.valid ? 1 : 0);
        glUniform1i(lit->uniform("u_dynamic_shadows"), shadows && dynamic_shadow.valid ? 1 : 0);
        glUniformMatrix4fv(lit->uniform("u_shadow_static_matrix"), 1, GL_FALSE, glm::value_ptr(static_shadow.view_proj));
        glUniformMatrix4fv(lit->uniform("u_shadow_dynamic_matrix"), 1, GL_FALSE, glm::value_ptr(dynamic_shadow.view_proj));
        // Metres per texel of each map: 320 / 2048 is about 0.16 and 90 / 1024 about 0.09. max()
        // avoids a division by zero before the city's map has been made.
        glUniform2f(lit->uniform("u_shadow_offset"), kStaticShadowSpan / static_cast<float>(std::max(1, static_shadow.size)),
                    kDynamicShadowSpan / static_cast<float>(kDynamicShadowSize));
        // Texture units, which must match the bindings in draw_view() and draw_items().
        glUniform1i(lit->uniform("u_texture"), 0);
        glUniform1i(lit->uniform("u_shadow_static"), 1);
        glUniform1i(lit->uniform("u_shadow_dynamic"), 2);
        if (view.light_count > 0) {
            glUniform1i(lit->uniform("u_light_count"), view.light_count);
            glUniform4fv(lit->uniform("u_light_pos"), kMaxLights, glm::value_ptr(view.light_pos[0]));
            glUniform4fv(lit->uniform("u_light_color"), kMaxLights, glm::value_ptr(view.light_color[0]));
            glUniform4fv(lit->uniform("u_light_dir"), kMaxLights, glm::value_ptr(view.light_dir[0]));
        }
    }

    void draw_view(Runtime& rt, Camera& cam, bool first) {
        cam.set_pixel_size(width, height);
        const Mat4 vp = cam.projection_matrix() * cam.world_to_camera_matrix();
        const Vec3 eye = cam.transform()->position();
        const Frustum f(vp);
        // The nearer limit wins: a far plane of 1000 with fog ending at 260 culls at 260.
        const float cull = std::min(cam.far_clip_plane, fog_end);
        // The first camera clears to the horizon colour, which is also the fog's. Later ones clear
        // depth alone, so nearer things from an earlier view do not hide theirs.
        if (first) {
            glClearColor(kHorizon.x, kHorizon.y, kHorizon.z, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);

        // use_lit() reads all of view, so it is filled first; the new serial then makes each
        // variant send its uniforms again.
        view.view_proj = vp;
        view.eye = eye;
        set_lights(eye, f);
        ++view_serial;
        use_lit(false);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, static_shadow.texture);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, dynamic_shadow.texture);
        glActiveTexture(GL_TEXTURE0);

        // Opaque things go first, then the sky in the pixels they left, then the blended effects,
        // which need the finished picture behind them.
        draw_cells(f, eye, cull, cam.culling_mask, true, true);
        draw_items(f, eye, cull, cam.culling_mask, true, true);

        draw_sky(vp);
        draw_effects(rt, cam, vp, eye, f, cull);
    }

    void draw_sky(const Mat4& vp) {
        // The cleared depth is 1, and GL_LESS would refuse a sky drawn at exactly that; GL_LEQUAL
        // lets it in, and anything nearer still hides it.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        sky->use();
        Mat4 inv = glm::inverse(vp);
        glUniformMatrix4fv(sky->uniform("u_inverse_view_proj"), 1, GL_FALSE, glm::value_ptr(inv));
        glUniform3fv(sky->uniform("u_horizon"), 1, glm::value_ptr(kHorizon));
        glUniform3fv(sky->uniform("u_zenith"), 1, glm::value_ptr(kZenith));
        Vec3 to_sun = -sun_forward;
        glUniform3fv(sky->uniform("u_sun_dir"), 1, glm::value_ptr(to_sun));
        glUniform3fv(sky->uniform("u_sun_color"), 1, glm::value_ptr(sun_color));
        // A core profile will not draw without a vertex array bound, even though no attribute is
        // read and the shader works out the three corners itself.
        empty_vao.bind();
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.draw_calls;
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
    }

    // Lines and particle sprites: blended over the opaque scene, depth tested, not written.
    void draw_effects(Runtime& rt, const Camera& cam, const Mat4& vp, const Vec3& eye, const Frustum& f, float cull) {
        std::vector<ColorVertex> lines, sprites;
        const int mask = cam.culling_mask;
        for (LineRenderer* l : found.lines) {
            // add_line() relies on the two points: with a single one its division by n - 1 would
            // be by zero.
            if (!l->enabled() || l->positions.size() < 2 || !(mask & (1 << l->game_object()->layer()))) continue;
            Bounds b = l->bounds();
            if (!f.box(b)) continue;
            add_line(lines, *l, eye);
        }
        const Transform* ct = cam.transform();
        const Vec3 right = ct->right(), up = ct->up();
        const double now = rt.time_state().time;
        for (ParticleSystem* p : found.particles) {
            if (!p->enabled() || !p->is_emitting() || !(mask & (1 << p->game_object()->layer()))) continue;
            Vec3 origin = p->transform()->position();
            // start_lifetime * start_speed is how far a sprite drifts in its life, and the 4 m
            // leave room for its size: 5 s at 2 m/s gives a sphere of 14 m.
            if (glm::distance(origin, eye) > cull || !f.sphere(origin, p->start_lifetime * p->start_speed + 4)) continue;
            add_sprites(sprites, *p, origin, right, up, now);
        }
        if (lines.empty() && sprites.empty()) return;
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        color->use();
        glUniformMatrix4fv(color->uniform("u_view_proj"), 1, GL_FALSE, glm::value_ptr(vp));
        glUniform3fv(color->uniform("u_camera"), 1, glm::value_ptr(eye));
        glUniform3fv(color->uniform("u_fog_color"), 1, glm::value_ptr(kHorizon));
        glUniform2f(color->uniform("u_fog"), fog_start, 1.0f / std::max(1.0f, fog_end - fog_start));
        color_vao.bind();
        auto draw = [&](const std::vector<ColorVertex>& v, int round) {
            if (v.empty()) return;
            color_vertices.upload(v.data(), v.size() * sizeof(ColorVertex), GL_STREAM_DRAW);
            // The attributes read from color_vertices, which the upload has just bound.
            float_attribute(0, 3, sizeof(ColorVertex), offsetof(ColorVertex, position));
            float_attribute(1, 4, sizeof(ColorVertex), offsetof(ColorVertex, color));
            float_attribute(2, 2, sizeof(ColorVertex), offsetof(ColorVertex, uv));
            glUniform1i(color->uniform("u_round"), round);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
            ++stats.draw_calls;
            stats.triangles += static_cast<long long>(v.size() / 3);
        };
        draw(lines, 0);
        draw(sprites, 1);
        // Put back for the next camera, whose depth clear obeys this mask.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    static void quad(std::vector<ColorVertex>& out, const ColorVertex& a, const ColorVertex& b, const ColorVertex& c,
                     const ColorVertex& d) {
        // Two triangles sharing the edge from a to c, so the corners must be given in order round
        // the quad.
        out.insert(out.end(), {a, b, c, a, c, d});
    }

    // A ribbon through the points that turns its face to the eye.
    static void add_line(std::vector<ColorVertex>& out, const LineRenderer& l, const Vec3& eye) {
        std::vector<Vec3> p;
        const Transform* t = l.transform();
        for (const Vec3& v : l.positions) p.push_back(l.use_world_space ? v : t->transform_point(v));
        // A closing copy of the first point gives the loop its last segment.
        if (l.loop) p.push_back(p.front());
        MaterialPtr mat = l.material();
        Vec4 tint = mat ? Vec4(rgb(mat->color()), mat->color().a) : Vec4(1);
        const auto n = p.size();
        std::vector<Vec3> side(n);
        for (std::size_t i = 0; i < n; ++i) {
            // Inner points use the line from the previous to the next point, so neighbouring
            // segments share an edge and leave no gap; the ends use their one segment.
            Vec3 dir = p[std::min(i + 1, n - 1)] - p[i > 0 ? i - 1 : 0];
            Vec3 s = glm::cross(dir, eye - p[i]);
            // A line that points straight at the eye, or repeated points, gives no cross product;
            // a fixed direction keeps NaN out.
            side[i] = glm::length(s) > 1e-6f ? glm::normalize(s) : Vec3(1, 0, 0);
        }
        for (std::size_t i = 0; i + 1 < n; ++i) {
            float t0 = static_cast<float>(i) / static_cast<float>(n - 1), t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            auto at = [&](std::size_t k, float tt, float s) {
                // w is half the width, and s picks the side. From 0.2 to 0.4 with multiplier 1,
                // the middle (tt = 0.5) is 0.3 wide and reaches 0.15 to each side.
                float w = glm::mix(l.start_width, l.end_width, tt) * l.width_multiplier * 0.5f;
                Color c0 = l.start_color, c1 = l.end_color;
                Vec4 c = glm::mix(Vec4(c0.r, c0.g, c0.b, c0.a), Vec4(c1.r, c1.g, c1.b, c1.a), tt) * tint;
                return ColorVertex{p[k] + side[k] * (w * s), c, {tt, s * 0.5f + 0.5f}};
            };
            quad(out, at(i, t0, -1), at(i, t0, 1), at(i + 1, t1, 1), at(i + 1, t1, -1));
        }
    }

    // Sprites born at a steady rate, each drifting out and up from the emitter and fading with age.
    // Worked out from the clock alone, so a paused game holds its smoke still.
    static void add_sprites(std::vector<ColorVertex>& out, const ParticleSystem& p, const Vec3& origin, const Vec3& right,
                            const Vec3& up, double now) {
        // The lower limits keep the divisions by rate and life away from zero.
        const double rate = std::max(0.1f, p.rate_over_time);
        const double life = std::max(0.05f, p.start_lifetime);
        const double clock = now * p.simulation_speed;
        // Sprite k is born at k / rate seconds, so those alive lie between (clock - life) * rate
        // and clock * rate. At rate 10, life 2 and clock 5 these are 30 to 50, 21 sprites; if
        // there are more than 256, the oldest are left out.
        long long last = static_cast<long long>(std::floor(clock * rate));
        long long first = std::max(last - kMaxParticlesPerSystem + 1, static_cast<long long>(std::ceil((clock - life) * rate)));
        // The emitter's address sets it apart from others with the same settings; the low bits are
        // dropped, as alignment tends to leave them alike.
        const auto salt = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&p) >> 4);
        const Color c = p.start_color;
        for (long long k = first; k <= last; ++k) {
            // Rounding can let in a sprite slightly outside its life, whose alpha could fall below
            // 0.
            double age = clock - static_cast<double>(k) / rate;
            if (age < 0 || age > life) continue;
            // Seeded by k, so a sprite keeps its direction from frame to frame.
            auto h = hash32(static_cast<std::uint32_t>(k) * 2654435761u ^ salt);
            // Sideways from -1 to 1 and upward from 0.6 to 1, then made unit length, so each
            // sprite rises.
            Vec3 dir(unit(h) * 2 - 1, 0.6f + unit(hash32(h)) * 0.4f, unit(hash32(h + 1)) * 2 - 1);
            dir = glm::normalize(dir);
            float a = static_cast<float>(age / life);
            Vec3 centre = origin + dir * (p.start_speed * static_cast<float>(age));
            // Half the sprite's side: a start_size of 1 gives 0.3 at birth and 0.8 at the end,
            // while alpha falls to 0.
            float s = p.start_size * (0.6f + a) * 0.5f;
            Vec4 col(c.r, c.g, c.b, c.a * (1 - a));
            Vec3 r = right * s, u = up * s;
            quad(out, {centre - r - u, col, {0, 0}}, {centre - r + u, col, {0, 1}}, {centre + r + u, col, {1, 1}},
                 {centre + r - u, col, {1, 0}});
        }
    }
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is complete, as unique_ptr needs in order to delete it.
SceneRenderer::~SceneRenderer() = default;

std::unique_ptr<SceneRenderer> SceneRenderer::create(std::string* error) {
    // epoxy gives the version as major * 10 + minor, so 3.3 is 33.
    if (epoxy_gl_version() < 33) {
        if (error) *error = "OpenGL 3.3 is needed; this context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                            std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    std::unique_ptr<SceneRenderer> r(new SceneRenderer());
    Impl& i = *r->impl_;
    for (int v = 0; v < 4; ++v) {
        // v is the index that use_lit() computes; v = 3 gets both defines.
        std::string defines = std::string(v & 2 ? "#define LIGHTS\n" : "") + (v & 1 ? "#define TEXTURED\n" : "");
        auto with = [&](const char* source) {
            std::string text = source;
            // GLSL wants #version before anything but comments and blanks, so the defines go in
            // after the source's first line.
            return text.insert(text.find('\n') + 1, defines);
        };
        i.lit_variants[v] = Shader::create("lit", with(shaders::kLitVertex), with(shaders::kLitFragment), error);
        if (!i.lit_variants[v]) return nullptr;
    }
    i.depth = Shader::create("depth", shaders::kDepthVertex, shaders::kDepthFragment, error);
    // Each program is made only if the one before was, so error keeps the first failure and the
    // last test covers all three.
    if (i.depth) i.sky = Shader::create("sky", shaders::kSkyVertex, shaders::kSkyFragment, error);
    if (i.sky) i.color = Shader::create("color", shaders::kColorVertex, shaders::kColorFragment, error);
    if (!i.color) return nullptr;
    return r;
}

void SceneRenderer::set_keep_frames(bool keep) {
    // Takes effect at the next draw(), which makes or releases the offscreen picture.
    impl_->keep_frames = keep;
}

void SceneRenderer::add_overlay(std::function<void(Runtime&, int, int)> pass) {
    impl_->overlays.push_back(std::move(pass));
}

void SceneRenderer::add_camera_pass(std::function<void(Runtime&, const Camera&, int, int)> pass) {
    // Runs after each camera's own view, before the next camera draws; overlays run once, after
    // all cameras.
    impl_->camera_passes.push_back(std::move(pass));
}

SceneRenderer::Stats SceneRenderer::last_stats() const {
    return impl_->stats;
}

void SceneRenderer::draw(Runtime& rt, int width, int height) {
    Impl& i = *impl_;
    // Storage with a side of 0 would leave the framebuffer incomplete.
    width = std::max(1, width);
    height = std::max(1, height);
    // Counted before gather(), which compares this number with the stamps in tracked.
    ++i.frame;
    i.stats = {};
    i.fog_start = static_cast<float>(fog_start_setting.get());
    // At least 1 m of fog: a start of 300 with an end of 260 gives an end of 301.
    i.fog_end = std::max(i.fog_start + 1, static_cast<float>(fog_end_setting.get()));
    if (i.keep_frames) {
        i.ensure_target(width, height);
        i.target = i.framebuffer;
    } else {
        i.release_target();
        i.target = 0;
        i.drawn = false;
    }
    i.gather(rt);
    i.find_sun();

    std::vector<Camera*> cameras = Camera::all_cameras();
    // Lower depth is drawn first and so lies beneath; the stable sort keeps equal ones in the
    // order given.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    Camera* lead = Camera::main();
    if (!lead && !cameras.empty()) lead = cameras.front();
    // The maps are made once per frame around one camera, and the views of all cameras share them.
    i.update_shadows(lead);

    // The shadow pass may have left its own framebuffer and viewport set.
    glBindFramebuffer(GL_FRAMEBUFFER, i.target);
    glViewport(0, 0, width, height);
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    bool first = true;
    for (Camera* cam : cameras) {
        i.draw_view(rt, *cam, first);
        first = false;
        for (auto& pass : i.camera_passes) pass(rt, *cam, width, height);
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    for (auto& pass : i.overlays) {
        // Bound again for each overlay, since the one before may have drawn elsewhere.
        glBindFramebuffer(GL_FRAMEBUFFER, i.target);
        glViewport(0, 0, width, height);
        pass(rt, width, height);
    }
    if (i.keep_frames) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, i.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Both rectangles have the same size, so the copy is one to one and needs no filtering.
        // When frames are kept, this is the step that brings the picture to the window.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        i.drawn = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool SceneRenderer::save_screenshot(const std::filesystem::path& png, std::string* error) const {
    const Impl& i = *impl_;
    if (!i.drawn) {
        if (error) *error = png.string() + (i.keep_frames ? ": no frame has been drawn yet" : ": frames are not kept");
        return false;
    }
    // read_pixels() reads whatever is bound for reading, so the offscreen picture is bound first
    // and let go after.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, i.framebuffer);
    std::vector<std::uint8_t> pixels = read_pixels(i.width, i.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The picture is opaque whatever the passes left in alpha.
    for (std::size_t k = 3; k < pixels.size(); k += 4) pixels[k] = 255;
    return write_png(png, i.width, i.height, pixels, error);
}

}  // namespace engine::render
