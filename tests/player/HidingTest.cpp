// Hiding: lying down under a bed and getting out, the hunter who watched,
// the helicopter seat and its crash, the day's reset of the lying places,
// and the closets and open spots.
#include "HidingTestSupport.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hunters/AI_RemakeVethra.h"
#include "hunters/AI_Vovuvad.h"
#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Text.h"
#include "player/ItemsID.h"

namespace hh::test {
namespace {

using Hiding = HidingScene;

// Compares by distance between the points, so the default tolerance is a sphere of 1 mm around b,
// not a limit on each axis.
bool Near(Vector3 a, Vector3 b, float tol = 1e-3f) { return (a - b).magnitude() < tol; }

// Runs the full round for three places: stand in the trigger, tap, lie, look about, get out, be
// armed again. The yaw belongs to the place's name, so each case carries its own.
TEST_F(Hiding, a_player_lies_down_looking_out_the_way_the_place_is_named_and_gets_up_at_its_side) {
    Settle();
    const struct {
        const char* place;
        float yaw;
    } cases[] = {{"Trigger", 180}, {"Trigger2", -90}, {"Trigger3", 90}};
    // Kept outside the loop so that each MoveTouch is a real move of (30, 40) from where the
    // finger last was: (1000, 100), then (1030, 140), then (1060, 180).
    Vector2 finger{1000, 100};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        // A spot outside the lying places' triggers, so that the move to "OutPos" below is a fresh
        // entry for this place.
        PutPlayer({0, 0.5f, 2});
        game::BedHide* bed = Place(c.place);
        ASSERT_NE(bed, nullptr);
        // "OutPos" is 2.2 m ahead and the trigger ends at 2.8 m, so a player standing there is
        // inside and the place is armed.
        PutPlayer(Sibling(c.place, "OutPos")->transform().position());
        EXPECT_TRUE(bed->CanBeUse);
        ASSERT_NE(Obj("HideBed"), nullptr) << "the hide face shows in the place";
        TapButton("Hide");

        EXPECT_TRUE(bed->Hide);
        EXPECT_TRUE(pm->HideOnBed);
        // While lying, the character controller is off. The position check below can therefore
        // expect the exact point of "PlayerBedPos", which is 0.93 m below the place's origin.
        EXPECT_FALSE(BodyOn());
        EXPECT_FALSE(interaction->activeSelf());
        EXPECT_TRUE(Near(PlayerAt(), Sibling(c.place, "PlayerBedPos")->transform().position()));
        EXPECT_FLOAT_EQ(pm->mouseLock.x, c.yaw);
        EXPECT_TRUE(pm->BaseAnima->IsPlaying("BedSet"));
        EXPECT_TRUE(Near(Obj("PlayerLastPos")->transform().position(), Sibling(c.place, "OutPos")->transform().position()));
        EXPECT_EQ(Obj("HideBed"), nullptr);
        EXPECT_NE(Obj("OutBed"), nullptr);

        // Switched off, the body left the trigger; the place still knows the player lies there.
        Rest(0.5);
        EXPECT_TRUE(bed->CanBeUse);
        // Lying, the finger turns the view sideways only.
        finger = finger + Vector2{30, 40};
        Step([&] { Input::MoveTouch(kLookFinger, finger); });
        EXPECT_NE(pm->mouseLock.x, c.yaw);
        // The vertical part of the drag still reaches mouseLock.y. What must not happen is that it
        // tilts the camera, hence the comparison of the two forward vectors.
        EXPECT_NE(pm->mouseLock.y, 0);
        EXPECT_TRUE(Near(pm->P_Cam->transform().forward(), pm->transform().forward())) << "the camera does not pitch";

        // The tap is split by hand here instead of using TapButton. The place's flags have to be
        // read in the step where the finger goes down, before the body can enter the trigger again
        // and set CanBeUse back to true.
        const Vector2 button = CentreOf("Hide");
        Step([&] { Input::BeginTouch(3, button); });
        EXPECT_FALSE(bed->Hide);
        EXPECT_FALSE(pm->HideOnBed);
        EXPECT_FALSE(bed->CanBeUse) << "getting out clears it";
        // The body, the interaction object and the position are checked only after this second
        // step, with the finger up.
        Step([] { Input::EndTouch(3); });
        EXPECT_TRUE(BodyOn());
        EXPECT_TRUE(interaction->activeSelf());
        EXPECT_TRUE(Near(PlayerAt(), Sibling(c.place, "OutPos")->transform().position()));
        EXPECT_EQ(Obj("OutBed"), nullptr);
        // Out at its side, the body walks into the trigger anew: that entry arms the button again.
        Rest(0.1);
        EXPECT_TRUE(bed->CanBeUse);
    }
}

TEST_F(Hiding, after_getting_out_the_button_does_nothing_until_the_player_walks_into_the_place_again) {
    Settle();
    game::BedHide* bed = Place("Trigger");
    // This place's outside point lies beyond its trigger.
    Sibling("Trigger", "OutPos")->transform().setLocalPosition({0, 0.5f, 3.5f});
    // LieDown would stand the player at the moved "OutPos", outside the trigger, so this test goes
    // to the trigger's centre and taps by itself.
    PutPlayer(bed->transform().position());
    TapButton("Hide");
    ASSERT_TRUE(pm->HideOnBed);
    TapButton("Hide");
    Rest(0.2);
    ASSERT_FALSE(bed->CanBeUse);
    ASSERT_NE(Obj("HideBed"), nullptr) << "the hide face stays up as the player steps out";
    // The button is still on screen, so this tap does land on it. It must fail because CanBeUse is
    // false, not because there is nothing to press.
    TapButton("Hide");
    EXPECT_FALSE(pm->HideOnBed);
    PutPlayer(bed->transform().position());
    TapButton("Hide");
    EXPECT_TRUE(pm->HideOnBed);
}

// The mark is decided at the moment of lying down from SeePlayer. The unseen pass runs second, so
// it also shows that no mark from the seen pass remains.
TEST_F(Hiding, lying_down_in_her_sight_marks_her_unseen_does_not_and_getting_out_clears_the_mark) {
    Settle();
    for (bool seen : {true, false}) {
        SCOPED_TRACE(seen ? "seen" : "unseen");
        vethra->SeePlayer = seen;
        LieDown("Trigger2");
        EXPECT_EQ(vethra->FindPlayerHideOnBed, seen);
        // She loses sight of the player before the tap, so getting out clears the mark in a round
        // where nothing sets it anew.
        vethra->SeePlayer = false;
        TapButton("Hide");
        EXPECT_FALSE(vethra->FindPlayerHideOnBed);
    }
}

TEST_F(Hiding, lying_down_marks_each_of_the_three_hunters_that_sees_the_player_and_getting_out_clears_them_all) {
    Settle();
    auto* gc = scene->FindObjectOfType<game::GameControll>(true);
    // Both extra hunters are disabled components: they hold the flags that the place reads and
    // writes, and do not act by themselves. The controller has to point at their objects, as it
    // does at Vethra's.
    auto* vovuvad = scene->CreateObject("Vovuvad")->AddComponent<game::AI_Vovuvad>();
    vovuvad->setEnabled(false);
    gc->Vovuvad = &vovuvad->gameObject();
    auto* remake = scene->CreateObject("RemakeVethra")->AddComponent<game::AI_RemakeVethra>();
    remake->setEnabled(false);
    gc->RemakeVethra = &remake->gameObject();
    // The order of the fields is also the order in the trace, so a failure marked 010 is the case
    // where Vovuvad alone sees the player.
    struct Seen {
        bool vethra, vovuvad, remake;
    };
    // Across the three cases each hunter is both seeing and not seeing at least once, so a mark
    // given to a hunter that saw nothing shows up, as does one that is left out.
    for (const Seen& seen : {Seen{false, true, false}, Seen{true, false, true}, Seen{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << seen.vethra << seen.vovuvad << seen.remake);
        vethra->SeePlayer = seen.vethra;
        vovuvad->SeePlayer = seen.vovuvad;
        remake->SeePlayer = seen.remake;
        LieDown("Trigger2");
        EXPECT_EQ(vethra->FindPlayerHideOnBed, seen.vethra);
        EXPECT_EQ(vovuvad->FindPlayerHideOnBed, seen.vovuvad);
        EXPECT_EQ(remake->FindPlayerHideOnBed, seen.remake);
        vethra->SeePlayer = vovuvad->SeePlayer = remake->SeePlayer = false;
        TapButton("Hide");
        EXPECT_FALSE(vethra->FindPlayerHideOnBed || vovuvad->FindPlayerHideOnBed || remake->FindPlayerHideOnBed);
    }
}

TEST_F(Hiding, no_tap_reaches_a_place_while_paused_dead_pulled_by_the_hook_or_in_a_bear_trap) {
    Settle();
    const struct {
        const char* what;
        // A pointer to the player's flag that blocks the tap. Null stands for the pause, which is
        // kept on the game controller instead.
        bool game::PlayerManager::*flag;
    } cases[] = {{"paused", nullptr},
                 {"dead", &game::PlayerManager::Die},
                 {"on the hook", &game::PlayerManager::UseGrapGun},
                 {"in a trap", &game::PlayerManager::BearTarpOn}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stands the player in the trigger before the block is set, so that the tap fails because
        // of the block and not because of the distance.
        PutPlayer(Sibling("Trigger", "OutPos")->transform().position());
        if (c.flag)
            pm->*c.flag = true;
        else
            gc->paused = true;
        TapButton("Hide");
        EXPECT_FALSE(Place("Trigger")->Hide);
        // Lifted again at once, or the next case would be blocked by two causes and prove nothing
        // about its own.
        if (c.flag)
            pm->*c.flag = false;
        else
            gc->paused = false;
    }
}

// Two rounds on the seat: an ordinary one ended by the button, then one ended by Crash. The second
// must undo the same things as the button does and also close the seat.
TEST_F(Hiding, the_helicopter_seat_shows_the_start_button_while_seated_and_the_crash_puts_the_player_out_for_good) {
    Settle();
    game::BedHide* seat = Place("Trigger4");
    ASSERT_TRUE(seat->IsHeli);
    GameObject* start = seat->StartButton.get();
    ASSERT_NE(start, nullptr);
    LieDown("Trigger4");
    EXPECT_TRUE(start->activeSelf());
    EXPECT_TRUE(pm->PlayerOnHeli);
    EXPECT_FLOAT_EQ(pm->mouseLock.x, -100);
    TapButton("Hide");
    EXPECT_FALSE(start->activeSelf());
    EXPECT_FALSE(pm->PlayerOnHeli);

    // Seated again, the flight takes the player along; then it comes down.
    Rest(0.1);
    TapButton("Hide");
    // The player keeps the world position while becoming a child of the helicopter, so the move
    // below carries the seated player along.
    pm->transform().SetParent(&helicopter->transform(), true);
    helicopter->transform().setPosition({-5, 0, 0});
    Step();
    seat->Crash();
    EXPECT_EQ(pm->transform().parent(), nullptr);
    // "CrashOutPos" hangs under the helicopter too. With the helicopter moved to (-5, 0, 0) and
    // the point 3 m to its side, the player has to come out at (-2, 0.5, 0), not where the seat
    // was before the flight.
    EXPECT_TRUE(Near(PlayerAt(), Sibling("Trigger4", "CrashOutPos")->transform().position()));
    EXPECT_FLOAT_EQ(pm->mouseLock.x, -90);
    EXPECT_FALSE(pm->PlayerOnHeli);
    EXPECT_FALSE(pm->HideOnBed);
    EXPECT_TRUE(BodyOn());
    EXPECT_FALSE(start->activeSelf());
    EXPECT_EQ(Obj("HideBed"), nullptr);
    EXPECT_EQ(Obj("OutBed"), nullptr);
    // With the collider off there is no entry left to arm the seat, which is why standing at
    // "OutPos" afterwards changes nothing.
    EXPECT_FALSE(seat->GetComponent<BoxCollider>()->enabled());
    PutPlayer(Sibling("Trigger4", "OutPos")->transform().position());
    EXPECT_FALSE(seat->CanBeUse) << "the wreck's seat takes no one";
}

TEST_F(Hiding, the_seat_refuses_to_start_until_the_helicopter_is_repaired_then_asks_for_its_key) {
    Settle();
    // Reads the hand's message line as the player would see it: a line that is missing, hidden or
    // without text counts as an empty message.
    auto message = [&] {
        GameObject* line = pick->UI_NeedText.get();
        const auto* text = line && line->activeInHierarchy() ? line->GetComponent<Text>() : nullptr;
        return text ? text->text : std::string();
    };
    LieDown("Trigger4");
    ASSERT_TRUE(pm->PlayerOnHeli);
    TapButton("StartButton");
    EXPECT_EQ(message(), game::BedHide::kNotReadyText);
    // The two entries must both be true. {true, false} still gives the refusal, and {true, true}
    // moves on to the question of the key.
    escape->Helicopter = {true, false};
    Run(3.5);
    TapButton("StartButton");
    EXPECT_EQ(message(), game::BedHide::kNotReadyText) << "one repair is not enough";
    escape->Helicopter = {true, true};
    Run(3.5);
    TapButton("StartButton");
    // The expected sentence is asked from the hand itself, for language 0, so the test follows the
    // item's text instead of repeating it.
    EXPECT_EQ(message(), pick->NeedText(game::Id(game::ItemsID::HelicopterKey), 0));
    EXPECT_TRUE(pm->PlayerOnHeli) << "still seated";
}

TEST_F(Hiding, the_days_reset_frees_every_place_and_gives_a_player_caught_on_the_seat_the_controls_back) {
    Settle();
    LieDown("Trigger4");
    // Set by hand on a place the player is not in, so the reset has an armed place to clear
    // besides the occupied seat.
    Place("Trigger")->CanBeUse = true;
    // No step follows before the checks, so everything they look at must be done within this call.
    gc->ResetDoors();
    for (const char* name : {"Trigger", "Trigger2", "Trigger3", "Trigger4"}) {
        EXPECT_FALSE(Place(name)->Hide) << name;
        EXPECT_FALSE(Place(name)->CanBeUse) << name;
    }
    EXPECT_EQ(Obj("HideBed"), nullptr);
    EXPECT_EQ(Obj("OutBed"), nullptr);
    EXPECT_TRUE(interaction->activeSelf());
    EXPECT_FALSE(Place("Trigger4")->StartButton->activeSelf());
    EXPECT_FALSE(pm->PlayerOnHeli);
}

// The two kinds of spot use different flags, and each case also checks that the other flag stays
// down. The marker goes to a point of the spot, not to the player: for the closet that is (-8.5,
// 0.1, 5.95).
TEST_F(Hiding, a_closet_and_an_open_spot_set_their_own_flag_and_move_the_search_marker_while_the_player_is_inside) {
    Settle();
    GameObject* marker = Obj("PlayerLastPos");
    const struct {
        const char* volume;
        const char* lookAt;
        bool game::PlayerManager::*flag;
        bool game::PlayerManager::*other;
    } cases[] = {{"HideCloset", "HideCloset/Pos", &game::PlayerManager::HideOnCloset, &game::PlayerManager::PlayerHide},
                 {"HideTrigger", "HideSpot/PlayerPos", &game::PlayerManager::PlayerHide, &game::PlayerManager::HideOnCloset}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        // The volumes are centred at heights 1 and 0.9, so taking off 0.4 gives 0.6 and 0.5, close
        // to the 0.5 used for a standing player elsewhere.
        PutPlayer(Obj(c.volume)->transform().position() - Vector3{0, 0.4f, 0});
        EXPECT_TRUE(pm->*c.flag);
        EXPECT_FALSE(pm->*c.other);
        EXPECT_TRUE(Near(marker->transform().position(), scene->FindByPath(c.lookAt)->transform().position()));
        PutPlayer({0, 0.5f, 2});
        EXPECT_FALSE(pm->*c.flag);
    }
}

}  // namespace
}  // namespace hh::test
