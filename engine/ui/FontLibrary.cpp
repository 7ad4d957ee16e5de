/*
 * Opens up to four font faces with FreeType, measures characters for layout and renders glyphs
 * into one shared atlas. Advances, kerning and line metrics are in fractions of the em, so one
 * cached value serves all sizes; glyph images are cached per face, pixel size and character.
 * Glyphs are rendered on first use and packed in rows until the atlas is full, when glyph()
 * returns null until clear_atlas() empties it. Clearing drops the cached images too, so pointers
 * got from glyph() must not be kept across it.
 */
#include "engine/ui/FontLibrary.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/storage/Paths.hpp"

namespace engine::ui {

namespace {

// DejaVu Sans, from fonts-dejavu-core.
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";
// The order must follow the values of Face: entry i is loaded into faces_[i], which face() indexes
// by the enum.
const settings::Text font_settings[4] = {
    {"ui.font", "DejaVuSans.ttf",
     "font file of the texts; a bare name is looked for in the assets' fonts folder, then in "
     "/usr/share/fonts/truetype/dejavu"},
    {"ui.font_bold", "DejaVuSans-Bold.ttf", "font file of bold text, found as ui.font is"},
    {"ui.font_italic", "DejaVuSans-Oblique.ttf", "font file of italic text, found as ui.font is"},
    {"ui.font_bold_italic", "DejaVuSans-BoldOblique.ttf", "font file of bold italic text, found as ui.font is"},
};
// The atlas takes one byte a texel: 1 MiB at 1024, 64 MiB at 8192.
const settings::Integer atlas_size_setting("ui.atlas_size", 1024, 128, 8192,
                                           "width and height in pixels of the glyph atlas the texts are drawn from");

// A name with any folder in it is used as it stands. The system path is returned without a check,
// so a missing file shows up when the face is opened.
std::string font_path(const std::string& name) {
    std::filesystem::path p(name);
    if (p.is_absolute() || p.has_parent_path()) return name;
    std::error_code ec;
    std::filesystem::path packaged = paths::asset("fonts/" + name);
    if (std::filesystem::is_regular_file(packaged, ec)) return packaged.string();
    return (std::filesystem::path(kSystemFonts) / name).string();
}

// Face in the top byte, size in bits 32 to 47, character in the low 32. Sizes are clamped to 512
// before they get here, so the mask loses nothing.
std::uint64_t glyph_key(Face f, int px, char32_t c) {
    return (static_cast<std::uint64_t>(f) << 56) | (static_cast<std::uint64_t>(px & 0xffff) << 32) | c;
}

}  // namespace

struct FontLibrary::FaceData {
    FT_Face face = nullptr;
    float units = 2048;
    float ascender = 0.76f, descender = -0.24f, height = 1.16f;
    bool kerning = false;
    std::array<float, 128> ascii{};  // advances of the first 128 characters, -1 until read
    std::unordered_map<char32_t, float> advances;
    std::vector<float> ascii_kerning;  // 128 x 128 pairs, NaN until read
    std::unordered_map<std::uint64_t, float> kerning_pairs;
    int pixel_size = 0;  // the size the face is set to now
    ~FaceData() {
        if (face) FT_Done_Face(face);
    }
};

FontLibrary::FontLibrary() {
    atlas_size_ = static_cast<int>(atlas_size_setting.get());
    atlas_.assign(static_cast<std::size_t>(atlas_size_) * atlas_size_, 0);
    // Done before FreeType starts, so solid quads have their white texels even when no font can be
    // opened.
    clear_atlas();
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        log::error("ui: FreeType could not start; texts are not drawn");
        return;
    }
    library_ = lib;
    for (int i = 0; i < 4; ++i) {
        std::string path = font_path(font_settings[i].get());
        FT_Face face = nullptr;
        if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
            if (i == 0) log::error("ui: cannot open the font " + path + " (setting ui.font); texts are not drawn");
            // A missing bold or italic file is passed over silently, since face() puts another
            // face in its place.
            continue;
        }
        auto data = std::make_unique<FaceData>();
        data->face = face;
        data->units = face->units_per_EM > 0 ? face->units_per_EM : 2048.0f;
        data->ascender = face->ascender / data->units;
        data->descender = face->descender / data->units;
        data->height = face->height / data->units;
        data->kerning = FT_HAS_KERNING(face);
        // The array starts as zeros, which would read as advances already known to be 0.
        data->ascii.fill(-1);
        faces_[i] = std::move(data);
    }
}

FontLibrary::~FontLibrary() {
    // The faces go first: FT_Done_FreeType frees the faces still open, and FT_Done_Face on them
    // afterwards would touch freed memory.
    for (auto& f : faces_) f.reset();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool FontLibrary::ok() const {
    // The regular face decides, being the last resort of every other one.
    return faces_[0] != nullptr;
}

// Bold italic falls back to bold, then to regular; the others go straight to regular. The result
// is null only when the regular face is missing as well.
FontLibrary::FaceData* FontLibrary::face(Face f) const {
    auto* d = faces_[static_cast<int>(f)].get();
    if (!d && (f == Face::BoldItalic)) d = faces_[static_cast<int>(Face::Bold)].get();
    return d ? d : faces_[0].get();
}

float FontLibrary::advance(Face f, char32_t c) {
    FaceData* d = face(f);
    if (!d) return 0;
    if (c < 128 && d->ascii[c] >= 0) return d->ascii[c];
    if (c >= 128)
        if (auto it = d->advances.find(c); it != d->advances.end()) return it->second;
    float adv = 0;
    FT_UInt index = FT_Get_Char_Index(d->face, c);
    // Unscaled loading gives font units, free of rounding to a pixel size: 1024 of 2048 units is
    // 0.5, or 10 pixels at size 20. A glyph that cannot be loaded is remembered as 0 wide.
    if (FT_Load_Glyph(d->face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
        adv = static_cast<float>(d->face->glyph->advance.x) / d->units;
    if (c < 128)
        d->ascii[c] = adv;
    else
        d->advances.emplace(c, adv);
    return adv;
}

// Pairs are looked up once; every text that changes asks for them again.
float FontLibrary::kerning(Face f, char32_t left, char32_t right) {
    FaceData* d = face(f);
    if (!d || !d->kerning) return 0;
    float* slot = nullptr;
    if (left < 128 && right < 128) {
        // The table is made on the first ASCII pair, so a face that is never asked for one does
        // not pay for its 16384 floats. NaN marks unread pairs, because 0 and negative values are
        // real kernings.
        if (d->ascii_kerning.empty()) d->ascii_kerning.assign(128 * 128, std::numeric_limits<float>::quiet_NaN());
        // For A (65) before V (86) the index is 65 * 128 + 86 = 8406.
        slot = &d->ascii_kerning[left * 128 + right];
        if (!std::isnan(*slot)) return *slot;
    } else {
        std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
        if (auto it = d->kerning_pairs.find(key); it != d->kerning_pairs.end()) return it->second;
        slot = &d->kerning_pairs[key];
    }
    FT_Vector k{};
    FT_Get_Kerning(d->face, FT_Get_Char_Index(d->face, left), FT_Get_Char_Index(d->face, right),
                   FT_KERNING_UNSCALED, &k);
    *slot = static_cast<float>(k.x) / d->units;
    return *slot;
}

float FontLibrary::ascender(Face f) const {
    auto* d = face(f);
    return d ? d->ascender : 0.76f;
}
float FontLibrary::descender(Face f) const {
    auto* d = face(f);
    return d ? d->descender : -0.24f;
}
float FontLibrary::line_height(Face f) const {
    auto* d = face(f);
    return d ? d->height : 1.16f;
}

// Images, ASCII rows and pixels must go together: the rows point into glyphs_, and each image
// states a place in the atlas.
void FontLibrary::clear_atlas() {
    std::fill(atlas_.begin(), atlas_.end(), 0);
    glyphs_.clear();
    ascii_rows_.clear();
    last_row_ = 0;
    // A 4x4 solid block in the corner; its centre texel serves solid quads.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) atlas_[static_cast<std::size_t>(y) * atlas_size_ + x] = 255;
    // The block spans texels 0 to 4, so its centre lies at 2 / atlas size, far enough from the
    // edges for filtering to read pure white.
    white_uv_ = 2.0f / atlas_size_;
    // The first shelf starts past the block and one texel of space, and is at least as high as
    // both.
    shelf_x_ = 5;
    shelf_y_ = 0;
    shelf_h_ = 5;
    ++revision_;
    // The generation rises only here, when places in the atlas lose their meaning; revision_ also
    // rises for each glyph drawn into it.
    ++generation_;
}

// Fills shelves from left to right and opens a new one below when the width runs out. A first
// glyph of 10x12 lands at (5, 0) and moves shelf_x_ to 16 and shelf_h_ to 13, so the next shelf
// begins at y = 13.
bool FontLibrary::place(int w, int h, int& x, int& y) {
    if (w + 1 > atlas_size_ || h + 1 > atlas_size_) return false;
    if (shelf_x_ + w + 1 > atlas_size_) {
        shelf_y_ += shelf_h_;
        shelf_x_ = 0;
        shelf_h_ = 0;
    }
    if (shelf_y_ + h + 1 > atlas_size_) return false;
    x = shelf_x_;
    y = shelf_y_;
    shelf_x_ += w + 1;  // one texel of space keeps neighbours from bleeding into each other
    shelf_h_ = std::max(shelf_h_, h + 1);
    return true;
}

const GlyphImage* FontLibrary::glyph(Face f, int px, char32_t c) {
    px = std::clamp(px, 1, 512);
    AsciiRow* row = nullptr;
    if (c < 128) {
        // The row used last is tried first, which spares the search while a text stays in one face
        // and size.
        if (last_row_ < ascii_rows_.size() && ascii_rows_[last_row_].face == f && ascii_rows_[last_row_].pixel_size == px) {
            row = &ascii_rows_[last_row_];
        } else {
            for (std::size_t i = 0; i < ascii_rows_.size() && !row; ++i)
                if (ascii_rows_[i].face == f && ascii_rows_[i].pixel_size == px) {
                    row = &ascii_rows_[i];
                    last_row_ = i;
                }
            if (!row) {
                ascii_rows_.push_back(AsciiRow{f, px, {}});
                last_row_ = ascii_rows_.size() - 1;
                row = &ascii_rows_.back();
            }
        }
        if (const GlyphImage* g = row->glyphs[c]) return g;
    }
    const GlyphImage* found = find_or_render(f, px, c);
    // A null result is not stored, so the character is tried again at the next call.
    if (row && found) row->glyphs[c] = found;
    return found;
}

const GlyphImage* FontLibrary::find_or_render(Face f, int px, char32_t c) {
    std::uint64_t key = glyph_key(f, px, c);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    GlyphImage img;
    FaceData* d = face(f);
    if (d) {
        // The size is a state of the FreeType face, so it is set again only when it differs from
        // the last one rendered.
        if (d->pixel_size != px) {
            FT_Set_Pixel_Sizes(d->face, 0, static_cast<FT_UInt>(px));
            d->pixel_size = px;
        }
        FT_UInt index = FT_Get_Char_Index(d->face, c);
        if (FT_Load_Glyph(d->face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
            const FT_Bitmap& bm = d->face->glyph->bitmap;
            img.width = static_cast<int>(bm.width);
            img.height = static_cast<int>(bm.rows);
            img.left = d->face->glyph->bitmap_left;
            img.top = d->face->glyph->bitmap_top;
            if (img.width > 0 && img.height > 0) {
                // Returns before anything is cached, so the glyph can still be rendered once the
                // atlas has been cleared.
                if (!place(img.width, img.height, img.x, img.y)) return nullptr;
                for (int row = 0; row < img.height; ++row) {
                    // Rows are stepped by pitch, as FreeType may pad them beyond the glyph's
                    // width.
                    const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
                    std::memcpy(&atlas_[static_cast<std::size_t>(img.y + row) * atlas_size_ + img.x], src,
                                static_cast<std::size_t>(img.width));
                }
                ++revision_;
            }
        }
    }
    // Glyphs without pixels, such as the space, are cached as well and take no room in the atlas.
    return &glyphs_.emplace(key, img).first->second;
}

}  // namespace engine::ui
