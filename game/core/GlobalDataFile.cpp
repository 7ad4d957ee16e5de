/*
 * Converts two balances to and from a 108-byte file: two 54-byte streams, coins first, then gems.
 * Encoding and decoding share one template, so a stream is accepted only if it matches what
 * EncodeInt produces for some value. Decode checks the total length before handing each half to
 * DecodeInt.
 */
#include "game/core/GlobalDataFile.hpp"

#include <cstring>
#include <fstream>

namespace GlobalDataFile {
namespace {

// Everything but the value (offsets 49 to 52) is fixed.
constexpr std::array<std::uint8_t, StreamSize> kTemplate = {
    0x00,                                            // serialization header
    0x01, 0x00, 0x00, 0x00,                          // root id 1
    0xFF, 0xFF, 0xFF, 0xFF,                          // header id -1
    0x01, 0x00, 0x00, 0x00,                          // major version 1
    0x00, 0x00, 0x00, 0x00,                          // minor version 0
    0x04,                                            // system class with members and types
    0x01, 0x00, 0x00, 0x00,                          // object id 1
    0x0C,                                            // class name length 12
    'S', 'y', 's', 't', 'e', 'm', '.', 'I', 'n', 't', '3', '2',
    0x01, 0x00, 0x00, 0x00,                          // one member
    0x07,                                            // member name length 7
    'm', '_', 'v', 'a', 'l', 'u', 'e',
    0x00,                                            // binary type: primitive
    0x08,                                            // primitive type: 32-bit integer
    0x00, 0x00, 0x00, 0x00,                          // the value
    0x0B,                                            // message end
};
// The bytes before the value add up to 49: 17 of header, 5 for record kind and object id, 13 for
// the class name, 4 for the member count, 8 for the member name and 2 for types.
constexpr std::size_t kValueOffset = 49;

}  // namespace

std::array<std::uint8_t, StreamSize> EncodeInt(int value) {
    auto out = kTemplate;
    auto u = static_cast<std::uint32_t>(value);
    // Lowest byte first, whatever the machine's own order: 258 is stored as 02 01 00 00, and -1 as
    // four FF bytes.
    for (int i = 0; i < 4; ++i) out[kValueOffset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
    return out;
}

// The caller must provide StreamSize readable bytes, as no length is checked here.
std::optional<int> DecodeInt(const std::uint8_t* bytes) {
    for (std::size_t i = 0; i < StreamSize; ++i) {
        // The four value bytes may hold anything; every other byte has to equal the template.
        if (i >= kValueOffset && i < kValueOffset + 4) continue;
        if (bytes[i] != kTemplate[i]) return std::nullopt;
    }
    std::uint32_t u = 0;
    // Widened to unsigned before shifting, so a top byte of 0x80 or more lands in the sign bit
    // without signed overflow.
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(bytes[kValueOffset + static_cast<std::size_t>(i)]) << (8 * i);
    return static_cast<int>(u);
}

std::optional<Balances> Decode(const std::vector<std::uint8_t>& bytes, std::string* why) {
    if (bytes.size() != 2 * StreamSize) {
        if (why) *why = "it holds " + std::to_string(bytes.size()) + " bytes instead of 108";
        return std::nullopt;
    }
    auto coins = DecodeInt(bytes.data());
    auto gems = DecodeInt(bytes.data() + StreamSize);
    if (!coins || !gems) {
        // If both halves are bad, only the first is named.
        if (why) *why = std::string("its ") + (!coins ? "first" : "second") + " value is not a serialized 32-bit integer";
        return std::nullopt;
    }
    return Balances{*coins, *gems};
}

// Replaces an existing file. If it cannot be opened, the stream stays failed through both writes
// and the result is false.
bool Write(const std::filesystem::path& file, int coins, int gems) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    auto a = EncodeInt(coins);
    auto b = EncodeInt(gems);
    out.write(reinterpret_cast<const char*>(a.data()), a.size());
    out.write(reinterpret_cast<const char*>(b.data()), b.size());
    return static_cast<bool>(out);
}

}  // namespace GlobalDataFile
