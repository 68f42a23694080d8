// The sounds of Vovuvad and of the Remake hunter, synthesized: his growls
// are low, rough saws through a narrow throat, his laugh a wheeze that
// breaks into coughs; the radio plays a scratchy waltz, the alarm clock
// rings hard and metallic; the Remake's blows are wet and close.
#include <cmath>
#include <string_view>
#include <utility>

#include "content/variants/VariantParts.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthCache.h"

namespace hh::content::variants {

namespace {

using Buf = Synth::Buffer;

// Goes with every clip that keep() asks for, so a new number touches all the sounds here, not one.
constexpr int kRecipeVersion = 1;

// Equal temperament around note 69 at 440 Hz; twelve notes lower halves the pitch, so note 57
// gives 220 Hz.
float midi(int note) { return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f); }

// `make` takes no parameters, so `args` only describes the recipe to the cache. A number changed
// inside a lambda does not change `args` by itself.
AudioClipRef keep(const char* name, std::string_view maker, std::vector<double> args, float peak,
                  const SynthCache::Maker& make) {
    return SynthCache::NormalizedClip(name, maker, kRecipeVersion, std::move(args), peak, make);
}

/// A rough voiced sound: two saws a little apart through one throat formant.
Buf growl(float seconds, float hz, float formant, uint32_t seed) {
    // The second saw runs 1.3% higher, so the two beat slowly against each other: 58 Hz against
    // about 58.75 Hz gives some three beats in four seconds.
    Buf b = Synth::Saw(seconds, hz, 1);
    Synth::Mix(b, Synth::Saw(seconds, hz * 1.013f, 0.8f));
    Synth::Mix(b, Synth::PinkNoise(seconds, 0.35f, seed));
    Synth::BandPass(b, formant, 3);
    Synth::LowPass(b, 1400);
    Synth::Envelope(b, {0.08f, 0.2f, 0.8f, seconds / 3});
    return b;
}

// Breaths of 0.16 s start every 0.2 s, leaving short gaps, and each is 4 Hz lower than the last:
// six breaths fall from 110 to 90 Hz and end at 1.16 s. The offset of 20 keeps the two noise seeds
// apart for up to twenty breaths.
Buf wheeze(int breaths, uint32_t seed) {
    Buf out;
    for (int i = 0; i < breaths; ++i) {
        Buf h = growl(0.16f, 110 - 4 * float(i), 700, seed + uint32_t(i));
        Synth::Mix(h, Synth::WhiteNoise(0.16f, 0.4f, seed + 20 + uint32_t(i)));
        Synth::Decay(h, 0.08f);
        Synth::Mix(out, h, 0.2f * float(i));
    }
    return out;
}

// The decay is a quarter of the length, so a longer thud also rings longer: 0.28 s decays at 0.07.
Buf thud(float seconds, uint32_t seed) {
    Buf b = Synth::Sine(seconds, 60, 1);
    Synth::Mix(b, Synth::PinkNoise(seconds, 0.6f, seed));
    Synth::LowPass(b, 300);
    Synth::Decay(b, seconds / 4);
    return b;
}

Buf bellStrike(float hz, float seconds) {
    Buf b;
    // Overtones that are not whole multiples of the base sound like metal rather than a musical
    // note. The higher ones are weaker and die sooner: in a 0.18 s strike the base decays at 0.09,
    // the top one at about 0.017.
    for (float partial : {1.0f, 2.76f, 5.4f}) {
        Buf p = Synth::Square(seconds, hz * partial, 1 / partial);
        Synth::Decay(p, seconds / (2 * partial));
        Synth::Mix(b, p);
    }
    return b;
}

Buf splat(uint32_t seed) {
    Buf b = Synth::WhiteNoise(0.25f, 1, seed);
    Synth::BandPass(b, 900, 1.5f);
    Synth::Decay(b, 0.05f);
    // The next seed gives the thud noise of its own instead of a repeat of the splash.
    Synth::Mix(b, thud(0.2f, seed + 1), 0, 0.7f);
    return b;
}

}  // namespace

std::vector<AudioClipRef> VovuvadGrowls() {
    std::vector<AudioClipRef> v;
    v.push_back(keep("VovuvadSounds", "vovuvad-growl", {0.9, 58}, 0.85f, [] { return growl(0.9f, 58, 420, 11); }));
    // Same name and maker as the first growl, so `args` is what tells the two apart. The second
    // voice enters at 0.45 s, before the first ends at 0.5 s, and the growl drops without a gap.
    v.push_back(keep("VovuvadSounds", "vovuvad-growl", {1.3, 52}, 0.85f, [] {
        Buf b = growl(0.5f, 66, 500, 12);
        Synth::Mix(b, growl(0.8f, 52, 380, 13), 0.45f);
        return b;
    }));
    return v;
}

std::vector<AudioClipRef> VovuvadLaughs() {
    return {keep("VovuvadLaugh", "vovuvad-wheeze", {6}, 0.8f, [] { return wheeze(6, 31); }),
            keep("VovuvadLaugh", "vovuvad-wheeze", {9}, 0.8f, [] {
                Buf b = wheeze(5, 41);
                Synth::Mix(b, thud(0.3f, 45), 1.1f, 0.5f);  // a cough at the end
                return b;
            })};
}

AudioClipRef VovuvadCaughtSound() {
    // The wheeze starts at 0.9 s and its fourth breath ends at 1.66 s, so the laugh outlasts the
    // 1.4 s growl.
    return keep("GetVovuvadCaught", "vovuvad-caught", {}, 0.95f, [] {
        Buf b = growl(1.4f, 48, 360, 51);
        Synth::Mix(b, thud(0.5f, 52), 0.5f);
        Synth::Mix(b, wheeze(4, 53), 0.9f, 0.6f);
        return b;
    });
}

AudioClipRef VovuvadCaughtOnBedSound() {
    return keep("GetVovuvadCaughtOnBed", "vovuvad-caught-bed", {}, 0.9f, [] {
        Buf b = wheeze(3, 61);
        Synth::Mix(b, growl(1.0f, 50, 400, 62), 0.5f);
        return b;
    });
}

AudioClipRef RadioSong() {
    return keep("VethrasHouseSong", "radio-waltz", {}, 0.5f, [] {
        // Three bars of a slow waltz, over and over on a worn record: oom-pah-pah under a thin tune.
        static const int tune[] = {76, 79, 84, 83, 79, 76, 74, 77, 81, 79, 74, 71};
        static const int bass[] = {48, 43, 41, 43};
        const float beat = 0.42f;
        Buf b;
        for (int i = 0; i < 12; ++i) {
            // A tenth longer than the beat, so each note runs a little into the next.
            Buf n = Synth::Square(beat * 1.1f, midi(tune[i]), 0.35f, 0.3f);
            Synth::Envelope(n, {0.01f, 0.1f, 0.5f, 0.15f});
            Synth::Mix(b, n, beat * float(i));
            const bool downbeat = i % 3 == 0;
            // i / 3 is the bar and picks its bass note; the two later beats play it an octave up
            // at half the strength. Bar 1 (i = 3 to 5) plays 43, 55, 55.
            Buf low = Synth::Sine(beat, midi(downbeat ? bass[(i / 3) % 4] : bass[(i / 3) % 4] + 12), downbeat ? 0.6f : 0.3f);
            Synth::Decay(low, beat / 2);
            Synth::Mix(b, low, beat * float(i));
        }
        // The hiss lasts 5.25 s while the last note ends near 5.08 s, so the hiss sets the length
        // of the loop.
        Synth::Mix(b, Synth::WhiteNoise(beat * 12.5f, 0.05f, 71));
        Synth::BandPass(b, 1500, 0.7f);  // the little speaker
        return b;
    });
}

AudioClipRef BellSound() {
    return keep("Bell", "alarm-bell", {}, 0.9f, [] {
        Buf b;
        // Strikes come every 0.075 s but ring for 0.18 s, so they overlap into one clatter,
        // swinging between 1520 and 1480 Hz.
        for (int i = 0; i < 24; ++i) Synth::Mix(b, bellStrike(i % 2 ? 1480 : 1520, 0.18f), 0.075f * float(i));
        return b;
    });
}

AudioClipRef SnoreSound() {
    return keep("Snore", "vovuvad-snore", {}, 0.5f, [] {
        Buf b = growl(1.6f, 38, 260, 81);
        // Stretches the clip to 3 s, past the outward breath that ends at 2.9 s, so the loop keeps
        // a short rest before the next snore.
        Synth::Mix(b, Synth::Silence(1.4f), 1.6f);
        Buf out = Synth::PinkNoise(1.2f, 0.6f, 82);
        Synth::LowPass(out, 700);
        Synth::Envelope(out, {0.3f, 0.2f, 0.6f, 0.5f});
        Synth::Mix(b, out, 1.7f, 0.5f);
        return b;
    });
}

std::vector<AudioClipRef> VovuvadSteps() {
    std::vector<AudioClipRef> v;
    // Each step is a little longer than the one before (0.28, 0.31, 0.34 s) and has its own noise,
    // so footfalls differ.
    for (uint32_t i = 0; i < 3; ++i)
        v.push_back(keep("VovuvadStep", "vovuvad-step", {double(i)}, 0.8f, [i] { return thud(0.28f + 0.03f * float(i), 90 + i); }));
    return v;
}

AudioClipRef GunBackSound() {
    return keep("VovuvadPickUpGun", "pump-clack", {}, 0.7f, [] {
        Buf b;
        // Two clicks 0.16 s apart, the second lower (1800 Hz after 2400), make the back and forth
        // of a pump.
        for (int i = 0; i < 2; ++i) {
            Buf c = Synth::WhiteNoise(0.06f, 1, 101 + uint32_t(i));
            Synth::BandPass(c, 2400 - 600 * float(i), 5);
            Synth::Decay(c, 0.015f);
            Synth::Mix(b, c, 0.16f * float(i));
        }
        return b;
    });
}

AudioClipRef RemakeHitSound() {
    return keep("RemakeVethraHit", "remake-hit", {}, 0.95f, [] {
        Buf b = splat(111);
        Synth::Mix(b, thud(0.6f, 112), 0.05f);
        // Rises from 900 to 1500 Hz and starts 0.1 s in, so the blow is heard before the shriek
        // covers it.
        Buf shriek = Synth::Chirp(Synth::Wave::Saw, 0.7f, 900, 1500, 0.5f);
        Synth::BandPass(shriek, 1800, 2);
        Synth::Envelope(shriek, {0.02f, 0.2f, 0.7f, 0.3f});
        Synth::Mix(b, shriek, 0.1f);
        return b;
    });
}

AudioClipRef RemakeBedSound() {
    return keep("RemakeVethraBed", "remake-bed", {}, 0.85f, [] {
        Buf b = Synth::PinkNoise(1.8f, 0.4f, 121);
        Synth::BandPass(b, 2000, 3);  // breathing over the bed
        Synth::Envelope(b, {0.6f, 0.3f, 0.7f, 0.6f});
        // Lands at 1.6 s, while the breathing is fading out, and closes the clip.
        Synth::Mix(b, splat(122), 1.6f);
        return b;
    });
}

AudioClipRef TomatoThrowSound() { return keep("ShootTomato", "tomato-splat", {}, 0.8f, [] { return splat(131); }); }

}  // namespace hh::content::variants
