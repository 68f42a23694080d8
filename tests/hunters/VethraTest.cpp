// Vethra's own flow: catching, losing the player, rage, errands, bear
// traps, the throw loop, the weapon reaction and the day reset.
#include <cmath>

#include "HunterTestSupport.h"
#include "flow/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Renderer.h"
#include "platform/store/SettingsStore.h"

namespace hh::test {
namespace {

// Plays out the hunter's behaviour by writing her flags directly, stepping frames and checking
// what reaches the player, the game controller, the music, her agent and the scene. Timings are
// measured in simulated seconds or, where one frame matters, by counting frames. Outcomes that
// depend on chance are fixed by searching for a seed whose first draws come out as needed, so
// those tests rely on the order in which her code draws. Several tests run their cases in one
// scene and begin each by resetting her, the player's flags and leftover objects.
int Voices() { return AudioSource::PlayCount("VethraVoice0") + AudioSource::PlayCount("VethraVoice1"); }

/// The first seed after which `draws` holds; the generator is left seeded with it.
uint32_t SeedWhere(const std::function<bool()>& draws) {
    for (uint32_t s = 1; s < 100000; ++s) {
        Random::InitState(s);
        if (draws()) {
            // The probe has used up numbers, so seeding again rewinds the generator and the code
            // under test gets the very draws that were just checked. `draws` must therefore make
            // the same calls, with the same ranges and in the same order, as that code.
            Random::InitState(s);
            return s;
        }
    }
    // This marks the test as failed but does not stop it; the caller goes on with the generator in
    // the state the last seed left.
    ADD_FAILURE() << "no seed gives those draws";
    return 0;
}

/// The search index NextSearchPos picked: the entry whose position is her target.
int TargetIndex(const game::AI_Vethra& v) {
    // The first entry within a tenth of a millimetre wins, and -1 means that her target is not one
    // of the search positions.
    for (size_t i = 0; i < v.AllSearchPos.size(); ++i)
        if (Vector3::Distance(v.AllSearchPos[i]->transform().position(), v.Target) < 1e-4f) return int(i);
    return -1;
}

Color EyeColour(const game::AI_Vethra& v) { return v.VethraEyes->material()->color(); }

// ---- the catch ----

struct CatchCase {
    const char* what;
    float distance;
    bool caught;
};

TEST_F(HunterScene, a_seen_player_is_caught_inside_3_5_m_only_after_a_physics_step_of_the_chase) {
    // The two distances pin the limit as a strict one: 3.49 m is a catch, while exactly 3.5 m is
    // not.
    const CatchCase cases[] = {{"at 3.5 m exactly", 3.5f, false}, {"at 3.49 m", 3.49f, true}};
    for (const CatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        vethra->ResetAllDate();
        pm->Die = false;
        gc->LookatVethra = false;
        Pin({-6, 0, -8});
        Run(0.5);
        const Vector3 here = vethra->transform().position();
        player->transform().setPosition(here + Vector3{0, 0, c.distance});
        const float d = Vector3::Distance(here, player->transform().position());
        ASSERT_NEAR(d, c.distance, 1e-5f);
        // Positions are floats, and a distance a hair below 3.5 would turn this into the other
        // case, so the exact value is required before going on.
        if (!c.caught) {
            ASSERT_EQ(d, 3.5f);
        }

        vethra->SeePlayer = true;
        Step();  // the chase starts in this frame's checks, after its physics steps
        ASSERT_TRUE(vethra->FollowPlayer);
        EXPECT_FALSE(pm->Die) << "never in the frame the chase starts";
        // Frames without a physics step still see the distance from before the chase.
        const int steps = counter->steps;
        // The player is checked before each further frame, so every frame without a physics step
        // is covered. The frame that does have one ends the loop and is judged by the expectations
        // after it.
        while (counter->steps == steps) {
            EXPECT_FALSE(pm->Die);
            Step();
        }
        EXPECT_EQ(pm->Die, c.caught);
        EXPECT_EQ(vethra->HitPlayer, c.caught);
        EXPECT_EQ(gc->LookatVethra, c.caught);
        if (c.caught) {
            // The two look flags tell the kinds of catch apart: the ordinary one sets
            // LookatVethra, the one at a bed sets LookatVethrabed.
            EXPECT_FALSE(gc->LookatVethrabed);
            EXPECT_EQ(gc->Vethra.get(), &vethra->gameObject());
            EXPECT_EQ(gc->VethraEyes.get(), vethra->VethraCam.get());
            EXPECT_TRUE(Playing("Hit"));
            EXPECT_FALSE(music->HuntingStart);
        } else {
            // At the exact limit one step without a catch proves little, so she gets another
            // second in which nothing may happen.
            Run(1);
            EXPECT_FALSE(pm->Die);
        }
    }
}

// Each case names one flag, on either the player or the hunter, and leaves the other pointer null.
struct GuardCase {
    const char* what;
    bool game::PlayerManager::* playerFlag;
    bool game::AI_Vethra::* hunterFlag;
};

TEST_F(HunterScene, no_catch_while_the_player_falls_climbs_a_window_or_is_already_caught_or_she_is_hit) {
    const GuardCase cases[] = {
        {"falling", &game::PlayerManager::PlayerOnFallAnima, nullptr},
        {"at a window", &game::PlayerManager::UseWindow, nullptr},
        {"already caught", &game::PlayerManager::Die, nullptr},
        {"she has caught", nullptr, &game::AI_Vethra::HitPlayer},
        {"she is shot", nullptr, &game::AI_Vethra::DieByShotGun},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.what);
        vethra->ResetAllDate();
        pm->Die = pm->UseWindow = pm->PlayerOnFallAnima = false;
        gc->LookatVethra = false;
        Pin({-6, 0, -8});
        Run(0.3);
        // 1.5 m is well inside the 3.5 m reach, so the flag under test is what has to prevent the
        // catch.
        player->transform().setPosition(vethra->transform().position() + Vector3{0, 0, 1.5f});
        if (c.playerFlag) pm->*c.playerFlag = true;
        if (c.hunterFlag) vethra->*c.hunterFlag = true;
        vethra->SeePlayer = true;
        Run(0.5);
        // The look flags are checked rather than pm->Die, because one of the cases sets Die itself
        // and would look like a catch.
        EXPECT_FALSE(gc->LookatVethra);
        EXPECT_FALSE(gc->LookatVethrabed);
    }
}

TEST_F(HunterScene, a_player_seen_hiding_under_a_bed_is_caught_after_she_stands_still_3_s) {
    Pin({-6, 0, -8});
    vethra->FindPlayerHideOnBed = true;
    // Timed from the moment the flag is set; she is already standing at her pinned place, so the 3
    // s begin at once.
    const double t = RunUntil([&] { return pm->Die; }, 5);
    ASSERT_GT(t, 0);
    EXPECT_NEAR(t, 3.0, 0.1);
    EXPECT_TRUE(gc->LookatVethrabed);
    EXPECT_FALSE(gc->LookatVethra);
    EXPECT_TRUE(Playing("lookBed"));
    EXPECT_TRUE(vethra->FacePlayer);
}

TEST_F(HunterScene, the_bed_flag_survives_the_chase_timeout_so_standing_lost_she_catches_the_hidden_player) {
    // A long run to where the player hid, so she is still moving when the chase ends.
    WalkFrom({8, 0, -10}, {8, 0, -10});
    vethra->RunSpeed = 1;
    vethra->FindPlayerHideOnBed = true;
    vethra->FollowPlayer = true;
    // The chase lasts 8 s without a sighting, so 9 s are enough to see it end.
    ASSERT_GT(RunUntil([&] { return vethra->lostTarget; }, 9), 0);
    EXPECT_FALSE(pm->Die);
    EXPECT_TRUE(vethra->FindPlayerHideOnBed);
    // Measured from the end of the chase: the standing time starts there, since she was moving
    // until then.
    EXPECT_NEAR(RunUntil([&] { return pm->Die; }, 3.5), 3.0, 0.1);
    EXPECT_TRUE(gc->LookatVethrabed);
}

// ---- losing the player ----

class LosingSight : public HunterScene {
protected:
    // A frame time that keeps every threshold well away from a frame boundary.
    static constexpr float kFrame = 0.0175f;
    // With a frame of 0.02 s, 8 s would be exactly 400 frames and float rounding would choose the
    // frame. Here 8 s is 457.1 frames and 12 s is 685.7, so rounding cannot move either mark to
    // another frame.
    void StepOdd() { engine.Frame(kFrame); }
    /// A run long enough that she is still running when the chase ends (standing 8 s would
    /// send her on to a new position).
    void LongRun() {
        // The run is 18 m in a straight line, and at speed 1 it takes at least 18 s, more than
        // twice the 8 s of the chase.
        WalkFrom({8, 0, -10}, {8, 0, -10});
        vethra->RunSpeed = 1;
        player->transform().setPosition({-10, 0, -10});
    }
    /// Frames until `done`, at most `max`.
    int FramesUntil(const std::function<bool()>& done, int max) {
        // Counting starts at 1 because `done` is asked after the frame: a condition met by the
        // very first frame gives 1, and -1 means it was not met in `max` frames.
        for (int i = 1; i <= max; ++i) {
            StepOdd();
            if (done()) return i;
        }
        return -1;
    }
};

TEST_F(LosingSight, she_runs_8_s_stands_looking_until_12_s_after_the_last_sight_speaks_once_and_searches_on) {
    LongRun();
    vethra->SeePlayer = true;
    Run(1);
    ASSERT_TRUE(vethra->FollowPlayer);
    // The frames counted below start here, with the last sighting just behind her.
    vethra->SeePlayer = false;

    // 8 s / 0.0175 = 457.1: the chase ends in frame 458.
    bool ranToThePlayer = false;
    const int lost = FramesUntil(
        [&] {
            // FollowPlayer is part of the test so that a destination left over after the chase
            // cannot count as running to the player.
            if (vethra->FollowPlayer && agent->speed == vethra->RunSpeed &&
                Vector3::Distance(agent->destination(), player->transform().position()) < 0.5f)
                ranToThePlayer = true;
            return vethra->lostTarget;
        },
        600);
    EXPECT_EQ(lost, 458);
    EXPECT_TRUE(ranToThePlayer);
    EXPECT_FALSE(vethra->FollowPlayer);
    // Losing him is silent; the voice belongs to the moment she stops looking around.
    EXPECT_EQ(Voices(), 0);

    // Standing and looking. The timeout frame counted its time twice, so the 12 s mark
    // (685.7 frames) falls one frame early: frame 685, not 686.
    const Vector3 stood = vethra->transform().position();
    bool lookedAround = true;
    int frame = 0;
    const int resumed = FramesUntil(
        [&] {
            // from the first physics step of the lost mode on
            if (++frame > 2 && vethra->lostTarget && (!Stopped() || !Playing("Look"))) lookedAround = false;
            return !vethra->lostTarget;
        },
        400);
    // 458 frames of chase leave 227 of looking around. With each frame counted once the sum would
    // be 686, so this number also pins the timeout frame that counts twice.
    EXPECT_EQ(lost + resumed, 685);
    EXPECT_TRUE(lookedAround);
    EXPECT_LT(Vector3::Distance(vethra->transform().position(), stood), 0.05f);
    EXPECT_EQ(Voices(), 1);
    EXPECT_EQ(vethra->NoSeeWhenHutingTime, 0);
    // Any index of the list will do, as the draw is not seeded here; what matters is that a new
    // search position was chosen.
    EXPECT_GE(TargetIndex(*vethra), 0);
    EXPECT_FALSE(vethra->FollowPlayer);

    // Searching again: she walks to the new target.
    Run(1);
    // Still one: the line is spoken when the search resumes and is not repeated on the way.
    EXPECT_EQ(Voices(), 1);
    EXPECT_EQ(agent->speed, vethra->WalkSpeed);
}

TEST_F(LosingSight, a_sighting_while_she_looks_around_restarts_the_chase_and_its_timer) {
    LongRun();
    vethra->SeePlayer = true;
    Step();
    vethra->SeePlayer = false;
    ASSERT_GT(FramesUntil([&] { return vethra->lostTarget; }, 600), 0);
    // Two seconds fall inside the four between losing him at 8 s and giving up at 12 s, so she is
    // still looking around.
    Run(2);
    ASSERT_TRUE(vethra->lostTarget);

    vethra->SeePlayer = true;
    StepOdd();
    EXPECT_TRUE(vethra->FollowPlayer);
    EXPECT_FALSE(vethra->lostTarget);
    EXPECT_EQ(vethra->NoSeeWhenHutingTime, 0);
    vethra->SeePlayer = false;
    // The same 458 frames as in a fresh chase show that the timer began again at zero. At speed 1
    // both chases together cover about 16 m of the 18 m run, so she is still on her way when the
    // second one ends.
    EXPECT_EQ(FramesUntil([&] { return vethra->lostTarget; }, 600), 458);
    EXPECT_EQ(Voices(), 0);
}

TEST_F(HunterScene, in_rage_the_chase_never_times_out_the_eyes_stay_red_and_the_music_keeps_starting) {
    // She runs all the way (standing 8 s would send her on to a new position).
    WalkFrom({8, 0, -10}, {8, 0, -10});
    vethra->RunSpeed = 1;
    player->transform().setPosition({-10, 0, -10});
    // No sighting is set anywhere in this test, so the chase has to come from this flag alone.
    vethra->MomDie = true;
    bool alwaysRed = true;
    // 20 s go well past the 8 s and 12 s marks of an ordinary chase and also suffice for the 18 m
    // run at speed 1, which the distance check after the loop relies on.
    for (int i = 0; i < int(20 / kDt); ++i) {
        if (i == 600) music->MEnd();  // someone ends the music: the rage starts it again
        Step();
        // The first three frames are allowed for the colour to be set.
        if (i > 2 && EyeColour(*vethra) != vethra->Red) alwaysRed = false;
        // The same flag covers the music from the frame after it was stopped, so a failure of
        // `alwaysRed` can mean either the eyes or the music.
        if (i > 600 && !music->HuntingStart) alwaysRed = false;
    }
    EXPECT_TRUE(alwaysRed);
    EXPECT_TRUE(vethra->FollowPlayer);
    EXPECT_FALSE(vethra->lostTarget);
    EXPECT_TRUE(music->HuntingStart);
    EXPECT_LT(Vector3::Distance(vethra->transform().position(), {-10, 0, -10}), 1.5f);

    vethra->NextSearchPos();  // the rage ends only here, at a death or a reset
    Run(0.1);
    EXPECT_FALSE(vethra->MomDie);
    EXPECT_EQ(EyeColour(*vethra), vethra->Normal);
}

TEST_F(HunterScene, when_she_gives_up_the_chase_the_hunting_music_ends) {
    vethra->SeePlayer = true;
    Step();
    ASSERT_TRUE(music->HuntingStart);
    vethra->SeePlayer = false;
    // No frame runs between this call and the check, so the music has to be ended inside
    // NextSearchPos itself.
    vethra->NextSearchPos();
    EXPECT_FALSE(music->HuntingStart);
}

// ---- errands ----

struct ErrandCase {
    const char* what;
    int index;
    bool game::AI_Vethra::* going;
    const char* clip;
    // Seconds from PianoPlay turning true until the `going` flag falls.
    double stays;
};

TEST_F(HunterScene, after_an_errand_she_stays_its_time_and_the_next_position_is_never_an_errand) {
    const ErrandCase cases[] = {
        {"piano", game::AI_Vethra::kPianoIndex, &game::AI_Vethra::GonaPiano, "spelarPiano", 5},
        {"dishes", game::AI_Vethra::kSinkIndex, &game::AI_Vethra::GonaWash, "diskar", 30},
    };
    for (const ErrandCase& c : cases) {
        SCOPED_TRACE(c.what);
        WalkFrom({0, 0, -6}, {0, 0, -6});
        Step();  // a step without an errand ends the last one
        // The position is the first number NextSearchPos draws, from 0 to 15, so a seed found with
        // this one call decides the errand.
        SeedWhere([&] { return Random::Range(0, 16) == c.index; });
        vethra->NextSearchPos();
        ASSERT_TRUE(vethra->*c.going);
        ASSERT_EQ(TargetIndex(*vethra), c.index);

        // PianoPlay marks the arrival at either errand, the sink as well as the piano.
        ASSERT_GT(RunUntil([&] { return vethra->PianoPlay; }, 20), 0) << "she reaches the errand";
        const double started = Now();
        EXPECT_TRUE(vethra->EvenPlay);
        ASSERT_GT(RunUntil([&] { return !(vethra->*c.going); }, c.stays + 2), 0);
        EXPECT_NEAR(Now() - started, c.stays, 0.1);
        // The two errands sit at the end of the list, so an index below the sink's is an ordinary
        // position.
        EXPECT_LT(TargetIndex(*vethra), game::AI_Vethra::kSinkIndex);
        EXPECT_FALSE(vethra->EvenPlay);
    }
    // The visit to the sink must not add to the count, so one play is left over from the piano
    // case.
    EXPECT_EQ(AudioSource::PlayCount("PianoMusic"), 1);
    EXPECT_FALSE(steam->activeSelf()) << "the steam goes with the next position";
}

TEST_F(HunterScene, an_errand_blocks_the_errand_draw_until_a_chase_comes_between) {
    // After an errand, every draw lands on an ordinary position.
    for (uint32_t s = 1; s <= 200; ++s) {
        Random::InitState(s);
        // Set again for every seed, because choosing the next position may clear it, and then the
        // later draws would be unprotected.
        vethra->EvenPlay = true;
        vethra->NextSearchPos();
        ASSERT_LT(TargetIndex(*vethra), game::AI_Vethra::kSinkIndex) << "seed " << s;
        ASSERT_FALSE(vethra->GonaPiano || vethra->GonaWash);
    }
    // A chase in between clears the mark: the piano can be drawn again.
    vethra->EvenPlay = true;
    vethra->SeePlayer = true;
    Step();
    vethra->SeePlayer = false;
    EXPECT_FALSE(vethra->EvenPlay);
    // Index 15 is the piano. The same draw would be refused if the mark were still set, so
    // GonaPiano below proves that the chase cleared it.
    SeedWhere([] { return Random::Range(0, 16) == 15; });
    vethra->NextSearchPos();
    EXPECT_TRUE(vethra->GonaPiano);
}

TEST_F(HunterScene, the_piano_lid_opens_only_the_first_time_and_later_visits_only_play_the_music) {
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        WalkFrom({-2, 0, -4}, {-2, 0, -4});
        Step();  // a step without an errand ends the last one
        SeedWhere([] { return Random::Range(0, 16) == 15; });
        vethra->NextSearchPos();
        ASSERT_GT(RunUntil([&] { return vethra->PianoPlay; }, 15), 0);
        Step();
        // The count adds up over the visits, so it equals the visit number only if the music is
        // started once on each.
        EXPECT_EQ(AudioSource::PlayCount("PianoMusic"), visit);
        EXPECT_EQ(piano->name(), "Untagged");
        EXPECT_EQ(piano->GetComponent<Animation>()->IsPlaying("pianoOpen"), visit == 1);
        EXPECT_TRUE(Playing("spelarPiano"));
        Run(1);
    }
}

TEST_F(HunterScene, at_the_sink_the_steam_shows_while_she_washes) {
    WalkFrom({2, 0, -4}, {2, 0, -4});
    // Index 14 is the sink.
    SeedWhere([] { return Random::Range(0, 16) == 14; });
    vethra->NextSearchPos();
    ASSERT_GT(RunUntil([&] { return vethra->PianoPlay; }, 15), 0);
    Step();
    EXPECT_TRUE(steam->activeSelf());
    EXPECT_TRUE(Playing("diskar"));
    vethra->SeePlayer = true;  // a chase calls her off
    // One frame is enough: the steam goes with the start of the chase and does not wait for a new
    // position.
    Step();
    EXPECT_FALSE(steam->activeSelf());
    EXPECT_FALSE(vethra->GonaWash);
}

// ---- bear traps ----

struct TrapCase {
    const char* what;
    int snow;
    // Called 4.9 s after the start to change what she is doing just before the 5 s mark; null
    // leaves her searching.
    std::function<void(game::AI_Vethra&)> atFiveSeconds;
    double placedAfter;  // -1: never
    // Seconds from the start until DropingBearTrap is found false once a trap exists.
    double heldUntil;
    const char* model;
};

TEST_F(HunterScene, a_bear_trap_is_placed_6_s_after_the_start_5_s_when_following_a_noise_never_in_a_chase) {
    const TrapCase cases[] = {
        {"searching", 0, nullptr, 6, 8, "BearTrapTemplate"},
        {"nightmare theme", 3, nullptr, 6, 8, "BearTrapTemplate_NM"},
        {"following a noise", 0, [](game::AI_Vethra& v) { v.HearObj = true; }, 5, 5, "BearTrapTemplate"},
        {"chasing", 0, [](game::AI_Vethra& v) { v.FollowPlayer = true; }, -1, 0, ""},
    };
    for (const TrapCase& c : cases) {
        SCOPED_TRACE(c.what);
        vethra->ResetAllDate();
        vethra->StopAllCoroutines();  // no trap of the case before
        Settings::SetInt("Snow", c.snow);
        // Traps are found by name below, so one left by the previous case would be taken for a new
        // one at once.
        for (GameObject* t : scene->FindAllByName("BearTrap")) scene->Destroy(t);
        Pin({-6, 0, -8});
        Step();
        const double start = Now();
        vethra->StartCoroutine(vethra->DropBearTrap());
        // Stops a tenth of a second short of 5 s, so the change made next is in place when the
        // routine reaches that mark.
        Run(4.9);
        if (c.atFiveSeconds) c.atFiveSeconds(*vethra);
        double placed = -1, released = -1;
        bool heldWhilePlacing = true;
        while (Now() - start < 10) {
            Step();
            if (placed < 0 && scene->Find("BearTrap")) {
                placed = Now() - start;
                // Applies to the cases that place at 6 s, where she must be held in the step the
                // trap appears. The noise case places at 5 s and is not held.
                if (c.placedAfter > 5.5 && !vethra->DropingBearTrap) heldWhilePlacing = false;
            }
            // Checked in the same step as the placing, which is how the noise case gets 5 s for
            // both: the trap appears and she is already free.
            if (placed >= 0 && released < 0 && !vethra->DropingBearTrap) released = Now() - start;
        }
        // The loop has run its full 10 s by now, so a negative value means no trap at all, and
        // there is none to examine.
        if (c.placedAfter < 0) {
            EXPECT_LT(placed, 0);
            continue;
        }
        EXPECT_NEAR(placed, c.placedAfter, 0.05);
        EXPECT_NEAR(released, c.heldUntil, 0.05);
        EXPECT_TRUE(heldWhilePlacing);
        GameObject* trap = scene->Find("BearTrap");
        ASSERT_NE(trap, nullptr);
        // The placed trap has another name than its template, so the tag is what shows which of
        // the models was used.
        EXPECT_EQ(trap->tag(), scene->Find(c.model)->tag());
        EXPECT_LT(Vector3::Distance(trap->transform().position(), vethra->BearTrapPos->transform().position()), 1e-4f);
    }
}

TEST_F(HunterScene, standing_8_s_at_a_search_position_starts_a_trap_on_one_draw_in_three) {
    for (bool trapDraw : {true, false}) {
        SCOPED_TRACE(trapDraw ? "the trap is drawn" : "no trap drawn");
        vethra->ResetAllDate();
        vethra->StopAllCoroutines();
        for (GameObject* t : scene->FindAllByName("BearTrap")) scene->Destroy(t);
        Pin({-6, 0, -8});
        Step();
        // The 8 s mark draws the next position, then the trap, then the voice.
        ASSERT_GT(RunUntil([&] { return vethra->SearchTime > 7.5f; }, 9), 0);
        // The first call is made for its side effect: it uses up the number that will pick the
        // position, so the second one lines up with the trap's draw, where 0 out of 0 to 2 means a
        // trap.
        SeedWhere([&] {
            Random::Range(0, 16);
            return (Random::Range(0, 3) == 0) == trapDraw;
        });
        // SearchTime falling back below 1 is the sign that the 8 s mark has passed and the draws
        // were made.
        const double at = RunUntil([&] { return vethra->SearchTime < 1; }, 1);
        ASSERT_GT(at, 0) << "a new position after 8 s standing";
        // The trap comes 6 s after its draw, so 7 s cover the placing and, in the other case, show
        // that none follows.
        const double placed = RunUntil([&] { return scene->Find("BearTrap") != nullptr; }, 7);
        if (trapDraw)
            EXPECT_NEAR(placed, 6, 0.05);
        else
            EXPECT_LT(placed, 0);
    }
}

// ---- dynamite ----

class DynamiteScene : public HunterScene {
protected:
    // Written before the scene starts, so that the setting is in the store when she reads it.
    void BeforeStart() override { Settings::SetInt("Vethra", 1); }
};

TEST_F(DynamiteScene, she_throws_after_the_pause_of_her_difficulty_holding_still_and_walks_on_after) {
    EXPECT_TRUE(vethra->WithGun);
    EXPECT_TRUE(vethra->Dynamite->activeSelf());
    EXPECT_FALSE(vethra->VethraBat->activeSelf());
    Pin({-6, 0, -8});
    // The player is 8 m from her, beyond the 3.5 m reach, so no catch cuts the throw short.
    player->transform().setPosition({-6, 0, 0});  // out of reach
    vethra->SeePlayer = true;
    const double start = Now();
    ASSERT_GT(RunUntil([&] { return vethra->DropingDymanite; }, 4), 0);
    EXPECT_NEAR(Now() - start, 3.0, 0.05);  // Normal difficulty
    EXPECT_TRUE(vethra->FacePlayer);
    EXPECT_TRUE(Playing("VethraDynamite"));
    EXPECT_EQ(anim->state("VethraDynamite")->speed, 1.0f);
    EXPECT_TRUE(vethra->DynamiteEffect->activeSelf());
    // Two objects carry the name once she has thrown: one is there beforehand, as the next test
    // shows, and the second is the throw.
    ASSERT_GT(RunUntil([&] { return scene->FindAllByName("NewDymanite").size() == 2; }, 1.5), 0);
    EXPECT_NEAR(Now() - start, 4.0, 0.05);  // the wind-up of 1 s
    EXPECT_FALSE(vethra->DynamiteEffect->activeSelf());
    // She is let go a tenth of a second after the throw, so the whole cycle is 3 s of pause, 1 s
    // of wind-up and 0.1 s at the end.
    ASSERT_GT(RunUntil([&] { return !vethra->DropingDymanite; }, 0.5), 0);
    EXPECT_NEAR(Now() - start, 4.1, 0.05);
    EXPECT_FALSE(vethra->FacePlayer);
}

TEST_F(DynamiteScene, the_throw_loop_ends_with_the_catch) {
    Pin({-6, 0, -8});
    player->transform().setPosition({-6, 0, 0});
    pm->Die = true;
    vethra->SeePlayer = true;
    Run(1);
    // The loop has ended: the next day's cycle starts it again, nothing else does.
    pm->Die = false;
    // Five seconds exceed the 3 s pause, so a loop still running would have thrown by now.
    Run(5);
    EXPECT_FALSE(vethra->DropingDymanite);
    // The single object is the one present without any throw.
    EXPECT_EQ(scene->FindAllByName("NewDymanite").size(), 1u);
    // Starting the routine by hand shows that nothing else was blocking her: the loop itself had
    // ended.
    vethra->StartCoroutine(vethra->DropDymanite());
    EXPECT_GT(RunUntil([&] { return vethra->DropingDymanite; }, 4), 0);
}

// ---- weapons and the reset ----

TEST_F(HunterScene, an_arrow_puts_her_down_once) {
    vethra->SeePlayer = true;
    Step();
    vethra->DieByArrow = true;
    vethra->DieByShotGun = true;  // the same frame: the shot is ignored
    Step();
    EXPECT_TRUE(vethra->SpawnRagdoll);
    EXPECT_FALSE(vethra->SeePlayer);
    EXPECT_FALSE(vethra->FollowPlayer);
    EXPECT_EQ(vethra->AnimaControll->tag(), "Untagged");
    // With both flags set in one frame, the arrow's clip tells which of the two was acted on.
    EXPECT_TRUE(Playing("arrowHit"));
    Run(1);
    EXPECT_FALSE(agent->enabled()) << "held while the arrow is in";
}

TEST_F(HunterScene, a_shot_puts_her_down) {
    vethra->DieByShotGun = true;
    Run(0.5);
    EXPECT_TRUE(vethra->SpawnRagdoll);
    // 100 is also the value the day reset leaves, so it stands for no player being near.
    EXPECT_EQ(vethra->DistanceForPlayer, 100);
}

TEST_F(HunterScene, the_day_reset_puts_her_back_at_the_start_with_every_flag_clear) {
    WalkFrom({-6, 0, -8}, {-6, 0, -8});
    vethra->MomDie = vethra->FollowPlayer = vethra->HitPlayer = vethra->FindPlayerHideOnBed = true;
    vethra->DieByArrow = vethra->SpawnRagdoll = true;
    vethra->gameObject().setTag("Untagged");
    // The half second lets the flags take effect on her agent, eyes and music, so that the reset
    // has real consequences to undo and not just the flags.
    Run(0.5);
    vethra->ResetAllDate();
    EXPECT_LT(Vector3::Distance(vethra->transform().position(), {0, 0, 2}), 0.1f);
    EXPECT_FALSE(vethra->MomDie || vethra->FollowPlayer || vethra->HitPlayer || vethra->FindPlayerHideOnBed);
    EXPECT_FALSE(vethra->DieByArrow || vethra->SpawnRagdoll);
    EXPECT_EQ(vethra->DistanceForPlayer, 100);
    EXPECT_EQ(vethra->gameObject().tag(), "Vethra");
    // The reset leaves the eyes white, whereas NextSearchPos after a rage sets them to her Normal
    // colour.
    EXPECT_EQ(EyeColour(*vethra), Color::white());
    EXPECT_TRUE(agent->enabled());
    EXPECT_FALSE(music->HuntingStart);
}

}  // namespace
}  // namespace hh::test
