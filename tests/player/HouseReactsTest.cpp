// What the house does when the player's body comes by: the trapdoor and its
// fall volume, a creaking board, things that fall and clatter (and stand
// back), a music box, the floor zones, pushing, a follower and the
// grappling hook's landing.
#include "HidingTestSupport.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/DisableObjFallFloor.h"
#include "player/HookObject.h"
#include "player/ObjHolder.h"

namespace hh::test {
namespace {

using House = HidingScene;

// The fall volume has two conditions: the trapdoor must have switched it on, and it must not be
// spent. The visits check one use, a second try without leaving, and a third after the trapdoor
// has closed and opened again.
TEST_F(House, the_trapdoor_drops_as_the_player_steps_on_and_arms_its_fall_volume_once_per_opening) {
    Settle();
    Animation* lid = scene->FindAllByName("FallLucka")[0]->GetComponent<Animation>();
    GameObject* fall = scene->FindAllByName("PlayerFall")[0];
    // The trapdoor's volume covers z 5.5 to 6.5 and the fall volume z 6.5 to 7.7. So 6.6 is in the
    // fall volume but just 0.1 m past the trapdoor, while 8.6 is clear of both.
    const Vector3 onTrap{-6, 0.5f, 6}, overTheHole{-6, 0.5f, 6.6f}, away{-6, 0.5f, 8.6f};
    PutPlayer(onTrap);
    EXPECT_TRUE(lid->IsPlaying("FalluckaNer"));
    EXPECT_TRUE(fall->activeSelf());
    PutPlayer(overTheHole);
    // Either flag counts, because PutPlayer lets 0.1 s pass and the test does not fix how far the
    // fall has got by then.
    EXPECT_TRUE(pm->TooHigh || pm->PlayerOnFallAnima) << "the next landing goes badly";
    // Lets the bad landing play out. Without it a flag left from the first fall would spoil the
    // check of the second try.
    Run(4);
    EXPECT_FALSE(pm->PlayerOnFallAnima);
    PutPlayer(onTrap);
    PutPlayer(overTheHole);
    EXPECT_FALSE(pm->TooHigh || pm->PlayerOnFallAnima) << "with Once it is spent until the trapdoor opens again";
    // Leaving is what closes the trapdoor and switches the fall volume off, and so makes the next
    // step on it a new opening.
    PutPlayer(away);
    EXPECT_TRUE(lid->IsPlaying("FalluckaUpp"));
    EXPECT_FALSE(fall->activeSelf());
    PutPlayer(onTrap);
    PutPlayer(overTheHole);
    EXPECT_TRUE(pm->TooHigh || pm->PlayerOnFallAnima) << "opened again, it is armed again";
}

// Tells a blocked repeat from a real one by two counts: the markers, which are cleared in between,
// and the plays of the sound, which add up over the whole test.
TEST_F(House, a_creaking_board_does_not_sound_again_while_its_creak_plays) {
    Settle();
    const Vector3 board{-2, 0.5f, 6}, beside{-2, 0.5f, 8};
    PutPlayer(board);
    EXPECT_EQ(Noises(), 1);
    EXPECT_EQ(AudioSource::PlayCount("Knarr"), 1);
    ClearNoises();
    // Stepping off and on takes about 0.2 s, so this is a proper new entry into the board's volume
    // while the first creak is still sounding.
    PutPlayer(beside);
    PutPlayer(board);
    EXPECT_EQ(Noises(), 0);
    EXPECT_EQ(AudioSource::PlayCount("Knarr"), 1);
    // The player steps off before the wait. Standing on the board until the creak ends would give
    // no new entry, and nothing would sound.
    PutPlayer(beside);
    Run(1);
    PutPlayer(board);
    EXPECT_EQ(Noises(), 1) << "the creak has ended: the board sounds again";
    EXPECT_EQ(AudioSource::PlayCount("Knarr"), 2);
}

TEST_F(House, a_falling_thing_that_touches_the_floor_twice_within_10_s_makes_one_noise) {
    Settle();
    GameObject* broom = scene->FindAllByName("Broom")[0];
    auto* body = broom->GetComponent<Rigidbody>();
    // The volume that notices the player ends 0.5 m from the broom. At 0.7 m the body's width
    // still reaches into it, and the player does not stand under the falling thing.
    PutPlayer({0.7f, 0.5f, -5.5f});
    EXPECT_FALSE(body->isKinematic()) << "the player knocked it over";
    // Gets the player out of the way, so that what the broom touches from here on is the floor.
    PutPlayer({4, 0.5f, -3});
    Run(1);
    EXPECT_EQ(Noises(), 1);
    EXPECT_EQ(AudioSource::PlayCount("FallClatter"), 1);
    ClearNoises();
    // Lifts the fallen broom by 1 m to force a second landing, about a second or two after the
    // first and so well within the 10 s.
    broom->transform().setPosition(broom->transform().position() + Vector3{0, 1, 0});
    Run(1);
    EXPECT_EQ(Noises(), 0);
    EXPECT_EQ(AudioSource::PlayCount("FallClatter"), 1);
    // The fall takes about half a second, so after the runs of 1, 1 and 2 s the broom has been
    // down for roughly 3.5 s, just past the 3 s.
    Run(2);
    EXPECT_EQ(broom->layer(), 6) << "3 s down, it no longer blocks the player";
    // Far beyond the 10 s after which the jar returns, so a broom that wrongly came back would be
    // hanging at 1.5 m again and fail the height check.
    Run(35);
    EXPECT_TRUE(broom->activeSelf()) << "one that never comes back lies where it fell";
    EXPECT_LT(broom->transform().position().y, 0.5f);
}

TEST_F(House, a_thing_that_stands_back_after_10_s_stays_and_can_fall_again) {
    Settle();
    GameObject* jar = scene->FindAllByName("Jar")[0];
    auto* body = jar->GetComponent<Rigidbody>();
    // Taken before the jar is knocked, since the return is measured against the exact place where
    // it hung.
    const Vector3 home = jar->transform().position();
    PutPlayer({0.7f, 0.5f, -8});
    PutPlayer({4, 0.5f, -3});
    Run(1);
    ASSERT_EQ(Noises(), 1);
    ClearNoises();
    // Together with the second before it this makes about 10.8 s since the knock. Minus half a
    // second of falling, that is a little over 10 s on the floor, so the check comes soon after
    // the return.
    Run(9.8);
    EXPECT_LT((jar->transform().position() - home).magnitude(), 1e-3f) << "back where it stood";
    EXPECT_TRUE(body->isKinematic());
    // Standing back does not give the jar its old layer: it stays on the one that does not block
    // the player.
    EXPECT_EQ(jar->layer(), 6);
    Run(25);
    EXPECT_TRUE(jar->activeSelf()) << "a thing that came back stays in the house";
    PutPlayer({0.7f, 0.5f, -8});
    PutPlayer({4, 0.5f, -3});
    Run(1);
    EXPECT_EQ(Noises(), 1) << "it falls and clatters again";
}

// The count is read as zero first, so the play must come from the entry and not from the scene's
// start.
TEST_F(House, the_music_box_plays_once_the_player_comes_near) {
    Settle();
    EXPECT_EQ(AudioSource::PlayCount("MusicBox"), 0);
    PutPlayer({2, 0.5f, 6});
    EXPECT_EQ(AudioSource::PlayCount("MusicBox"), 1);
}

TEST_F(House, entering_a_floor_zone_sets_exactly_one_storey_flag_of_the_game_controller) {
    Settle();
    const struct {
        Vector3 at;
        bool game::GameControll::*flag;
    } zones[] = {{{6, 0.5f, 6}, &game::GameControll::OnCellar},
                 {{6, 0.5f, 8.5f}, &game::GameControll::OnFloor1},
                 {{8.5f, 0.5f, 6}, &game::GameControll::OnFloor2},
                 {{8.5f, 0.5f, 8.5f}, &game::GameControll::OnFloor3}};
    bool game::GameControll::*all[] = {&game::GameControll::OnCellar, &game::GameControll::OnFloor1,
                                       &game::GameControll::OnFloor2, &game::GameControll::OnFloor3};
    for (const auto& z : zones) {
        // Raises all four flags first, so the three that should be down must be actively cleared
        // by the zone. Starting from false would hide a zone that sets its own flag and forgets
        // the rest.
        for (auto f : all) gc->*f = true;
        PutPlayer(z.at);
        for (auto f : all) EXPECT_EQ(gc->*f, f == z.flag);
        // A point 1.2 m to the side of the nearest zones and outside each of them, so that the
        // next zone is entered from neutral ground.
        PutPlayer({4, 0.5f, 7.2f});
    }
}

// The same walk is made against two crates that differ in one setting, so the kinematic case shows
// that the push and not the contact moves the loose one.
TEST_F(House, walking_into_a_loose_body_pushes_it_along_the_walk_and_a_kinematic_one_stays) {
    Settle();
    for (bool loose : {true, false}) {
        SCOPED_TRACE(loose ? "loose" : "kinematic");
        GameObject* crate = scene->CreateObject("Crate");
        crate->transform().setPosition({4, 0.3f, -1.2f});
        crate->AddComponent<BoxCollider>()->setSize({0.6f, 0.6f, 0.6f});
        auto* body = crate->AddComponent<Rigidbody>();
        body->setIsKinematic(!loose);
        // The crate's near side is at z -1.5, 1 m ahead of the player, who looks along +z. Walking
        // for 0.6 s has to close that gap and then push.
        PutPlayer({4, 0.5f, -2.5f});
        Run(0.6, [] { Input::SetAxis("Vertical", 1); });
        // The axis keeps its value until it is set again, so it is released here or the player
        // would go on walking into the next case.
        Step([] { Input::SetAxis("Vertical", 0); });
        if (loose) {
            // From -1.2 to beyond -0.9 means that the crate was moved by more than 0.3 m.
            EXPECT_GT(crate->transform().position().z, -0.9f);
        } else {
            EXPECT_NEAR(crate->transform().position().z, -1.2f, 1e-4f);
        }
        scene->Destroy(crate);
        Step();
    }
}

TEST_F(House, a_follower_keeps_its_offset_and_turns_after_its_target_only_while_the_player_is_about) {
    Settle();
    GameObject* target = scene->CreateObject("Target");
    GameObject* follower = scene->CreateObject("Follower");
    follower->transform().setPosition({0, 1, 1});
    auto* holder = follower->AddComponent<game::ObjHolder>();
    holder->目标位置 = target;
    holder->PlayerManager = pm;
    holder->参数 = 6;
    // The target is still at the origin in this step, so the follower's offset is (0, 1, 1). It
    // has to be taken before the target moves.
    Step();
    target->transform().setPositionAndRotation({2, 0, 0}, Quaternion::Euler(0, 90, 0));
    Step();
    // The offset is kept in world axes: with the target at (2, 0, 0) and turned by 90 degrees the
    // follower is at (2, 1, 1), not swung around it.
    EXPECT_LT((follower->transform().position() - Vector3{2, 1, 1}).magnitude(), 1e-4f);
    const float turned = Quaternion::Angle(Quaternion::identity(), follower->transform().rotation());
    EXPECT_GT(turned, 1);
    EXPECT_LT(turned, 89) << "it lags behind";
    Run(2);
    EXPECT_LT(Quaternion::Angle(follower->transform().rotation(), target->transform().rotation()), 1);
    // With the player's object switched off the follower stops. The target jumps to x 5, but the
    // follower must still be at x 2.
    pm->gameObject().SetActive(false);
    target->transform().setPosition({5, 0, 0});
    Step();
    EXPECT_LT((follower->transform().position() - Vector3{2, 1, 1}).magnitude(), 1e-4f);
}

// Needs no scene, because the target is worked out from the arguments alone. Where a pull is
// allowed, the hook's x and z are kept and just the height changes: from 3 it becomes 5 for a
// stair, 1 for a ledge above the player and 5.5 for a lower one when crouched. A refused pull
// gives back the player's own position.
TEST(HookObject, the_pull_target_depends_on_what_the_hook_caught_and_where_the_player_stands) {
    const Vector3 hook{0, 3, 5};
    const struct {
        const char* what;
        const char* touched;
        Vector3 player;
        bool crouched;
        Vector3 expected;
        bool refused;
    } cases[] = {
        {"a stair: 2 above", "Stair", {0, 1, 0}, false, {0, 5, 5}, false},
        {"a stair, crouched: 2 above", "Stair", {0, 1, 0}, true, {0, 5, 5}, false},
        {"above the player: 2 below", "Ledge", {0, 1, 0}, false, {0, 1, 5}, false},
        {"below the player, standing: the hook", "Ledge", {0, 4, 0}, false, {0, 3, 5}, false},
        {"below the player, crouched: 2.5 above", "Ledge", {0, 4, 0}, true, {0, 5.5f, 5}, false},
        {"a hiding spot: nowhere", "HideTrigger2", {0, 1, 0}, false, {0, 1, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set to false anew for each case, so a true can come only from this call.
        bool refused = false;
        const Vector3 to = game::HookObject::PullTarget(c.touched, hook, c.player, c.crouched, refused);
        EXPECT_LT((to - c.expected).magnitude(), 1e-5f);
        EXPECT_EQ(refused, c.refused);
    }
}

TEST_F(House, a_hook_lands_on_the_first_touch_and_lets_the_pull_start_0_2_s_later) {
    Settle();
    GameObject* stair = scene->CreateObject("Stair");
    stair->transform().setPosition({-3, 1, -1});
    stair->AddComponent<BoxCollider>()->setSize({1, 0.2f, 1});
    GameObject* hook = scene->CreateObject("Hook");
    hook->transform().setPosition({-3, 1.2f, -1});
    hook->AddComponent<SphereCollider>()->setIsTrigger(true);
    auto* body = hook->AddComponent<Rigidbody>();
    // Without gravity the hook stays where it was put, touching the stair, so the touch does not
    // depend on a flight.
    body->setUseGravity(false);
    hook->AddComponent<AudioSource>();
    auto* h = hook->AddComponent<game::HookObject>();
    h->SetData(nullptr, &pm->gameObject());
    Step();
    Step();
    EXPECT_TRUE(body->isKinematic());
    const Vector3 landed = h->ShootAmmo;
    // The object is named "Stair", so the stored target is 2 m above the hook, as in the rule
    // tested above.
    EXPECT_LT((landed - (hook->transform().position() + Vector3{0, 2, 0})).magnitude(), 1e-4f);
    // The target is known at once, but the pull must wait. The run of 0.25 s that follows is just
    // long enough to cover the 0.2 s.
    EXPECT_FALSE(h->ShootAmmoTrigger);
    Run(0.25);
    EXPECT_TRUE(h->ShootAmmoTrigger);
    // Swaps the stair for a ledge at the hook itself. Ledges follow a different height rule, so a
    // second touch that counted would show as a changed target.
    stair->transform().setPosition({-3, 5, -1});
    GameObject* other = scene->CreateObject("Ledge");
    other->transform().setPosition({-3, 1.2f, -1});
    other->AddComponent<BoxCollider>()->setSize({1, 1, 1});
    Run(0.1);
    EXPECT_LT((h->ShootAmmo - landed).magnitude(), 1e-5f) << "a landed hook stays landed";
}

}  // namespace
}  // namespace hh::test
