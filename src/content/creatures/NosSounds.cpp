// The nosferatu monster's voice, synthesized: the slow rasping breath it
// draws all the time, a long roar that starts as a hiss through its fangs and
// opens into a rasping growl an octave under a man's, and the shrill, broken
// cry it gives when a shell strikes it.
#include <string_view>
#include <utility>
#include <vector>

#include "content/creatures/NosParts.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthCache.h"

namespace hh::content::nos {

namespace {

using Buf = Synth::Buffer;

// Bump when a maker here changes its sound (see SynthCache).
constexpr int kRecipeVersion = 1;

AudioClipRef keep(const char* name, std::string_view maker, std::vector<double> args, float peak,
                  const SynthCache::Maker& make) {
    return SynthCache::NormalizedClip(name, maker, kRecipeVersion, std::move(args), peak, make);
}

Buf hiss(float seconds, uint32_t seed) {
    Buf h = Synth::WhiteNoise(seconds, 1, seed);
    Synth::HighPass(h, 3500);
    Synth::Envelope(h, {0.15f, 0.1f, 0.7f, seconds * 0.3f});
    return h;
}

/// A growl: two rough voices a little apart, sinking, with a rattle of noise shaped like a throat.
Buf growl(float seconds, float fromHz, float toHz, uint32_t seed) {
    Buf g = Synth::Chirp(Synth::Wave::Saw, seconds, fromHz, toHz, 0.8f);
    Synth::Mix(g, Synth::Chirp(Synth::Wave::Square, seconds, fromHz * 1.02f, toHz * 0.98f, 0.35f));
    Buf rattle = Synth::WhiteNoise(seconds, 0.7f, seed);
    Synth::BandPass(rattle, 600, 1.2f);
    Synth::Mix(g, rattle);
    Synth::BandPass(g, 500, 0.6f);
    Synth::Envelope(g, {0.25f, 0.2f, 0.85f, seconds * 0.35f});
    return g;
}

}  // namespace

AudioClipRef RoarSound() {
    return keep("Roar", "nos-roar", {2.2}, 0.9f, [] {
        Buf r = hiss(0.6f, 711);
        Synth::Mix(r, growl(1.8f, 120, 70, 712), 0.35f);
        Synth::Mix(r, growl(1.5f, 240, 150, 713), 0.45f, 0.35f);  // the rasp over the growl
        Synth::FadeOut(r, 0.3f);
        return r;
    });
}

AudioClipRef BreathSound() {
    return keep("NosBreath", "nos-breath", {3.2}, 0.6f, [] {
        // In through the fangs, a catch, and out slow with a growl under it: heard before it is seen.
        Buf in = Synth::PinkNoise(1.1f, 1, 731);
        Synth::BandPass(in, 1400, 1.5f);
        Synth::Envelope(in, {0.5f, 0.2f, 0.8f, 0.35f});
        Buf out = Synth::PinkNoise(1.6f, 1, 732);
        Synth::BandPass(out, 700, 1.2f);
        Synth::Mix(out, growl(1.6f, 80, 65, 733), 0, 0.35f);
        Synth::Envelope(out, {0.15f, 0.3f, 0.7f, 0.8f});
        Buf b = Synth::Silence(3.2f);
        Synth::Mix(b, in, 0.1f);
        Synth::Mix(b, out, 1.35f);
        return b;
    });
}

AudioClipRef HurtSound() {
    return keep("GetHurtS", "nos-hurt", {0.8}, 0.85f, [] {
        Buf cry = Synth::Chirp(Synth::Wave::Saw, 0.45f, 900, 400, 0.8f);
        Synth::Mix(cry, Synth::Chirp(Synth::Wave::Saw, 0.35f, 700, 300, 0.6f), 0.35f);
        Buf rasp = Synth::WhiteNoise(0.8f, 0.5f, 721);
        Synth::BandPass(rasp, 1800, 1.5f);
        Synth::Mix(cry, rasp);
        Synth::BandPass(cry, 1100, 0.7f);
        Synth::Envelope(cry, {0.01f, 0.1f, 0.7f, 0.3f});
        return cry;
    });
}

}  // namespace hh::content::nos
