/*
 * Follows a source's playback state through fixed engine frames with no device open, so playing
 * time comes from the frames stepped and not from a sound card. Tests start, pause, stop, disable
 * or copy sources, step a counted number of frames, and check the state, the time and the play
 * counts. Counts are kept statically by clip name and are reset by the fixture before each test,
 * which is what lets tests expect exact numbers.
 */
#include "AudioFixture.h"

namespace hh::test {

using AudioSourceTest = AudioScene;

// One expected duration: frames is clipSeconds / pitch * 60, so 1 s at pitch 2 lasts 0.5 s, or 30
// frames.
struct LengthCase {
    const char* what;
    float clipSeconds, pitch;
    int frames;  // frames of 1/60 s the source should sound for
};

TEST_F(AudioSourceTest, a_source_plays_for_exactly_its_length_divided_by_its_pitch_headless) {
    const LengthCase cases[] = {
        {"0.5 s clip", 0.5f, 1, 30},
        {"1 s clip at pitch 2", 1.0f, 2, 30},
        {"0.25 s clip at pitch 0.5", 0.25f, 0.5f, 30},
        {"3 s clip", 3.0f, 1, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* s = source(c.what, Flat("GetCaught", c.clipSeconds));
        s->pitch = c.pitch;
        s->Play();
        // Stops one frame short first, so that a source ending early fails as well as one ending
        // late.
        frames(c.frames - 1);
        EXPECT_TRUE(s->isPlaying());
        frames(1);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->time(), 0.0);
        scene->Destroy(&s->gameObject());
        frames(1);
    }
}

TEST_F(AudioSourceTest, sounds_keep_their_time_while_the_game_is_paused_or_sped_up) {
    AudioSource* a = source("HutingMusic", Flat("Chase", 1.0f));
    a->Play();
    // The 59 frames at scale 0 and the one at scale 8 add up to 60 real frames, the clip's full
    // second. In scaled time only 8/60 s would have passed and the clip would still be playing.
    Time::setTimeScale(0);
    frames(59);
    EXPECT_TRUE(a->isPlaying());
    Time::setTimeScale(8);
    frames(1);
    EXPECT_FALSE(a->isPlaying());
    Time::setTimeScale(1);
}

TEST_F(AudioSourceTest, a_looping_source_keeps_playing_and_wraps_its_time) {
    AudioSource* s = source("BGM_Ingame", Flat("DayShow", 1.0f));
    s->loop = true;
    s->Play();
    // These 2.5 s are two full passes and half of a third. Once loop is off, the pass in progress
    // runs out in the remaining 30 frames.
    frames(150);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5, 1e-3);
    s->loop = false;
    frames(30);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, a_one_shot_does_not_stop_the_sources_own_clip_and_ends_on_its_own) {
    AudioSource* s = source("AudioControll", Flat("Theme", 1.0f));
    AudioClipRef knock = Flat("Knock", 0.25f);
    s->Play();
    // Twelve frames are 0.2 s. The 15 that follow are the knock's 0.25 s and bring the theme to
    // 0.45 s; the last 33 complete its 60 frames.
    frames(12);
    s->PlayOneShot(knock);
    s->PlayOneShot(knock, 0.5f);
    EXPECT_EQ(s->oneShots().size(), 2u);
    ASSERT_NE(s->mainVoice(), nullptr);
    EXPECT_NEAR(s->time(), 0.2, 1e-4);
    frames(15);  // the knocks are done, the theme is not
    EXPECT_TRUE(s->oneShots().empty());
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.45, 1e-4);
    frames(33);
    EXPECT_FALSE(s->isPlaying());

    // A source without a clip of its own still counts as playing while a one-shot sounds.
    AudioSource* idle = source("GroundCheck");
    idle->PlayOneShot(knock);
    frames(14);
    EXPECT_TRUE(idle->isPlaying());
    frames(1);
    EXPECT_FALSE(idle->isPlaying());
}

TEST_F(AudioSourceTest, every_start_is_counted_by_clip_name_for_the_played_probe) {
    AudioClipRef step = Flat("WoodStep_Player", 0.1f);
    AudioSource* a = source("FootstepA", step);
    AudioSource* b = source("FootstepB");
    a->Play();
    // Playing again while already playing is a new start and counts again. With the one-shot that
    // makes three; the null one-shot and the source without a clip add nothing.
    a->Play();
    b->PlayOneShot(step);
    b->PlayOneShot(nullptr);
    b->Play();  // no clip: nothing starts
    const Probes::Fn* played = Probes::Find("played");
    ASSERT_NE(played, nullptr);
    std::string err;
    auto v = (*played)(*scene, "WoodStep_Player", err);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->toString(), "3");
    EXPECT_EQ((*played)(*scene, "NeverPlayed", err)->toString(), "0");
}

TEST_F(AudioSourceTest, stop_silences_everything_and_pause_holds_the_clip) {
    AudioSource* s = source("Lader", Flat("Climb", 1.0f));
    s->Play();
    frames(6);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // As long as the whole clip: had the clock kept running, the clip would have ended.
    frames(60);
    EXPECT_NEAR(s->time(), 0.1, 1e-4);
    s->UnPause();
    frames(6);
    EXPECT_NEAR(s->time(), 0.2, 1e-4);
    s->PlayOneShot(Flat("Creak", 1.0f));
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->oneShots().empty());
}

TEST_F(AudioSourceTest, a_disabled_or_hidden_source_plays_nothing_and_stops_when_switched_off) {
    AudioSource* s = source("EatSounds", Flat("Eat", 1.0f));
    s->setEnabled(false);
    s->Play();
    // A disabled source refuses one-shots as well as its own clip, and a refused start is not
    // counted.
    s->PlayOneShot(Flat("Eat", 1.0f));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioSource::PlayCount("Eat"), 0);
    s->setEnabled(true);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, a_copy_takes_the_settings_but_not_the_sound_in_progress) {
    AudioSource* s = source("AttrackEffect", Flat("Buzz", 1.0f));
    s->volume = 0.3f;
    s->loop = true;
    s->Play();
    frames(10);
    GameObject* copy = scene->Instantiate(s->gameObject());
    auto* c = copy->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(c->volume, 0.3f);
    EXPECT_TRUE(c->loop);
    EXPECT_EQ(c->clip, s->clip);
    EXPECT_FALSE(c->isPlaying());
    // Copying a playing source is not a start, so the count stays at one.
    EXPECT_EQ(AudioSource::PlayCount("Buzz"), 1);
}

TEST_F(AudioSourceTest, play_on_awake_starts_the_clip_when_the_object_appears) {
    GameObject* o = scene->CreateObject("BoatEscapeMusic");
    // Hidden first, so that the clip and playOnAwake are in place before the source becomes
    // active.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = Flat("BoatMusic", 1.0f);
    s->playOnAwake = true;
    EXPECT_FALSE(s->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(AudioSource::PlayCount("BoatMusic"), 1);
}

}  // namespace hh::test
