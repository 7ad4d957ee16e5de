#pragma once

#include <memory>
#include <string>

// The sound device: SDL2 audio pulling stereo samples from its own mixer on SDL's audio thread. The
// mixer is attached to the runtime's audio hand-over while the device is open. Made only by a
// program with a window; headless nothing is heard.
//
// Settings: audio.output (default on) opens the device at all; audio.sample_rate its rate.
namespace engine::platform {

class AudioDevice {
public:
    // Nothing (and the reason) when sound is switched off or no device can be opened; the game goes
    // on silent.
    static std::unique_ptr<AudioDevice> open(std::string* why);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    int rate() const;

private:
    struct Impl;
    explicit AudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::platform
