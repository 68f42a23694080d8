// The three ways out: the door's refusal and its way to the end scene, the
// rewards by difficulty and route, the fuel filled by a resting finger, the
// boat's start and the helicopter's crash back into the house.
#include <gtest/gtest.h>

#include <filesystem>

#include "EscapeTestSupport.h"
#include "flow/GameControll.h"
#include "platform/app/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "player/BedHide.h"
#include "player/ItemsID.h"

namespace hh::test {
namespace {

using game::Boat_Way;
using game::Door_Way;
using game::ItemsID;

class EscapeRoutes : public EscapeScene {};

TEST_F(EscapeRoutes, the_door_refuses_in_the_players_language_until_every_lock_is_undone) {
    struct Row {
        int lan;
        const char* message;
    };
    for (Row r : {Row{0, "I can not escape now"}, Row{1, "我还不能离开"}, Row{2, "私は今逃げられない"}, Row{7, ""}}) {
        SCOPED_TRACE(r.lan);
        Settings::SetInt("Lan", r.lan);
        std::fill(escape->Door.begin(), escape->Door.end(), true);
        // One open lock among finished ones is the hardest case for the refusal: it shows that
        // every entry counts, not just some of them.
        escape->Door[int(Door_Way::IronDoor)] = false;
        escape->DoorEs();
        Step();
        EXPECT_EQ(Message(), r.message);
        EXPECT_FALSE(escape->Escape);
        Run(3.5);  // the line clears before the next language
    }
    // A granted escape loads the end scene after five seconds, so waiting six more proves that
    // none of the refusals had started that load.
    Run(6);
    EXPECT_EQ(SceneManager::activeSceneName(), "PlayerFixture");
}

TEST_F(EscapeRoutes, the_door_hides_the_controls_and_loads_the_end_five_seconds_after_the_handle) {
    std::fill(escape->Door.begin(), escape->Door.end(), true);
    escape->DoorEs();
    EXPECT_TRUE(escape->Escape);
    EXPECT_FALSE(Shown("InteractionUIParent"));
    // The two waits bracket the delay: still the old scene at 4.9 s, the end scene by 5.1 s.
    Run(4.9);
    EXPECT_EQ(engine.activeScene()->name(), "PlayerFixture");
    Run(0.2);
    EXPECT_EQ(engine.activeScene()->name(), "End");
}

TEST_F(EscapeRoutes, an_escape_hides_the_walk_and_crouch_controls_for_good) {
    Rest(0.1);
    const auto& bases = scene->FindAllByName("Joystick Base");
    ASSERT_FALSE(bases.empty());
    ASSERT_TRUE(bases[0]->activeSelf());
    // The flag is set directly, with no route taken, so the controls must go because a frame reads
    // Escape and not because of something a route does.
    escape->Escape = true;
    Step();
    EXPECT_FALSE(bases[0]->activeSelf());
}

// Rewards by difficulty, crash, seeded placement, the baby and whether all three routes are done.
TEST_F(EscapeRoutes, the_rewards_follow_difficulty_crash_seed_and_baby) {
    struct Row {
        int diff;
        bool crashed, seeded, babyDied, allRoutes;
        int gun, speed, vethra;
    };
    // Taken together, the rows give three rules. The gun needs Diff 2 or more and all routes done.
    // Speed needs Diff 3 or more, a crash and seeded placement. Vethra needs Diff 3 or more, a
    // crash and a living baby. The row with Diff 4, crash, seed and a dead baby thus earns 1, 1,
    // 0.
    const Row rows[] = {
        {0, true, true, false, true, 0, 0, 0},   // Easy: nothing
        {1, true, true, false, true, 0, 0, 0},   // Normal: nothing
        {2, true, true, false, true, 1, 0, 0},   // Hard: the gun only
        {2, false, false, false, false, 0, 0, 0},
        {3, true, true, false, false, 0, 1, 1},  // Extreme after a crash
        {3, false, true, false, true, 1, 0, 0},  // no crash: no speed, no Vethra
        {4, true, false, false, false, 0, 0, 1}, // placement not seeded: no speed
        {4, true, true, true, true, 1, 1, 0},    // the baby died: never Vethra
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "Diff " << r.diff << " crash " << r.crashed << " seed " << r.seeded
                                        << " baby " << r.babyDied << " all " << r.allRoutes);
        // Unlocks stay in the settings once written, so a 1 earned by an earlier row would
        // otherwise show up in a later row that expects 0.
        for (const char* k : {"UnLockGun", "UnLockSpeed", "UnLockVethra"}) Settings::SetInt(k, 0);
        Settings::SetInt("Diff", r.diff);
        Settings::SetInt("RSeed", r.seeded ? 1 : 0);
        escape->IsHeliCrash = r.crashed;
        escape->BabyDie = r.babyDied;
        if (r.allRoutes) CompleteAll();
        else {
            // The door is finished and the boat emptied. One unfinished route is enough to
            // withhold the gun, so the helicopter entries are left as they were.
            std::fill(escape->Door.begin(), escape->Door.end(), true);
            std::fill(escape->Boat.begin(), escape->Boat.end(), false);
        }
        escape->UnlockFeature();
        EXPECT_EQ(Settings::GetInt("UnLockGun"), r.gun);
        EXPECT_EQ(Settings::GetInt("UnLockSpeed"), r.speed);
        EXPECT_EQ(Settings::GetInt("UnLockVethra"), r.vethra);
    }
}

TEST_F(EscapeRoutes, a_reward_is_on_disk_the_moment_the_escape_starts) {
    const std::string path = ::testing::TempDir() + "/escape_reward.db";
    std::filesystem::remove(path);
    // The file store has to become current before Diff is written, or the difficulty would go to
    // the store used until then. The old file is removed first so that no reward from an earlier
    // run can satisfy the checks.
    SettingsStore::SetCurrent(SettingsStore::OpenFile(path));
    Settings::SetInt("Diff", 3);
    escape->IsHeliCrash = true;
    CompleteAll();
    escape->DoorEs();
    // A second reader of the file, as the next run would be, while this one is still open.
    auto after = SettingsStore::OpenFile(path);
    EXPECT_EQ(after->GetInt("UnLockGun"), 1);
    EXPECT_EQ(after->GetInt("UnLockVethra"), 1);
    // RSeed is never written to this new file, so placement counts as unseeded and speed stays
    // locked despite the crash at Diff 3.
    EXPECT_EQ(after->GetInt("UnLockSpeed"), 0);
}

class FuelFilling : public EscapeScene {
protected:
    void SetUp() override {
        EscapeScene::SetUp();
        // The can is given to every test here because the Gas button needs it; the test for the
        // missing can takes it away again.
        im->All_Item_Bool[size_t(game::Id(ItemsID::GasCan))] = true;
    }
    /// Frames with a finger resting on "Gas" (finger 4), the view finger resting too.
    void HoldGas(double seconds) {
        // A tank must already be in reach, since the centre of the Gas button is read once it has
        // had time to appear. The finger is then reported as held on each frame, and lifted in a
        // frame of its own.
        Rest(0.05);
        const Vector2 at = CentreOf("Gas");
        Step([&] { Input::BeginTouch(4, at); });
        Run(seconds, [] { Input::HoldTouch(4); });
        Step([] { Input::EndTouch(4); });
    }
    bool CapOpen() { return boatFill->PlaySounds; }
};

TEST_F(FuelFilling, a_resting_finger_fills_the_boat_in_ten_seconds_and_filling_resumes_where_it_stopped) {
    GameObject* tank = TargetAhead("FuelTankCollider");
    Rest(0.1);
    ASSERT_TRUE(Shown("Gas"));
    HoldGas(4);
    EXPECT_NEAR(boatFill->GaslineNum, 0.4f, 0.02f);
    Rest(0.5);
    EXPECT_FALSE(CapOpen()) << "lifting the finger closes the cap";
    EXPECT_NEAR(boatFill->GaslineNum, 0.4f, 0.02f) << "and keeps the level";
    EXPECT_FALSE(escape->Boat[int(Boat_Way::Gas)]);
    // The tank fills at 0.1 a second, so 4 s gave 0.4 and the missing 0.6 takes 6 s; the extra 0.2
    // s makes sure of the end. Had the level been lost on lifting, 6.2 s would not be enough.
    HoldGas(6.2);
    EXPECT_TRUE(escape->Boat[int(Boat_Way::Gas)]);
    EXPECT_EQ(tank->name(), "Untagged");
    Rest(0.1);
    EXPECT_FALSE(Shown("Gas"));
    EXPECT_FALSE(Shown("ProgressLine"));
}

TEST_F(FuelFilling, a_sliding_finger_does_not_fill_and_closes_the_cap) {
    TargetAhead("FuelTankCollider");
    HoldGas(1);
    const float level = boatFill->GaslineNum;
    Rest(0.05);
    Vector2 at = CentreOf("Gas");
    Step([&] { Input::BeginTouch(4, at); });
    Step([&] { Input::HoldTouch(4); });
    EXPECT_TRUE(CapOpen());
    for (int i = 0; i < 30; ++i) {
        // The finger swings 2 units back and forth and ends where it began, so it is movement from
        // frame to frame that must stop the filling, not distance from the button.
        at.x += (i % 2) ? 2.0f : -2.0f;
        Step([&] { Input::MoveTouch(4, at); });
    }
    EXPECT_FALSE(CapOpen());
    // Allows about one resting frame of filling, 1/60 s at 0.1 a second or roughly 0.0017, before
    // the slide. Filling through all 30 sliding frames would add 0.05, well past the tolerance.
    EXPECT_NEAR(boatFill->GaslineNum, level + 1.0f / 60 * 0.1f, 0.003f);
}

TEST_F(FuelFilling, the_one_gas_button_stays_while_either_tank_is_in_reach) {
    GameObject* tank = TargetAhead("HeliFuelCollider");
    Rest(0.5);
    EXPECT_TRUE(heliFill->InReach());
    // Both tanks share a single button, so the boat's filler, whose tank is out of reach, must not
    // hide what the helicopter's filler shows.
    EXPECT_FALSE(boatFill->InReach());
    EXPECT_TRUE(Shown("Gas"));
    HoldGas(10.1);
    EXPECT_TRUE(escape->Helicopter[int(game::Helicopter_Way::Gas)]);
    EXPECT_EQ(tank->name(), "Untagged");
    Rest(0.1);
    EXPECT_FALSE(Shown("Gas"));
}

TEST_F(FuelFilling, without_the_gas_can_there_is_no_button) {
    im->All_Item_Bool[size_t(game::Id(ItemsID::GasCan))] = false;
    TargetAhead("FuelTankCollider");
    Rest(0.5);
    EXPECT_FALSE(Shown("Gas"));
}

class BoatStart : public EscapeScene {
protected:
    void AtTheBoat() {
        pm->transform().setPosition(scene->Find("StartBoatTrigger")->transform().position());
        Rest(0.2);
        ASSERT_TRUE(boatStart->CanStart);
        ASSERT_TRUE(Shown("StartButton"));
    }
};

TEST_F(BoatStart, the_button_asks_for_the_route_then_the_key_then_leaves) {
    AtTheBoat();
    Settings::SetInt("Lan", 1);
    TapButton("StartButton");
    EXPECT_EQ(Message(), "I can not escape now") << "the same words in every language";
    std::fill(escape->Boat.begin(), escape->Boat.end(), true);
    // The first line needs time to clear, so that the text found after the next tap can only come
    // from the missing key.
    Run(3.5);
    TapButton("StartButton");
    EXPECT_FALSE(escape->IsBoat);
    EXPECT_NE(Message(), "");
    im->All_Item_Bool[size_t(game::Id(ItemsID::BoatKey))] = true;
    TapButton("StartButton");
    EXPECT_TRUE(escape->IsBoat);
    EXPECT_TRUE(escape->Escape);
    EXPECT_FALSE(boatStart->CanStart);
    EXPECT_FALSE(pm->gameObject().activeSelf());
}

TEST_F(BoatStart, a_capture_at_the_boat_takes_the_button_away) {
    AtTheBoat();
    gc->PlayerData();
    // No frame runs between the capture call and these checks, so the call itself has to clear the
    // flag and hide the button.
    EXPECT_FALSE(boatStart->CanStart);
    EXPECT_FALSE(Shown("StartButton"));
}

class Helicopter : public EscapeScene {
protected:
    void SetUp() override {
        EscapeScene::SetUp();
        GameObject* heli = scene->CreateObject("Helicopter_HUEY4");
        // The seat hangs under the helicopter because the ride is checked by comparing the
        // player's parent with the seat's parent.
        GameObject* seatObj = scene->CreateObject("Trigger4", heli);
        exit = scene->CreateObject("CrashOutPos");
        exit->transform().setPosition({4, 1, -4});
        seat = seatObj->AddComponent<game::BedHide>();
        seat->IsHeli = true;
        seat->CrashOutPos = exit;
        seat->EscapeManager = escape;
        seat->ItemsManager = im;
        seat->GameControll = gc;
        seat->PlayerManager = pm;
        seat->Player = &pm->gameObject();
        seat->StartButton = scene->FindByPath("StartButton");
        escape->BedHide = seat;
        // This frame runs only after every reference is wired, so the seat's first update finds
        // its fields filled.
        Step();
    }
    void PressStart() {
        // Being aboard is set by hand and the button shown directly, which leaves the walk to the
        // seat out of these tests.
        pm->PlayerOnHeli = true;
        scene->FindByPath("StartButton")->SetActive(true);
        Rest(0.05);
        TapButton("StartButton");
    }
    game::BedHide* seat = nullptr;
    GameObject* exit = nullptr;
};

TEST_F(Helicopter, the_seat_takes_off_with_the_manual_read_and_crashes_without) {
    for (bool read : {true, false}) {
        SCOPED_TRACE(read);
        CompleteAll();
        im->All_Item_Bool[size_t(game::Id(ItemsID::HelicopterKey))] = true;
        im->HaveHelicopterManual = read;
        escape->Escape = escape->IsHeliCrash = false;
        scene->FindByPath("InteractionUIParent")->SetActive(true);  // the flight before hid the controls
        PressStart();
        EXPECT_EQ(escape->Escape, read);
        EXPECT_EQ(escape->IsHeliCrash, !read);
        EXPECT_EQ(pm->transform().parent(), seat->transform().parent()) << "the player rides with her";
        // Detached so that the second pass cannot meet its parent check with what the first one
        // left behind.
        pm->transform().SetParent(nullptr, true);
    }
}

TEST_F(Helicopter, the_crash_puts_the_player_back_in_the_house_with_the_seat_closed_and_pause_allowed) {
    Settings::SetInt("Diff", 4);
    CompleteAll();
    escape->StartCoroutine(escape->HeliCrash());
    // No frame has run yet, so these changes must come in the part of the coroutine before its
    // first wait.
    EXPECT_TRUE(escape->IsHeliCrash);
    EXPECT_TRUE(gc->CantPause);
    EXPECT_FALSE(pm->enabled());
    EXPECT_FALSE(Shown("InteractionUIParent"));
    // The pair of waits places the end of the crash at about 27 s: pausing is still barred at 26.9
    // s and allowed again by 27.1 s.
    Run(26.9);
    EXPECT_TRUE(gc->CantPause);
    Run(0.2);
    EXPECT_FALSE(gc->CantPause);
    EXPECT_TRUE(pm->enabled());
    EXPECT_LT((pm->transform().position() - exit->transform().position()).magnitude(), 1.0f);
    EXPECT_FALSE(seat->CanBeUse);
    EXPECT_TRUE(Shown("InteractionUIParent"));
    EXPECT_FALSE(escape->Escape) << "the run goes on";
    // With Diff 4 and all routes done, UnlockFeature would grant the gun, so a 0 here shows that
    // the crash never asked for rewards.
    EXPECT_EQ(Settings::GetInt("UnLockGun"), 0) << "a crash earns nothing by itself";
    EXPECT_EQ(Message(), "I didn't learn how to use a helicopter, it broken now.");
}

}  // namespace
}  // namespace hh::test
