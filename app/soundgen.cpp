// Renders the game's own sounds from their descriptions (assets/audio/sounds.json) into the WAV
// files beside it: soundgen [assets/audio]. The same descriptions always give the same files.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/media/Synth.hpp"
#include "engine/media/Wav.hpp"
#include "engine/storage/Files.hpp"

int main(int argc, char** argv) {
    std::filesystem::path folder = argc > 1 ? argv[1] : ROBOCITY_SOURCE_ASSETS "/audio";
    std::string why;
    auto text = engine::read_file(folder / "sounds.json", &why);
    if (!text) {
        std::fprintf(stderr, "soundgen: %s\n", why.c_str());
        return 1;
    }
    auto sounds = engine::Json::parse(*text, nullptr, false);
    if (sounds.is_discarded() || !sounds.is_object()) {
        std::fprintf(stderr, "soundgen: sounds.json is not a JSON object of sounds\n");
        return 1;
    }
    int failed = 0;
    for (auto it = sounds.begin(); it != sounds.end(); ++it) {
        if (it.key().empty() || it.key()[0] == '_') continue;  // notes for the reader
        engine::audio::ClipData clip;
        if (!engine::audio::synthesize(it.value(), clip, &why)) {
            std::fprintf(stderr, "soundgen: %s: %s\n", it.key().c_str(), why.c_str());
            ++failed;
            continue;
        }
        std::ofstream(folder / (it.key() + ".wav"), std::ios::binary)
            << engine::audio::encode_wav(clip.samples, 1, clip.rate);
        std::printf("%s.wav  %.2f s\n", it.key().c_str(), clip.seconds());
    }
    return failed ? 1 : 0;
}
