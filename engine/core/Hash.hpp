#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// A stable 32-bit hash of a name (FNV-1a), the identifier of animation parameters and the like.
constexpr int string_hash(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine
