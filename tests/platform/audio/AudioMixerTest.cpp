/*
 * Renders a small scene straight into a buffer and compares the samples with values worked out by
 * hand, without opening a device. Tests start sources on constant or ramp clips, step the engine
 * where playback time has to move, and read the interleaved left and right output. Engine frames
 * advance a source's time while rendering only reads it, so a test can render repeatedly from the
 * same position.
 */
#include <cmath>
#include <vector>

#include "AudioFixture.h"

namespace hh::test {

class AudioMixerTest : public AudioScene {
protected:
    // The buffer starts at -99, a level no mix reaches, so a frame that Render leaves unwritten
    // shows up instead of passing for silence.
    std::vector<float> render(int frames = 64) {
        std::vector<float> out(size_t(frames) * 2, -99.0f);
        AudioMixer::Render(*scene, out.data(), frames, AudioClip::kRate);
        return out;
    }
};

TEST_F(AudioMixerTest, the_master_volume_scales_the_whole_mix) {
    source("A", Flat("A", 1.0f, 0.3f))->Play();
    source("B", Flat("B", 1.0f, 0.2f))->Play();
    // The two sources sum to 0.3 + 0.2 = 0.5, a level the soft clip returns unchanged, so the
    // output follows the master volume in a straight line.
    const struct {
        float master, expected;
    } cases[] = {{1, 0.5f}, {0.5f, 0.25f}, {0, 0}, {3, 0.5f} /* clamped to 1 */};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.master);
        AudioListener::setVolume(c.master);
        auto out = render();
        EXPECT_NEAR(out[0], c.expected, 1e-5f);
        EXPECT_NEAR(out[1], c.expected, 1e-5f);
        EXPECT_NEAR(out.back(), c.expected, 1e-5f);
    }
}

TEST_F(AudioMixerTest, rendering_reads_each_source_from_its_time_and_moves_no_clock) {
    // A ramp: sample i is i / n, so the rendered value tells where the clip was read.
    const int n = 44100;
    std::vector<float> ramp(n);
    for (int i = 0; i < n; ++i) ramp[size_t(i)] = float(i) / n * 0.5f;
    AudioSource* s = source("Radio", AudioClip::Create("Ramp", ramp));
    s->Play();
    frames(30);  // 0.5 s in
    auto out = render(4);
    // The ramp climbs to just under 0.5 over one second. Half a second in, at sample 22050, it
    // reads 22050 / 44100 * 0.5 = 0.25.
    EXPECT_NEAR(out[0], 0.25f, 1e-3f);
    EXPECT_NEAR(s->time(), 0.5, 1e-4);
    s->pitch = 2;
    out = render(2);
    // Indexes 0 and 2 are the left channel of two neighbouring frames.
    EXPECT_NEAR(out[2] - out[0], 2 * 0.5f / n, 1e-6f);  // two samples on per frame
    s->mute = true;
    EXPECT_EQ(render(2)[0], 0.0f);
}

TEST_F(AudioMixerTest, a_render_across_the_end_of_a_clip_ends_or_wraps_cleanly) {
    // Eight samples 1..8: every rendered value shows which part of the clip was read.
    std::vector<float> ramp{1, 2, 3, 4, 5, 6, 7, 8};
    for (float& x : ramp) x *= 0.05f;
    AudioClipRef tiny = AudioClip::Create("Tick", ramp);
    for (float pitch : {1.0f, 0.7f, 1.3f, 3.0f, 0.0f}) {
        for (bool loop : {false, true}) {
            SCOPED_TRACE(std::to_string(pitch) + (loop ? " looping" : " once"));
            AudioSource* s = source("Tick", tiny);
            s->pitch = pitch;
            s->loop = loop;
            s->Play();
            // Starts three samples before the end, so 40 frames cross it at each pitch above zero:
            // even at 0.7 they cover 28 samples. At pitch 0 the position stays on sample 5.
            s->setTime(5.0 / 44100);
            auto out = render(40);
            EXPECT_NEAR(out[0], 0.3f, 1e-6f);  // sample 5 holds 6 * 0.05
            for (size_t i = 0; i < out.size(); i += 2) {
                // The clip's values lie between 0.05 and 0.4, so anything outside 0 to 0.4 would
                // mean a read beyond the clip or a bad blend at the seam.
                EXPECT_GE(out[i], 0.0f);
                EXPECT_LE(out[i], 0.4f + 1e-6f);
            }
            if (!loop && pitch > 0) {
                EXPECT_EQ(out.back(), 0.0f);
            }
            if (loop && pitch == 1.0f) {
                EXPECT_NEAR(out[2 * 3], 0.05f, 1e-6f);  // samples 5, 6, 7, then 0 again
            }
            // A looping source left in the scene would be added to the next round's mix.
            scene->Destroy(&s->gameObject());
            frames(1);
        }
    }
}

TEST_F(AudioMixerTest, one_shots_sound_over_the_clip_at_their_volume_scale) {
    AudioSource* s = source("AudioManager", Flat("Theme", 1.0f, 0.25f));
    s->volume = 0.5f;
    s->Play();
    s->PlayOneShot(Flat("GetCaught", 0.5f, 0.5f), 0.5f);
    // The source's volume scales both voices, and the one-shot has its own scale on top: 0.125
    // from the theme plus 0.125 from the one-shot gives 0.25.
    EXPECT_NEAR(render()[0], 0.5f * 0.25f + 0.5f * 0.5f * 0.5f, 1e-5f);
}

TEST_F(AudioMixerTest, a_spatial_source_falls_off_with_distance_and_pans_toward_its_side) {
    GameObject* ears = scene->CreateObject("Main Camera");
    ears->AddComponent<AudioListener>();
    ears->transform().setEulerAngles({0, 90, 0});  // facing +x: +z is to the left
    AudioSource* s = source("NoiceSP", Flat("Creak", 1.0f, 0.5f));
    s->spatialBlend = 1;
    s->minDistance = 1;
    s->Play();
    struct Case {
        Vector3 at;
        float left, right;
    };
    // Panning keeps the power constant. Centred, each channel carries 0.5, a power of 0.25 + 0.25
    // = 0.5; moved wholly to one side, that channel needs sqrt(0.5), about 0.707. At twice the
    // near distance it halves to about 0.354.
    const float side = 0.5f * std::sqrt(2.0f);  // all the power in one channel
    const Case cases[] = {
        {{0.5f, 0, 0}, 0.5f, 0.5f},     // ahead, inside the near distance
        {{4, 0, 0}, 0.125f, 0.125f},    // ahead at four times the near distance
        {{0, 0, 2}, side * 0.5f, 0},    // left, twice as far
        {{0, 0, -1}, 0, side},          // right
    };
    for (const auto& c : cases) {
        s->transform().setPosition(c.at);
        auto out = render(1);
        EXPECT_NEAR(out[0], AudioMixer::SoftClip(c.left), 1e-4f) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(out[1], AudioMixer::SoftClip(c.right), 1e-4f) << c.at.x << "," << c.at.z;
    }
    s->spatialBlend = 0;  // a 2D source ignores where it stands
    EXPECT_NEAR(render(1)[0], 0.5f, 1e-5f);
}

TEST_F(AudioMixerTest, a_linear_fall_off_reaches_silence_at_the_far_distance) {
    AudioSource* s = source("Bell");
    s->rolloff = AudioRolloff::Linear;
    s->minDistance = 2;
    s->maxDistance = 12;
    // Between the two distances the level is (12 - distance) / (12 - 2), so 7 gives 0.5. Nearer
    // than 2 it is held at 1, and beyond 12 at 0.
    EXPECT_FLOAT_EQ(AudioMixer::Attenuation(*s, 1), 1.0f);
    EXPECT_FLOAT_EQ(AudioMixer::Attenuation(*s, 7), 0.5f);
    EXPECT_FLOAT_EQ(AudioMixer::Attenuation(*s, 50), 0.0f);
}

TEST_F(AudioMixerTest, the_soft_clip_keeps_quiet_sound_and_never_passes_full_scale) {
    EXPECT_FLOAT_EQ(AudioMixer::SoftClip(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(AudioMixer::SoftClip(-0.8f), -0.8f);
    float last = 0.8f;
    for (float x : {0.9f, 1.0f, 2.0f, 10.0f, 1e6f}) {
        float y = AudioMixer::SoftClip(x);
        // Output must not fall as input grows. The small slack admits equal results where the
        // curve has flattened out in float precision.
        EXPECT_GT(y, last - 1e-7f);
        EXPECT_LE(y, 1.0f);
        EXPECT_FLOAT_EQ(AudioMixer::SoftClip(-x), -y);
        last = y;
    }
    // A NaN becomes silence, so one broken sample cannot reach the output.
    EXPECT_EQ(AudioMixer::SoftClip(NAN), 0.0f);
    // Six loud sources sum past full scale; the mix stays inside it.
    for (int i = 0; i < 6; ++i) source("Loud" + std::to_string(i), Flat("Loud", 1.0f, 0.9f))->Play();
    // The six sources add up to 5.4 before clipping.
    for (float v : render()) EXPECT_LE(std::fabs(v), 1.0f);
}

TEST_F(AudioMixerTest, a_scene_without_sources_renders_silence) {
    for (float v : render()) EXPECT_EQ(v, 0.0f);
}

}  // namespace hh::test
