// Vethra's voice and the sounds of her errands and catches, synthesized: a
// low lullaby hummed through the nose, breathy whispers, a cracked laugh and
// the shriek she lets out when she has the player.
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/hunters/VethraParts.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthCache.h"

namespace hh::content::hunters {

namespace {

using Buf = Synth::Buffer;

float midi(int note) { return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f); }

/// A sung vowel: a buzzing source shaped by two formants, with a slow swell.
Buf vowel(float seconds, float hz, float formant1, float formant2, float amplitude) {
    Buf src = Synth::Saw(seconds, hz, 1);
    Synth::Mix(src, Synth::Saw(seconds, hz * 1.004f, 0.6f));  // a second voice a hair off: unsteady
    Buf a = src, b = src;
    Synth::BandPass(a, formant1, 4);
    Synth::BandPass(b, formant2, 6);
    Synth::Mix(a, b, 0, 0.5f);
    Synth::Envelope(a, {0.12f, 0.1f, 0.8f, std::min(0.25f, seconds / 3)});
    Synth::Gain(a, amplitude);
    return a;
}

Buf hum(const int* notes, int count, float noteLength) {
    Buf out;
    for (int i = 0; i < count; ++i) Synth::Mix(out, vowel(noteLength * 1.1f, midi(notes[i]), 300, 900, 1), noteLength * float(i));
    Synth::LowPass(out, 1800);
    Synth::FadeOut(out, 0.4f);
    return out;
}

Buf whisper(int syllables, uint32_t seed) {
    Buf out;
    for (int i = 0; i < syllables; ++i) {
        Buf s = Synth::PinkNoise(0.16f + 0.05f * float(i % 3), 1, seed + uint32_t(i));
        Synth::BandPass(s, 2200 + 500 * float(i % 2), 2);
        Synth::Envelope(s, {0.03f, 0.05f, 0.6f, 0.06f});
        Synth::Mix(out, s, 0.22f * float(i));
    }
    Synth::HighPass(out, 600);
    return out;
}

Buf laugh(float hz) {
    Buf out;
    for (int i = 0; i < 6; ++i) {
        Buf h = vowel(0.14f, hz * (1 - 0.03f * float(i)), 650, 1100, 1);
        Synth::Mix(h, Synth::WhiteNoise(0.14f, 0.15f, 40 + uint32_t(i)));
        Synth::Decay(h, 0.07f);
        Synth::Mix(out, h, 0.19f * float(i));
    }
    return out;
}

Buf shriek(float seconds) {
    Buf s = Synth::Chirp(Synth::Wave::Saw, seconds, 650, 1500, 0.7f);
    Synth::Mix(s, Synth::Chirp(Synth::Wave::Square, seconds, 980, 2100, 0.25f));
    Buf rasp = Synth::WhiteNoise(seconds, 0.5f, 91);
    Synth::BandPass(rasp, 3000, 1.5f);
    Synth::Mix(s, rasp);
    Synth::BandPass(s, 1400, 0.7f);
    Synth::Envelope(s, {0.02f, 0.15f, 0.8f, seconds * 0.4f});
    return s;
}

Buf thud(float seconds, uint32_t seed) {
    Buf t = Synth::WhiteNoise(seconds, 1, seed);
    Synth::LowPass(t, 220);
    Synth::Mix(t, Synth::Chirp(Synth::Wave::Sine, seconds, 90, 40, 0.8f));
    Synth::Decay(t, seconds / 4);
    return t;
}

// Each clip is made once and kept (see SynthCache): its recipe names the maker
// with its arguments. Bump the version when any maker here changes its sound.
constexpr int kRecipeVersion = 1;

AudioClipRef keep(const char* name, std::string_view maker, std::vector<double> args, float peak,
                  const SynthCache::Maker& make) {
    return SynthCache::NormalizedClip(name, maker, kRecipeVersion, std::move(args), peak, make);
}

/// A piano note: a few harmonics that die away, the higher ones sooner.
Buf pianoNote(int note, float seconds) {
    const float f = midi(note);
    Buf n;
    const float parts[][2] = {{1, 1}, {2, 0.45f}, {3, 0.2f}, {4, 0.1f}};
    for (auto& p : parts) {
        Buf h = Synth::Sine(seconds, f * p[0], p[1]);
        Synth::Decay(h, 0.9f / p[0]);
        Synth::Mix(n, h);
    }
    Buf hammer = Synth::WhiteNoise(0.02f, 0.15f, uint32_t(note));
    Synth::LowPass(hammer, 2000);
    Synth::Mix(n, hammer);
    Synth::FadeIn(n, 0.003f);
    Synth::FadeOut(n, 0.05f);
    return n;
}

}  // namespace

std::vector<AudioClipRef> VethraVoice() {
    static const int lullaby[] = {57, 60, 59, 57, 52, 55, 57};
    static const int sigh[] = {64, 62, 60, 59};
    std::vector<AudioClipRef> v;
    v.push_back(keep("VethraSounds", "hum-lullaby", {0.45}, 0.7f, [] { return hum(lullaby, 7, 0.45f); }));
    v.push_back(keep("VethraSounds", "hum-sigh", {0.6}, 0.6f, [] { return hum(sigh, 4, 0.6f); }));
    v.push_back(keep("VethraSounds", "whisper", {7, 201}, 0.6f, [] { return whisper(7, 201); }));
    v.push_back(keep("VethraSounds", "whisper", {4, 231}, 0.55f, [] { return whisper(4, 231); }));
    v.push_back(keep("VethraSounds", "laugh", {190}, 0.7f, [] { return laugh(190); }));
    v.push_back(keep("VethraSounds", "shriek", {0.7}, 0.65f, [] { return shriek(0.7f); }));
    return v;
}

AudioClipRef PianoMelody() {
    return keep("PianoSounds", "piano-waltz", {}, 0.6f, [] {
        // A slow waltz in A minor, left hand on the beat, right hand on top; a little out of tune.
        static const int right[] = {76, 75, 76, 71, 74, 72, 69, 0, 60, 64, 69, 71, 0, 64, 68, 71, 72};
        static const int left[] = {45, 52, 57, 40, 52, 56, 45, 52, 57, 40, 52, 56};
        const float beat = 0.38f;
        Buf out;
        for (int i = 0; i < int(std::size(right)); ++i)
            if (right[i]) Synth::Mix(out, pianoNote(right[i], 1.4f), beat * float(i), 0.8f);
        for (int i = 0; i < int(std::size(left)); ++i)
            Synth::Mix(out, pianoNote(left[i], 1.6f), beat * 1.5f * float(i), 0.5f);
        Synth::FadeOut(out, 0.8f);
        return out;
    });
}

AudioClipRef CaughtSound() {
    return keep("GetCaught", "caught", {}, 0.9f, [] {
        Buf s = shriek(1.1f);
        Buf low = Synth::Saw(1.6f, midi(33), 0.6f);
        Synth::Mix(low, Synth::Saw(1.6f, midi(34), 0.5f));  // a semitone rub under the shriek
        Synth::LowPass(low, 400);
        Synth::Envelope(low, {0.01f, 0.3f, 0.6f, 0.8f});
        Synth::Mix(s, low);
        return s;
    });
}

AudioClipRef CaughtOnBedSound() {
    return keep("GetCaughtOnBed", "caught-on-bed", {}, 0.85f, [] {
        Buf s = whisper(3, 301);
        Synth::Mix(s, laugh(160), 0.7f);
        Buf low = Synth::Saw(1.5f, midi(31), 0.5f);
        Synth::LowPass(low, 300);
        Synth::Envelope(low, {0.2f, 0.3f, 0.6f, 0.6f});
        Synth::Mix(s, low, 0.6f);
        return s;
    });
}

AudioClipRef PlayerHitSound() {
    return keep("PlayerGetHit", "thud", {0.5, 17}, 0.95f, [] { return thud(0.5f, 17); });
}

AudioClipRef BodyFallSound() {
    return keep("RagDollSounds", "body-fall", {}, 0.9f, [] {
        // The heavy body first, the arms and the bat a moment after, and the boards answering.
        Buf b = thud(0.5f, 501);
        Synth::Mix(b, thud(0.25f, 502), 0.12f, 0.5f);
        Buf rattle = Synth::WhiteNoise(0.3f, 1, 503);
        Synth::BandPass(rattle, 700, 3);
        Synth::Decay(rattle, 0.08f);
        Synth::Mix(b, rattle, 0.05f, 0.3f);
        return b;
    });
}

std::vector<AudioClipRef> VethraSteps() {
    std::vector<AudioClipRef> steps;
    for (uint32_t i = 0; i < 4; ++i) {
        steps.push_back(keep("VethraStep", "step-creak", {double(i)}, 0.7f, [i] {
            Buf b = thud(0.18f + 0.02f * float(i), 301 + i);
            // the board's creak on top of the heel
            Buf creak = Synth::WhiteNoise(0.18f, 1, 401 + i);
            Synth::BandPass(creak, 900 + 150 * float(i), 4);
            Synth::Decay(creak, 0.05f);
            Synth::Mix(b, creak, 0, 0.25f);
            return b;
        }));
    }
    return steps;
}

}  // namespace hh::content::hunters
