// The texture loader: any bytes decode to a whole image within the pixel limit or to nothing.
#include <span>

#include "engine/core/Settings.hpp"
#include "engine/media/Texture.hpp"
#include "fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzz::runtime();
        // Set once, before the first load; 1048576 is 1024 x 1024, the same bound that is checked
        // below.
        engine::settings::set("texture.max_pixels", "1048576");
        return true;
    }();
    (void)ready;
    const auto texture = engine::textures::load_memory(std::span<const std::uint8_t>(data, size), "fuzz");
    if (!texture) return 0;
    // Widened before multiplying, since 65536 x 65536 does not fit in 32 bits.
    const long long pixels = static_cast<long long>(texture->width()) * texture->height();
    if (texture->width() <= 0 || texture->height() <= 0 || pixels > 1048576)
        fuzz::fail("an image outside the limits was decoded");
    // Four elements per pixel: a 2 x 3 image must hold 24.
    if (texture->pixels().size() != static_cast<size_t>(pixels) * 4) fuzz::fail("the pixels do not fill the image");
    return 0;
}
