// The skeleton's curse and its cooldown; the santa's bite, its knock-down
// and how long it lies; both put back by the day reset.
#include "CreatureTestSupport.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/CameraShaker.h"
#include "player/ItemsID.h"

namespace hh::test {

namespace {

using CreaturesScene = CreatureScene;

struct CurseCase {
    float distance;
    int curses;
};

class SkeletonReach : public CreatureScene, public ::testing::WithParamInterface<CurseCase> {};

// Held where it stands, it curses a player in sight inside 3.5 m and not beyond.
TEST_P(SkeletonReach, it_curses_only_inside_three_and_a_half_metres) {
    skeleton->RunSpeed = 0;
    Place(*skeleton, {15, 0, 0});
    PlacePlayer({15, 0, GetParam().distance});
    RunSeeing(2, skeleton->SeePlayer);
    EXPECT_EQ(curses->count, GetParam().curses);
}

INSTANTIATE_TEST_SUITE_P(Distances, SkeletonReach, ::testing::Values(CurseCase{3.4f, 1}, CurseCase{3.6f, 0}));

// One curse, then 30 s in which it neither follows nor curses a player it sees; then it does again.
TEST_F(CreaturesScene, the_skeleton_curses_once_then_ignores_the_player_for_thirty_seconds) {
    Place(*skeleton, {15, 0, 0});
    PlacePlayer({15, 0, 3});
    const double first = RunUntil([&] { skeleton->SeePlayer = true; return curses->count > 0; }, 2);
    ASSERT_GT(first, 0);
    EXPECT_EQ(Played("SkeletonAttract"), 1) << "its burst sounds";
    Run(1.1);  // the curse plays out
    EXPECT_FALSE(skeleton->Attracting);
    const int found = Played("SkeletonFound");

    bool followed = false;
    for (int i = 0; i < int(27.5 / kDt); ++i) {
        PlacePlayer(skeleton->transform().position() + Vector3{0, 0, 2});  // in sight, within reach
        skeleton->SeePlayer = true;
        Step();
        followed = followed || skeleton->FollowPlayer;
    }
    EXPECT_FALSE(followed);
    EXPECT_EQ(curses->count, 1);
    EXPECT_EQ(Played("SkeletonFound"), found) << "a sighting in the cooldown is no finding";

    const double again = RunUntil([&] {
        PlacePlayer(skeleton->transform().position() + Vector3{0, 0, 2});
        skeleton->SeePlayer = true;
        return curses->count > 1;
    }, 4);
    ASSERT_GT(again, 0) << "its cooldown never ended";
    EXPECT_NEAR(first + 1.1 + 27.5 + again, game::AI_Skeleton::kCooldown, 0.6);
}

// The bite: the held item falls, the view shakes, and for 30 s the santa bites no more.
TEST_F(CreaturesScene, the_santa_bites_drops_the_item_and_waits_thirty_seconds) {
    const size_t key = size_t(game::ItemsID::CellarKey);
    items->All_Item_Bool[key] = true;
    Place(*santa, {0, 0, 20});
    PlacePlayer({0, 0, 21.5f});
    RunSeeing(0.5, santa->SeePlayer);
    EXPECT_EQ(Played("SantaBite"), 1);
    EXPECT_FALSE(items->All_Item_Bool[key]);
    EXPECT_GT(gc->CameraShake->activeShakes(), 0);
    Run(1.1);
    EXPECT_EQ(Played("SantaGrowl"), 1);

    for (int i = 0; i < int(28 / kDt); ++i) {
        PlacePlayer(santa->transform().position() + Vector3{0, 0, 1});
        santa->SeePlayer = true;
        Step();
    }
    EXPECT_EQ(Played("SantaBite"), 1);
    const double again = RunUntil([&] {
        PlacePlayer(santa->transform().position() + Vector3{0, 0, 1});
        santa->SeePlayer = true;
        return Played("SantaBite") > 1;
    }, 3);
    EXPECT_GT(again, 0);
}

// Shot, it lies 30 s (a player beside it is safe), stands up, and 1.5 s after that acts again.
TEST_F(CreaturesScene, the_santa_shot_lies_thirty_seconds_and_acts_again_after_standing_up) {
    Place(*santa, {0, 0, 20});
    Step();
    santa->ShootByGun();
    EXPECT_TRUE(santa->Die && santa->Die2);
    EXPECT_FALSE(santa->AI->enabled());
    EXPECT_FALSE(santa->GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(santa->DieText->activeSelf());
    EXPECT_TRUE(santaBody->GetBool("FallDown"));
    santa->ShootByGun();  // a second shot at a lying santa changes nothing

    auto keepPlayerBeside = [&] {
        PlacePlayer(santa->transform().position() + Vector3{0, 0, 1});
        santa->SeePlayer = true;
    };
    const double lay = RunUntil([&] { keepPlayerBeside(); return !santa->Die; }, 32);
    EXPECT_NEAR(lay, game::AI_littleSanta::kLieTime, 0.05);
    EXPECT_TRUE(santa->Die2);
    EXPECT_TRUE(santa->GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(santaBody->GetBool("StandUp"));
    EXPECT_EQ(Played("SantaGrowl"), 1);

    const double standing = RunUntil([&] { keepPlayerBeside(); return !santa->Die2; }, 3);
    EXPECT_NEAR(standing, game::AI_littleSanta::kStandUpTime, 0.05);
    EXPECT_EQ(Played("SantaBite"), 0) << "it bit while down";
    EXPECT_TRUE(santa->AI->enabled());
    const double bite = RunUntil([&] { keepPlayerBeside(); return Played("SantaBite") > 0; }, 1);
    EXPECT_GE(bite, 0) << "it did not act again";
}

struct ResetCase {
    const char* name;
    bool santaReleased;
};

class DayReset : public CreatureScene, public ::testing::WithParamInterface<ResetCase> {};

// The day reset ends the skeleton's cooldown, and puts a released santa back on its feet at its start;
// a santa still in its present is left alone.
TEST_P(DayReset, the_day_reset_puts_the_skeleton_and_a_released_santa_back) {
    Place(*skeleton, {15, 0, 0});
    PlacePlayer({15, 0, 3});
    RunUntil([&] { skeleton->SeePlayer = true; return !skeleton->Attractable; }, 2);
    ASSERT_FALSE(skeleton->Attractable);

    Place(*santa, {3, 0, 18});
    santa->ShootByGun();
    santa->setEnabled(GetParam().santaReleased);
    gc->ResetEnmeyDate();

    EXPECT_TRUE(skeleton->Attractable);
    EXPECT_FALSE(skeleton->Attracting);
    const Vector3 home = santa->RestartPos->transform().position();
    const float fromHome = Vector3::Distance(santa->transform().position(), home);
    if (GetParam().santaReleased) {
        EXPECT_FALSE(santa->Die || santa->Die2);
        EXPECT_LT(fromHome, 0.01f);
    } else {
        EXPECT_TRUE(santa->Die);
        EXPECT_GT(fromHome, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Santa, DayReset,
                         ::testing::Values(ResetCase{"released", true}, ResetCase{"still_in_its_present", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace hh::test
