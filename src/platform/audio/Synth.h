// The synthesis toolkit: the game's footsteps, creaks, thuds, bells, voices
// and music are built from these pieces by the content code, so the game
// ships no recorded sound.
//
//   auto thud = Synth::WhiteNoise(0.25f, 1.0f, 7);
//   Synth::LowPass(thud, 300);
//   Synth::Decay(thud, 0.06f);
//   Synth::Normalize(thud, 0.8f);
//   AudioClipRef clip = Synth::Clip("WoodStep_Player", std::move(thud));
//
// Buffers are mono float at AudioClip::kRate. Noise draws from its own seeded
// generator, never the game's, so a sound is the same every run and making
// sounds does not change what the game draws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace hh {

class Synth {
public:
    using Buffer = std::vector<float>;
    static constexpr int kRate = AudioClip::kRate;

    enum class Wave { Sine, Square, Saw, Triangle };

    /// Attack, decay and release in seconds, sustain level 0 to 1. The release ends
    /// with the buffer; the sustain fills what the other three leave.
    struct Adsr {
        float attack = 0.01f, decay = 0.1f, sustain = 0.7f, release = 0.2f;
    };

    /// Samples in `seconds` (never negative).
    static int Frames(float seconds);

    // ---- sources ----
    static Buffer Silence(float seconds);
    static Buffer WhiteNoise(float seconds, float amplitude = 1, uint32_t seed = 1);
    /// Noise falling 3 dB per octave: softer, like wind or a distant crowd. Its peak is `amplitude`.
    static Buffer PinkNoise(float seconds, float amplitude = 1, uint32_t seed = 1);
    /// A steady tone. `duty` is the high share of a square wave, 0 to 1. [Units: hz Hz]
    static Buffer Tone(Wave wave, float seconds, float hz, float amplitude = 1, float duty = 0.5f);
    static Buffer Sine(float seconds, float hz, float amplitude = 1) { return Tone(Wave::Sine, seconds, hz, amplitude); }
    static Buffer Square(float seconds, float hz, float amplitude = 1, float duty = 0.5f) {
        return Tone(Wave::Square, seconds, hz, amplitude, duty);
    }
    static Buffer Saw(float seconds, float hz, float amplitude = 1) { return Tone(Wave::Saw, seconds, hz, amplitude); }
    /// A tone gliding from `fromHz` to `toHz` evenly in pitch (exponentially in Hz).
    static Buffer Chirp(Wave wave, float seconds, float fromHz, float toHz, float amplitude = 1);

    // ---- shaping, in place ----
    static void Envelope(Buffer& b, const Adsr& env);
    /// Exponential fall to 1/e every `timeConstant` seconds (bells, thuds, plucks).
    static void Decay(Buffer& b, float timeConstant);
    static void FadeIn(Buffer& b, float seconds);
    static void FadeOut(Buffer& b, float seconds);
    /// One-pole filters; `cutoffHz` is where they are 3 dB down.
    static void LowPass(Buffer& b, float cutoffHz);
    static void HighPass(Buffer& b, float cutoffHz);
    /// A two-pole band-pass with unit gain at `centreHz`; higher `q` is narrower. [Limit: q > 0]
    static void BandPass(Buffer& b, float centreHz, float q = 1);
    static void Gain(Buffer& b, float gain);
    /// Scales so the loudest sample is `peak` (nothing for a silent buffer).
    static void Normalize(Buffer& b, float peak = 0.9f);

    // ---- combining ----
    /// Adds `add` times `gain` into `into` from `atSeconds` on, growing `into` as needed.
    static void Mix(Buffer& into, const Buffer& add, float atSeconds = 0, float gain = 1);
    static void Append(Buffer& into, const Buffer& add);

    // ---- reading ----
    static float Peak(const Buffer& b);
    static float Rms(const Buffer& b);

    /// The finished clip; samples are clamped to -1..1.
    static AudioClipRef Clip(std::string name, Buffer samples);
};

}  // namespace hh
