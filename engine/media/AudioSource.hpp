#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/media/AudioClip.hpp"
#include "engine/media/Mixer.hpp"

namespace engine {

// Plays clips on a playback clock. Audio runs on real time: the clock advances by the unscaled frame
// time (after update()), so a paused game (time scale 0) still hears its menus; pausing the listener
// (audio::set_listener_paused) holds it. A clip plays for its length divided by |pitch|, or forever when
// looping. A sound started in a frame begins counting with the next frame, like a routine's wait.
//
// Disabling the source (or deactivating its object) stops it; enabling it plays its clip again when
// play_on_awake is set. Playing a disabled source logs a warning and does nothing.
//
// What is heard: 2D sources (spatial_blend 0: music, interface) at their volume and stereo pan; 3D
// sources also attenuated by their distance from the listener (the active camera) between
// min_distance and max_distance by the roll-off, and panned towards their side of it.
class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    // Template copies are made from the description: settings only, never what it is doing.
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

    const AudioClipPtr& clip() const { return clip_; }
    // Changing the clip stops what the source was playing (one-shots go on).
    void set_clip(AudioClipPtr clip);
    float volume() const;            // 0..1
    void set_volume(float v) { volume_ = v; }
    float pitch() const { return pitch_; }
    void set_pitch(float p) { pitch_ = p; }
    float pan_stereo() const;        // -1 (left) .. 1 (right)
    void set_pan_stereo(float p) { pan_stereo_ = p; }
    float spatial_blend() const;     // 0 (2D) .. 1 (3D)
    void set_spatial_blend(float b) { spatial_blend_ = b; }
    bool mute() const { return mute_; }
    void set_mute(bool m) { mute_ = m; }
    bool loop() const { return loop_; }
    void set_loop(bool l) { loop_ = l; }
    float min_distance() const { return min_distance_; }
    void set_min_distance(float d) { min_distance_ = d; }
    float max_distance() const { return max_distance_; }
    void set_max_distance(float d) { max_distance_ = d; }
    // "Logarithmic" (min_distance / distance, the default) or "Linear" (to silence at max_distance).
    const std::string& rolloff_mode() const { return rolloff_mode_; }
    void set_rolloff_mode(std::string mode) { rolloff_mode_ = std::move(mode); }
    bool play_on_awake() const { return play_on_awake_; }
    void set_play_on_awake(bool p) { play_on_awake_ = p; }

    // Starts the clip from the beginning (restarting it if it plays). On a paused source it resumes instead.
    void play();
    // Starts the clip after the delay, counted in real time. Until then is_playing() is already true.
    void play_delayed(double seconds);
    // Stops the clip, a pending delayed start and every one-shot.
    void stop();
    // Holds the clock of the clip and of the one-shots; unpause (or play) goes on where it stopped.
    void pause();
    void unpause();
    // Plays a clip once over whatever plays, at volume x volume_scale; each one-shot lasts its own
    // length. The source's clip and clock are left alone.
    void play_one_shot(const AudioClipPtr& clip, float volume_scale = 1.0f);

    // The clip, a delayed start or a one-shot is under way and the source is not paused.
    bool is_playing() const;
    bool is_paused() const { return paused_; }
    // Position in the clip in seconds (0 when the clip is not playing).
    double time() const { return main_ ? main_->position : 0.0; }
    void set_time(double seconds);
    std::size_t one_shots_playing() const { return one_shots_.size(); }

    // Moves the clocks on by the real seconds of the frame; called by the audio system.
    void advance(double real_seconds, long long frame);
    // Adds what this source has under way to the frame's mix state, as heard from the listener.
    void mix_voices(std::vector<audio::VoiceState>& out, const Vec3& listener, const Vec3& listener_right) const;

private:
    struct Voice {
        AudioClipPtr clip;
        double position = 0;
        long long started_frame = 0;
        std::uint64_t id = 0;
        float scale = 1;  // a one-shot's volume scale
    };
    bool can_play(const char* what);
    void start_main();
    void join_system();
    void leave_system();
    // Moves a voice on; false once it has ended.
    bool advance_voice(Voice& v, double real_seconds, long long frame, bool loops) const;

    AudioClipPtr clip_;
    float volume_ = 1, pitch_ = 1, pan_stereo_ = 0, spatial_blend_ = 0;
    bool mute_ = false, loop_ = false, play_on_awake_ = true;
    float min_distance_ = 1, max_distance_ = 500;
    std::string rolloff_mode_ = "Logarithmic";

    std::optional<Voice> main_;
    std::vector<Voice> one_shots_;
    double delay_left_ = -1;  // < 0: no delayed start pending
    long long delay_frame_ = 0;
    bool paused_ = false;
    bool in_system_ = false;
};

}  // namespace engine
