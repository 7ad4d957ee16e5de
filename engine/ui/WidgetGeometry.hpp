#pragma once

#include <vector>

#include "engine/math/Math.hpp"
#include "engine/ui/UiMesh.hpp"

namespace engine::ui {

class FontLibrary;
class Image;
class RawImage;
class Text;
struct TextStyle;

// What is laid over a widget's own colour when it is drawn: the canvas groups' alpha.
struct DrawState {
    Quad rect;                  // screen pixels
    float scale = 1;            // screen pixels per canvas unit
    float alpha = 1;            // canvas groups' product
    const Quad* clip = nullptr; // scroll views cut their content to the viewport
};

// The triangles of each kind of widget. Colours are the graphic's colour x its tint x the groups' alpha.
void build_image(const Image& image, const DrawState& s, float white_u, float white_v, UiGeometry& out);
void build_raw_image(const RawImage& image, const DrawState& s, float white_u, float white_v, UiGeometry& out);
// How the text is set when drawn in that colour at that scale (screen pixels per canvas unit).
TextStyle text_style(const Text& text, const Color& color, float scale);
// Returns false when the glyph atlas is full (it must be cleared and every text built again), unless
// missing glyphs are allowed: then the text is built without them.
bool build_text(FontLibrary& fonts, const Text& text, const DrawState& s, UiGeometry& out,
                bool allow_missing_glyphs = false);

// The polygon of a radial fill in the unit square (x right, y up), centre first: what the fill of that
// method, origin, direction and amount shows. Fewer than three points: nothing shows.
std::vector<Vec2> radial_fill_polygon(int method, int origin, bool clockwise, float amount);

}  // namespace engine::ui
