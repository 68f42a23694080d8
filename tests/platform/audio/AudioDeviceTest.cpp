/*
 * Checks the path from a submitted stereo mix to the device queue, and from an engine frame to
 * that same queue, on a driver that needs no hardware. The card is kept from consuming, by opening
 * it unstarted or by pausing it, so that the tests' own Pull calls drain the queue and frame
 * counts can be predicted. The last test covers the headless run, where sources must still finish
 * without a card.
 */
#include <cstdlib>
#include <vector>

#include "AudioFixture.h"
#include "platform/audio/SdlAudioDevice.h"

namespace hh::test {

// SDL's dummy driver stands in for a sound card; where even it cannot open, the test skips.
std::unique_ptr<SdlAudioDevice> OpenDummy() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    return SdlAudioDevice::Open(error, /*start=*/false);
}

TEST(SdlAudioDevice, it_opens_and_hands_the_submitted_mix_to_the_card) {
    auto dev = OpenDummy();
    if (!dev) GTEST_SKIP() << "no SDL audio driver";
    EXPECT_FALSE(dev->silent());
    EXPECT_EQ(dev->sampleRate(), 44100);
    // Samples are interleaved left and right, so 200 floats make 100 frames.
    std::vector<float> in(200);
    for (size_t i = 0; i < in.size(); ++i) in[i] = float(i) / 1000;
    dev->Submit(in.data(), 100);
    EXPECT_EQ(dev->queuedFrames(), 100);
    // Filled with -1 so that the zeros checked at the end must have been written by Pull.
    std::vector<float> out(300, -1);
    EXPECT_EQ(dev->Pull(out.data(), 150), 100);
    EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 200), in);
    for (size_t i = 200; i < 300; ++i) EXPECT_EQ(out[i], 0.0f);  // ran dry: silence
}

TEST(SdlAudioDevice, a_stalled_game_drops_old_sound_instead_of_lagging) {
    auto dev = OpenDummy();
    if (!dev) GTEST_SKIP() << "no SDL audio driver";
    // The queue holds at most this many frames. Each round submits exactly that much, so round 2
    // has to push out rounds 0 and 1 completely.
    const int cap = int(SdlAudioDevice::kMaxLatency * 44100);
    std::vector<float> block(size_t(cap) * 2);
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < block.size(); ++i) block[i] = float(round);
        dev->Submit(block.data(), cap);
    }
    EXPECT_EQ(dev->queuedFrames(), cap);
    std::vector<float> out(2);
    dev->Pull(out.data(), 1);
    EXPECT_EQ(out[0], 2.0f);  // only the newest block is left
}

class AudioEngineTest : public AudioScene {};

TEST_F(AudioEngineTest, the_system_mixes_each_frame_into_the_open_device) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!AudioEngine::Open(false)) GTEST_SKIP() << "no SDL audio driver";
    auto* dev = dynamic_cast<SdlAudioDevice*>(&AudioEngine::device());
    ASSERT_NE(dev, nullptr);
    dev->setPaused(true);  // hold the card, so the mix waits for us
    source("BGM_Holder", Flat("Theme", 1.0f, 0.5f))->Play();
    // Empties up to 4410 frames left in the queue, so the count below comes from one engine frame:
    // 0.01 s * 44100 = 441.
    std::vector<float> drain(4410 * 2);
    dev->Pull(drain.data(), 4410);
    frames(1, 0.01f);
    EXPECT_NEAR(dev->queuedFrames(), 441, 1);
    std::vector<float> out(2);
    dev->Pull(out.data(), 1);
    EXPECT_NEAR(out[0], 0.5f, 1e-5f);
    AudioEngine::Close();
    EXPECT_TRUE(AudioEngine::device().silent());
}

TEST_F(AudioEngineTest, a_headless_run_uses_the_silent_device) {
    EXPECT_FALSE(AudioEngine::Open(true));
    EXPECT_TRUE(AudioEngine::device().silent());
    AudioSource* s = source("Music", Flat("Theme", 0.5f));
    s->Play();
    // Thirty frames of 1/60 s are the clip's whole 0.5 s.
    frames(30);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace hh::test
