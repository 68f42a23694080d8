// The weapons' and hazards' sounds, synthesized: the blast's crack and the
// rumble after it, the clank of a trap landing and the snap of its jaws,
// the shotgun's bang, click and shell, the taser's crackle and the hook's
// whip and clang.
#include "content/hazards/HazardParts.h"
#include "platform/audio/Synth.h"

namespace hh::content::hazards {

namespace {

using Buf = Synth::Buffer;

AudioClipRef finish(const char* name, Buf b, float peak = 0.9f) {
    Synth::Normalize(b, peak);
    return Synth::Clip(name, std::move(b));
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
    Buf b = bang(3.2f, 420, 38, 901);
    Buf rumble = Synth::PinkNoise(3.2f, 0.6f, 903);
    Synth::LowPass(rumble, 120);
    Synth::Envelope(rumble, {0.05f, 0.4f, 0.5f, 2.2f});
    Synth::Mix(b, rumble, 0.02f);
    // Debris ticking down after the blast.
    for (int i = 0; i < 6; ++i) Synth::Mix(b, clank(0.15f, 900 + 170 * float(i), 910 + uint32_t(i)), 0.5f + 0.28f * float(i), 0.08f);
    Synth::FadeOut(b, 0.8f);
    return finish("Explosion", std::move(b), 0.95f);
}

AudioClipRef TrapLandSound(bool nightmare) {
    Buf b = clank(0.45f, nightmare ? 160 : 230, 921);
    Synth::Mix(b, clank(0.3f, nightmare ? 120 : 190, 922), 0.06f, 0.5f);
    return finish(nightmare ? "BearTrapPlace_NM" : "BearTrapPlace", std::move(b), 0.7f);
}

AudioClipRef TrapSnapSound(bool nightmare) {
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
    return finish(nightmare ? "BearTrapOn_NM" : "BearTrapOn1", std::move(b), 0.95f);
}

AudioClipRef TrapReleaseSound() {
    Buf creak = Synth::Chirp(Synth::Wave::Saw, 0.6f, 220, 380, 0.3f);
    Synth::BandPass(creak, 900, 3);
    Synth::Envelope(creak, {0.05f, 0.1f, 0.8f, 0.2f});
    Synth::Mix(creak, clank(0.35f, 260, 941), 0.55f);
    return finish("RemoveBearTrap", std::move(creak), 0.75f);
}

AudioClipRef RangeHumSound() {
    // the plates' motor: a steady low hum with a soft rattle of the track
    Buf b = Synth::Saw(2.0f, 55, 0.3f);
    Synth::LowPass(b, 300);
    Buf rattle = Synth::WhiteNoise(2.0f, 0.15f, 951);
    Synth::BandPass(rattle, 1200, 4);
    Synth::Mix(b, rattle);
    return finish("SoundSkjutplattor", std::move(b), 0.35f);
}

std::vector<AudioClipRef> ShotgunSounds() {
    std::vector<AudioClipRef> v(6);
    // 0: picked up loaded, the shells rattle in the barrels; 1: picked up empty, only the action.
    Buf loaded = clank(0.2f, 700, 961);
    Synth::Mix(loaded, clank(0.15f, 1100, 962), 0.09f, 0.6f);
    v[0] = finish("ShotgunPickUp", std::move(loaded), 0.6f);
    v[1] = finish("ShotgunPickUpEmpty", clank(0.18f, 600, 963), 0.5f);
    v[2] = finish("ShotgunSpare", clank(0.1f, 800, 964), 0.3f);
    v[3] = finish("ShotgunShot", bang(1.1f, 1800, 70, 965), 1.0f);
    // 4: the hammer falls on nothing
    Buf click = Synth::WhiteNoise(0.04f, 1, 966);
    Synth::HighPass(click, 3000);
    Synth::Decay(click, 0.008f);
    Synth::Mix(click, clank(0.08f, 1500, 967), 0, 0.4f);
    v[4] = finish("ShotgunEmpty", std::move(click), 0.6f);
    // 5: a shell slides in and the barrels shut
    Buf load = clank(0.12f, 900, 968);
    Synth::Mix(load, clank(0.25f, 420, 969), 0.25f);
    v[5] = finish("ShotgunLoad", std::move(load), 0.7f);
    return v;
}

AudioClipRef TaserShotSound() {
    Buf pop = bang(0.25f, 2500, 200, 971);
    Buf buzz = Synth::Square(0.5f, 120, 0.3f, 0.3f);
    Synth::Mix(buzz, Synth::WhiteNoise(0.5f, 0.3f, 972));
    Synth::BandPass(buzz, 2000, 1.5f);
    Synth::Decay(buzz, 0.2f);
    Synth::Mix(pop, buzz, 0.02f);
    return finish("TaserGun", std::move(pop), 0.8f);
}

AudioClipRef HookShotSound() {
    Buf b = bang(0.3f, 1500, 150, 981);
    Buf whip = Synth::Chirp(Synth::Wave::Sine, 0.4f, 1800, 500, 0.4f);
    Synth::Mix(whip, Synth::WhiteNoise(0.4f, 0.2f, 982));
    Synth::BandPass(whip, 1500, 1);
    Synth::Decay(whip, 0.15f);
    Synth::Mix(b, whip, 0.03f);
    return finish("GrapGun", std::move(b), 0.8f);
}

AudioClipRef HookLandSound() { return finish("GrapHook", clank(0.4f, 520, 991), 0.8f); }

AudioClipRef ZapSound() {
    Buf b = Synth::WhiteNoise(1.0f, 1, 995);
    Synth::BandPass(b, 3000, 2);
    Buf hum = Synth::Square(1.0f, 100, 0.3f, 0.2f);
    Synth::Mix(b, hum);
    return finish("ElectricSparkle", std::move(b), 0.4f);
}

}  // namespace hh::content::hazards
