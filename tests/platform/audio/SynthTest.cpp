/*
 * Judges synthesized buffers by measured properties instead of stored samples: zero crossings
 * stand for pitch, peak and RMS for level, and single samples for the shape of an envelope.
 * Buffers are plain vectors of samples at 44100 per second, so no engine or device takes part, and
 * only the last test turns one into a clip.
 */
#include <cmath>

#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

namespace hh::test {

using B = Synth::Buffer;

// A tone changes sign twice per period, so one second at 440 Hz gives about 880. Zero counts as
// positive, so a crossing that lands exactly on zero is counted once.
int ZeroCrossings(const B& b) {
    int n = 0;
    for (size_t i = 1; i < b.size(); ++i)
        if ((b[i - 1] < 0) != (b[i] < 0)) ++n;
    return n;
}

TEST(Synth, tones_and_chirps_have_the_pitch_asked_for) {
    const struct {
        Synth::Wave wave;
        float hz;
    } cases[] = {{Synth::Wave::Sine, 440}, {Synth::Wave::Square, 220}, {Synth::Wave::Saw, 100},
                 {Synth::Wave::Triangle, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hz);
        B b = Synth::Tone(c.wave, 1.0f, c.hz, 0.5f);
        ASSERT_EQ(b.size(), 44100u);
        EXPECT_NEAR(ZeroCrossings(b), 2 * c.hz, 3);
        EXPECT_NEAR(Synth::Peak(b), 0.5f, 0.01f);
    }
    B up = Synth::Chirp(Synth::Wave::Sine, 1.0f, 200, 800, 1);
    // Each slice is 0.1 s long, giving about 40 crossings near 200 Hz and 160 near 800 Hz. The
    // tolerances are wide because the pitch already glides within a slice.
    B first(up.begin(), up.begin() + 4410), last(up.end() - 4410, up.end());
    EXPECT_NEAR(ZeroCrossings(first), 2 * 0.1 * 200, 10);
    EXPECT_NEAR(ZeroCrossings(last), 2 * 0.1 * 800, 20);
}

TEST(Synth, filters_keep_their_band_and_cut_the_rest) {
    const float lowHz = 100, highHz = 8000;
    auto level = [](float hz, auto filter) {
        B b = Synth::Sine(0.5f, hz);
        filter(b);
        return Synth::Rms(B(b.begin() + 4410, b.end()));  // after the filter settles
    };
    auto lp = [](B& b) { Synth::LowPass(b, 500); };
    auto hp = [](B& b) { Synth::HighPass(b, 1000); };
    auto bp = [](B& b) { Synth::BandPass(b, 1000, 2); };
    // The RMS of an unfiltered full-scale sine, about 0.707; the limits below are fractions of it.
    const float full = 1 / std::sqrt(2.0f);
    EXPECT_GT(level(lowHz, lp), 0.9f * full);
    EXPECT_LT(level(highHz, lp), 0.1f * full);
    EXPECT_LT(level(lowHz, hp), 0.15f * full);
    EXPECT_GT(level(highHz, hp), 0.9f * full);
    EXPECT_NEAR(level(1000, bp), full, 0.02f);
    EXPECT_LT(level(lowHz, bp), 0.1f * full);
    EXPECT_LT(level(highHz, bp), 0.1f * full);
}

TEST(Synth, envelopes_shape_the_sound_from_silence_to_silence) {
    B b(size_t(Synth::Frames(1.0f)), 1.0f);
    // Rises for 0.1 s, falls for 0.1 s to the level 0.5, holds, and fades over the last 0.3 s. The
    // checks sample the peak, the hold and both ends.
    Synth::Envelope(b, {0.1f, 0.1f, 0.5f, 0.3f});
    EXPECT_EQ(b.front(), 0.0f);
    EXPECT_NEAR(b[size_t(Synth::Frames(0.1f))], 1.0f, 0.01f);
    EXPECT_NEAR(b[size_t(Synth::Frames(0.5f))], 0.5f, 0.01f);
    EXPECT_NEAR(b.back(), 0.0f, 1e-4f);
    B shortOne(100, 1.0f);  // shorter than the envelope: squeezed, still ends silent
    Synth::Envelope(shortOne, {0.1f, 0.1f, 0.5f, 0.3f});
    EXPECT_NEAR(shortOne.back(), 0.0f, 1e-4f);

    B bell = Synth::Sine(1.0f, 880);
    Synth::Decay(bell, 0.2f);
    // After 1 s with a time constant of 0.2 s the level is exp(-5), about 0.0067. The slice begins
    // 2000 samples earlier, where it is still about 0.0085, hence the tolerance.
    EXPECT_NEAR(Synth::Peak(B(bell.end() - 2000, bell.end())), std::exp(-5.0f), 0.002f);
}

TEST(Synth, noise_is_the_same_for_a_seed_and_mixing_grows_the_buffer) {
    EXPECT_EQ(Synth::WhiteNoise(0.1f, 1, 5), Synth::WhiteNoise(0.1f, 1, 5));
    EXPECT_NE(Synth::WhiteNoise(0.1f, 1, 5), Synth::WhiteNoise(0.1f, 1, 6));
    B pink = Synth::PinkNoise(1.0f, 1, 3);
    EXPECT_LE(Synth::Peak(pink), 1.0f);
    EXPECT_GT(Synth::Rms(pink), 0.05f);

    B mix = Synth::Silence(0.5f);
    // One second placed at 0.25 s ends at 1.25 s, so the half-second buffer has to grow. The gain
    // doubles 0.25 to 0.5, and samples before the offset stay silent.
    Synth::Mix(mix, B(size_t(Synth::Frames(1.0f)), 0.25f), 0.25f, 2);
    EXPECT_EQ(mix.size(), size_t(Synth::Frames(1.25f)));
    EXPECT_EQ(mix[0], 0.0f);
    EXPECT_EQ(mix.back(), 0.5f);
    Synth::Normalize(mix, 0.9f);
    EXPECT_FLOAT_EQ(Synth::Peak(mix), 0.9f);
}

TEST(Synth, a_clip_is_as_long_as_its_samples_and_stays_in_range) {
    B b = Synth::Sine(0.75f, 300, 3.0f);
    // The amplitude of 3 and this NaN are both out of range; making the clip limits the first and
    // silences the second.
    b[10] = NAN;
    AudioClipRef c = Synth::Clip("Bell", b);
    EXPECT_EQ(c->name(), "Bell");
    EXPECT_FLOAT_EQ(c->length(), 0.75f);
    EXPECT_LE(Synth::Peak(c->data()), 1.0f);
    EXPECT_EQ(c->data()[10], 0.0f);
    // A negative or NaN length gives an empty buffer, never a size converted from a bad number.
    EXPECT_TRUE(Synth::Silence(-1).empty());
    EXPECT_TRUE(Synth::Tone(Synth::Wave::Sine, NAN, 440).empty());
}

}  // namespace hh::test
