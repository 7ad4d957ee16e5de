#include "engine/ui/FontLibrary.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"

namespace engine::ui {

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";

struct FaceSetting {
    const char* key;
    const char* file;
};
constexpr FaceSetting kFaces[4] = {
    {"ui.font", "DejaVuSans.ttf"},
    {"ui.font_bold", "DejaVuSans-Bold.ttf"},
    {"ui.font_italic", "DejaVuSans-Oblique.ttf"},
    {"ui.font_bold_italic", "DejaVuSans-BoldOblique.ttf"},
};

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
    int pixel_size = 0;  // the size the face is set to now
    ~FaceData() {
        if (face) FT_Done_Face(face);
    }
};

FontLibrary::FontLibrary() {
    atlas_size_ = static_cast<int>(std::clamp<long long>(settings::get_int("ui.atlas_size", 1024), 128, 8192));
    atlas_.assign(static_cast<std::size_t>(atlas_size_) * atlas_size_, 0);
    clear_atlas();
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        log::error("ui: FreeType could not start; texts are not drawn");
        return;
    }
    library_ = lib;
    for (int i = 0; i < 4; ++i) {
        std::string path = settings::get_string(kFaces[i].key, std::string(kDejaVu) + kFaces[i].file);
        FT_Face face = nullptr;
        if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
            if (i == 0) log::error("ui: cannot open the font " + path + " (setting ui.font); texts are not drawn");
            continue;
        }
        auto data = std::make_unique<FaceData>();
        data->face = face;
        data->units = face->units_per_EM > 0 ? face->units_per_EM : 2048.0f;
        data->ascender = face->ascender / data->units;
        data->descender = face->descender / data->units;
        data->height = face->height / data->units;
        data->kerning = FT_HAS_KERNING(face);
        data->ascii.fill(-1);
        faces_[i] = std::move(data);
    }
}

FontLibrary::~FontLibrary() {
    for (auto& f : faces_) f.reset();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool FontLibrary::ok() const {
    return faces_[0] != nullptr;
}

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
    if (FT_Load_Glyph(d->face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
        adv = static_cast<float>(d->face->glyph->advance.x) / d->units;
    if (c < 128)
        d->ascii[c] = adv;
    else
        d->advances.emplace(c, adv);
    return adv;
}

float FontLibrary::kerning(Face f, char32_t left, char32_t right) {
    FaceData* d = face(f);
    if (!d || !d->kerning) return 0;
    FT_Vector k{};
    FT_Get_Kerning(d->face, FT_Get_Char_Index(d->face, left), FT_Get_Char_Index(d->face, right),
                   FT_KERNING_UNSCALED, &k);
    return static_cast<float>(k.x) / d->units;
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

void FontLibrary::clear_atlas() {
    std::fill(atlas_.begin(), atlas_.end(), 0);
    glyphs_.clear();
    // A 4x4 solid block in the corner; its centre texel serves solid quads.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) atlas_[static_cast<std::size_t>(y) * atlas_size_ + x] = 255;
    white_uv_ = 2.0f / atlas_size_;
    shelf_x_ = 5;
    shelf_y_ = 0;
    shelf_h_ = 5;
    ++revision_;
    ++generation_;
}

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
    std::uint64_t key = glyph_key(f, px, c);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    GlyphImage img;
    FaceData* d = face(f);
    if (d) {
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
                if (!place(img.width, img.height, img.x, img.y)) return nullptr;
                for (int row = 0; row < img.height; ++row) {
                    const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
                    std::memcpy(&atlas_[static_cast<std::size_t>(img.y + row) * atlas_size_ + img.x], src,
                                static_cast<std::size_t>(img.width));
                }
                ++revision_;
            }
        }
    }
    return &glyphs_.emplace(key, img).first->second;
}

}  // namespace engine::ui
