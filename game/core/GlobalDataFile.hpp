#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The older binary data file "GlobalDataFile.file": two serialized boxed 32-bit integers, the
// coin balance then the gem balance, 54 bytes each.
namespace GlobalDataFile {

inline constexpr const char* FileName = "GlobalDataFile.file";
inline constexpr std::size_t StreamSize = 54;

struct Balances {
    int coins = 0;
    int gems = 0;
};

// The 54-byte stream of one value.
std::array<std::uint8_t, StreamSize> EncodeInt(int value);
// The value of one stream, if every fixed byte is as it must be.
std::optional<int> DecodeInt(const std::uint8_t* bytes);
// Both values, if the bytes are exactly two such streams; otherwise an explanation.
std::optional<Balances> Decode(const std::vector<std::uint8_t>& bytes, std::string* why = nullptr);
// Writes a file of that format (the tests and tools make old installations with it).
bool Write(const std::filesystem::path& file, int coins, int gems);

}  // namespace GlobalDataFile
