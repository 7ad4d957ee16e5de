/*
 * Turns the UI system's laid-out canvas meshes into GL draw calls, blended over what the picture
 * already holds. attach() gives the renderer two callbacks, one for a camera's canvases and one
 * for the overlays, and both go through prepare() and draw_canvases(). The first callback of a
 * frame lays out the UI and refreshes the atlas; draw() closes the frame by clearing the prepared
 * flag and dropping idle buffers. So draw() has to come last in every frame: without it the next
 * one would reuse the old meshes. The GL objects hang off Impl and need their context current
 * until it is destroyed.
 */
#include "engine/render/UiPass.hpp"

#include <unordered_map>
#include <vector>

#include <algorithm>

#include "engine/core/Runtime.hpp"
#include "engine/media/Camera.hpp"
#include "engine/media/Texture.hpp"
#include "engine/render/Gl.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine::render {

namespace {

// Positions are pixels from the bottom left: on an 800 by 600 screen (400, 300) becomes (0, 0),
// and (0, 0) becomes (-1, -1). W is 1, so the depth uniform is not changed by the perspective
// divide.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screen;
uniform float depth;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = uv;
    v_color = color;
    gl_Position = vec4(position / screen * 2.0 - 1.0, depth, 1.0);
}
)";

// The atlas holds coverage in its one channel; images hold colour, uploaded bottom row first.
const char* kFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D tex;
uniform int coverage;
out vec4 frag;
void main() {
    if (coverage == 1)
        frag = vec4(v_color.rgb, v_color.a * texture(tex, v_uv).r);
    else
        frag = v_color * texture(tex, vec2(v_uv.x, 1.0 - v_uv.y));
}
)";

struct GpuCanvas {
    VertexArray vao;
    Buffer vertices{GL_ARRAY_BUFFER};
    Buffer indices{GL_ELEMENT_ARRAY_BUFFER};
    std::uint64_t revision = 0;
    // Cleared by prepare() and set when the canvas is drawn; draw() erases the entries still
    // false.
    bool seen = false;
};

}  // namespace

struct UiPass::Impl {
    std::unique_ptr<Shader> shader;
    GLuint atlas = 0;
    int atlas_size = 0;
    std::uint64_t atlas_revision = 0;
    std::unordered_map<const ui::Canvas*, std::unique_ptr<GpuCanvas>> canvases;
    TextureCache textures{false};
    Stats stats;
    // Borrowed from UiSystem::update() and read by each draw until the next prepare() replaces
    // them.
    std::vector<const ui::CanvasMesh*> meshes;
    bool prepared = false;

    ~Impl() {
        if (atlas) glDeleteTextures(1, &atlas);
    }

    void upload_atlas(const ui::FontLibrary& fonts) {
        if (atlas && atlas_revision == fonts.atlas_revision() && atlas_size == fonts.atlas_size()) return;
        // Rows are atlas_size single bytes; GL's default 4-byte row alignment would skew a width
        // that is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A new size needs new storage; at the same size a new revision only overwrites the
        // texels.
        if (!atlas || atlas_size != fonts.atlas_size()) {
            if (!atlas) glGenTextures(1, &atlas);
            glBindTexture(GL_TEXTURE_2D, atlas);
            atlas_size = fonts.atlas_size();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_size, atlas_size, 0, GL_RED, GL_UNSIGNED_BYTE,
                         fonts.atlas_pixels().data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        } else {
            glBindTexture(GL_TEXTURE_2D, atlas);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas_size, atlas_size, GL_RED, GL_UNSIGNED_BYTE,
                            fonts.atlas_pixels().data());
        }
        atlas_revision = fonts.atlas_revision();
    }

    void prepare(Runtime& rt, int width, int height);
    void draw_canvases(const Camera* cam, int width, int height);
};

UiPass::UiPass() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can only delete Impl where its type is complete.
UiPass::~UiPass() = default;

std::unique_ptr<UiPass> UiPass::create(std::string* error) {
    std::unique_ptr<UiPass> pass(new UiPass());
    pass->impl_->shader = Shader::create("canvas", kVertex, kFragment, error);
    if (!pass->impl_->shader) return nullptr;
    return pass;
}

UiPass::Stats UiPass::last_stats() const {
    return impl_->stats;
}

void UiPass::attach(SceneRenderer& renderer) {
    renderer.add_camera_pass([this](Runtime& rt, const Camera& cam, int w, int h) { draw_camera(rt, cam, w, h); });
    renderer.add_overlay([this](Runtime& rt, int w, int h) { draw(rt, w, h); });
}

// Once a frame, before the first canvas is drawn: the layout for the picture's size and the atlas.
void UiPass::Impl::prepare(Runtime& rt, int width, int height) {
    // The first caller's size sets the layout for the whole frame, and the stats then add up over
    // cameras and overlays.
    if (prepared) return;
    prepared = true;
    stats = Stats{};
    for (auto& [k, g] : canvases) g->seen = false;
    auto& system = rt.service<ui::UiSystem>();
    system.set_screen(width, height);
    meshes = system.update();
    upload_atlas(system.fonts());
}

namespace {
// The depth of a canvas's plane in the camera's view (kept between its near and far planes).
float plane_depth(const Camera& cam, float distance) {
    distance = std::clamp(distance, cam.near_clip_plane, cam.far_clip_plane);
    const Vec4 clip = cam.projection_matrix() * Vec4(0, 0, distance, 1);
    // The upper limit stays just under 1 so that rounding at the far plane cannot push the canvas
    // outside the clip range, where it would vanish.
    return std::clamp(clip.z / clip.w, -1.0f, 1.0f - 1e-5f);
}
}  // namespace

// The canvases drawn by `cam` (null: the overlays, at no depth).
void UiPass::Impl::draw_canvases(const Camera* cam, int width, int height) {
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of 1: half-opaque UI over alpha 0 leaves 0.5, where
    // GL_SRC_ALPHA would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader->use();
    glUniform2f(shader->uniform("screen"), static_cast<float>(width), static_cast<float>(height));
    GLint depth = shader->uniform("depth");
    glUniform1i(shader->uniform("tex"), 0);
    glActiveTexture(GL_TEXTURE0);
    GLint coverage = shader->uniform("coverage");

    for (const ui::CanvasMesh* m : meshes) {
        if (m->canvas->drawing_camera() != cam) continue;
        glUniform1f(depth, cam ? plane_depth(*cam, m->canvas->plane_distance()) : 0.0f);
        auto& slot = canvases[m->canvas];
        if (!slot) {
            slot = std::make_unique<GpuCanvas>();
            // The vertex array goes first because it records the index buffer binding and the
            // attribute layout; each attribute also captures the vertex buffer bound at that
            // moment.
            slot->vao.bind();
            slot->vertices.bind();
            slot->indices.bind();
            float_attribute(0, 2, sizeof(ui::UiVertex), offsetof(ui::UiVertex, x));
            float_attribute(1, 2, sizeof(ui::UiVertex), offsetof(ui::UiVertex, u));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ui::UiVertex),
                                  reinterpret_cast<void*>(offsetof(ui::UiVertex, rgba)));
            // Any value other than the mesh's revision forces the first upload; for revision 0 the
            // unsigned subtraction wraps and still differs.
            slot->revision = m->revision - 1;
        }
        GpuCanvas& g = *slot;
        g.seen = true;
        g.vao.bind();
        if (g.revision != m->revision) {
            g.vertices.upload(m->vertices.data(), m->vertices.size() * sizeof(ui::UiVertex), GL_DYNAMIC_DRAW);
            g.indices.upload(m->indices.data(), m->indices.size() * sizeof(std::uint32_t), GL_DYNAMIC_DRAW);
            g.revision = m->revision;
        }
        for (const auto& cmd : m->commands) {
            GLuint tex = cmd.texture ? textures.get(cmd.texture) : atlas;
            // With no GL texture to bind, the command is skipped and left out of the stats.
            if (!tex) continue;
            glBindTexture(GL_TEXTURE_2D, tex);
            glUniform1i(coverage, cmd.texture ? 0 : 1);
            // The offset is in bytes: first_index 6 starts at byte 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.index_count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::size_t>(cmd.first_index) * sizeof(std::uint32_t)));
            ++stats.draw_calls;
            stats.triangles += cmd.index_count / 3;
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void UiPass::draw_camera(Runtime& rt, const Camera& cam, int width, int height) {
    Impl& i = *impl_;
    i.prepare(rt, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Canvases test against the scene's depth but do not write their own, so a later canvas in the
    // sort order can still cover an earlier one whose plane is nearer.
    glDepthMask(GL_FALSE);
    i.draw_canvases(&cam, width, height);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// A canvas whose camera did not draw this frame also counts as unseen; its buffers are rebuilt
// when it is next drawn.
void UiPass::draw(Runtime& rt, int width, int height) {
    Impl& i = *impl_;
    i.prepare(rt, width, height);
    glDisable(GL_DEPTH_TEST);
    i.draw_canvases(nullptr, width, height);
    // Buffers of canvases that are gone or hidden are let go.
    std::erase_if(i.canvases, [](const auto& kv) { return !kv.second->seen; });
    i.textures.forget_gone();
    // Lets the next callback start a new frame.
    i.prepared = false;
}

}  // namespace engine::render
