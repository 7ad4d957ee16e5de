/*
 * Encodes pixels as a PNG file and reads pixels back from GL, both with the top row first.
 * Encoding happens wholly in memory, so the file is touched only once the picture is complete.
 */
#include "engine/render/Png.hpp"

#include <png.h>

#include <algorithm>

#include <epoxy/gl.h>

#include "engine/storage/Files.hpp"

namespace engine::render {

bool write_png(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
               std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = file.string() + ": " + why;
        return false;
    };
    // Also guards the encoder, which reads width * height * 4 bytes without knowing the vector's
    // length.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return fail("no picture to write");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer libpng only reports the size needed; the second call fills the buffer and
    // sets size to the bytes written, to which the string is then cut.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
        return fail(image.message);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr))
        return fail(image.message);
    bytes.resize(size);
    if (!write_file_replacing(file.string(), bytes)) return fail("cannot be written");
    return true;
}

std::vector<std::uint8_t> read_pixels(int width, int height) {
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(height));
    // Tight rows, whatever alignment was set before. GL's first row is the bottom one, so the loop
    // below turns them over.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    std::vector<std::uint8_t> out(bottom_up.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottom_up.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)), row,
                    out.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    return out;
}

}  // namespace engine::render
