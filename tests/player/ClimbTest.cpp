// Climbing: the ladder up and the window both ways, as the door ray starts
// them, and the two volumes that tell the window where the player is.
#include "HidingTestSupport.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/SettingsStore.h"
#include "player/LaderControll.h"
#include "player/WindowControll.h"

namespace hh::test {
namespace {

using Climbing = HidingScene;

// Distance on the ground. Height is left out, so a landing can be compared with a marker that may
// sit at another level.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(Climbing, the_ladder_carries_the_player_up_at_2_m_s_and_hands_the_controls_back_after_3_6_s) {
    Settle();
    game::LaderControll* ladder = ray->LaderControll.get();
    ASSERT_NE(ladder, nullptr);
    const Vector3 down = scene->FindByPath("Lader/DownPos")->transform().position();
    const Vector3 up = scene->FindByPath("Lader/UpPos")->transform().position();
    // Starts 0.1 m beside the marker; after the tap the player must be nearer than that, so the
    // climb has to pull him onto it.
    PutPlayer(down + Vector3{0.1f, 0, 0});
    ASSERT_TRUE(ladder->CanUse);
    ASSERT_NE(Obj("Hand2"), nullptr) << "the door button offers the ladder";
    TapButton("Hand2");

    EXPECT_TRUE(pm->UseWindow);
    EXPECT_FALSE(BodyOn());
    EXPECT_FALSE(interaction->activeSelf());
    EXPECT_FLOAT_EQ(pm->mouseLock.x, -30);
    EXPECT_TRUE(ladder->Lader->enabled() && ladder->Lader->isPlaying()) << "the climb sounds";
    const Vector3 start = PlayerAt();
    EXPECT_LT((start - down).magnitude(), 0.1f);
    // The three runs add up to 3.7 s. After 1 s he is 2 m along, after 3 s he is at the top but
    // still held, and only past 3.6 s are the controls free. Arriving and letting go are two
    // separate moments, so both are checked.
    Run(1.0);
    EXPECT_NEAR((PlayerAt() - start).magnitude(), 2.0f, 0.1f);
    Run(2.0);
    EXPECT_LT((PlayerAt() - up).magnitude(), 1e-3f) << "it stops on the top";
    EXPECT_TRUE(pm->UseWindow);
    Run(0.7);
    EXPECT_FALSE(pm->UseWindow);
    EXPECT_TRUE(BodyOn());
    EXPECT_TRUE(interaction->activeSelf());
    // The source is switched off at the end, not merely silent.
    EXPECT_FALSE(ladder->Lader->enabled());
}

TEST_F(Climbing, the_ladder_is_offered_only_at_its_foot) {
    Settle();
    game::LaderControll* ladder = ray->LaderControll.get();
    const Vector3 down = scene->FindByPath("Lader/DownPos")->transform().position();
    // Stepping back 1.5 m without turning leaves the foot's volume, so the button has to depend on
    // CanUse and not just on what the view meets.
    PutPlayer(down + Vector3{0.1f, 0, -1.5f});
    EXPECT_FALSE(ladder->CanUse);
    EXPECT_EQ(Obj("Hand2"), nullptr) << "out of its trigger, facing it";
    PutPlayer(down + Vector3{0.1f, 0, 0});
    EXPECT_TRUE(ladder->CanUse);
    EXPECT_NE(Obj("Hand2"), nullptr);
}

TEST_F(Climbing, on_impossible_the_window_leaf_neither_moves_nor_sounds_and_the_climbs_are_the_same) {
    Settle();
    game::WindowControll* window = ray->WindowControll.get();
    ASSERT_NE(window, nullptr);
    GameObject* leaf = window->Window.get();
    const Vector3 room = scene->FindByPath("TestWindow/RoomPos")->transform().position();
    const Vector3 out = scene->FindByPath("TestWindow/OutPos")->transform().position();
    // Diff 4 is Impossible. Both rounds run in one scene, which is why the play counts are reset
    // each time and the player has to end where he began.
    for (int diff : {1, 4}) {
        SCOPED_TRACE(diff);
        Settings::SetInt("Diff", diff);
        // Only the leaf's clip and its two sounds depend on this flag. The other checks are the
        // same in both rounds.
        const bool leafMoves = diff != 4;
        AudioSource::ResetPlayCounts();

        PutPlayer(room + Vector3{0, 0, 0.2f}, 180);
        ASSERT_TRUE(window->OnRoom);
        ASSERT_NE(Obj("Hand2"), nullptr);
        TapButton("Hand2");
        EXPECT_TRUE(pm->UseWindow);
        EXPECT_FLOAT_EQ(pm->mouseLock.x, -180);
        EXPECT_EQ(leaf->GetComponent<Animation>()->IsPlaying("windowOpenClose"), leafMoves);
        EXPECT_EQ(AudioSource::PlayCount("AudioWindow_Out"), leafMoves ? 1 : 0);
        EXPECT_TRUE(pm->AnimaControll_Ani->IsPlaying("PlayerWindow"));
        // This run and the next bracket the 2.15 s climb: held at 2.1, free at 2.2. He already
        // stands on OutPos before the controls come back.
        Run(2.1);
        EXPECT_TRUE(pm->UseWindow) << "out takes 2.15 s";
        EXPECT_LT(Flat(PlayerAt(), out), 1e-3f);
        Run(0.1);
        EXPECT_FALSE(pm->UseWindow);
        EXPECT_TRUE(BodyOn());
        // OnRoom follows the volume the player is in, so he gets a moment there before it is read.
        Rest(0.2);
        EXPECT_FALSE(window->OnRoom) << "landed outside, in the outer volume";

        // Yaw 0 faces the window from outside; he went out with yaw 180. Without a window ahead
        // the door ray has nothing to offer.
        pm->SetPlayerLookpos(0, 0);
        Rest(0.05);
        ASSERT_NE(Obj("Hand2"), nullptr);
        TapButton("Hand2");
        EXPECT_FLOAT_EQ(pm->mouseLock.x, 0);
        EXPECT_EQ(AudioSource::PlayCount("AudioWindow_In"), leafMoves ? 1 : 0);
        // Brackets the way in as well: held at 1.45 s, free at 1.55 s.
        Run(1.45);
        EXPECT_TRUE(pm->UseWindow) << "in takes 1.5 s";
        Run(0.1);
        EXPECT_FALSE(pm->UseWindow);
        EXPECT_LT(Flat(PlayerAt(), room), 1e-3f);
        Rest(0.2);
        EXPECT_TRUE(window->OnRoom);
        Run(2.2);  // the leaf settles before the next round
    }
}

TEST_F(Climbing, a_crouched_player_is_not_offered_the_window) {
    Settle();
    const Vector3 room = scene->FindByPath("TestWindow/RoomPos")->transform().position();
    PutPlayer(room + Vector3{0, 0, 0.2f}, 180);
    // The button is there while he stands, so its absence below comes from P_stand alone.
    ASSERT_NE(Obj("Hand2"), nullptr);
    pm->P_stand = false;
    Rest(0.05);
    EXPECT_EQ(Obj("Hand2"), nullptr);
}

}  // namespace
}  // namespace hh::test
