/*
 * Drives an Animator by its bool, by Play and by CrossFade, and reads both the current state's
 * name and the object's pose. Every state holds a fixed x of its own, 0, 1 or 2, so a value in
 * between shows a running fade and a whole one a finished fade.
 */
#include "AnimFixture.h"

namespace hh::test {

class AnimatorTest : public AnimScene {
protected:
    // A monster whose states move it to a state's own x, so the pose tells which state holds it.
    Animator* monster() {
        GameObject* o = make("NosMonster");
        auto* a = o->AddComponent<Animator>();
        auto at = [](const char* name, float x, float len, WrapMode w) {
            auto c = std::make_shared<AnimationClip>(name, len, w);
            c->position("", {{0, {x, 0, 0}}, {len, {x, 0, 0}}});
            return c;
        };
        // The state added first is the one the animator starts in.
        a->AddState(at("Idle", 0, 1.0f, WrapMode::Loop));
        a->AddState(at("Walk", 1, 2.0f, WrapMode::Loop));
        // No transition leads into or out of Roar; the tests enter it by name.
        a->AddState(at("Roar", 2, 1.0f, WrapMode::Once));
        a->AddBool("Walk");
        a->AddTransition("Idle", "Walk", "Walk", true, 0.2f);
        a->AddTransition("Walk", "Idle", "Walk", false, 0.2f);
        return a;
    }
    float x(Animator* a) { return a->transform().localPosition().x; }
};

TEST_F(AnimatorTest, it_starts_in_its_first_state_and_a_bool_drives_the_transition) {
    Animator* a = monster();
    frames(1);
    EXPECT_EQ(a->currentState(), "Idle");
    a->SetBool("Walk", true);
    EXPECT_TRUE(a->GetBool("Walk"));
    frames(1);
    EXPECT_EQ(a->currentState(), "Walk");
    advance(0.3);
    EXPECT_FLOAT_EQ(x(a), 1.0f);
    EXPECT_FALSE(a->player().IsPlaying("Idle"));
    a->SetBool("Walk", false);
    advance(0.3);
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_FLOAT_EQ(x(a), 0.0f);
}

// The share counts against Walk's 2 s, not Roar's 1 s. After 0.1 s the 0.2 s fade is half done and
// x is about 1.5; a fade measured on Roar would already be at 2.
TEST_F(AnimatorTest, cross_fade_takes_a_normalized_share_of_the_current_state) {
    Animator* a = monster();
    a->SetBool("Walk", true);
    advance(0.5);
    ASSERT_EQ(a->currentState(), "Walk");
    a->CrossFade("Roar", 0.1f);  // a tenth of Walk's 2 s: 0.2 s
    EXPECT_EQ(a->currentState(), "Roar");
    advance(0.1);
    EXPECT_GT(x(a), 1.2f);
    EXPECT_LT(x(a), 1.8f);
    advance(0.15);
    EXPECT_FLOAT_EQ(x(a), 2.0f);
    EXPECT_FALSE(a->player().IsPlaying("Walk"));
}

// Roar is a Once clip of 1 s, yet after 3 s it still counts as playing, unlike the same kind of
// clip on a bare Animation.
TEST_F(AnimatorTest, a_once_state_holds_its_last_frame_and_stays_current) {
    Animator* a = monster();
    frames(1);
    a->Play("Roar");
    advance(3.0);
    EXPECT_EQ(a->currentState(), "Roar");
    EXPECT_TRUE(a->player().IsPlaying("Roar"));
    EXPECT_FLOAT_EQ(x(a), 2.0f);
    EXPECT_EQ(probeText("clip", "NosMonster"), "Roar");
}

// A bool set while the animator is disabled is kept and takes effect on the first frame after
// enabling. Setting a misspelt name does not create it.
TEST_F(AnimatorTest, a_disabled_animator_holds_still_and_unknown_names_change_nothing) {
    Animator* a = monster();
    frames(1);
    a->setEnabled(false);
    a->SetBool("Walk", true);
    advance(1.0);
    EXPECT_EQ(a->currentState(), "Idle");
    a->SetBool("Wlak", true);
    a->CrossFade("NoSuchState", 0.1f);
    EXPECT_FALSE(a->GetBool("Wlak"));
    EXPECT_EQ(a->currentState(), "Idle");
    a->setEnabled(true);
    frames(1);
    EXPECT_EQ(a->currentState(), "Walk");
}

}  // namespace hh::test
