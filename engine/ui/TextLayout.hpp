#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiMesh.hpp"

namespace engine::ui {

class FontLibrary;

// How a text is set: sizes in canvas units, scaled to pixels by the canvas's scale factor.
struct TextStyle {
    int font_size = 14;
    FontStyle font_style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool rich_text = true;
    bool wrap = true;      // horizontal overflow: wrap at the rectangle's width, else run on
    bool truncate = true;  // vertical overflow: lines below the rectangle are left out
    bool best_fit = false; // the largest size between min_size and max_size that fits
    int min_size = 10, max_size = 40;
    float line_spacing = 1;
    Color color;
    float scale = 1;  // pixels per canvas unit
    Color link_color{0, 0, 0, 0};  // the letters of links, unless the link says otherwise (alpha 0: no own colour)
};

struct PlacedGlyph {
    Quad quad;
    Color color;
};

// A link of a rich text (<a href=name>...</a>) as it was set: one box per line it runs over, each from
// its first letter's pen position to its last letter's advance and over its line's height.
struct TextLink {
    std::string name;
    std::vector<Quad> boxes;  // screen pixels, texture coordinates unused
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    int font_size = 0;       // the size used (best fit may choose another), canvas units
    int line_count = 0;      // lines shown
    float width = 0;         // of the widest line shown, pixels
    float height = 0;        // of the lines shown, pixels
    Vec2 caret{0, 0};        // pen position after the last character shown, on its baseline
    float caret_height = 0;  // of that line, pixels
    bool atlas_full = false; // some glyph found no room (it is left out): clear the atlas and lay out again
    std::vector<TextLink> links;  // in the order they begin in the text; a link on no shown line has no box
};

// Sets the text inside the rectangle (screen pixels). Rich text reads <b>, <i>, <color=#rrggbb[aa]> or
// <color=name>, <size=n> and links <a href=name> (or href="name"), each closed by its end tag; links do
// not nest (an <a> inside a link is shown as written); anything else between angle brackets is shown
// as written. Invalid UTF-8 shows as U+FFFD.
void layout_text(FontLibrary& fonts, std::string_view text, const TextStyle& style, const Quad& rect,
                 TextLayoutResult& out);

// The text as a player reads it: rich-text tags removed.
std::string plain_text(std::string_view text, bool rich_text = true);

}  // namespace engine::ui
