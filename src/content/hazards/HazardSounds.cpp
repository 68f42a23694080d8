// The weapons' and hazards' sounds, synthesized: the blast's crack and the
// rumble after it, the clank of a trap landing and the snap of its jaws,
// the shotgun's bang, click and shell, the taser's crackle and the hook's
// whip and clang.
#include "content/hazards/HazardParts.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthCache.h"

namespace hh::content::hazards {

namespace {

using Buf = Synth::Buffer;

// Each clip is made once and kept (see SynthCache): its recipe is its name. Bump the version when
// any sound here changes.
constexpr int kRecipeVersion = 1;

template <class Make>
AudioClipRef finish(const char* name, float peak, Make make) {
    return SynthCache::Clip(name, SynthCache::Recipe(std::string("hazard-") + name, kRecipeVersion, {double(peak)}), [&] {
        Buf b = make();
        Synth::Normalize(b, peak);
        return b;
    });
}

/// A struck piece of metal: a few inharmonic partials dying away, over a click.
Buf clank(float seconds, float hz, uint32_t seed) {
    Buf b;
    const float partials[][2] = {{1, 1}, {2.76f, 0.5f}, {5.4f, 0.3f}, {8.9f, 0.15f}};
    for (auto& p : partials) {
        Buf tone = Synth::Sine(seconds, hz * p[0], p[1]);
        Synth::Decay(tone, seconds / (2 + p[0]));
        Synth::Mix(b, tone);
    }
    Buf hit = Synth::WhiteNoise(0.03f, 0.8f, seed);
    Synth::HighPass(hit, 2000);
    Synth::Decay(hit, 0.01f);
    Synth::Mix(b, hit);
    return b;
}

/// A bang: a crack of noise, its body low-passed, a pitch falling under it.
Buf bang(float seconds, float body, float rumbleHz, uint32_t seed) {
    Buf crack = Synth::WhiteNoise(0.08f, 1, seed);
    Synth::Decay(crack, 0.02f);
    Buf roar = Synth::WhiteNoise(seconds, 1, seed + 1);
    Synth::LowPass(roar, body);
    Synth::Decay(roar, seconds / 5);
    Synth::Mix(roar, Synth::Chirp(Synth::Wave::Sine, seconds, rumbleHz * 2, rumbleHz, 0.7f));
    Synth::Mix(crack, roar, 0.005f);
    return crack;
}

}  // namespace

AudioClipRef BlastSound() {
    return finish("Explosion", 0.95f, [] {
        Buf b = bang(3.2f, 420, 38, 901);
        Buf rumble = Synth::PinkNoise(3.2f, 0.6f, 903);
        Synth::LowPass(rumble, 120);
        Synth::Envelope(rumble, {0.05f, 0.4f, 0.5f, 2.2f});
        Synth::Mix(b, rumble, 0.02f);
        // Debris ticking down after the blast.
        for (int i = 0; i < 6; ++i)
            Synth::Mix(b, clank(0.15f, 900 + 170 * float(i), 910 + uint32_t(i)), 0.5f + 0.28f * float(i), 0.08f);
        Synth::FadeOut(b, 0.8f);
        return b;
    });
}

AudioClipRef TrapLandSound(bool nightmare) {
    return finish(nightmare ? "BearTrapPlace_NM" : "BearTrapPlace", 0.7f, [nightmare] {
        Buf b = clank(0.45f, nightmare ? 160 : 230, 921);
        Synth::Mix(b, clank(0.3f, nightmare ? 120 : 190, 922), 0.06f, 0.5f);
        return b;
    });
}

AudioClipRef TrapSnapSound(bool nightmare) {
    return finish(nightmare ? "BearTrapOn_NM" : "BearTrapOn1", 0.95f, [nightmare] {
        Buf b = clank(0.6f, nightmare ? 180 : 310, 931);
        Buf spring = Synth::Chirp(Synth::Wave::Saw, 0.12f, 1400, 300, 0.4f);
        Synth::Decay(spring, 0.05f);
        Synth::Mix(b, spring);
        if (nightmare) {
            // the flesh it closes on, and a groan of the iron
            Buf squelch = Synth::WhiteNoise(0.25f, 0.7f, 933);
            Synth::BandPass(squelch, 500, 2);
            Synth::Decay(squelch, 0.08f);
            Synth::Mix(b, squelch, 0.02f);
            Synth::Mix(b, Synth::Chirp(Synth::Wave::Saw, 0.8f, 90, 60, 0.25f), 0.1f);
        }
        return b;
    });
}

AudioClipRef TrapReleaseSound() {
    return finish("RemoveBearTrap", 0.75f, [] {
        Buf creak = Synth::Chirp(Synth::Wave::Saw, 0.6f, 220, 380, 0.3f);
        Synth::BandPass(creak, 900, 3);
        Synth::Envelope(creak, {0.05f, 0.1f, 0.8f, 0.2f});
        Synth::Mix(creak, clank(0.35f, 260, 941), 0.55f);
        return creak;
    });
}

AudioClipRef RangeHumSound() {
    return finish("SoundSkjutplattor", 0.35f, [] {
        // the plates' motor: a steady low hum with a soft rattle of the track
        Buf b = Synth::Saw(2.0f, 55, 0.3f);
        Synth::LowPass(b, 300);
        Buf rattle = Synth::WhiteNoise(2.0f, 0.15f, 951);
        Synth::BandPass(rattle, 1200, 4);
        Synth::Mix(b, rattle);
        return b;
    });
}

std::vector<AudioClipRef> ShotgunSounds() {
    std::vector<AudioClipRef> v(6);
    // 0: picked up loaded, the shells rattle in the barrels; 1: picked up empty, only the action.
    v[0] = finish("ShotgunPickUp", 0.6f, [] {
        Buf loaded = clank(0.2f, 700, 961);
        Synth::Mix(loaded, clank(0.15f, 1100, 962), 0.09f, 0.6f);
        return loaded;
    });
    v[1] = finish("ShotgunPickUpEmpty", 0.5f, [] { return clank(0.18f, 600, 963); });
    v[2] = finish("ShotgunSpare", 0.3f, [] { return clank(0.1f, 800, 964); });
    v[3] = finish("ShotgunShot", 1.0f, [] { return bang(1.1f, 1800, 70, 965); });
    // 4: the hammer falls on nothing
    v[4] = finish("ShotgunEmpty", 0.6f, [] {
        Buf click = Synth::WhiteNoise(0.04f, 1, 966);
        Synth::HighPass(click, 3000);
        Synth::Decay(click, 0.008f);
        Synth::Mix(click, clank(0.08f, 1500, 967), 0, 0.4f);
        return click;
    });
    // 5: a shell slides in and the barrels shut
    v[5] = finish("ShotgunLoad", 0.7f, [] {
        Buf load = clank(0.12f, 900, 968);
        Synth::Mix(load, clank(0.25f, 420, 969), 0.25f);
        return load;
    });
    return v;
}

AudioClipRef TaserShotSound() {
    return finish("TaserGun", 0.8f, [] {
        Buf pop = bang(0.25f, 2500, 200, 971);
        Buf buzz = Synth::Square(0.5f, 120, 0.3f, 0.3f);
        Synth::Mix(buzz, Synth::WhiteNoise(0.5f, 0.3f, 972));
        Synth::BandPass(buzz, 2000, 1.5f);
        Synth::Decay(buzz, 0.2f);
        Synth::Mix(pop, buzz, 0.02f);
        return pop;
    });
}

AudioClipRef HookShotSound() {
    return finish("GrapGun", 0.8f, [] {
        Buf b = bang(0.3f, 1500, 150, 981);
        Buf whip = Synth::Chirp(Synth::Wave::Sine, 0.4f, 1800, 500, 0.4f);
        Synth::Mix(whip, Synth::WhiteNoise(0.4f, 0.2f, 982));
        Synth::BandPass(whip, 1500, 1);
        Synth::Decay(whip, 0.15f);
        Synth::Mix(b, whip, 0.03f);
        return b;
    });
}

AudioClipRef HookLandSound() {
    return finish("GrapHook", 0.8f, [] { return clank(0.4f, 520, 991); });
}

AudioClipRef ZapSound() {
    return finish("ElectricSparkle", 0.4f, [] {
        Buf b = Synth::WhiteNoise(1.0f, 1, 995);
        Synth::BandPass(b, 3000, 2);
        Synth::Mix(b, Synth::Square(1.0f, 100, 0.3f, 0.2f));
        return b;
    });
}

}  // namespace hh::content::hazards
