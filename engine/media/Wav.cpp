/*
 * Converts between WAV bytes and interleaved float samples. The decoder walks the chunks,
 * remembers format and data wherever they come, checks them after the walk, and then scales the
 * samples to -1..1; the encoder writes a fixed 44-byte header and 16-bit samples. Both go through
 * two little-endian helpers, so the result does not depend on the machine's byte order.
 */
#include "engine/media/Wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine::audio {
namespace {

// Least significant byte first: 0x10 0x27 gives 0x2710, 10000. The caller makes sure that the
// bytes exist. Without the unsigned char cast a byte from 0x80 up could be sign-extended and set
// the higher bits.
std::uint32_t le(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

void put(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

bool decode_wav(std::string_view b, ClipData& out, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return fail("not a RIFF WAVE file");
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::string_view data;
    bool have_format = false, have_data = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string_view id = b.substr(at, 4);
        std::size_t size = le(b, at + 4, 4);
        std::size_t body = at + 8;
        // body is at most b.size() here, so the subtraction cannot wrap.
        if (size > b.size() - body) {
            if (id != "data") return fail("a chunk runs past the end of the file");
            size = b.size() - body;  // a data chunk cut short: play what is there
        }
        if (id == "fmt ") {
            if (size < 16) return fail("the format chunk is too short");
            format = static_cast<int>(le(b, body, 2));
            channels = static_cast<int>(le(b, body + 2, 2));
            rate = le(b, body + 4, 4);
            bits = static_cast<int>(le(b, body + 14, 2));
            if (format == 0xFFFE && size >= 26) format = static_cast<int>(le(b, body + 24, 2));  // extensible
            have_format = true;
        } else if (id == "data") {
            data = b.substr(body, size);
            have_data = true;
        }
        // Chunks are padded to an even length: one of 5 bytes takes 6.
        at = body + size + (size & 1);
    }
    if (!have_format) return fail("no format chunk");
    if (!have_data) return fail("no data chunk");
    if (channels < 1 || channels > 2) return fail("only mono and stereo are played");
    if (rate < 1000 || rate > 384000) return fail("the sample rate is out of range");
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && bits == 32;
    if (!pcm && !flt) return fail("only PCM of 8, 16, 24 or 32 bits and 32-bit float are read");
    const std::size_t width = static_cast<std::size_t>(bits / 8);
    // Rounds down to whole frames: 10 bytes of 16-bit stereo are 5 samples, of which 4 are kept.
    const std::size_t count = data.size() / width / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels);
    out.rate = static_cast<int>(rate);
    out.channels = channels;
    out.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = i * width;
        float v = 0;
        if (flt) {
            std::uint32_t u = le(data, at, 4);
            std::memcpy(&v, &u, 4);
            // The clamp below would let a NaN through.
            if (!std::isfinite(v)) v = 0;
        } else if (bits == 8) {
            // 8-bit samples are unsigned with silence at 128: 0 gives -1, 255 gives about 0.992.
            v = (static_cast<float>(static_cast<unsigned char>(data[at])) - 128.0f) / 128.0f;
        } else {
            // Moves the sample's sign bit to bit 31, so one division serves 16, 24 and 32 bits:
            // 16-bit 0xC000 becomes 0xC0000000, which is -0.5.
            std::uint32_t u = le(data, at, static_cast<int>(width)) << (32 - bits);
            v = static_cast<float>(static_cast<std::int32_t>(u)) / 2147483648.0f;
        }
        out.samples[i] = std::clamp(v, -1.0f, 1.0f);
    }
    return true;
}

std::string encode_wav(const std::vector<float>& samples, int channels, int rate) {
    std::string out;
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.reserve(44 + data_bytes);
    out += "RIFF";
    // The size counts what follows these first eight bytes: 36 of header, then the samples.
    put(out, 36 + data_bytes, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, static_cast<std::uint32_t>(channels), 2);
    put(out, static_cast<std::uint32_t>(rate), 4);
    put(out, static_cast<std::uint32_t>(rate * channels * 2), 4);
    put(out, static_cast<std::uint32_t>(channels * 2), 2);
    put(out, 16, 2);
    out += "data";
    put(out, data_bytes, 4);
    for (float s : samples) {
        // The scale is the same on both sides, so -1 becomes -32767 and -32768 is not written.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))), 2);
    }
    return out;
}

}  // namespace engine::audio
