#pragma once

#include <string>

#include "engine/core/Fields.hpp"
#include "engine/media/Mixer.hpp"

// Sounds made from small descriptions: oscillators and noise shaped by envelopes and filters, played
// as one sweep or as a sequence of notes. The same description always gives the same samples.
//
// A description (JSON object):
//   "rate"     samples a second (default 22050); mono
//   "seconds"  length; or "bpm" with "beats" for music (length = beats x 60 / bpm)
//   "loop"     true: what runs past the end comes round to the start, so the clip loops seamlessly
//   "peak"     the loudest sample after mixing the layers (default 0.8)
//   "layers"   list of layers, each:
//     "wave"     "sine", "square", "saw", "triangle" or "noise"
//     "freq"     Hz, or [from, to] swept over each note (exponentially)
//     "gain"     relative level (default 1)
//     "at", "length"  where the layer sounds, seconds (default: all of it)
//     "env"      [attack, decay, sustain level, release] seconds/level (default [0.005, 0, 1, 0.01])
//     "vibrato"  [rate Hz, depth semitones];  "tremolo" [rate Hz, depth 0..1]
//     "lowpass", "highpass"  one-pole filter corners in Hz
//     "notes"    with "bpm": tokens "C4", "F#3:2" (beats), "R" (rest), "x" (a hit at "freq");
//                each note is one envelope; "legato" (default 0.9) of its beats sounds
//     "transpose" semitones for the notes
namespace engine::audio {

// The samples, or false with the reason when the description does not fit.
bool synthesize(const Json& description, ClipData& out, std::string* why);

}  // namespace engine::audio
