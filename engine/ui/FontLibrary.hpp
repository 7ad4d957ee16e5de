#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {

// The four faces of the game's one font family.
enum class Face : std::uint8_t { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

// Where a rasterised glyph sits in the atlas, and how it sits on the pen: bearing and size in pixels.
struct GlyphImage {
    int x = 0, y = 0, width = 0, height = 0;  // atlas pixels, rows from the top
    int left = 0, top = 0;                    // from the pen position to the bitmap's top-left corner
};

// The typefaces (FreeType) and the glyph atlas that every text of a runtime is drawn from. Metrics
// come unscaled from the font and are scaled linearly, so measuring (wrapping, best fit) and drawing
// agree at every size; bitmaps are rasterised once per face, pixel size and character.
//
// Settings: ui.font, ui.font_bold, ui.font_italic, ui.font_bold_italic (font files; DejaVu Sans from
// fonts-dejavu-core unless the assets ship their own), ui.atlas_size.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when not even the regular face could be opened (logged once); texts then have no glyphs.
    bool ok() const;

    // Metrics in ems (multiply by the pixel size). A face that is missing falls back to the regular one.
    float advance(Face face, char32_t c);
    float kerning(Face face, char32_t left, char32_t right);
    float ascender(Face face) const;
    float descender(Face face) const;  // negative: below the baseline
    float line_height(Face face) const;

    // The glyph at that pixel size, rasterised into the atlas on first use. Null when the atlas is
    // full: the caller clears it (clear_atlas) and lays its texts out again.
    const GlyphImage* glyph(Face face, int pixel_size, char32_t c);

    // One-channel coverage atlas, rows from the top. The revision changes with every change of pixels;
    // the generation only when the atlas is cleared (every cached glyph position is then stale).
    int atlas_size() const { return atlas_size_; }
    const std::vector<std::uint8_t>& atlas_pixels() const { return atlas_; }
    std::uint64_t atlas_revision() const { return revision_; }
    std::uint64_t atlas_generation() const { return generation_; }
    void clear_atlas();
    // Atlas coordinates of a fully covered texel, for solid quads drawn in the same batch as text.
    float white_u() const { return white_uv_; }
    float white_v() const { return white_uv_; }

private:
    struct FaceData;
    FaceData* face(Face f) const;
    bool place(int w, int h, int& x, int& y);
    const GlyphImage* find_or_render(Face f, int pixel_size, char32_t c);

    void* library_ = nullptr;  // FT_Library
    std::array<std::unique_ptr<FaceData>, 4> faces_;
    std::unordered_map<std::uint64_t, GlyphImage> glyphs_;
    // The first 128 characters of the sizes in use, looked up without hashing.
    struct AsciiRow {
        Face face;
        int pixel_size;
        std::array<const GlyphImage*, 128> glyphs{};
    };
    std::vector<AsciiRow> ascii_rows_;
    std::size_t last_row_ = 0;
    int atlas_size_ = 1024;
    std::vector<std::uint8_t> atlas_;
    int shelf_x_ = 0, shelf_y_ = 0, shelf_h_ = 0;
    std::uint64_t revision_ = 1;
    std::uint64_t generation_ = 1;
    float white_uv_ = 0;
};

}  // namespace engine::ui
