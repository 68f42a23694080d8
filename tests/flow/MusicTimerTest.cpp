/*
 * Steps music faders, a stopwatch and a frame counter through simulated frames and checks their
 * volumes, play counts and label texts against elapsed time. MStart and MEnd request a fade, and
 * the frames that follow carry it out, so the tests call Step or Run before they look at the
 * result. Several tests change the global time scale to tell scaled time from real time: the
 * fade-in and the frame counter stop with it, while the stopwatch does not.
 */
#include <string>

#include "FlowTestSupport.h"
#include "flow/BGM_Holder.h"
#include "flow/FPS_Count.h"
#include "flow/HutingMusic.h"
#include "flow/IngameTimer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"

using namespace hh;
using namespace hh::game;

namespace {

struct MusicTest : test::FlowScene {
    AudioSource* source = nullptr;
    HutingMusic* music = nullptr;

    void SetUp() override {
        FlowScene::SetUp();
        // Play counts are static and looked up by clip name, so plays from an earlier test would
        // otherwise be added to this one's.
        AudioSource::ResetPlayCounts();
        GameObject* o = scene->CreateObject("HutingMusic");
        source = o->AddComponent<AudioSource>();
        source->clip = Synth::Clip("Chase", Synth::Sine(30, 110));
        source->loop = true;
        music = o->AddComponent<HutingMusic>();
        music->Audio = source;
        Step();
    }
    // Frames until the volume has fallen to 0; returns the seconds it took.
    double FadeOutTime() {
        double t = 0;
        // The ten-second limit ends the loop if the volume never reaches 0; the caller's time
        // check then fails instead of hanging.
        while (music->volume > 0 && t < 10) {
            Step();
            t += kDt;
        }
        return t;
    }
};

TEST_F(MusicTest, the_chase_music_fades_in_over_five_seconds_and_holds_at_full_volume) {
    music->MStart();
    Step();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(AudioSource::PlayCount("Chase"), 1);
    // One frame has already run, so this brings the total to 2.5 s, half of the five-second fade.
    // The next 2.6 s pass its end and show that the volume stops at 1.
    Run(2.5 - kDt);
    EXPECT_NEAR(music->volume, 0.5f, 0.01f);
    Run(2.6);
    EXPECT_FLOAT_EQ(music->volume, 1);
    EXPECT_FLOAT_EQ(source->volume, 1);
    music->MStart();  // a second start changes nothing
    Run(1);
    EXPECT_EQ(AudioSource::PlayCount("Chase"), 1);
}

TEST_F(MusicTest, the_chase_music_fades_out_at_the_slow_or_the_fast_rate) {
    for (bool fast : {false, true}) {
        SCOPED_TRACE(fast);
        music->IsFast = fast;
        music->MStart();
        Run(5.2);
        ASSERT_FLOAT_EQ(music->volume, 1);
        music->MEnd();
        // From full volume the fast rate of 0.6 a second takes about 1.67 s, and the slow rate of
        // 0.4 takes 2.5 s. The second pass reuses the same component, so the first must leave it
        // idle.
        EXPECT_NEAR(FadeOutTime(), fast ? 1.0 / 0.6 : 2.5, 2 * kDt);
        Step();
        EXPECT_FALSE(source->isPlaying());
        EXPECT_FALSE(music->HuntingStop);
    }
}

TEST_F(MusicTest, a_start_during_the_fade_out_plays_the_clip_again_from_the_current_volume) {
    music->MStart();
    Run(5.2);
    music->MEnd();
    Run(1);
    const float halfway = music->volume;
    // One second at the slow rate takes the volume from 1 to 0.6. The restart must climb from
    // there, though the clip itself begins again.
    EXPECT_NEAR(halfway, 0.6f, 0.02f);
    music->MStart();
    Step();
    EXPECT_EQ(AudioSource::PlayCount("Chase"), 2);
    EXPECT_NEAR(source->time(), kDt, 2 * kDt);
    EXPECT_GT(music->volume, halfway);
}

TEST_F(MusicTest, an_end_on_idle_music_keeps_it_silent_and_start_then_end_in_one_frame_ends_it) {
    music->MEnd();
    Run(0.5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(music->volume, 0);
    EXPECT_EQ(AudioSource::PlayCount("Chase"), 0);

    music->MStart();
    music->MEnd();
    // Both requests are pending when the frame runs, and the end wins.
    Step();
    EXPECT_FALSE(music->HuntingStart);
    EXPECT_EQ(music->volume, 0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MusicTest, a_start_while_paused_does_not_restart_the_clip_every_frame) {
    Time::setTimeScale(0);
    music->MStart();
    Run(1);
    // With time stopped the volume stays at 0 frame after frame, so a zero volume alone must not
    // count as a reason to play the clip again.
    EXPECT_EQ(AudioSource::PlayCount("Chase"), 1);
    Time::setTimeScale(1);
    Run(1);
    EXPECT_NEAR(music->volume, 0.2f, 0.01f);
    EXPECT_EQ(AudioSource::PlayCount("Chase"), 1);
}

TEST_F(MusicTest, the_fading_holder_uses_its_own_rates_and_cap) {
    for (bool custom : {false, true}) {
        SCOPED_TRACE(custom);
        GameObject* o = scene->CreateObject("BackYard_BGM");
        // Kept inactive while it is built, so that CustomVolume is set before activation, when the
        // holder picks its cap and finds its AudioSource. Both are checked before any Step.
        o->SetActive(false);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = Synth::Clip("Yard", Synth::Sine(30, 220));
        auto* holder = o->AddComponent<BGM_Holder>();
        holder->CustomVolume = custom;
        o->SetActive(true);
        const float cap = custom ? 0.7f : 0.3f;
        EXPECT_FLOAT_EQ(holder->Volume, cap);
        EXPECT_EQ(holder->Audio.get(), s);
        Step();
        holder->MStart();
        // The holder rises by 0.8 and falls by 0.2 a second: a cap of 0.7 takes 0.875 s up and 3.5
        // s down. Each fade is checked two frames before its end and two frames after.
        Run(cap / 0.8 - 2 * kDt);
        EXPECT_LT(holder->volume, cap);
        Run(4 * kDt);
        EXPECT_FLOAT_EQ(holder->volume, cap);
        holder->MEnd();
        Run(cap / 0.2 - 2 * kDt);
        EXPECT_GT(holder->volume, 0);
        Run(4 * kDt);
        EXPECT_EQ(holder->volume, 0);
        EXPECT_FALSE(s->isPlaying());
    }
}

// ---- stopwatch ----

struct TimerTest : test::FlowScene {
    IngameTimer* timer = nullptr;
    TextMesh* label = nullptr;
    void Make(int timerOption) {
        // The option has to be stored before the timer is created and stepped, or the test would
        // run with whatever value was there.
        Settings::SetInt("Timer", timerOption);
        GameObject* o = scene->CreateObject("IngameTimer");
        label = o->AddComponent<TextMesh>();
        label->text = "as built";
        timer = o->AddComponent<IngameTimer>();
        timer->FPS = label;
        Step();
    }
};

TEST(IngameTimerFormat, minutes_are_not_wrapped_into_hours) {
    // 3725.5 s is 62 whole minutes, or 3720 s, plus 5.5 s.
    EXPECT_EQ(IngameTimer::Format(3725.5), "62:05.500");
    EXPECT_EQ(IngameTimer::Format(0), "00:00.000");
    EXPECT_EQ(IngameTimer::Format(59.999), "00:59.999");
    EXPECT_EQ(IngameTimer::Format(61.25), "01:01.250");
    EXPECT_EQ(IngameTimer::Format(6000), "100:00.000");
}

TEST_F(TimerTest, the_stopwatch_counts_real_time_and_runs_on_while_paused_and_sped_up) {
    Make(1);
    EXPECT_EQ(label->text, "00:00.000");  // drawn before it starts
    timer->GameStart();
    Run(1);
    Time::setTimeScale(0);
    Run(2);
    Time::setTimeScale(8);
    Run(1);
    Time::setTimeScale(1);
    // Real time adds up to 1 + 2 + 1 = 4 s, whereas scaled time would give 1 + 0 + 8 = 9.
    EXPECT_NEAR(timer->Timer, 4, 2 * kDt);
    EXPECT_EQ(label->text, IngameTimer::Format(timer->Timer));
    EXPECT_EQ(timer->num2, 4);
}

TEST_F(TimerTest, an_escape_freezes_the_stopwatch_in_green_and_the_game_over_in_red) {
    Make(1);
    timer->GameStart();
    Run(1);
    timer->EscapeNow();
    const double frozen = timer->Timer;
    Run(1);
    EXPECT_EQ(timer->Timer, frozen);
    EXPECT_EQ(label->color.r, 0);
    EXPECT_EQ(label->color.g, 1);
    timer->Over();
    EXPECT_EQ(label->color.r, 1);
    EXPECT_EQ(label->color.g, 0);
}

TEST_F(TimerTest, with_the_option_off_the_label_is_never_written) {
    Make(0);
    timer->GameStart();
    Run(2);
    EXPECT_FALSE(timer->isable);
    EXPECT_EQ(label->text, "as built");
    EXPECT_EQ(timer->Timer, 0);
}

TEST_F(TimerTest, an_hour_of_frames_adds_up_to_an_hour) {
    Make(1);
    timer->GameStart();
    for (int i = 0; i < 60 * 60 * 60; ++i) {
        // Update is called directly with a frame time set by hand, for 216000 frames of a sixtieth
        // of a second. The tight tolerance catches rounding that builds up: a single-precision sum
        // would drift well past it.
        Time::state().unscaledDeltaTime = kDt;
        timer->Update();
    }
    EXPECT_NEAR(timer->Timer, 3600, 0.01);
    EXPECT_EQ(timer->num, 60);
}

// ---- frame counter ----

TEST_F(TimerTest, the_frame_counter_reads_frames_per_refresh_and_holds_while_paused) {
    Run(5);  // time spent before the scene, as in the menu
    GameObject* o = scene->CreateObject("FPS");
    auto* text = o->AddComponent<TextMesh>();
    auto* fps = o->AddComponent<FPS_Count>();
    fps->Text = text;
    fps->refreshTime = 0.5f;
    Step();
    EXPECT_EQ(text->text, "");  // no reading before the first half second
    // With the step above, this is still short of 0.5 s. The next 0.1 s crosses the first refresh,
    // and the 0.5 s after that crosses the second.
    Run(0.45);
    EXPECT_EQ(text->text, "");
    Run(0.1);
    EXPECT_NE(text->text, "");
    Run(0.5);
    EXPECT_EQ(text->text, "30");  // frames in the last half second at 60 a second
    Time::setTimeScale(0);
    text->text = "held";
    Run(3);
    EXPECT_EQ(text->text, "held");
    Time::setTimeScale(1);
}

}  // namespace
