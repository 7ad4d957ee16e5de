/*
 * Renders a JSON description of a sound into mono samples. synthesize checks the overall settings,
 * then for each layer has read_layer and read_notes turn the JSON into a Layer and a list of
 * Notes, plays those notes into a scratch buffer, filters it and adds it to the mix. The mix is
 * scaled to the wanted peak and its ends are smoothed, differently for loops and for single
 * sounds. A refused description returns false with a reason, and the output is written only after
 * the last layer has been accepted.
 */
#include "engine/media/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <vector>
#include <nlohmann/json.hpp>

namespace engine::audio {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

struct Note {
    double at, length;  // seconds
    double from, to;    // Hz
};

// The defaults leave an effect off: a rate of 0 skips vibrato or tremolo, and a corner of 0 skips
// its filter.
struct Layer {
    std::string wave = "sine";
    double from = 440, to = 440;
    double gain = 1;
    double at = 0, length = -1;
    double attack = 0.005, decay = 0, sustain = 1, release = 0.01;
    double vibrato_rate = 0, vibrato_depth = 0, tremolo_rate = 0, tremolo_depth = 0;
    double lowpass = 0, highpass = 0;
};

// A value of the wrong type counts as absent and gives the fallback, with no error.
double number(const Json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

// The frequency of a note name such as "C4" or "F#3"; false when it is not one.
bool note_frequency(const std::string& name, double& hz) {
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
    // Counted from C because octave numbers change at C, not at A.
    int semis = steps[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        semis += 1;
        ++i;
    } else if (name[i] == 'b') {
        semis -= 1;
        ++i;
    }
    // Exactly one digit must remain, so "C", "C#" and "C10" are refused.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return false;
    // A4 is (4 + 1) * 12 + 9 = 69, which the next line maps to 440 Hz; 12 steps more double it.
    // Flats may cross the octave: Cb4 is 59, the same as B3.
    int midi = (name[i] - '0' + 1) * 12 + semis;
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

// The loudness t seconds into a note that is held for hold seconds. Attack rises to 1, decay falls
// to sustain, and release fades to 0 after the hold.
double envelope(const Layer& l, double t, double hold) {
    auto level = [&](double u) {
        if (u < l.attack) return l.attack > 0 ? u / l.attack : 1.0;
        u -= l.attack;
        // With sustain 0.5 and decay 0.2, the level 0.1 seconds into the decay is 0.75.
        if (u < l.decay) return 1.0 - (1.0 - l.sustain) * u / l.decay;
        return l.sustain;
    };
    if (t < hold) return level(t);
    if (l.release <= 0) return 0.0;
    double r = (t - hold) / l.release;
    // The release starts from the level reached at the end of the hold, so a note let go in
    // mid-attack does not jump: attack 0.1 and hold 0.05 fade from 0.5.
    return r >= 1 ? 0.0 : level(hold) * (1.0 - r);
}

struct Noise {
    std::uint32_t state;
    double next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23, less 1, give -1 up to just below 1. The low bits of
        // such a generator repeat quickly and are dropped.
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

// The phase counts whole cycles, and only its fraction picks the place in the wave. Noise ignores
// it and draws a new value for each call.
double oscillator(const std::string& wave, double phase, Noise& noise) {
    double p = phase - std::floor(phase);
    if (wave == "square") return p < 0.5 ? 1.0 : -1.0;
    if (wave == "saw") return 2.0 * p - 1.0;
    if (wave == "triangle") return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    if (wave == "noise") return noise.next();
    return std::sin(kTau * p);
}

// The failing returns use the comma operator: they set why and yield false.
bool read_layer(const Json& j, double seconds, Layer& l, std::string& why) {
    if (!j.is_object()) return why = "each layer is an object", false;
    l.wave = j.value("wave", std::string("sine"));
    if (l.wave != "sine" && l.wave != "square" && l.wave != "saw" && l.wave != "triangle" && l.wave != "noise")
        return why = "unknown wave \"" + l.wave + "\"", false;
    if (auto f = j.find("freq"); f != j.end()) {
        if (f->is_number()) {
            l.from = l.to = f->get<double>();
        } else if (f->is_array() && f->size() == 2 && (*f)[0].is_number() && (*f)[1].is_number()) {
            l.from = (*f)[0].get<double>();
            l.to = (*f)[1].get<double>();
        } else {
            return why = "\"freq\" is Hz or [from, to]", false;
        }
    }
    // The glide divides by from and raises the ratio to a power, so both ends must be positive.
    if (l.from <= 0 || l.to <= 0) return why = "\"freq\" must be above 0", false;
    l.gain = number(j, "gain", 1);
    l.at = number(j, "at", 0);
    // By default the layer lasts from its start to the end of the sound.
    l.length = number(j, "length", seconds - l.at);
    auto pair = [&](const char* key, double& a, double& b) {
        auto v = j.find(key);
        if (v == j.end()) return true;
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) return false;
        a = (*v)[0].get<double>();
        b = (*v)[1].get<double>();
        return true;
    };
    if (!pair("vibrato", l.vibrato_rate, l.vibrato_depth) || !pair("tremolo", l.tremolo_rate, l.tremolo_depth))
        return why = "\"vibrato\" and \"tremolo\" are [rate, depth]", false;
    if (auto e = j.find("env"); e != j.end()) {
        if (!e->is_array() || e->size() != 4 || !std::all_of(e->begin(), e->end(), [](const Json& x) { return x.is_number(); }))
            return why = "\"env\" is [attack, decay, sustain, release]", false;
        l.attack = (*e)[0].get<double>();
        l.decay = (*e)[1].get<double>();
        l.sustain = (*e)[2].get<double>();
        l.release = (*e)[3].get<double>();
    }
    l.lowpass = number(j, "lowpass", 0);
    l.highpass = number(j, "highpass", 0);
    return true;
}

bool read_notes(const Json& j, const Layer& l, double bpm, std::vector<Note>& notes, std::string& why) {
    auto seq = j.find("notes");
    if (seq == j.end()) {
        // One note for the whole layer, shortened by the release so that the fade ends at the
        // layer's length: 1 second with release 0.01 is held for 0.99.
        notes.push_back({l.at, std::max(0.0, l.length - l.release), l.from, l.to});
        return true;
    }
    if (!seq->is_string() || bpm <= 0) return why = "\"notes\" is a string and needs \"bpm\"", false;
    // At 120 bpm a beat is 0.5 seconds, so "C4:0.5" takes 0.25 and is held for 0.225 with the
    // default legato. Above 1, notes run into the next.
    const double beat = 60.0 / bpm, legato = number(j, "legato", 0.9);
    const double shift = std::pow(2.0, number(j, "transpose", 0) / 12.0);
    std::istringstream tokens(seq->get<std::string>());
    double t = l.at;
    for (std::string tok; tokens >> tok;) {
        double beats = 1;
        if (auto colon = tok.find(':'); colon != std::string::npos) {
            beats = std::atof(tok.c_str() + colon + 1);
            tok.resize(colon);
        }
        // Text after the colon that is no number reads as 0 and is refused here; the negated test
        // also catches NaN.
        if (!(beats > 0)) return why = "a note lasts more than 0 beats", false;
        double hz = 0;
        if (tok == "x") {
            // An x plays the layer's own frequency or glide, for drums and the like, and is not
            // transposed.
            notes.push_back({t, beats * beat * legato, l.from, l.to});
        } else if (tok != "R") {
            if (!note_frequency(tok, hz)) return why = "not a note: \"" + tok + "\"", false;
            notes.push_back({t, beats * beat * legato, hz * shift, hz * shift});
        }
        // A rest adds no note but moves the time on as well.
        t += beats * beat;
    }
    return true;
}

}  // namespace

bool synthesize(const Json& d, ClipData& out, std::string* why) {
    std::string reason;
    auto fail = [&](const std::string& r) {
        if (why) *why = r;
        return false;
    };
    if (!d.is_object()) return fail("a sound is described by an object");
    const int rate = static_cast<int>(number(d, "rate", 22050));
    if (rate < 8000 || rate > 96000) return fail("\"rate\" must be 8000 to 96000");
    const double bpm = number(d, "bpm", 0);
    double seconds = number(d, "seconds", 0);
    // Beats win over seconds when there is a tempo: 8 beats at 120 bpm are 4 seconds.
    if (bpm > 0 && d.contains("beats")) seconds = number(d, "beats", 0) * 60.0 / bpm;
    if (!(seconds > 0) || seconds > 120) return fail("a sound needs \"seconds\" (or \"bpm\" and \"beats\") up to 120");
    const bool loop = d.value("loop", false);
    const std::size_t n = static_cast<std::size_t>(std::lround(seconds * rate));
    auto layers = d.find("layers");
    if (layers == d.end() || !layers->is_array() || layers->empty()) return fail("a sound needs \"layers\"");

    std::vector<double> mix(n, 0.0), layer(n);
    std::uint32_t seed = 0x5eed;
    for (const Json& j : *layers) {
        Layer l;
        std::vector<Note> notes;
        if (!read_layer(j, seconds, l, reason) || !read_notes(j, l, bpm, notes, reason)) return fail(reason);
        std::fill(layer.begin(), layer.end(), 0.0);
        // The seed starts from a fixed value and moves on with each layer, so the same description
        // gives the same noise and two noise layers differ.
        seed += 0x9e3779b9u;
        Noise noise{seed};
        for (const Note& note : notes) {
            // The release sounds after the held length, so it is rendered on top of it.
            const std::size_t count = static_cast<std::size_t>((note.length + l.release) * rate);
            const long long start = std::llround(note.at * rate);
            double phase = 0;
            for (std::size_t i = 0; i < count; ++i) {
                long long at = start + static_cast<long long>(i);
                // In a loop, a tail that passes the end is added at the start: with 1000 samples,
                // index 1005 lands on 5. Otherwise the note is cut at the end.
                if (loop) at %= static_cast<long long>(n);
                else if (at >= static_cast<long long>(n)) break;
                const double t = static_cast<double>(i) / rate;
                const double k = note.length > 0 ? std::min(1.0, t / note.length) : 1.0;
                // The glide is even in pitch, not in Hz: from 440 to 880 it passes 622 halfway. It
                // stays at the end frequency during the release.
                double hz = note.from * std::pow(note.to / note.from, k);
                // The depth is in semitones either way.
                if (l.vibrato_rate > 0) hz *= std::pow(2.0, l.vibrato_depth * std::sin(kTau * l.vibrato_rate * t) / 12.0);
                // The phase is summed step by step, so a changing frequency bends the wave without
                // breaks.
                phase += hz / rate;
                double v = oscillator(l.wave, phase, noise) * envelope(l, t, note.length);
                // Swings between full level and 1 - depth, starting at full.
                if (l.tremolo_rate > 0) v *= 1.0 - l.tremolo_depth * 0.5 * (1.0 - std::cos(kTau * l.tremolo_rate * t));
                layer[static_cast<std::size_t>(at)] += v;
            }
        }
        // One-pole filters; round a loop they run twice so that its start carries on from its end.
        auto filter = [&](double corner, bool low) {
            if (corner <= 0) return;
            // The share of the previous output that is kept: a corner of 1000 Hz at rate 22050
            // gives about 0.75.
            const double a = std::exp(-kTau * corner / rate);
            double y = 0;
            for (int pass = loop ? 2 : 1; pass > 0; --pass) {
                for (double& x : layer) {
                    const double lp = (1 - a) * x + a * y;
                    y = lp;
                    // The first pass round a loop only brings y to its value at the end; samples
                    // change in the last pass. The high-pass is what the low-pass takes away.
                    if (pass == 1) x = low ? lp : x - lp;
                }
            }
        };
        filter(l.lowpass, true);
        filter(l.highpass, false);
        for (std::size_t i = 0; i < n; ++i) mix[i] += layer[i] * l.gain;
    }
    double loudest = 0;
    for (double v : mix) loudest = std::max(loudest, std::fabs(v));
    // Since the mix is scaled to the peak, layer gains matter only relative to each other. A
    // silent mix gets 0 instead of a division by zero.
    const double scale = loudest > 0 ? number(d, "peak", 0.8) / loudest : 0;
    out.rate = rate;
    out.channels = 1;
    out.samples.resize(n);
    // Round a loop the end meets the start without a step: the jump between them is spread over 10 ms
    // either side of the seam.
    if (loop && n > 2) {
        // Half the length at most, so that the two sides never overlap.
        const std::size_t span = std::min(n / 2, static_cast<std::size_t>(rate / 100));
        const double jump = mix[0] - mix[n - 1];
        for (std::size_t k = 0; k < span; ++k) {
            // The weight is just under a half at the seam and shrinks away from it. Both sides
            // move towards each other, leaving 1 / (span + 1) of the jump: with 220 samples,
            // 1/221.
            const double w = 0.5 * static_cast<double>(span - k) / static_cast<double>(span + 1);
            mix[k] -= jump * w;
            mix[n - 1 - k] += jump * w;
        }
    }
    // A sound that does not loop fades out over its last 5 ms, so a note cut by the end does not click.
    const std::size_t fade = loop ? 0 : std::min(n, static_cast<std::size_t>(rate / 200));
    for (std::size_t i = 0; i < n; ++i) {
        double v = mix[i] * scale;
        // At rate 22050 the fade is 110 samples; the factor runs from 109/110 down to 0 on the
        // last one.
        if (i + fade >= n && fade > 0) v *= static_cast<double>(n - 1 - i) / static_cast<double>(fade);
        out.samples[i] = static_cast<float>(v);
    }
    return true;
}

}  // namespace engine::audio
