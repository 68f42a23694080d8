// The player controller on the fixture level: looking, walking, landing,
// falling down, crouching, steps and head bob, the electric death and the
// reset between days.
#include <cmath>

#include "PlayerTestSupport.h"
#include "hunters/AI_Ossyne.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/store/SettingsStore.h"

namespace hh::test {
namespace {

using Player = PlayerScene;

Vector3 Pos(game::PlayerManager* pm) { return pm->transform().position(); }

// The finger travels from x = 500 to 700 in ten moves. What counts is where the touch began, so
// neither the look finger nor the yaw may change on the way.
TEST_F(Player, a_touch_that_begins_on_the_left_half_never_steers_the_view) {
    Settle();
    Step([] { Input::BeginTouch(1, {500, 300}); });
    for (int i = 1; i <= 10; ++i) Step([i] { Input::MoveTouch(1, {500.0f + 20 * float(i), 300}); });
    EXPECT_EQ(pm->lookFingerId, -1);
    EXPECT_FLOAT_EQ(pm->mouseLock.x, 0);
}

TEST_F(Player, a_second_touch_on_the_right_is_ignored_until_the_first_lifts) {
    Settle();
    Step([] { Input::BeginTouch(1, {900, 300}); });
    // The first finger's move and the second finger's landing fall into one step. The 10 pixels of
    // the first give 10 * 0.3 = 3 degrees of yaw, and the second must add nothing.
    Step([] {
        Input::MoveTouch(1, {910, 300});
        Input::BeginTouch(2, {1000, 300});
    });
    EXPECT_EQ(pm->lookFingerId, 1);
    EXPECT_NEAR(pm->mouseLock.x, 10 * 0.3f, 1e-4);
    Step([] { Input::MoveTouch(2, {1100, 300}); });
    EXPECT_NEAR(pm->mouseLock.x, 3, 1e-4) << "the second finger does not steer";
    Step([] { Input::EndTouch(1); });
    EXPECT_EQ(pm->lookFingerId, -1);
    // Finger 2 lifts and lands again because the rule concerns a touch that begins while no finger
    // steers.
    Step([] { Input::EndTouch(2); });
    Step([] { Input::BeginTouch(2, {1000, 300}); });
    EXPECT_EQ(pm->lookFingerId, 2) << "a new touch steers once the first has lifted";
}

TEST_F(Player, pitch_stops_at_90_either_way_while_yaw_grows_without_bound) {
    Settle();
    Step([] { Input::BeginTouch(1, {900, 300}); });
    Vector2 p{900, 300};
    // Twenty moves of 100 pixels at 0.3 degrees each give 600 degrees of yaw. Pitch receives the
    // same input but is held at 90.
    for (int i = 0; i < 20; ++i) {
        p = p + Vector2{100, 100};
        Step([p] { Input::MoveTouch(1, p); });
    }
    EXPECT_FLOAT_EQ(pm->mouseLock.y, 90);
    EXPECT_NEAR(pm->mouseLock.x, 600, 1e-3);
    // Each move takes 30 degrees off the pitch. From a limit of 90 six moves would reach -90, so
    // the remaining ones press against the lower limit.
    for (int i = 0; i < 40; ++i) {
        p = p + Vector2{0, -100};
        Step([p] { Input::MoveTouch(1, p); });
    }
    EXPECT_FLOAT_EQ(pm->mouseLock.y, -90);
    // Looking up turns the camera's forward upward.
    pm->SetPlayerLookpos(0, 45);
    EXPECT_GT(pm->P_Cam->transform().forward().y, 0.5f);
}

TEST_F(Player, mirror_mode_negates_the_look_delta_x_and_the_sticks_x) {
    Settle();
    gc->Mirror = true;
    Step([] { Input::BeginTouch(1, {900, 300}); });
    Step([] { Input::MoveTouch(1, {950, 320}); });
    // 50 pixels to the right become 50 * 0.3 = 15 degrees to the left, while the 20 pixels upward
    // stay +6: the mirror affects x alone.
    EXPECT_NEAR(pm->mouseLock.x, -15, 1e-4);
    EXPECT_NEAR(pm->mouseLock.y, 6, 1e-4);
    Step([] { Input::EndTouch(1); });
    // Walking follows the view, so the turn from the drag is taken back first; then the stick's
    // sideways direction lies along world x.
    pm->SetPlayerLookpos(0, 0);
    const Vector3 start = Pos(pm);
    Run(0.5, [] { Input::SetAxis("Horizontal", -1); });
    EXPECT_GT(Pos(pm).x - start.x, 1) << "stick left walks right in the mirror";
}

TEST_F(Player, while_the_ossyne_sees_the_player_the_stick_walks_sideways_only) {
    Settle();
    auto* ossyne = scene->CreateObject("AI_Ossyne")->AddComponent<game::AI_Ossyne>();
    pm->AI_Ossyne = ossyne;
    ossyne->SeePlayer = true;
    // Facing straight ahead makes the forward stick act on z and the sideways stick on x, which
    // lets the checks below separate the two.
    pm->SetPlayerLookpos(0, 0);
    Vector3 start = Pos(pm);
    Run(0.5, [] {
        Input::SetAxis("Vertical", 1);
        Input::SetAxis("Horizontal", 0);
    });
    EXPECT_LT((Pos(pm) - start).magnitude(), 0.05f) << "forward is held";
    start = Pos(pm);
    Run(0.5, [] {
        Input::SetAxis("Vertical", 1);
        Input::SetAxis("Horizontal", 1);
    });
    EXPECT_GT(Pos(pm).x - start.x, 1) << "sideways still walks";
    EXPECT_LT(std::fabs(Pos(pm).z - start.z), 0.05f);
    // Shows that the hold lasts only as long as the flag: the same forward input that was blocked
    // above has to walk again.
    ossyne->SeePlayer = false;
    start = Pos(pm);
    Run(0.5, [] {
        Input::SetAxis("Vertical", 1);
        Input::SetAxis("Horizontal", 0);
    });
    EXPECT_GT(Pos(pm).z - start.z, 1);
}

TEST_F(Player, walks_6_units_a_second_standing_and_2_crouched_and_slows_when_released) {
    Settle();
    // Brings the smoothed stick up to full before measuring. The next half second then covers 6 *
    // 0.5 = 3 units with no start-up phase in it.
    Run(0.5, [] { Input::SetAxis("Vertical", 1); });
    Vector3 a = Pos(pm);
    Run(0.5, [] { Input::SetAxis("Vertical", 1); });
    EXPECT_NEAR(Pos(pm).z - a.z, 3.0f, 0.1f);

    // Released, the stick direction runs down over the smoothing time instead of stopping dead.
    Step([] { Input::SetAxis("Vertical", 0); });
    EXPECT_GT(pm->currentDir.y, 0.3f);
    Run(0.6);
    EXPECT_LT(pm->currentDir.y, 0.01f);
    a = Pos(pm);
    Run(0.3);
    EXPECT_NEAR(Pos(pm).z, a.z, 0.01f);

    // Turns round, so the crouched walk goes back along z and the distance is a.z minus the new z.
    // At 2 units a second, half a second gives 1.
    pm->SetPlayerLookpos(180, 0);
    TapButton("StandCrouch");
    EXPECT_FALSE(pm->P_stand);
    Run(0.5);
    Run(0.5, [] { Input::SetAxis("Vertical", 1); });
    a = Pos(pm);
    Run(0.5, [] { Input::SetAxis("Vertical", 1); });
    EXPECT_NEAR(a.z - Pos(pm).z, 1.0f, 0.05f);
}

TEST_F(Player, the_crouch_button_crouches_and_stands_and_the_clips_carry_the_capsule) {
    Settle();
    auto* cc = pm->controller.get();
    TapButton("StandCrouch");
    EXPECT_FALSE(pm->P_stand);
    EXPECT_EQ(pm->AudioControll->isPlaying(), true);
    // The capsule's height and the child points are moved by the clip, so they are compared only
    // once it has had time to end.
    Run(0.5);
    EXPECT_NEAR(cc->height(), 1.15f, 1e-3);
    EXPECT_NEAR(pm->transform().Find("FollowPoint")->localPosition().y, -0.328f, 1e-3);
    EXPECT_NEAR(pm->transform().Find("CameraShakeAnim")->localPosition().y, 0.501f, 1e-3);

    TapButton("StandCrouch");
    EXPECT_TRUE(pm->P_stand);
    Run(0.5);
    EXPECT_NEAR(cc->height(), 2.45f, 1e-3);
    EXPECT_NEAR(pm->transform().Find("CheckResetFloor")->localPosition().y, 1.102f, 1e-3);
}

TEST_F(Player, a_crouched_player_under_a_ceiling_cannot_stand) {
    Settle();
    TapButton("StandCrouch");
    Run(0.5);
    GameObject* ceiling = scene->CreateObject("LowCeiling");
    // Placed after crouching, so that it does not meet the standing capsule. Its underside is 1.15
    // above the player's origin, whereas the standing capsule, 2.45 high around a centre at 0.63,
    // would reach about 1.86.
    ceiling->transform().setPosition(Pos(pm) + Vector3{0, 1.2f, 0});
    ceiling->AddComponent<BoxCollider>()->setSize({3, 0.1f, 3});
    // CantStand is worked out while the game runs, so the new ceiling needs a moment to be noticed
    // before the button is tapped.
    Run(0.1);
    EXPECT_TRUE(pm->CantStand);
    TapButton("StandCrouch");
    Run(0.5);
    EXPECT_FALSE(pm->P_stand);
}

// One case of the landing test: whether a ceiling is built, and whether the player is then
// expected to stand.
struct Landing {
    const char* name;
    bool ceiling;
    bool standsUp;
};

class PlayerLanding : public PlayerScene, public ::testing::WithParamInterface<Landing> {};

TEST_P(PlayerLanding, a_landing_after_more_than_a_tenth_of_a_second_in_the_air_stands_a_crouched_player_up) {
    Settle();
    TapButton("StandCrouch");
    Run(0.5);
    ASSERT_FALSE(pm->P_stand);
    if (GetParam().ceiling) {
        // A ceiling the capsule passes through (layer 6 does not meet the player) but the head-room ray sees.
        GameObject* c = scene->CreateObject("LowCeiling");
        c->setLayer(6);
        c->transform().setPosition(Pos(pm) + Vector3{0, 1.2f, 0});
        c->AddComponent<BoxCollider>()->setSize({3, 0.1f, 3});
        // Bits 0 and 6: the head-room check keeps the default layer and additionally sees the
        // ceiling's layer.
        pm->Stand_Mask = 1 | (1 << 6);
    }
    // Lifts the player above the ceiling, which stays at 1.2 over the starting point, so the fall
    // passes through it and ends crouched beneath it.
    pm->transform().setPosition(Pos(pm) + Vector3{0, 3, 0});
    Run(0.6);
    EXPECT_EQ(pm->PlayerOnAir, 0);
    EXPECT_EQ(pm->P_stand, GetParam().standsUp);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerLanding,
                         ::testing::Values(Landing{"open_sky", false, true}, Landing{"under_a_ceiling", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Player, a_landing_after_a_fall_volume_holds_the_player_down_for_3_55_s_once) {
    Settle();
    pm->transform().setPosition(Pos(pm) + Vector3{0, 3, 0});
    Run(0.05);
    ASSERT_FALSE(pm->controller->isGrounded());
    // Set only after the player is known to be in the air, because the landing is what reads and
    // clears it.
    pm->TooHigh = true;  // the fall volume on the way down
    Run(0.4);
    EXPECT_TRUE(pm->PlayerOnFallAnima);
    EXPECT_TRUE(pm->CameraLock);
    EXPECT_FALSE(pm->TooHigh);
    const Vector3 a = Pos(pm);
    Run(3.0, [] { Input::SetAxis("Vertical", 1); });
    EXPECT_NEAR(Pos(pm).z, a.z, 0.01f) << "no walking while down";
    // The landing happens somewhere within the 0.4 s run above, so the 3.55 s are boxed in from
    // outside: 3.6 s after the flag was set the player must still be down, and at 4.0 s up again.
    Run(0.2);
    EXPECT_TRUE(pm->PlayerOnFallAnima);
    Run(0.4);
    EXPECT_FALSE(pm->PlayerOnFallAnima);
    EXPECT_FALSE(pm->CameraLock);
    EXPECT_TRUE(pm->P_stand);

    // The same height as before but without the flag, so any fall animation now would come from a
    // flag left over.
    pm->transform().setPosition(Pos(pm) + Vector3{0, 3, 0});
    Run(0.6);
    EXPECT_FALSE(pm->PlayerOnFallAnima) << "the flag was spent on the first landing";
}

// One case: the day and the clip expected while walking. Day 1 keeps the idle clip, and day 5 uses
// the same clip as day 3.
struct Bob {
    int day;
    const char* clip;
};
class PlayerHeadBob : public PlayerScene, public ::testing::WithParamInterface<Bob> {};

TEST_P(PlayerHeadBob, walking_bobs_the_head_by_day) {
    Settle();
    gc->DayCount = GetParam().day;
    Run(0.5, [] { Input::SetAxis("Vertical", 1); });
    EXPECT_EQ(pm->AnimaControll_Ani->playingClip(), GetParam().clip);
    Run(1.0);
    EXPECT_FALSE(pm->AnimaControll_Ani->IsPlaying("HeadBobAnimation2"));
    EXPECT_FALSE(pm->AnimaControll_Ani->IsPlaying("HeadBobAnimation3"));
}

INSTANTIATE_TEST_SUITE_P(Days, PlayerHeadBob,
                         ::testing::Values(Bob{1, "idle_1"}, Bob{2, "HeadBobAnimation2"}, Bob{3, "HeadBobAnimation3"},
                                           Bob{5, "HeadBobAnimation3"}),
                         [](const auto& info) { return "day_" + std::to_string(info.param.day); });

// One case of floor name, tag and theme. A null steps entry means that none of the four step
// sounds may play.
struct Ground {
    const char* name;
    const char* tag;
    int festival;
    const char* steps;
};
class PlayerSteps : public PlayerScene, public ::testing::WithParamInterface<Ground> {};

TEST_P(PlayerSteps, steps_sound_by_ground_and_theme) {
    const Ground g = GetParam();
    GameObject* floor = scene->Find("Floor");
    // The fixture's own floor is renamed and retagged before the player settles, so the player
    // stands on the case's ground from the start.
    floor->setName(g.name);
    floor->setTag(g.tag);
    gc->Festival = g.festival;
    Settle();
    // The counts are shared by all audio sources, so whatever sounded during settling is cleared
    // before the walk.
    AudioSource::ResetPlayCounts();
    Run(1.5, [] { Input::SetAxis("Vertical", 1); });
    const char* sets[] = {"SnowStep", "WoodStep_Player", "WoodStep_Nightmare", "GrusStep"};
    for (const char* set : sets) {
        // The null test must come first, since comparing a string with a null pointer is
        // undefined. Every set that is not expected must stay at zero, so two sounds at once also
        // fail.
        if (g.steps && std::string(set) == g.steps)
            EXPECT_GE(AudioSource::PlayCount(set), 3) << set;
        else
            EXPECT_EQ(AudioSource::PlayCount(set), 0) << set;
    }
}

// The case name joins all three inputs because googletest needs unique names and "Floor" occurs
// twice. The two cases differing in theme there show the same kind of ground giving
// WoodStep_Player at 1 and WoodStep_Nightmare at 3.
INSTANTIATE_TEST_SUITE_P(
    Floors, PlayerSteps,
    ::testing::Values(Ground{"Backyard", "Untagged", 1, "SnowStep"}, Ground{"Snow", "Untagged", 0, "WoodStep_Player"},
                      Ground{"Bunker", "Untagged", 3, "WoodStep_Nightmare"}, Ground{"Floor", "golv", 1, "WoodStep_Player"},
                      Ground{"Floor", "glov2", 3, "WoodStep_Nightmare"}, Ground{"Yard", "Dirty", 1, "GrusStep"},
                      Ground{"Rug", "Untagged", 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name) + "_" + info.param.tag + "_" + std::to_string(info.param.festival); });

TEST_F(Player, standing_still_plays_no_steps) {
    Settle();
    AudioSource::ResetPlayCounts();
    Run(1.0);
    EXPECT_EQ(AudioSource::PlayCount("WoodStep_Player"), 0);
}

TEST_F(Player, the_electric_death_catches_after_3_2_s_unless_someone_caught_the_player_first) {
    Settle();
    pm->StartCoroutine(pm->ElecDie());
    EXPECT_TRUE(pm->CameraLock);
    EXPECT_TRUE(pm->ShakeAnima->IsPlaying("playerElectric"));
    // Stops 0.1 s short of the 3.2 s; the 0.2 s that follow carry the total to 3.3 s, just past
    // the catch.
    Run(3.1);
    EXPECT_FALSE(pm->Die);
    Run(0.2);
    EXPECT_TRUE(pm->Die);
    EXPECT_TRUE(gc->playerDie);

    pm->ResetAllDate(Obj("PlayerResetPos"));
    // playerDie belongs to the game controller and is cleared by hand, so that a second capture
    // could be seen in it.
    gc->playerDie = false;
    pm->StartCoroutine(pm->ElecDie());
    Run(1);
    pm->Die = true;  // a hunter's catch meanwhile
    // Ends 3.5 s after the start, beyond the 3.2 s, so the coroutine has had its chance to report
    // a capture and must have held back because Die was already set.
    Run(2.5);
    EXPECT_FALSE(gc->playerDie) << "a second capture would skip a day";
}

TEST_F(Player, reset_puts_the_player_back_standing_with_every_flag_cleared) {
    Settle();
    TapButton("StandCrouch");
    Run(0.5);
    pm->transform().setPosition({2, 0.5f, 1});
    pm->HideOnCloset = pm->UseWindow = pm->BearTarpOn = pm->HideOnBed = pm->Die = true;
    pm->CameraLock = pm->PlayerOnFallAnima = pm->PlayerHide = pm->UseGrapGun = true;
    pm->ResetAllDate(Obj("PlayerResetPos"));
    EXPECT_TRUE(pm->P_stand);
    // The flags are copied into the list after the reset, so a failure says that one stayed set
    // but not which.
    for (bool f : {pm->HideOnCloset, pm->UseWindow, pm->BearTarpOn, pm->HideOnBed, pm->Die, pm->CameraLock,
                   pm->PlayerOnFallAnima, pm->PlayerHide, pm->UseGrapGun})
        EXPECT_FALSE(f);
    // Checked without running any time: the reset has to restore the standing capsule at once and
    // cannot leave it to a clip.
    EXPECT_NEAR(pm->controller->height(), 2.45f, 1e-4);
    EXPECT_NEAR(pm->controller->center().y, 0.63f, 1e-4);
    EXPECT_NEAR(pm->transform().Find("FollowPoint")->localPosition().y, -0.424f, 1e-4);
    EXPECT_LT(Vector3::Distance(Pos(pm), Obj("PlayerResetPos")->transform().position()), 1e-3f);
    EXPECT_NEAR(pm->AnimaControll->transform().localPosition().y, 0.1416802f, 1e-5);
    // More than one unit in half a second shows that no leftover lock holds the player.
    Run(0.5, [] { Input::SetAxis("Vertical", 1); });
    EXPECT_GT(Vector3::Distance(Pos(pm), Obj("PlayerResetPos")->transform().position()), 1) << "the player walks again";
}

TEST_F(Player, a_reset_volume_puts_the_player_at_the_reset_point) {
    Settle();
    GameObject* pit = scene->CreateObject("ResetFloor");
    pit->transform().setPosition(Pos(pm) + Vector3{0, 0, 3});
    auto* box = pit->AddComponent<BoxCollider>();
    box->setSize({3, 3, 1});
    box->setIsTrigger(true);
    pm->PlayerHide = true;
    // Puts the player straight into the middle of the trigger, without walking there.
    pm->transform().setPosition(pit->transform().position());
    Run(0.2);
    // Looser than in the direct reset above, because time runs on after the player has been put
    // back.
    EXPECT_LT(Vector3::Distance(Pos(pm), Obj("PlayerResetPos")->transform().position()), 0.5f);
    EXPECT_FALSE(pm->PlayerHide);
}

}  // namespace
}  // namespace hh::test
