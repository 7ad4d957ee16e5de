/*
 * Turns PNG or JPEG bytes into RGBA textures and gives bounds-checked access to single pixels.
 * Both loaders end in decode, which picks a decoder by the leading bytes; each decoder reads the
 * header, checks the size against the setting, and allocates pixels after that. Failure travels
 * back as a text in Decoded until report logs it with the image's name and hands the caller a null
 * pointer.
 */
#include "engine/media/Texture.hpp"

#include "engine/storage/Files.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>

namespace engine {

// Negative sizes become 0, so the pixel buffer is empty rather than huge. The size is computed
// from the members, which are set before pixels_ because they are declared first.
Texture::Texture(int width, int height, std::string name)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      name_(std::move(name)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

Rgba8 Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Four bytes a pixel, row after row: in an image 10 wide, (3, 2) starts at byte (2 x 10 + 3) x
    // 4 = 92.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::set_pixel(int x, int y, Rgba8 colour) {
    // Writes outside the image are dropped, so drawing code may run over the edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

namespace textures {
namespace {

constexpr long long default_max_pixels = 8192LL * 8192;
const settings::Integer max_pixels_setting("texture.max_pixels", default_max_pixels, 1, 1LL << 32,
                                           "largest image decoded, in pixels (width x height)");

// A decode either gives a texture or says why not.
struct Decoded {
    std::shared_ptr<Texture> texture;
    std::string error;
};

Decoded failed(std::string why) { return {nullptr, std::move(why)}; }

std::optional<std::string> check_size(long long width, long long height) {
    const long long max_pixels = max_pixels_setting.get();
    // The product is taken in long long: 50000 x 50000 is 2500000000, which a 32-bit int cannot
    // hold.
    if (width <= 0 || height <= 0) return "it has no pixels";
    if (width * height > max_pixels)
        return "it is " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, more than texture.max_pixels (" + std::to_string(max_pixels) + ")";
    return std::nullopt;
}

bool starts_with(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// libpng's simplified reader keeps its setjmp and longjmp inside libpng, so no error can jump over a
// C++ object of ours.
Decoded decode_png(std::span<const std::uint8_t> bytes, const std::string& name) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Reads the header alone, so the size is known and can be refused before any pixel memory is
    // taken.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        std::string why = image.message;
        png_image_free(&image);
        return failed("broken PNG (" + why + ")");
    }
    if (auto why = check_size(image.width, image.height)) {
        png_image_free(&image);
        return failed(*why);
    }
    // Asking for RGBA makes libpng convert grey, palette and 16-bit images, so each row is width x
    // 4 bytes as Texture stores it.
    image.format = PNG_FORMAT_RGBA;
    auto texture =
        std::make_shared<Texture>(static_cast<int>(image.width), static_cast<int>(image.height), name);
    const auto stride = static_cast<png_int_32>(image.width * 4);
    if (!png_image_finish_read(&image, nullptr, texture->pixels().data(), stride, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        return failed("broken PNG (" + why + ")");
    }
    png_image_free(&image);
    return {std::move(texture), {}};
}

// libjpeg's warnings (a cut-off file, damaged data) count as failures too: half a grey picture is worse
// than none.
Decoded decode_jpeg(std::span<const std::uint8_t> bytes, const std::string& name) {
    // The deleter frees the decoder on each return path below.
    std::unique_ptr<void, int (*)(tjhandle)> decoder(tjInitDecompress(), tjDestroy);
    if (!decoder) return failed(std::string("no JPEG decoder (") + tjGetErrorStr2(nullptr) + ")");
    auto* data = const_cast<unsigned char*>(bytes.data());  // TurboJPEG 2 takes it non-const, only reads
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(decoder.get(), data, size, &width, &height, &subsampling, &colourspace) != 0)
        return failed(std::string("broken JPEG (") + tjGetErrorStr2(decoder.get()) + ")");
    if (auto why = check_size(width, height)) return failed(*why);
    auto texture = std::make_shared<Texture>(width, height, name);
    std::uint8_t* pixels = texture->pixels().data();
    // The 0 is the row pitch and means rows without padding, which matches Texture's layout;
    // TJPF_RGBA fills alpha with opaque.
    if (tjDecompress2(decoder.get(), data, size, pixels, width, 0, height, TJPF_RGBA, 0) != 0)
        return failed(std::string("broken JPEG (") + tjGetErrorStr2(decoder.get()) + ")");
    return {std::move(texture), {}};
}

Decoded decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.empty()) return failed("it is empty");
    // The whole eight-byte signature must match; its line-ending bytes also reveal files mangled
    // by a text-mode transfer.
    if (starts_with(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'})) return decode_png(bytes, name);
    if (starts_with(bytes, {0xff, 0xd8, 0xff})) return decode_jpeg(bytes, name);
    return failed("it is neither PNG nor JPEG");
}

std::shared_ptr<Texture> report(Decoded decoded, const std::string& what) {
    if (!decoded.texture) log::warning("texture: cannot decode \"" + what + "\": " + decoded.error);
    return std::move(decoded.texture);
}

}  // namespace

std::shared_ptr<Texture> load_memory(std::span<const std::uint8_t> bytes, const std::string& name) {
    return report(decode(bytes, name), name);
}

std::shared_ptr<Texture> load_file(const std::filesystem::path& path) {
    auto text = read_file(path);
    if (!text) {
        std::error_code ec;
        // The error_code overload does not throw; if the check itself fails, the file counts as
        // not existing.
        const char* why = std::filesystem::exists(path, ec) ? "it cannot be read" : "it does not exist";
        log::warning("texture: cannot read \"" + path.string() + "\": " + why);
        return nullptr;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(text->data());
    // The texture takes the stem as its name, the warning the whole path. The span views text,
    // which outlives the decode.
    return report(decode(std::span<const std::uint8_t>(data, text->size()), path.stem().string()), path.string());
}

}  // namespace textures
}  // namespace engine
