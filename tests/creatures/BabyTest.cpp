// The baby: the meat that keeps her from biting, the one door she opens, the
// bell she rings once, and what her death does to her mother and the escapes.
#include "CreatureTestSupport.h"

#include "platform/physics/BoxCollider.h"
#include "platform/store/SettingsStore.h"
#include "player/ItemsID.h"

namespace hh::test {

namespace {

using BabyScene = CreatureScene;

// Seen at 6 m she crawls up to the player; meat in his hand keeps her 2.5 m off and her teeth to herself.
TEST_F(BabyScene, meat_in_hand_keeps_her_following_at_two_and_a_half_metres_without_a_bite) {
    items->All_Item_Bool[size_t(game::ItemsID::Meat)] = true;
    Place(*baby, {-15, 0, 0});
    PlacePlayer({-15, 0, 6});
    RunSeeing(5, baby->SeePlayer);
    EXPECT_TRUE(baby->FollowPlayer);
    EXPECT_EQ(Played("BabyBite"), 0);
    EXPECT_FALSE(pm->PlayerOnFallAnima);
    EXPECT_NEAR(Distance(*baby), game::AI_Baby::kBiteDistance, 0.3f);
    EXPECT_GT(Distance(*baby), 2.2f);
}

// The same approach empty-handed: one bite inside 2.5 m, he falls, and while he is down she bites no more.
TEST_F(BabyScene, empty_handed_he_is_bitten_once_and_not_again_while_down) {
    Place(*baby, {-15, 0, 0});
    PlacePlayer({-15, 0, 6});
    const double bitten = RunUntil([&] { baby->SeePlayer = true; return Played("BabyBite") > 0; }, 4);
    ASSERT_GT(bitten, 0);
    EXPECT_LT(Distance(*baby), game::AI_Baby::kBiteDistance);
    EXPECT_TRUE(pm->PlayerOnFallAnima);
    RunSeeing(2, baby->SeePlayer);
    EXPECT_EQ(Played("BabyBite"), 1);
    EXPECT_FALSE(baby->HitPlayer);
}

struct DoorCase {
    const char* name;
    bool opens;
};

class BabyDoor : public CreatureScene, public ::testing::WithParamInterface<DoorCase> {};

// A door a metre ahead of her ray: only the backyard door is opened, and only after 1.3 s in front of it.
TEST_P(BabyDoor, she_opens_the_backyard_door_alone_after_standing_before_it) {
    GameObject* door = scene->CreateObject(GetParam().name);
    door->transform().setPosition({-15, 0.5f, 1.1f});
    door->AddComponent<BoxCollider>()->setSize({1.2f, 1, 0.05f});
    auto* clips = door->AddComponent<Animation>();
    clips->playAutomatically = false;
    clips->AddClip(std::make_shared<AnimationClip>("HouseDoorOpen", 0.8f));
    Place(*baby, {-15, 0, 0});
    baby->Target = {-15, 0, 15};

    Run(1.2);
    EXPECT_EQ(baby->SeeDoor, GetParam().opens);
    EXPECT_FALSE(clips->IsPlaying("HouseDoorOpen"));
    if (GetParam().opens) {
        EXPECT_LT(baby->transform().position().z, 0.1f) << "she waits in front of it";
    }
    Run(0.2);
    EXPECT_EQ(clips->IsPlaying("HouseDoorOpen"), GetParam().opens);
    Run(3);
    if (!GetParam().opens) {
        EXPECT_FALSE(clips->IsPlaying("HouseDoorOpen"));
    }
}

INSTANTIATE_TEST_SUITE_P(Doors, BabyDoor,
                         ::testing::Values(DoorCase{"BackyardBurDoor_Close", true}, DoorCase{"HouseDoor_Close", false},
                                           DoorCase{"BackyardBurDoor_Open", false}, DoorCase{"DoorCellar_Close", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sent to the bell's point, she rings it on arrival, once, and sits there until her time is up.
TEST_F(BabyScene, at_the_bells_point_she_rings_it_once) {
    const Vector3 bellSpot = baby->AllSearchPos[game::AI_Baby::kBellIndex]->transform().position();
    Place(*baby, bellSpot + Vector3{0, 0, -6});
    baby->Target = bellSpot;
    baby->GonatoRingBell = true;
    baby->SearchTime = 0;

    const double arrived = RunUntil([&] { return bellRings->count > 0; }, 8);
    ASSERT_GT(arrived, 0) << "she never rang";
    EXPECT_LT(baby->DistanceForTarget, game::AI_Baby::kArrive);
    EXPECT_FALSE(baby->GonatoRingBell);
    Run(8);  // sitting at the spot, short of her 10 s there
    EXPECT_EQ(bellRings->count, 1);
}

// A player in sight on her way clears her errand: she follows him instead and rings nothing.
TEST_F(BabyScene, a_sighting_on_the_way_to_the_bell_calls_it_off) {
    const Vector3 bellSpot = baby->AllSearchPos[game::AI_Baby::kBellIndex]->transform().position();
    Place(*baby, bellSpot + Vector3{0, 0, -6});
    baby->Target = bellSpot;
    baby->GonatoRingBell = true;
    items->All_Item_Bool[size_t(game::ItemsID::Meat)] = true;  // no bite to end it early
    PlacePlayer(bellSpot + Vector3{0, 0, 1});
    RunSeeing(6, baby->SeePlayer);
    EXPECT_FALSE(baby->GonatoRingBell);
    EXPECT_EQ(bellRings->count, 0);
}

struct KillCase {
    const char* name;
    bool killed;
    bool motherHome;
    bool rage;
    int unlock;
};

class BabyDeath : public CreatureScene, public ::testing::WithParamInterface<KillCase> {};

// Her death sends her mother into a rage only when the mother is in the house, and from then on the
// helicopter's crash no longer earns the Remake.
TEST_P(BabyDeath, a_dead_baby_enrages_the_hunters_at_home_and_costs_the_remake_unlock) {
    const KillCase& k = GetParam();
    vethra->gameObject().SetActive(k.motherHome);
    Place(*baby, {-15, 0, 0});
    if (k.killed) baby->DieByGun();
    Step();
    EXPECT_EQ(vethra->MomDie, k.rage);
    EXPECT_EQ(escape->BabyDie, k.killed);

    Settings::SetInt("Diff", 3);
    escape->IsHeliCrash = true;
    escape->UnlockFeature();
    EXPECT_EQ(Settings::GetInt("UnLockVethra"), k.unlock);

    if (!k.killed) return;
    // Dead for good: shot again nothing happens, and a player beside her is neither followed nor bitten.
    EXPECT_TRUE(babyClips->IsPlaying("deadshot"));
    baby->DieByArrow();
    EXPECT_FALSE(babyClips->IsPlaying("deadelec"));
    const Vector3 lies = baby->transform().position();
    PlacePlayer(lies + Vector3{0, 0, 1});
    RunSeeing(3, baby->SeePlayer);
    EXPECT_EQ(Played("BabyBite"), 0);
    EXPECT_FALSE(baby->FollowPlayer);
    EXPECT_LT(Vector3::Distance(baby->transform().position(), lies), 0.01f);
    EXPECT_TRUE(baby->OssyneHead->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BabyDeath,
    ::testing::Values(KillCase{"killed_with_her_mother_home", true, true, true, 0},
                      KillCase{"killed_with_her_mother_away", true, false, false, 0},
                      KillCase{"spared", false, true, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace hh::test
