/*
 * Steps an Animation component frame by frame and checks three results: the pose its curves write,
 * what IsPlaying answers, and the order in which clip events arrive. A test builds clips in code,
 * starts one and moves time only through advance or frames, so nothing changes between two checks
 * unless the test steps it. Events reach EventReceiver by operation name and are logged in
 * g_calls, which outlives a single test; a test that checks events therefore clears it just before
 * Play. Curves for alpha and colour land on FakeImage through the two target interfaces.
 */
#include "AnimFixture.h"

namespace hh::test {

// Records every clip event it receives, in order, across all receivers.
std::vector<std::string> g_calls;

// Each operation logs the receiver's tag and its own name, such as "r:First", so one list shows
// both who was called and in what order.
class EventReceiver : public Component {
    HH_COMPONENT(EventReceiver)
public:
    // Tells two receivers on the same object apart in the shared log.
    std::string tagName = "r";
    void First() { g_calls.push_back(tagName + ":First"); }
    void Second() { g_calls.push_back(tagName + ":Second"); }
    void Step() { g_calls.push_back(tagName + ":Step"); }
    // Logs before it hides the object, so the call is on record even though the object goes
    // inactive while the player is still handling the frame's events.
    void HideSelf() {
        g_calls.push_back(tagName + ":HideSelf");
        gameObject().SetActive(false);
    }
};
// A clip event carries only a text such as "First", so an operation has to be registered here
// under that name before a clip can reach it.
HH_REFLECT(EventReceiver) {
    HH_FIELD(tagName);
    HH_OP(First);
    HH_OP(Second);
    HH_OP(Step);
    HH_OP(HideSelf);
}

// Stands in for an interface image: a clip's alpha curve lands here.
class FakeImage : public Component, public AlphaTarget, public ColorTarget {
    HH_COMPONENT(FakeImage)
public:
    float alpha = 1;
    Color color = Color::white();
    void setAnimatedAlpha(float a) override { alpha = a; }
    float animatedAlpha() const override { return alpha; }
    void setAnimatedColor(const Color& c) override { color = c; }
    Color animatedColor() const override { return color; }
};
HH_REFLECT(FakeImage) { HH_FIELD(alpha); }

using AnimationTest = AnimScene;

// The clip is 1 s long in every case, so a Once clip is over after 1 / speed seconds of game time.
struct TimingCase {
    const char* what;
    float speed;
    WrapMode wrap;
    double after;
    bool playing;
};

// At speed 2 the clip lasts 1 / 2 = 0.5 s: it still plays at 0.49 s and is over at 0.5 s, so
// reaching the end already counts as finished. Loop and ClampForever clips go on playing past
// their length.
TEST_F(AnimationTest, a_clip_plays_for_its_length_divided_by_its_speed) {
    const TimingCase cases[] = {
        {"1 s clip at 0.99 s", 1, WrapMode::Once, 0.99, true},
        {"1 s clip at 1.01 s", 1, WrapMode::Once, 1.01, false},
        {"speed 2 at 0.49 s", 2, WrapMode::Once, 0.49, true},
        {"speed 2 at 0.5 s", 2, WrapMode::Once, 0.5, false},
        {"looping clip at 3.5 s", 1, WrapMode::Loop, 3.5, true},
        {"held clip at 3.5 s", 1, WrapMode::ClampForever, 3.5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = make(c.what);
        auto* anim = o->AddComponent<Animation>();
        anim->AddClip(SlideClip("Open", 1.0f, c.wrap));
        (*anim)["Open"].speed = c.speed;
        ASSERT_TRUE(anim->Play("Open"));
        advance(c.after);
        EXPECT_EQ(anim->IsPlaying("Open"), c.playing);
        // Without a name the question is whether any clip plays; with one clip on the object both
        // forms have to agree.
        EXPECT_EQ(anim->IsPlaying(), c.playing);
        scene->Destroy(o);
        frames(1);
    }
}

// After 0.5 + 1.0 = 1.5 s the 1 s clip has ended: the object stays at x = 1 while the state's time
// is back at 0. The pose therefore cannot be worked out from the time once a clip has stopped.
TEST_F(AnimationTest, a_once_clip_leaves_its_end_pose_and_rewinds) {
    auto* anim = make("Door")->AddComponent<Animation>();
    anim->AddClip(SlideClip("Open", 1.0f));
    anim->Play("Open");
    advance(0.5);
    EXPECT_NEAR(anim->transform().localPosition().x, 0.5f, 1e-4f);
    advance(1.0);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(anim->transform().localPosition().x, 1.0f);
    EXPECT_EQ(anim->state("Open")->time, 0.0);
}

// Both clips loop, so neither can end by itself in the half second; Look is silent only because
// Play("Walk") stopped it.
TEST_F(AnimationTest, play_stops_the_others_and_does_not_rewind_a_clip_already_playing) {
    auto* anim = make("Hunter")->AddComponent<Animation>();
    anim->AddClip(SlideClip("Walk", 1.0f, WrapMode::Loop));
    anim->AddClip(SlideClip("Look", 1.0f, WrapMode::Loop));
    anim->Play("Look");
    anim->Play("Walk");
    advance(0.5);
    EXPECT_FALSE(anim->IsPlaying("Look"));
    // Playing the running clip again leaves its time at 0.5 instead of starting over, so callers
    // may repeat Play every frame.
    anim->Play("Walk");
    EXPECT_NEAR((*anim)["Walk"].time, 0.5, 1e-4);
    anim->Stop("Walk");
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FALSE(anim->Play("NoSuchClip"));
}

// Each clip holds one fixed pose, x = 0 for Walk and x = 2 for idle, so x shows the blend
// directly. Half way through the 0.3 s fade it is 0.5 * 0 + 0.5 * 2 = 1. At 0.35 s the fade is
// over, Walk has stopped and x is exactly 2.
TEST_F(AnimationTest, cross_fade_plays_the_target_at_once_and_stops_the_other_after_the_fade) {
    GameObject* o = make("Hunter");
    auto* anim = o->AddComponent<Animation>();
    auto walk = std::make_shared<AnimationClip>("Walk", 1.0f, WrapMode::Loop);
    walk->position("", {{0, {0, 0, 0}}, {1, {0, 0, 0}}});
    auto idle = std::make_shared<AnimationClip>("idle", 1.0f, WrapMode::Loop);
    idle->position("", {{0, {2, 0, 0}}, {1, {2, 0, 0}}});
    anim->AddClip(walk);
    anim->AddClip(idle);
    anim->Play("Walk");
    advance(0.2);
    anim->CrossFade("idle", 0.3f);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_TRUE(anim->IsPlaying("Walk"));
    advance(0.15);
    EXPECT_TRUE(anim->IsPlaying("Walk"));
    EXPECT_NEAR(o->transform().localPosition().x, 1.0f, 0.1f);  // half way between the two poses
    advance(0.2);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_FALSE(anim->IsPlaying("Walk"));
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 2.0f);
    EXPECT_NEAR((*anim)["idle"].time, 0.35, 0.02);  // it ran from the moment of the cross-fade
    EXPECT_EQ(probeText("clip", "Hunter"), "idle");
}

TEST_F(AnimationTest, events_fire_once_each_in_order_when_one_frame_steps_over_two) {
    GameObject* o = make("Shooter");
    o->AddComponent<EventReceiver>();
    auto* anim = o->AddComponent<Animation>();
    auto c = std::make_shared<AnimationClip>("shoot", 1.0f);
    // The events are added in the wrong order on purpose: the player has to deliver them by their
    // time, not by the order of adding.
    c->event(0.15f, "Second").event(0.1f, "First");
    anim->AddClip(c);
    g_calls.clear();
    anim->Play("shoot");
    // One frame of 0.2 s passes both 0.1 and 0.15.
    frames(1, 0.2f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:First", "r:Second"}));
    // Running on past the end of the clip must not deliver either event a second time.
    advance(2.0);
    EXPECT_EQ(g_calls.size(), 2u);
}

// The clip time covered is playFor * speed, and expectedSteps counts the events passed in it, over
// all rounds of a loop.
struct EventCase {
    const char* what;
    float speed;
    WrapMode wrap;
    double playFor;
    size_t expectedSteps;
};

TEST_F(AnimationTest, every_event_fires_exactly_once_per_pass_at_any_speed) {
    const EventCase cases[] = {
        {"speed 1", 1, WrapMode::Once, 2.0, 4},
        {"speed 2", 2, WrapMode::Once, 2.0, 4},
        {"speed 2 in 0.5 s", 2, WrapMode::Once, 0.5, 4},
        {"speed 0.5 stops half way", 0.5f, WrapMode::Once, 1.0, 2},
        {"two rounds of a loop", 1, WrapMode::Loop, 1.9, 8},
        {"a loop at speed 3 with long frames", 3, WrapMode::Loop, 1.9 / 3.0, 8},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject* o = make("Walker");
        o->AddComponent<EventReceiver>();
        auto* anim = o->AddComponent<Animation>();
        auto c = std::make_shared<AnimationClip>("walk", 1.0f, k.wrap);
        // The event at time 0 has no time before it, yet it must fire on the first frame and again
        // when a loop starts its next round.
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f}) c->event(t, "Step");
        anim->AddClip(c);
        (*anim)["walk"].speed = k.speed;
        g_calls.clear();
        anim->Play("walk");
        // Uneven frames, so that events fall at every place within a frame.
        double left = k.playFor;
        // Frames alternate between 0.031 s and 0.07 s, and the last one is cut to what is left.
        // Because dt is rounded to float, the remainder may miss zero by a hair, which the small
        // limit ignores.
        for (int i = 0; left > 1e-9; ++i) {
            float dt = float(std::min(left, i % 2 ? 0.07 : 0.031));
            engine->Frame(dt);
            left -= dt;
        }
        EXPECT_EQ(g_calls.size(), k.expectedSteps);
        scene->Destroy(o);
        frames(1);
    }
}

// The event lies exactly on the clip's length, and the clip is held there for another 2.5 s. It
// has to fire on arrival and not again on the frames that hold the pose.
TEST_F(AnimationTest, an_event_at_the_end_of_a_held_clip_fires_once_on_arrival) {
    GameObject* o = make("GreenBloom");
    o->AddComponent<EventReceiver>();
    auto* anim = o->AddComponent<Animation>();
    anim->AddClip(AnimationClip("BloodShow", 0.5f, WrapMode::ClampForever).event(0.5f, "First"));
    g_calls.clear();
    anim->Play("BloodShow");
    advance(3.0);
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:First"}));
}

// Both receivers have First, but only "a", which was added earlier, is called. The event that no
// component answers is passed over without a log entry and without disturbing the clip.
TEST_F(AnimationTest, an_event_goes_to_the_first_component_that_has_the_operation) {
    GameObject* o = make("Bell");
    o->AddComponent<EventReceiver>()->tagName = "a";
    o->AddComponent<EventReceiver>()->tagName = "b";
    auto* anim = o->AddComponent<Animation>();
    anim->AddClip(AnimationClip("backyardClock", 0.5f).event(0.2f, "First").event(0.3f, "NobodyHasThis"));
    g_calls.clear();
    anim->Play("backyardClock");
    advance(1.0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:First"}));
}

// A single 0.5 s frame covers both events, so the object goes inactive between them; the player
// has to notice this after the first event and drop the second.
TEST_F(AnimationTest, an_event_that_hides_the_object_stops_the_events_after_it) {
    GameObject* o = make("Film");
    o->AddComponent<EventReceiver>();
    auto* anim = o->AddComponent<Animation>();
    anim->AddClip(AnimationClip("end", 1.0f).event(0.1f, "HideSelf").event(0.2f, "First"));
    g_calls.clear();
    anim->Play("end");
    frames(1, 0.5f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:HideSelf"}));
    EXPECT_FALSE(anim->IsPlaying());
}

// Paths are relative to the object that carries the player, so "Frame/Leaf" means the leaf below
// the frame below the door. No curve has the empty path, so the door itself must stay at zero, and
// the leaf's local position stays zero although its parent moves.
TEST_F(AnimationTest, a_curve_on_a_child_path_moves_that_child_only) {
    GameObject* door = make("HouseDoor");
    GameObject* frame = make("Frame", door);
    GameObject* leaf = make("Leaf", frame);
    auto* anim = door->AddComponent<Animation>();
    anim->AddClip(AnimationClip("Open", 1.0f)
                      .eulerRotation("Frame/Leaf", {{0, {0, 0, 0}}, {1, {0, 270, 0}}})
                      .position("Frame", {{0, {0, 0, 0}}, {1, {0, 2, 0}}}));
    anim->Play("Open");
    advance(0.5);
    // Euler keys turn the long way round: half way is 135 degrees, not -45.
    EXPECT_NEAR(leaf->transform().localEulerAngles().y, 135.0f, 0.5f);
    EXPECT_NEAR(frame->transform().localPosition().y, 1.0f, 0.02f);
    EXPECT_EQ(door->transform().localPosition(), Vector3::zero());
    EXPECT_EQ(leaf->transform().localPosition(), Vector3::zero());
}

TEST_F(AnimationTest, an_alpha_curve_fades_an_image_and_an_active_curve_shows_a_child) {
    GameObject* screen = make("BlackScreen");
    GameObject* text = make("Text", screen);
    text->SetActive(false);
    auto* image = screen->AddComponent<FakeImage>();
    auto* anim = screen->AddComponent<Animation>();
    anim->AddClip(AnimationClip("Show", 1.0f).alpha("", {{0, 0}, {1, 1}}).active("Text", {{0, false}, {0.5f, true}}));
    anim->Play("Show");
    advance(0.25);
    EXPECT_NEAR(image->alpha, 0.25f, 0.02f);
    EXPECT_FALSE(text->activeSelf());
    advance(0.5);
    EXPECT_NEAR(image->alpha, 0.75f, 0.02f);
    EXPECT_TRUE(text->activeSelf());
    advance(1.0);
    EXPECT_FLOAT_EQ(image->alpha, 1.0f);
}

// Two targets sit on the same object, so stopping at the first one found would leave b white. The
// end colour also has to remain after the 1 s clip is over.
TEST_F(AnimationTest, a_colour_curve_reaches_every_colour_target_of_the_object) {
    GameObject* eye = make("Eye");
    auto* a = eye->AddComponent<FakeImage>();
    auto* b = eye->AddComponent<FakeImage>();
    auto* anim = eye->AddComponent<Animation>();
    anim->AddClip(AnimationClip("Glow", 1.0f).color("", {{0, Color::white()}, {1, Color::red()}}));
    anim->Play("Glow");
    advance(2.0);
    EXPECT_EQ(a->color, Color::red());
    EXPECT_EQ(b->color, Color::red());
}

// Hiding the object stops the clip at once, without waiting for a frame, and Play then answers
// false. The pose stays near x = 0.3, with no jump to the start or the end.
TEST_F(AnimationTest, a_hidden_player_stops_and_refuses_to_play) {
    GameObject* o = make("Door");
    auto* anim = o->AddComponent<Animation>();
    anim->AddClip(SlideClip("Open", 1.0f));
    anim->Play("Open");
    advance(0.3);
    o->SetActive(false);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FALSE(anim->Play("Open"));
    advance(0.3);
    EXPECT_NEAR(o->transform().localPosition().x, 0.3f, 0.02f);  // the pose stayed where it was
}

// With a time scale of 0 the five seconds add nothing to the clip, which waits at 0.5. Once the
// scale is 1 again, 0.6 s more carries it to 1.1 s and past its end.
TEST_F(AnimationTest, clips_stand_still_while_the_game_is_paused) {
    auto* anim = make("Door")->AddComponent<Animation>();
    anim->AddClip(SlideClip("Open", 1.0f));
    anim->Play("Open");
    advance(0.5);
    Time::setTimeScale(0);
    advance(5.0);
    EXPECT_TRUE(anim->IsPlaying());
    Time::setTimeScale(1);
    advance(0.6);
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimationTest, a_copied_player_moves_the_copy_and_not_the_original) {
    GameObject* door = make("HouseDoor_Close");
    GameObject* leaf = make("Leaf", door);
    auto* anim = door->AddComponent<Animation>();
    anim->AddClip(AnimationClip("Open", 1.0f).position("Leaf", {{0, {0, 0, 0}}, {1, {1, 0, 0}}}));
    anim->Play("Open");
    advance(0.1);  // binds the original's child; the copy is taken mid-play
    GameObject* copy = scene->Instantiate(*door);
    // Only the original is stopped. If the copy still drove the original's child, that leaf would
    // travel on to x = 1 and not stay near 0.1.
    anim->Stop();
    auto* copyAnim = copy->GetComponent<Animation>();
    // The copy takes over the running state too, so it plays on without a Play of its own.
    ASSERT_TRUE(copyAnim->IsPlaying("Open"));
    advance(2.0);
    EXPECT_FLOAT_EQ(copy->transform().Find("Leaf")->localPosition().x, 1.0f);
    EXPECT_NEAR(leaf->transform().localPosition().x, 0.1f, 0.02f);
}

TEST_F(AnimationTest, the_clip_probe_names_what_an_object_plays) {
    GameObject* head = make("HeadBob");
    auto* anim = head->AddComponent<Animation>();
    anim->AddClip(SlideClip("idle_1", 1.0f, WrapMode::Loop));
    // No object is named "EventReceiver", so the probe has to find this one by its component type.
    make("Walker")->AddComponent<EventReceiver>();
    GameObject* hidden = make("Hidden");
    hidden->AddComponent<Animation>();
    hidden->SetActive(false);
    make("Plain");

    // A player that plays nothing answers an empty text; an error is kept for a subject that is
    // not found or has no player.
    EXPECT_EQ(probeText("clip", "HeadBob"), "");
    anim->Play("idle_1");
    EXPECT_EQ(probeText("clip", "HeadBob"), "idle_1");
    EXPECT_EQ(probeText("clip", "Hidden"), "");
    EXPECT_EQ(probeText("clip", "EventReceiver"), "<error: \"EventReceiver\" has no clip player>");
    std::string err;
    EXPECT_FALSE(probe("clip", "Nobody", &err));
    EXPECT_NE(err.find("Nobody"), std::string::npos);
    EXPECT_FALSE(probe("clip", "Plain", &err));
}

TEST_F(AnimationTest, a_clip_plays_backwards_from_its_end_at_negative_speed) {
    GameObject* o = make("Hatch");
    o->AddComponent<EventReceiver>();
    auto* anim = o->AddComponent<Animation>();
    anim->AddClip(AnimationClip("Open", 1.0f).position("", {{0, {0, 0, 0}}, {1, {1, 0, 0}}}).event(0.8f, "First").event(0.2f, "Second"));
    AnimationState& s = (*anim)["Open"];
    s.speed = -1;
    // A backward run needs its time set to the clip's end before Play, which keeps that time.
    s.time = s.length();
    g_calls.clear();
    anim->Play("Open");
    advance(0.5);
    EXPECT_NEAR(o->transform().localPosition().x, 0.5f, 0.02f);
    advance(0.6);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 0.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:First", "r:Second"}));
}

}  // namespace hh::test
