// The side creatures' sounds, synthesized and kept by their recipes. The baby
// is high and wet: giggles, a gurgle, a wail, a snap of gums and a shriek as
// it bites, and the slap of small palms. The skeleton is dry: a rattle of
// bones, a hiss, the whoosh of its curse and clacking steps. The santa rings:
// sleigh bells and a cackle when it finds the player, a snarl, and a bell
// with every quick step.
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "content/creatures/CreatureParts.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthCache.h"

namespace hh::content::creatures {

namespace {

using Buf = Synth::Buffer;

// Bump when any maker here changes its sound.
constexpr int kRecipeVersion = 1;

// Several clips share a name (three are "BabySounds"), so the maker string and the arguments are
// what tell recipes apart. A maker that captures a value must also pass it in args, as the step
// sounds do with i.
AudioClipRef keep(const char* name, std::string_view maker, std::vector<double> args, float peak,
                  const SynthCache::Maker& make) {
    return SynthCache::NormalizedClip(name, maker, kRecipeVersion, std::move(args), peak, make);
}

/// A child's vowel: a high buzzing source through two formants.
Buf cry(float seconds, float fromHz, float toHz, float formant) {
    // The filters work in place, so the source is copied first and each copy gets one formant. The
    // second lies at 2.6 times the first at half level: 900 Hz is paired with 2340 Hz.
    Buf src = Synth::Chirp(Synth::Wave::Saw, seconds, fromHz, toHz, 1);
    Buf a = src, b = src;
    Synth::BandPass(a, formant, 3);
    Synth::BandPass(b, formant * 2.6f, 5);
    Synth::Mix(a, b, 0, 0.5f);
    Synth::Envelope(a, {0.03f, 0.05f, 0.8f, seconds * 0.3f});
    return a;
}

Buf giggle() {
    Buf out;
    // Five cries of 0.09 s start 0.13 s apart, leaving a short gap between them. Each starts 20 Hz
    // below the one before, from 620 down to 540. Mix lengthens the buffer, which begins empty.
    for (int i = 0; i < 5; ++i) Synth::Mix(out, cry(0.09f, 620 - 20 * float(i), 560 - 20 * float(i), 900), 0.13f * float(i));
    return out;
}

Buf gurgle() {
    Buf out = cry(0.6f, 380, 300, 700);
    Buf wet = Synth::WhiteNoise(0.6f, 0.5f, 71);
    Synth::BandPass(wet, 500, 6);
    Synth::Mix(out, wet);
    return out;
}

Buf wail() {
    Buf out = cry(1.2f, 480, 700, 1100);
    // The falling cry enters at 1.1 s, 0.1 s before the rising one ends, so the voice does not
    // break; the whole lasts 1.7 s.
    Synth::Mix(out, cry(0.6f, 700, 420, 1100), 1.1f);
    return out;
}

Buf snap(uint32_t seed) {
    Buf s = Synth::WhiteNoise(0.06f, 1, seed);
    Synth::HighPass(s, 1500);
    Synth::Decay(s, 0.015f);
    return s;
}

Buf thud(float seconds, float cutoff, uint32_t seed) {
    Buf t = Synth::WhiteNoise(seconds, 1, seed);
    Synth::LowPass(t, cutoff);
    // The decay is tied to the length, so short and long thuds fade in the same proportion.
    Synth::Decay(t, seconds / 4);
    return t;
}

Buf bell(float hz, float seconds) {
    Buf b = Synth::Sine(seconds, hz, 0.6f);
    // The upper partials are not whole multiples of the base tone, which makes it ring like metal
    // and not like a string.
    Synth::Mix(b, Synth::Sine(seconds, hz * 2.76f, 0.3f));
    Synth::Mix(b, Synth::Sine(seconds, hz * 5.4f, 0.15f));
    Synth::Decay(b, seconds / 4);
    return b;
}

// Clicks come every 45 ms, with odd ones 10 ms late so that the beat is uneven, and the level
// falls towards half. For 0.15 s there are four, at 0, 0.055, 0.09 and 0.145 s, with gains 1,
// 0.85, 0.7 and 0.55. The last click rings on a little past the given length.
Buf rattle(float seconds, uint32_t seed) {
    Buf out;
    for (int i = 0; i * 0.045f < seconds; ++i) {
        Buf c = Synth::WhiteNoise(0.03f, 1, seed + uint32_t(i));
        Synth::BandPass(c, 2400 + 300 * float(i % 3), 4);
        Synth::Decay(c, 0.008f);
        Synth::Mix(out, c, 0.045f * float(i) + 0.01f * float(i % 2), 1 - 0.5f * float(i) * 0.045f / seconds);
    }
    return out;
}

}  // namespace

AudioClipRef BabyBiteSound() {
    return keep("BabyBite", "baby-bite", {}, 0.95f, [] {
        Buf b = snap(11);
        Synth::Mix(b, snap(12), 0.08f);
        // The shriek rises from 900 to 1300 Hz and starts just after the second snap, so both
        // snaps are heard first.
        Synth::Mix(b, cry(0.5f, 900, 1300, 1400), 0.1f, 0.8f);
        return b;
    });
}

std::vector<AudioClipRef> BabyVoice() {
    return {keep("BabySounds", "baby-giggle", {}, 0.8f, giggle), keep("BabySounds", "baby-gurgle", {}, 0.7f, gurgle),
            keep("BabySounds", "baby-wail", {}, 0.85f, wail)};
}

AudioClipRef BabyEating() {
    return keep("EatSounds", "baby-chew", {}, 0.6f, [] {
        Buf out;
        for (int i = 0; i < 4; ++i) {
            Buf c = Synth::WhiteNoise(0.12f, 1, 200 + uint32_t(i));
            // The pitch alternates between 450 and 530 Hz and each chew has its own seed, so the
            // four do not sound like one repeated.
            Synth::BandPass(c, 450 + 80 * float(i % 2), 3);
            Synth::Envelope(c, {0.02f, 0.03f, 0.6f, 0.05f});
            Synth::Mix(out, c, 0.25f * float(i));
        }
        return out;
    });
}

std::vector<AudioClipRef> BabySteps() {
    std::vector<AudioClipRef> steps;
    for (uint32_t i = 0; i < 3; ++i)
        steps.push_back(keep("BabyStep", "baby-pat", {double(i)}, 0.5f, [i] {
            // The three pats differ in brightness (1400, 1600 and 1800 Hz) and in noise seed; a
            // faint snap gives the slap its edge.
            Buf p = thud(0.08f, 1400 + 200 * float(i), 30 + i);
            Synth::Mix(p, snap(40 + i), 0, 0.3f);
            return p;
        }));
    return steps;
}

std::vector<AudioClipRef> SkeletonVoice() {
    return {keep("SkeletonFindPlayerSounds", "skeleton-rattle", {}, 0.85f, [] {
                Buf b = rattle(0.9f, 500);
                Buf hiss = Synth::WhiteNoise(0.9f, 0.4f, 510);
                Synth::HighPass(hiss, 3000);
                Synth::Envelope(hiss, {0.2f, 0.2f, 0.6f, 0.3f});
                Synth::Mix(b, hiss, 0.2f);
                return b;
            }),
            keep("SkeletonFindPlayerSounds", "skeleton-clack", {}, 0.85f, [] {
                Buf b;
                // The four clacks start at 0, 0.11, 0.22 and 0.33 s, and the last is over by 0.4
                // s, before the rattle enters at 0.45.
                for (int i = 0; i < 4; ++i) Synth::Mix(b, thud(0.07f, 2500, 520 + uint32_t(i)), 0.11f * float(i));
                Synth::Mix(b, rattle(0.5f, 530), 0.45f, 0.7f);
                return b;
            })};
}

AudioClipRef SkeletonCurseSound() {
    return keep("SkeletonAttract", "skeleton-curse", {}, 0.9f, [] {
        Buf w = Synth::PinkNoise(1.2f, 1, 600);
        Synth::BandPass(w, 800, 1.2f);
        Synth::Envelope(w, {0.3f, 0.2f, 0.7f, 0.5f});
        // A low tone sinking from 120 to 60 Hz runs under the noise for the same 1.2 s and gives
        // the whoosh its weight.
        Synth::Mix(w, Synth::Chirp(Synth::Wave::Sine, 1.2f, 120, 60, 0.5f));
        return w;
    });
}

std::vector<AudioClipRef> SkeletonSteps() {
    std::vector<AudioClipRef> steps;
    for (uint32_t i = 0; i < 3; ++i)
        steps.push_back(keep("SkeletonStep", "skeleton-step", {double(i)}, 0.55f, [i] {
            Buf s = thud(0.06f, 3000, 700 + i);
            // A 0.15 s rattle uses four seeds in a row, so steps of 10 keep the variants' noise
            // apart: 710 to 713, then 720 to 723.
            Synth::Mix(s, rattle(0.15f, 710 + 10 * i), 0.03f, 0.4f);
            return s;
        }));
    return steps;
}

std::vector<AudioClipRef> SantaVoice() {
    AudioClipRef found = keep("SantaSounds", "santa-found", {}, 0.85f, [] {
        Buf b;
        // Six bells of 0.4 s start 0.07 s apart and ring over one another, running twice through
        // 1900, 2020 and 2140 Hz.
        for (int i = 0; i < 6; ++i) Synth::Mix(b, bell(1900 + 120 * float(i % 3), 0.4f), 0.07f * float(i));
        Buf cackle;
        for (int i = 0; i < 5; ++i) Synth::Mix(cackle, cry(0.1f, 520, 460, 1200), 0.12f * float(i));
        // The cackle is built in its own buffer so it can be shifted as a whole; it begins
        // together with the last bell.
        Synth::Mix(b, cackle, 0.35f);
        return b;
    });
    AudioClipRef bite = keep("SantaSounds", "santa-bite", {}, 0.95f, [] {
        Buf b = snap(800);
        Synth::Mix(b, snap(801), 0.05f);
        Synth::Mix(b, cry(0.35f, 300, 200, 600), 0.05f, 0.7f);
        return b;
    });
    AudioClipRef growl = keep("SantaSounds", "santa-growl", {}, 0.8f, [] {
        Buf g = Synth::Saw(0.9f, 95, 1);
        // Two saws 2 Hz apart drift in and out of step twice a second, which gives the growl its
        // throb.
        Synth::Mix(g, Synth::Saw(0.9f, 97, 0.8f));
        Synth::LowPass(g, 700);
        Synth::Envelope(g, {0.1f, 0.2f, 0.7f, 0.3f});
        Synth::Mix(g, bell(2100, 0.4f), 0.5f, 0.4f);
        return g;
    });
    // The order is fixed as found, bite, growl, as the header lists them; keep it when adding a
    // sound.
    return {found, bite, growl};
}

std::vector<AudioClipRef> SantaSteps() {
    std::vector<AudioClipRef> steps;
    for (uint32_t i = 0; i < 3; ++i)
        steps.push_back(keep("SantaStep", "santa-step", {double(i)}, 0.5f, [i] {
            Buf s = thud(0.07f, 1800, 900 + i);
            // The bell rises with the variant, 2000, 2150 and 2300 Hz, and is kept at about a
            // third so the footfall leads.
            Synth::Mix(s, bell(2000 + 150 * float(i), 0.25f), 0, 0.35f);
            return s;
        }));
    return steps;
}

}  // namespace hh::content::creatures
