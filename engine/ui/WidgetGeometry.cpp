/*
 * Turns a single image, raw image or text into coloured quads and fans in screen pixels, appended
 * to the caller's UiGeometry. Each builder first multiplies the widget's colour, its tint and the
 * group fade, and adds nothing when the result is invisible. Untextured areas are drawn with all
 * corners on one white point of the glyph atlas, so they need no texture of their own. Screen y
 * grows upwards while texture rows count from the top, which is why v is flipped in several
 * places. Text goes through layout_text first and is the one kind that can fail, when the atlas
 * has no room for its glyphs.
 */
#include "engine/ui/WidgetGeometry.hpp"

#include <algorithm>
#include <cmath>

#include "engine/media/Texture.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LinkText.hpp"
#include "engine/ui/TextLayout.hpp"

namespace engine::ui {

namespace {

// The group fade touches alpha alone: colour alpha 0.5, tint alpha 1 and fade 0.5 give 0.25.
Color drawn_color(const Graphic& g, float alpha) {
    Color c = g.color(), t = g.tint();
    return Color{c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * alpha};
}

Quad solid(const Quad& r, float wu, float wv) {
    return Quad{r.x0, r.y0, r.x1, r.y1, wu, wv, wu, wv};
}

// v0 belongs to the top edge y1 and v1 to the bottom edge y0, so 0 and 1 show a whole texture
// upright.
Quad textured(const Quad& r, float u0, float v0, float u1, float v1) {
    return Quad{r.x0, r.y0, r.x1, r.y1, u0, v0, u1, v1};
}

// The point where a ray from c at the angle leaves the unit square.
Vec2 exit_point(Vec2 c, float degrees) {
    float a = glm::radians(degrees);
    Vec2 d{std::cos(a), std::sin(a)};
    // Becomes the distance to the nearest side in the ray's direction. From the centre at 45
    // degrees both sides are about 0.707 away, and the ray ends in the corner (1, 1).
    float t = 1e9f;
    // The small margins skip an axis the ray hardly moves along. At 90 degrees the cosine is not
    // exactly 0, and from a corner that rounding could end the ray where it starts.
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return c + d * t;
}

}  // namespace

// The filled part of the unit square as a fan, y up, with its centre as the first point; empty for
// an amount of zero or less. A full-turn method from the bottom, clockwise, at 0.25 gives (0.5,
// 0.5), (0.5, 0), (0, 0), (0, 0.5).
std::vector<Vec2> radial_fill_polygon(int method, int origin, bool clockwise, float amount) {
    amount = clamp01(amount);
    if (amount <= 0) return {};
    // Wraps any origin into 0..3, negative ones too: 5 becomes 1 and -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    Vec2 c;
    float start, total;
    float dir = clockwise ? -1.0f : 1.0f;  // y up: clockwise turns towards smaller angles
    if (method == static_cast<int>(FillMethod::Radial90)) {
        // Origins: bottom-left, top-left, top-right, bottom-right; the quarter between the two edges.
        const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float middles[4] = {45, -45, -135, 135};
        c = corners[origin];
        total = 90;
        // Steps back half the span from the middle, against the turning direction. From the
        // bottom-left corner this starts at 0 degrees counter-clockwise and at 90 clockwise.
        start = middles[origin] - dir * 45;
    } else if (method == static_cast<int>(FillMethod::Radial180)) {
        // Origins: bottom, left, top, right edge; the half turn over the rest of the square.
        const Vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float middles[4] = {90, 0, -90, 180};
        c = centres[origin];
        total = 180;
        // From the bottom edge, clockwise, this starts at 180 degrees and a full fill ends at 0.
        start = middles[origin] - dir * 90;
    } else {
        // Origins: bottom, right, top, left; a full turn around the centre.
        const float starts[4] = {-90, 0, 90, 180};
        c = {0.5f, 0.5f};
        total = 360;
        start = starts[origin];
    }
    float sweep = total * amount;
    std::vector<Vec2> pts{c, exit_point(c, start)};
    // Corners passed on the way, in order.
    struct Passed {
        float d;
        Vec2 p;
    };
    std::vector<Passed> passed;
    for (Vec2 k : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        Vec2 v = k - c;
        // The corner that is itself the centre of a quarter fill has no angle.
        if (glm::length(v) < 1e-6f) continue;
        float ang = glm::degrees(std::atan2(v.y, v.x));
        // How many degrees of the turn lie before this corner. Adding 720 keeps the value
        // positive, as fmod would otherwise return a negative remainder.
        float d = std::fmod((ang - start) * dir + 720.0f, 360.0f);
        // Corners right at the start or the end are left out, because exit_point already supplies
        // those points.
        if (d > 1e-4f && d < sweep - 1e-4f) passed.push_back({d, k});
    }
    // The loop visits the corners in a fixed order, but the outline needs them in the order the
    // sweep meets them.
    std::sort(passed.begin(), passed.end(), [](const Passed& a, const Passed& b) { return a.d < b.d; });
    for (const auto& p : passed) pts.push_back(p.p);
    pts.push_back(exit_point(c, start + dir * sweep));
    return pts;
}

void build_image(const Image& image, const DrawState& s, float wu, float wv, UiGeometry& out) {
    std::uint32_t rgba = pack_color(drawn_color(image, s.alpha));
    // The top byte holds the alpha; a fade that rounds to zero there draws nothing.
    if ((rgba >> 24) == 0) return;
    const Texture* tex = image.sprite() ? image.sprite()->texture().get() : nullptr;
    Quad r = s.rect;
    float w = r.x1 - r.x0, h = r.y1 - r.y0;
    if (w <= 0 || h <= 0) return;
    float u0 = tex ? 0 : wu, v0 = tex ? 0 : wv, u1 = tex ? 1 : wu, v1 = tex ? 1 : wv;
    auto quad = [&](const Quad& q) { return tex ? textured(q, u0, v0, u1, v1) : solid(q, wu, wv); };
    switch (image.type()) {
        case ImageType::Filled: {
            float a = image.fill_amount();
            if (a <= 0) return;
            FillMethod m = image.fill_method();
            if (m == FillMethod::Horizontal || m == FillMethod::Vertical) {
                // The quad keeps its full size and the fill narrows the clip instead, so the
                // picture is cut and not squeezed. With width 200 and amount 0.25, the left 50
                // pixels remain from the start, or the right 50 from the end.
                Quad cut = r;
                bool horizontal = m == FillMethod::Horizontal;
                bool from_start = image.fill_origin() == 0;  // left or bottom
                if (horizontal) {
                    if (from_start) cut.x1 = r.x0 + w * a;
                    else cut.x0 = r.x1 - w * a;
                } else {
                    if (from_start) cut.y1 = r.y0 + h * a;
                    else cut.y0 = r.y1 - h * a;
                }
                if (s.clip) {
                    cut.x0 = std::max(cut.x0, s.clip->x0);
                    cut.y0 = std::max(cut.y0, s.clip->y0);
                    cut.x1 = std::min(cut.x1, s.clip->x1);
                    cut.y1 = std::min(cut.y1, s.clip->y1);
                }
                out.add_quad(quad(r), rgba, &cut);
                return;
            }
            auto poly = radial_fill_polygon(static_cast<int>(m), image.fill_origin(), image.fill_clockwise(), a);
            if (poly.size() < 3) return;
            std::vector<Vec2> pts, uvs;
            // Stretches the unit square over the widget; v is flipped because the polygon counts y
            // from the bottom.
            for (Vec2 p : poly) {
                pts.push_back({r.x0 + p.x * w, r.y0 + p.y * h});
                uvs.push_back(tex ? Vec2{p.x, 1 - p.y} : Vec2{wu, wv});
            }
            out.add_fan(pts, uvs, rgba);
            return;
        }
        case ImageType::Sliced: {
            Vec4 b = image.sprite() ? image.sprite()->border() : Vec4{0, 0, 0, 0};
            // Without a texture or a border the image falls through to the plain quad below.
            if (tex && (b.x + b.y + b.z + b.w) > 0) {
                float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
                // Borders are used as left, bottom, right, top, in texels, and become pixels
                // through the widget's scale.
                float l = b.x * s.scale, bo = b.y * s.scale, rt = b.z * s.scale, t = b.w * s.scale;
                // Borders wider than the widget shrink together.
                float fx = l + rt > w ? w / (l + rt) : 1, fy = bo + t > h ? h / (bo + t) : 1;
                // Borders of 30 and 50 in a width of 40 shrink by 0.5 to 15 and 25, and the middle
                // column vanishes.
                l *= fx;
                rt *= fx;
                bo *= fy;
                t *= fy;
                const float xs[4] = {r.x0, r.x0 + l, r.x1 - rt, r.x1};
                // Taken from the unshrunk borders, so a shrunk corner still shows its whole part
                // of the texture.
                const float us[4] = {0, b.x / tw, 1 - b.z / tw, 1};
                const float ys[4] = {r.y0, r.y0 + bo, r.y1 - t, r.y1};
                // Runs from the bottom edge to the top: a bottom border of 8 in a texture 64 high
                // gives 0.875.
                const float vs[4] = {1, 1 - b.y / th, b.w / th, 0};
                for (int j = 0; j < 3; ++j)
                    for (int i = 0; i < 3; ++i) {
                        // A border of zero or a middle squeezed away leaves nothing to draw in
                        // that column or row.
                        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                        out.add_quad(Quad{xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j]},
                                     rgba, s.clip);
                    }
                return;
            }
            break;
        }
        default:
            break;
    }
    // Reached by images that were neither filled nor cut into nine parts. A square texture in a
    // 200 x 100 widget becomes 100 x 100, moved 50 to the right to stay centred.
    if (tex && image.preserve_aspect() && tex->width() > 0 && tex->height() > 0) {
        float ta = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
        if (w / h > ta) {
            float nw = h * ta;
            r.x0 += (w - nw) * 0.5f;
            r.x1 = r.x0 + nw;
        } else {
            float nh = w / ta;
            r.y0 += (h - nh) * 0.5f;
            r.y1 = r.y0 + nh;
        }
    }
    out.add_quad(quad(r), rgba, s.clip);
}

void build_raw_image(const RawImage& image, const DrawState& s, float wu, float wv, UiGeometry& out) {
    std::uint32_t rgba = pack_color(drawn_color(image, s.alpha));
    if ((rgba >> 24) == 0) return;
    if (!image.texture()) {
        out.add_quad(solid(s.rect, wu, wv), rgba, s.clip);
        return;
    }
    // Holds x, y, width and height. The bottom quarter, y 0 and height 0.25, becomes v 0.75 to 1.
    const Vec4& uv = image.uv_rect();
    // uv_rect counts rows from the bottom, the texture from the top.
    out.add_quad(textured(s.rect, uv.x, 1 - (uv.y + uv.w), uv.x + uv.z, 1 - uv.y), rgba, s.clip);
}

// The font size stays in the widget's own units with the screen scale beside it; the colour passed
// in already includes tint and fade.
TextStyle text_style(const Text& text, const Color& color, float scale) {
    TextStyle st;
    st.font_size = text.font_size();
    st.font_style = text.font_style();
    st.alignment = text.alignment();
    st.rich_text = text.rich_text();
    st.wrap = text.wrap();
    st.truncate = text.truncate();
    st.best_fit = text.best_fit();
    st.min_size = text.min_size();
    st.max_size = text.max_size();
    st.line_spacing = text.line_spacing();
    st.color = color;
    st.scale = scale;
    if (auto* links = dynamic_cast<const LinkText*>(&text)) st.link_color = links->link_color();
    return st;
}

// Returns false only when glyphs found no room and missing ones are not allowed; nothing has been
// added to out by then.
bool build_text(FontLibrary& fonts, const Text& text, const DrawState& s, UiGeometry& out,
                bool allow_missing_glyphs) {
    Color c = drawn_color(text, s.alpha);
    // An empty text with a visible caret still goes on, because the caret's place comes from the
    // layout.
    if (c.a <= 0 || (text.text().empty() && !text.caret_visible())) return true;
    TextStyle st = text_style(text, c, s.scale);
    // Kept between calls to reuse its memory; its content holds until the next text is laid out on
    // this thread.
    thread_local TextLayoutResult laid;
    layout_text(fonts, text.text(), st, s.rect, laid);
    if (laid.atlas_full && !allow_missing_glyphs) return false;
    if (text.shadow()) {
        // The offset grows with the size on screen, in whole pixels and at least one: size 30 at
        // scale 1 gives 2.
        float d = std::max(1.0f, std::round(laid.font_size * s.scale / 15.0f));
        // The shadows of all glyphs are added before the first glyph, so no shadow covers a
        // neighbouring letter. They go right and down, as y points up.
        for (const auto& g : laid.glyphs) {
            Quad q = g.quad;
            q.x0 += d;
            q.x1 += d;
            q.y0 -= d;
            q.y1 -= d;
            // Tied to the glyph's own alpha, so the shadow fades together with the text.
            out.add_quad(q, pack_color(Color{0, 0, 0, g.color.a * 0.8f}), s.clip);
        }
    }
    for (const auto& g : laid.glyphs) out.add_quad(g.quad, pack_color(g.color), s.clip);
    if (text.caret_visible()) {
        float h = laid.caret_height;
        float x = std::round(laid.caret.x) + 1;
        // Reaches below and above the laid-out caret position: a height of 20 spans from 4.4 under
        // it to 15.6 over it. The width is at least 2 pixels.
        Quad q{x, laid.caret.y - h * 0.22f, x + std::max(2.0f, std::round(s.scale * 2)), laid.caret.y + h * 0.78f,
               fonts.white_u(), fonts.white_v(), fonts.white_u(), fonts.white_v()};
        out.add_quad(q, pack_color(c), s.clip);
    }
    return true;
}

}  // namespace engine::ui
