/*
 * Plays the mixer's output on the default sound device through SDL. open brings up SDL audio, then
 * the device, then the mixer, attaches the mixer and only then lets the device run; the destructor
 * undoes this in an order that keeps the callback away from a dead mixer. The device and the mixer
 * are both held in Impl, whose address SDL keeps for its callback.
 */
#include "engine/platform/AudioDevice.hpp"

#include <SDL.h>

#include "engine/core/Settings.hpp"
#include "engine/media/Audio.hpp"
#include "engine/media/Mixer.hpp"

namespace engine::platform {
namespace {

const settings::Flag output_setting("audio.output", true, "the window plays the game's sound on the sound device");

}  // namespace

struct AudioDevice::Impl {
    SDL_AudioDeviceID device = 0;
    std::unique_ptr<audio::Mixer> mixer;

    static void pull(void* self, Uint8* stream, int bytes) {
        auto* impl = static_cast<Impl*>(self);
        // The stream is interleaved stereo floats, so a frame is 8 bytes: a buffer of 8192 bytes
        // asks the mixer for 1024 frames.
        impl->mixer->render(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
    }
};

std::unique_ptr<AudioDevice> AudioDevice::open(std::string* why) {
    if (!output_setting.get()) {
        if (why) *why = "sound is switched off (audio.output)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (why) *why = std::string("SDL cannot start its audio: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    SDL_AudioSpec want{}, have{};
    want.freq = audio::sample_rate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Impl::pull;
    // SDL holds this raw pointer. Moving the unique_ptr into the AudioDevice later leaves the Impl
    // at the same address, so it stays valid.
    want.userdata = impl.get();
    // Only the rate may differ from what was asked; SDL converts for any other difference, so pull
    // can rely on stereo floats. The mixer therefore takes its rate from have, not want.
    impl->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (impl->device == 0) {
        if (why) *why = std::string("no sound device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The mixer exists before the device starts pulling and is attached on the game thread.
    impl->mixer = std::make_unique<audio::Mixer>(have.freq);
    audio::attach(impl->mixer.get());
    // SDL opens devices paused. This must stay last, since pull uses the mixer without a null
    // check.
    SDL_PauseAudioDevice(impl->device, 0);
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(impl)));
}

AudioDevice::AudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

AudioDevice::~AudioDevice() {
    // Must come first: after it no callback can reach the mixer, which is freed with impl_ once
    // this body ends.
    SDL_CloseAudioDevice(impl_->device);  // waits for the callback to return
    audio::detach(impl_->mixer.get());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioDevice::rate() const { return impl_->mixer->rate(); }

}  // namespace engine::platform
