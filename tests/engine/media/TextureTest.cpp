/*
 * Decodes PNG and JPEG images, built in memory by the encoders below, and compares the loaded
 * textures with the pixels that went in. The fixture captures the log and provides a temporary
 * folder, so failing loads can be checked both by their null result and by the warning they leave.
 * The pixel limit is a global setting, which the fixture clears after each test.
 */
#include "engine/media/Texture.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/testing/Sim.hpp"

#include <gtest/gtest.h>
#include <png.h>
#include <turbojpeg.h>

#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::Rgba8;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 3 x 2 picture whose every pixel differs, so that a swapped channel or row shows.
const std::vector<Rgba8> picture = {
    {255, 0, 0, 255}, {0, 255, 0, 128},    {0, 0, 255, 0},  // top row
    {10, 20, 30, 40}, {200, 100, 50, 255}, {1, 2, 3, 4},    // bottom row
};

// Encodes tightly packed samples, top row first; a row stride of 0 lets libpng work out the row
// length from the width and the format.
Bytes png_bytes(std::uint32_t format, const Bytes& samples, int width, int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    png_alloc_size_t size = 0;
    // With no buffer this call only reports the size needed, and the second call does the writing.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, samples.data(), 0, nullptr));
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, samples.data(), 0, nullptr))
        << image.message;
    // The second call sets size to the bytes really written, so anything beyond them is cut off.
    out.resize(size);
    return out;
}

Bytes rgba_png() {
    Bytes samples;
    for (const Rgba8& p : picture) samples.insert(samples.end(), {p.r, p.g, p.b, p.a});
    return png_bytes(PNG_FORMAT_RGBA, samples, 3, 2);
}

// Encodes a picture of one colour. A single colour, full chroma resolution and quality 95 keep the
// loss small enough for a tight comparison.
Bytes jpeg_bytes(Rgba8 colour, int width, int height) {
    Bytes samples;
    for (int i = 0; i < width * height; ++i)
        samples.insert(samples.end(), {colour.r, colour.g, colour.b, 255});
    tjhandle encoder = tjInitCompress();
    // A null buffer makes TurboJPEG allocate the output itself, so it has to be copied out and
    // then released with tjFree.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    EXPECT_EQ(
        tjCompress2(encoder, samples.data(), width, 0, height, TJPF_RGBA, &jpeg, &size, TJSAMP_444, 95, 0), 0)
        << tjGetErrorStr2(encoder);
    Bytes out(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(encoder);
    return out;
}

void write_file(const fs::path& file, const Bytes& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a test loads it. Binary mode keeps newline bytes unchanged.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Looks only at lines captured since the last start or clear, and only at warnings, so the same
// text at another level does not count.
bool logged_warning_with(const std::string& part) {
    for (const auto& line : engine::log::captured())
        if (line.level == engine::log::Level::Warning && line.text.find(part) != std::string::npos)
            return true;
    return false;
}

class TextureLoad : public ::testing::Test {
protected:
    void SetUp() override { engine::log::start_capture(); }
    // Settings outlive a test, so without the clear a small texture.max_pixels would make later
    // loads fail.
    void TearDown() override {
        engine::log::stop_capture();
        engine::settings::clear();
    }
    engine::testing::TempDir temp;
    // Has to be declared after temp, because members are initialised in order and this one reads
    // temp's path.
    const fs::path folder = temp.path();
};

TEST_F(TextureLoad, DecodesPngPixelForPixel) {
    auto texture = engine::textures::load_memory(rgba_png(), "icon");

    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name(), "icon");
    ASSERT_EQ(texture->width(), 3);
    ASSERT_EQ(texture->height(), 2);
    // Four bytes per pixel: 3 x 2 x 4 = 24.
    ASSERT_EQ(texture->pixels().size(), 3u * 2u * 4u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(texture->pixel(x, y), picture[y * 3 + x]) << x << "," << y;
}

TEST_F(TextureLoad, ExpandsGreyPngToOpaqueRgba) {
    auto texture = engine::textures::load_memory(png_bytes(PNG_FORMAT_GRAY, {0, 77, 255, 9}, 2, 2), "grey");

    ASSERT_NE(texture, nullptr);
    // The samples are rows of two, {0, 77} and {255, 9}, so (1, 0) is the 77 and (0, 1) the 255.
    EXPECT_EQ(texture->pixel(1, 0), (Rgba8{77, 77, 77, 255}));
    EXPECT_EQ(texture->pixel(0, 1), (Rgba8{255, 255, 255, 255}));
}

TEST_F(TextureLoad, DecodesJpeg) {
    const Rgba8 colour{200, 40, 90, 255};
    auto texture = engine::textures::load_memory(jpeg_bytes(colour, 16, 8), "photo");

    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->width(), 16);
    ASSERT_EQ(texture->height(), 8);
    // JPEG is lossy, so the colours may be off by 3, while alpha, which the format does not store,
    // has to be exactly 255.
    const Rgba8 p = texture->pixel(9, 5);
    EXPECT_NEAR(p.r, colour.r, 3);
    EXPECT_NEAR(p.g, colour.g, 3);
    EXPECT_NEAR(p.b, colour.b, 3);
    EXPECT_EQ(p.a, 255);
}

// Downloaded files are named after what they promote, not after their format.
TEST_F(TextureLoad, TellsTheFormatByContentNotByName) {
    write_file(folder / "com.example.game.png", jpeg_bytes({0, 0, 255, 255}, 8, 8));
    write_file(folder / "com.example.other.jpg", rgba_png());

    auto jpeg = engine::textures::load_file(folder / "com.example.game.png");
    auto png = engine::textures::load_file(folder / "com.example.other.jpg");

    ASSERT_NE(jpeg, nullptr);
    // Only the last extension is dropped, so the other dots stay in the name.
    EXPECT_EQ(jpeg->name(), "com.example.game");
    EXPECT_EQ(jpeg->width(), 8);
    ASSERT_NE(png, nullptr);
    // This pixel is blue with alpha 0, so its colour has to survive full transparency.
    EXPECT_EQ(png->pixel(2, 0), picture[2]);
    EXPECT_TRUE(engine::log::captured().empty());
}

TEST_F(TextureLoad, UndecodableFilesGiveNoTextureAndAWarning) {
    const Bytes png = rgba_png();
    const Bytes jpeg = jpeg_bytes({1, 2, 3, 255}, 16, 16);
    const std::string text = "<html>404 not found</html>";
    struct Case {
        const char* file;
        Bytes bytes;
        const char* reason;
    };
    // The first 8 bytes of a PNG are its signature. That is enough to recognise the format, so the
    // header-only file is reported as broken and not as an unknown kind.
    const std::vector<Case> cases = {
        {"cut.png", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2)), "broken PNG"},
        {"header-only.png", Bytes(png.begin(), png.begin() + 8), "broken PNG"},
        {"page.png", Bytes(text.begin(), text.end()), "it is neither PNG nor JPEG"},
        {"empty.png", {}, "it is empty"},
        {"cut.jpg", Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)), "broken JPEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Without this a warning from an earlier case could satisfy the check for this one.
        engine::log::clear_captured();
        const fs::path file = folder / c.file;
        write_file(file, c.bytes);

        EXPECT_EQ(engine::textures::load_file(file), nullptr);
        EXPECT_TRUE(logged_warning_with("texture: cannot decode \"" + file.string() + "\": " + c.reason))
            << (engine::log::captured().empty() ? "nothing logged" : engine::log::captured().back().text);
    }

    // A file that cannot be opened gets a different message from one whose content is bad.
    EXPECT_EQ(engine::textures::load_file(folder / "missing.png"), nullptr);
    EXPECT_TRUE(logged_warning_with("texture: cannot read \"" + (folder / "missing.png").string() + "\""));
}

TEST_F(TextureLoad, RefusesPicturesLargerThanTheLimit) {
    // The picture has 3 x 2 = 6 pixels, one over this limit. The limit itself is allowed, so the
    // same picture loads once it is 6.
    engine::settings::set("texture.max_pixels", "5");
    EXPECT_EQ(engine::textures::load_memory(rgba_png(), "six pixels"), nullptr);
    EXPECT_EQ(engine::textures::load_memory(jpeg_bytes({0, 0, 0, 255}, 3, 2), "six pixels too"), nullptr);
    EXPECT_TRUE(logged_warning_with("\"six pixels\": it is 3 x 2 pixels, more than texture.max_pixels (5)"));
    EXPECT_TRUE(logged_warning_with("\"six pixels too\": it is 3 x 2 pixels"));

    engine::settings::set("texture.max_pixels", "6");
    EXPECT_NE(engine::textures::load_memory(rgba_png(), "six pixels"), nullptr);
}

}  // namespace
