#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::render {

// Writes 8-bit RGBA pixels (rows from the top) as a PNG file. The file is written beside the target
// and renamed over it, so a failed write leaves no half picture behind.
bool write_png(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
               std::string* error);

// The pixels of the bound read framebuffer, rows from the top.
std::vector<std::uint8_t> read_pixels(int width, int height);

}  // namespace engine::render
