// The evil rat's sounds, synthesized: a shrill squeal that rises and breaks
// (three quick cries, the last the longest) and the dry patter of its claws.
#include <string_view>
#include <utility>
#include <vector>

#include "content/creatures/RatParts.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthCache.h"

namespace hh::content::rat {

namespace {

using Buf = Synth::Buffer;

// Bump when a maker here changes its sound (see SynthCache).
constexpr int kRecipeVersion = 1;

AudioClipRef keep(const char* name, std::string_view maker, std::vector<double> args, float peak,
                  const SynthCache::Maker& make) {
    return SynthCache::NormalizedClip(name, maker, kRecipeVersion, std::move(args), peak, make);
}

Buf cry(float seconds, float fromHz, float toHz, uint32_t seed) {
    Buf c = Synth::Chirp(Synth::Wave::Square, seconds, fromHz, toHz, 0.6f);
    Synth::Mix(c, Synth::Chirp(Synth::Wave::Sine, seconds, fromHz * 2, toHz * 2, 0.4f));
    Buf air = Synth::WhiteNoise(seconds, 0.25f, seed);
    Synth::HighPass(air, 4000);
    Synth::Mix(c, air);
    Synth::BandPass(c, 3200, 0.8f);
    Synth::Envelope(c, {0.01f, 0.04f, 0.8f, seconds * 0.3f});
    return c;
}

}  // namespace

AudioClipRef SquealSound() {
    return keep("RatSqueal", "rat-squeal", {}, 0.8f, [] {
        Buf s = cry(0.12f, 2400, 3400, 801);
        Synth::Mix(s, cry(0.1f, 2600, 3600, 802), 0.16f);
        Synth::Mix(s, cry(0.45f, 2800, 2000, 803), 0.32f);
        return s;
    });
}

std::vector<AudioClipRef> RatSteps() {
    std::vector<AudioClipRef> steps;
    for (uint32_t i = 0; i < 3; ++i)
        steps.push_back(keep("RatStep", "rat-patter", {double(i)}, 0.5f, [i] {
            // Two claws a hair apart, on dry wood.
            Buf tick = Synth::WhiteNoise(0.012f, 1, 811 + i);
            Synth::BandPass(tick, 5000 + 700 * float(i), 3);
            Synth::Decay(tick, 0.004f);
            Buf b = tick;
            Synth::Mix(b, tick, 0.018f + 0.004f * float(i), 0.6f);
            return b;
        }));
    return steps;
}

}  // namespace hh::content::rat
