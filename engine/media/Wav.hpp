#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/media/Mixer.hpp"

// WAV files: the clips of the asset folder and the recordings of the mix.
namespace engine::audio {

// Reads a RIFF WAVE file: PCM of 8, 16, 24 or 32 bits or 32-bit float, one or two channels.
// False, with the reason in why, when it is not one.
bool decode_wav(std::string_view bytes, ClipData& out, std::string* why);
// 16-bit PCM of interleaved samples (-1..1, clipped).
std::string encode_wav(const std::vector<float>& samples, int channels, int rate);

}  // namespace engine::audio
