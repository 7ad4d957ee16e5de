/*
 * Turns play, pause and stop calls into voices, and once a frame moves their clocks and hands them
 * to the mixer. A source joins a per-runtime service the first time it is asked to play while
 * enabled, and leaves it when disabled. After update() the service advances its sources unless the
 * listener is paused, then builds the frame's mix state afresh from what they still have under
 * way. Advancing comes before mixing, so a voice that ended in this frame is no longer handed
 * over.
 */
#include "engine/media/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/media/Audio.hpp"
#include "engine/media/Camera.hpp"
#include "engine/media/Mixer.hpp"

namespace engine {
namespace {

// Slack in seconds for summed frame times: ten steps of 0.1 add up to slightly less than 1, and
// still end a clip of length 1 on the tenth step.
constexpr double kEpsilon = 1e-6;

// Moves every playing source's clock on after update(), by the real seconds of the frame, then hands
// the state of every sound to the mixers.
class AudioSystem : public RuntimeService {
public:
    // The runtime is kept so that the destructor unsubscribes from the same one, whichever is
    // current by then.
    AudioSystem() : runtime_(Runtime::current()) {
        token_ = runtime_.hooks.after_update.subscribe([this] { step(); });
    }
    ~AudioSystem() override { runtime_.hooks.after_update.unsubscribe(token_); }

    void add(AudioSource* s) { sources_.emplace_back(s); }
    void remove(AudioSource* s) {
        std::erase_if(sources_, [s](const Ref<AudioSource>& r) { return !r || r.get() == s; });
    }

private:
    void step() {
        // Must come first: the loops below use each reference without testing it.
        std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
        // A paused listener holds clips, one-shots and pending delays alike, but their voices are
        // still handed over below, with the state marked as paused.
        if (!audio::listener_paused()) {
            double dt = time::unscaled_delta_time();
            long long frame = time::frame_count();
            for (auto& s : sources_) s->advance(dt, frame);
        }
        audio::MixState& state = state_;
        state.voices.clear();
        state.master = audio::master_volume();
        state.paused = audio::listener_paused();
        Vec3 listener{}, right = vec3::right;
        Camera* camera = Camera::main();
        // Without a main camera the first active one listens; with no camera at all the defaults
        // above stand.
        if (!camera) {
            auto all = Camera::all_cameras();
            if (!all.empty()) camera = all.front();
        }
        if (camera) {
            listener = camera->transform()->position();
            right = camera->transform()->right();
        }
        for (auto& s : sources_) s->mix_voices(state.voices, listener, right);
        audio::hand_over(state, time::unscaled_time());
    }

    Runtime& runtime_;
    Event<>::Token token_;
    std::vector<Ref<AudioSource>> sources_;
    audio::MixState state_;
};

}  // namespace

void AudioSource::describe(Fields& f) {
    f("clip", clip_);
    f("volume", volume_);
    f("pitch", pitch_);
    f("panStereo", pan_stereo_);
    f("spatialBlend", spatial_blend_);
    f("mute", mute_);
    f("loop", loop_);
    f("playOnAwake", play_on_awake_);
    f("minDistance", min_distance_);
    f("maxDistance", max_distance_);
    f("rolloffMode", rolloff_mode_);
}

// These getters clamp on reading, so the field keeps, and describe() lists, the value as it was
// set.
float AudioSource::volume() const { return std::clamp(volume_, 0.0f, 1.0f); }
float AudioSource::pan_stereo() const { return std::clamp(pan_stereo_, -1.0f, 1.0f); }
float AudioSource::spatial_blend() const { return std::clamp(spatial_blend_, 0.0f, 1.0f); }

void AudioSource::on_enable() {
    if (play_on_awake_ && clip_) play();
}

void AudioSource::on_disable() {
    // Stopping also clears the pause and any pending delay, so enabling the source again starts
    // from a clean state.
    stop();
    leave_system();
}

void AudioSource::set_clip(AudioClipPtr clip) {
    // Setting the same clip again leaves it playing. A real change keeps paused_ as it is; the
    // next play() clears it, finds nothing to resume and starts the new clip.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    main_.reset();
    delay_left_ = -1;
}

// Besides testing, this joins the system, so whatever an accepted call starts will be advanced and
// mixed.
bool AudioSource::can_play(const char* what) {
    if (is_active_and_enabled()) {
        join_system();
        return true;
    }
    std::string object = game_object() ? game_object()->name() : std::string("no object");
    log::warning(std::string("audio: ") + what + " on a disabled audio source (" + object + ")");
    return false;
}

void AudioSource::play() {
    if (!can_play("play")) return;
    if (paused_) {
        paused_ = false;
        // Resumes only if the clip or its delayed start was held. If just one-shots were paused,
        // they go on and the clip starts as well.
        if (main_ || delay_left_ >= 0) return;
    }
    if (!clip_) return;
    delay_left_ = -1;
    start_main();
}

void AudioSource::play_delayed(double seconds) {
    if (!can_play("play_delayed")) return;
    if (!clip_) return;
    // Written as a negation so that NaN, like zero and negative delays, starts the clip at once.
    if (!(seconds > 0)) {
        paused_ = false;
        delay_left_ = -1;
        start_main();
        return;
    }
    main_.reset();
    paused_ = false;
    delay_left_ = seconds;
    // The delay starts counting in the frame after this one.
    delay_frame_ = time::frame_count();
}

// Needs a clip: play() and play_delayed() test for one, and set_clip() cancels a pending delay.
// Each start takes a new voice id, so a restart is a new voice and not a jump within the old one.
void AudioSource::start_main() {
    main_ = Voice{clip_, 0.0, time::frame_count(), audio::next_voice_id()};
    audio::record_play({clip_->name(), game_object()->name(), this, time::time(), time::unscaled_time(), volume(),
                        mute_, false});
}

void AudioSource::stop() {
    main_.reset();
    one_shots_.clear();
    delay_left_ = -1;
    paused_ = false;
}

void AudioSource::pause() {
    // Pausing an idle source does nothing.
    if (main_ || delay_left_ >= 0 || !one_shots_.empty()) paused_ = true;
}

void AudioSource::unpause() { paused_ = false; }

void AudioSource::play_one_shot(const AudioClipPtr& clip, float volume_scale) {
    if (!can_play("play_one_shot")) return;
    if (!clip) {
        log::warning("audio: play_one_shot without a clip (" + game_object()->name() + ")");
        return;
    }
    // The voice holds its own clip pointer and scale, so a later set_clip() does not touch it.
    one_shots_.push_back(
        Voice{clip, 0.0, time::frame_count(), audio::next_voice_id(), std::clamp(volume_scale, 0.0f, 1.0f)});
    audio::record_play({clip->name(), game_object()->name(), this, time::time(), time::unscaled_time(),
                        std::clamp(volume() * volume_scale, 0.0f, 1.0f), mute_, true});
}

bool AudioSource::is_playing() const { return !paused_ && (main_ || delay_left_ >= 0 || !one_shots_.empty()); }

void AudioSource::set_time(double seconds) {
    // Ignored when no clip is playing. Setting the full length makes the clip end, or wrap if it
    // loops, at its next counted step.
    if (main_) main_->position = std::clamp(seconds, 0.0, main_->clip->length());
}

bool AudioSource::advance_voice(Voice& v, double real_seconds, long long frame, bool loops) const {
    // Started in this frame: counting begins with the next.
    if (v.started_frame >= frame) return true;
    double length = v.clip->length();
    // A negative pitch runs the clock forward at the same speed, and pitch 0 holds it.
    v.position += real_seconds * std::fabs(static_cast<double>(pitch_));
    if (v.position < length - kEpsilon) return true;
    // A clip of no length ends even when looping, which also keeps fmod from dividing by zero.
    if (!loops || length <= 0) return false;
    // Keeps the overshoot so that loops stay in time: at length 2, position 1.9 plus a step of 0.3
    // gives 2.2, which wraps to 0.2. A remainder within the slack of the end counts as the start.
    v.position = std::fmod(v.position, length);
    if (v.position > length - kEpsilon) v.position = 0;
    return true;
}

void AudioSource::advance(double real_seconds, long long frame) {
    if (paused_) return;
    // Time past the end of the delay is not carried into the clip. With 0.05 left and a frame of
    // 0.1, the clip starts at 0, and since its start frame is this one, the call below leaves it
    // there.
    if (delay_left_ >= 0 && delay_frame_ < frame) {
        delay_left_ -= real_seconds;
        if (delay_left_ <= kEpsilon) {
            delay_left_ = -1;
            start_main();
        }
    }
    // loop_ is read at every step, so switching it off lets a looping clip finish its current
    // round.
    if (main_ && !advance_voice(*main_, real_seconds, frame, loop_)) main_.reset();
    std::erase_if(one_shots_, [&](Voice& v) { return !advance_voice(v, real_seconds, frame, false); });
}

void AudioSource::mix_voices(std::vector<audio::VoiceState>& out, const Vec3& listener,
                             const Vec3& listener_right) const {
    if (!main_ && one_shots_.empty()) return;
    audio::Spatial spatial;
    // Muting sets the volume to 0 but keeps the voices in the mix, and their clocks go on.
    spatial.volume = mute_ ? 0.0f : volume();
    spatial.pan = pan_stereo();
    spatial.blend = spatial_blend();
    spatial.min_distance = min_distance_;
    spatial.max_distance = max_distance_;
    // Every other string selects the logarithmic roll-off.
    spatial.linear = rolloff_mode_ == "Linear";
    spatial.position = game_object() ? game_object()->transform()->position() : Vec3{};
    spatial.listener = listener;
    spatial.listener_right = listener_right;
    float left = 0, right = 0;
    // The gains are worked out once per source; its voices differ only by their own scale.
    audio::gains(spatial, left, right);
    // The mixer gets a pitch of at least 0.001, while the clock in advance_voice() uses the
    // unfloored value.
    const float pitch = std::max(std::fabs(pitch_), 1e-3f);
    auto add = [&](const Voice& v, bool loops) {
        out.push_back(audio::VoiceState{v.id, v.clip->data(), v.position, pitch, left * v.scale, right * v.scale,
                                        loops, paused_});
    };
    if (main_) add(*main_, loop_);
    for (const Voice& v : one_shots_) add(v, false);
}

void AudioSource::join_system() {
    // A second entry would advance the source twice a frame.
    if (in_system_) return;
    Runtime::current().service<AudioSystem>().add(this);
    in_system_ = true;
}

void audio::start_system() { Runtime::current().service<AudioSystem>(); }

void AudioSource::leave_system() {
    if (!in_system_) return;
    in_system_ = false;
    // The runtime or the service may already be gone here; then there is no list to leave.
    if (auto* rt = Runtime::current_or_null())
        if (auto* system = rt->find_service<AudioSystem>()) system->remove(this);
}

}  // namespace engine

ENGINE_COMPONENT_NAMED(engine::AudioSource, "AudioSource")
