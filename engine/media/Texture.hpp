#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

// An image in memory: RGBA, 8 bits per channel, rows from the top, no padding between rows.
class Texture {
public:
    Texture() = default;
    Texture(int width, int height, std::string name = {});  // filled with transparent black

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    Rgba8 pixel(int x, int y) const;  // (0, 0) is the top left; outside the image gives transparent black
    void set_pixel(int x, int y, Rgba8 colour);

private:
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    std::vector<std::uint8_t> pixels_;
};

// PNG and JPEG decoding. The format is told by the first bytes, not the file name, because downloaded
// files are often named after something else. A file that does not decode gives nullptr and a warning
// naming it.
//
// Setting: texture.max_pixels, the largest width x height decoded (default 67108864, 8192 x 8192), so a
// hostile header cannot make us allocate gigabytes.
namespace textures {

std::shared_ptr<Texture> load_file(const std::filesystem::path& path);  // named after the file's stem
std::shared_ptr<Texture> load_memory(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace textures
}  // namespace engine
