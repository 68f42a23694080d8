// The hand and the items on the fixture level: taking, throwing and using
// items as a player does it (a finger on the view, a tap of "Hand" or
// "Drop"), the counters of the target table, the message line and its
// languages, the lighter and the door lock.
#include "ItemsTestSupport.h"
#include "content/player/PlayerContent.h"
#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "player/ItemNum.h"
#include "player/MainDoorControll.h"

namespace hh::test {
namespace {

using game::Id;
using game::ItemsID;
using Items = ItemsScene;

// The second Hold does the whole exchange with one tap: the crowbar must leave the hand and appear
// in the world, and the wrench must take its place.
TEST_F(Items, taking_an_item_while_holding_one_throws_the_held_one_forward_first) {
    Hold(Id(ItemsID::Crowbar));
    EXPECT_TRUE(Obj("Drop")) << "the drop button shows with an item in the hand";
    EXPECT_TRUE(im->All_Hand_Obj[size_t(Id(ItemsID::Crowbar))]->activeSelf());
    EXPECT_TRUE(WorldCopies(Id(ItemsID::Crowbar)).empty()) << "the taken crowbar left the world";

    // Taken before the exchange, as the mark against which the thrown crowbar's flight along +z is
    // measured.
    const Vector3 eye = pm->P_Cam->transform().position();
    Hold(Id(ItemsID::Wrench));
    EXPECT_EQ(im->HandItem(), Id(ItemsID::Wrench));
    EXPECT_FALSE(im->All_Hand_Obj[size_t(Id(ItemsID::Crowbar))]->activeSelf());
    auto thrown = WorldCopies(Id(ItemsID::Crowbar));
    ASSERT_EQ(thrown.size(), 1u) << "the crowbar came back into the world once";
    EXPECT_EQ(thrown[0]->tag(), "Items");
    auto* body = thrown[0]->GetComponent<Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->isKinematic()) << "a thrown item falls";
    EXPECT_GT(thrown[0]->transform().position().z, eye.z + 0.3f) << "it flew ahead of the player";
}

TEST_F(Items, an_item_lying_on_a_bed_is_hidden_on_pick_up_not_destroyed) {
    GameObject* bed = scene->CreateObject("Bed");
    Ref<GameObject> key = ItemAhead(Id(ItemsID::CellarKey));
    // Keeps the key's world position, so it stays in front of the view although its new parent
    // stands elsewhere.
    key->transform().SetParent(&bed->transform(), true);
    TapHand();
    EXPECT_TRUE(im->Holds(ItemsID::CellarKey));
    // Destruction takes effect with a delay, so time has to pass before the surviving reference
    // proves that the key was only hidden.
    Run(0.05);
    ASSERT_TRUE(key) << "the key on the bed still exists";
    EXPECT_FALSE(key->activeSelf());
}

TEST_F(Items, a_drop_facing_a_wall_is_refused_and_the_item_stays_in_the_hand) {
    Hold(Id(ItemsID::Wrench));
    // Turn to the wall 0.7 m ahead.
    pm->transform().setPosition({-3, 0.5f, 3.1f});
    Run(0.1);
    Rest(0.05);
    // The wall is 0.7 m from z = 3.1, which puts it at about z = 3.8. The same tap after the move
    // back to z = 0 has nearly 4 m of room and must succeed, so the distance alone decides between
    // the two outcomes.
    TapButton("Drop");
    EXPECT_TRUE(im->Holds(ItemsID::Wrench));
    EXPECT_EQ(Message(), "I cannot throw it away facing the wall");
    // A refused drop must not leave a copy behind, or the wrench would exist both in the hand and
    // in the world.
    EXPECT_TRUE(WorldCopies(Id(ItemsID::Wrench)).empty());

    pm->transform().setPosition({-3, 0.5f, 0});
    Run(0.1);
    Rest(0.05);
    TapButton("Drop");
    EXPECT_EQ(im->HandItem(), -1);
    EXPECT_EQ(WorldCopies(Id(ItemsID::Wrench)).size(), 1u);
    EXPECT_EQ(Obj("Drop"), nullptr) << "an empty hand shows no drop button";
}

TEST_F(Items, a_taser_taken_without_its_dart_is_dropped_without_it) {
    for (bool loaded : {false, true}) {
        // Set before the gun is taken, so the flag has to survive the pick-up and reach the
        // dropped copy. The dart is a child of the copy in both rounds; what differs is whether it
        // is active.
        im->TaserGunLoad = loaded;
        Hold(Id(ItemsID::TaserGun));
        im->DropItem(Id(ItemsID::TaserGun));
        auto copies = WorldCopies(Id(ItemsID::TaserGun));
        ASSERT_EQ(copies.size(), 1u);
        Transform* dart = copies[0]->transform().Find("TaserArrow");
        ASSERT_TRUE(dart);
        EXPECT_EQ(dart->gameObject().activeSelf(), loaded) << "loaded " << loaded;
        // Clears the spot for the next round, which again expects exactly one gun in the world.
        scene->Destroy(copies[0]);
        Run(0.05);
    }
}

TEST_F(Items, two_shells_load_and_a_third_is_refused_with_the_full_message) {
    Hold(Id(ItemsID::OldShotgun));
    for (int shell = 1; shell <= 3; ++shell) {
        // A Ref turns false once its object is destroyed, which is how a used shell is told from a
        // refused one. GunAmmo goes 1, 2 and then stays at 2 with the third shell still there.
        Ref<GameObject> ammo = TargetAhead("Ammo");
        TapHand();
        Run(0.05);
        if (shell <= 2) {
            EXPECT_EQ(im->GunAmmo, shell);
            EXPECT_FALSE(ammo) << "a loaded shell is used up";
        } else {
            EXPECT_EQ(im->GunAmmo, 2);
            ASSERT_TRUE(ammo) << "the third shell stays";
            EXPECT_EQ(Message(), "This gun's ammo is already full.");
            scene->Destroy(ammo.get());
        }
    }
}

TEST_F(Items, the_second_plank_sets_the_main_doors_plank_entry) {
    Hold(Id(ItemsID::Crowbar));
    for (int plank = 1; plank <= 2; ++plank) {
        GameObject* p = TargetAhead("PlankaMainDoor");
        // Starts held in place, so that the later check for a falling plank shows the effect of
        // the tap.
        p->AddComponent<Rigidbody>()->setIsKinematic(true);
        TapHand();
        EXPECT_EQ(escape->DoorPlanka, plank);
        EXPECT_EQ(p->name(), "Untagged") << "a pried plank is found no more";
        EXPECT_FALSE(p->GetComponent<Rigidbody>()->isKinematic()) << "it falls";
        // The entry is false after plank 1 and true after plank 2, while the counter DoorPlanka
        // rises with each.
        EXPECT_EQ(escape->Door[size_t(game::Door_Way::Planka)], plank == 2);
        // Both planks are put at the same point ahead, so the pried one is removed from view
        // before the next is created.
        p->SetActive(false);
    }
    EXPECT_TRUE(im->Holds(ItemsID::Crowbar)) << "the crowbar stays in the hand";
}

TEST_F(Items, one_cut_chain_does_nothing_else_the_second_frees_the_figure_and_the_lid) {
    GameObject* figure = scene->CreateObject("Nos");
    figure->SetActive(false);
    pick->Nos = figure;
    GameObject* holder = scene->CreateObject("ChainedFigure");
    // The lid hangs under the same holder as the chains and starts kinematic, so it can be seen to
    // come loose.
    GameObject* lid = scene->CreateObject("WoodenboxLockVind", holder);
    lid->AddComponent<Rigidbody>()->setIsKinematic(true);
    Hold(Id(ItemsID::CuttingPliers));
    for (int cut = 1; cut <= 2; ++cut) {
        GameObject* chain = TargetAhead("Chain" + std::to_string(cut), holder);
        chain->setTag("Chain");
        TapHand();
        EXPECT_EQ(im->ChainNum, cut);
        // The disabled collider also lets the second chain, created in the same place, be the one
        // the hand meets.
        EXPECT_FALSE(chain->GetComponent<BoxCollider>()->enabled()) << "a cut chain is out of reach";
        EXPECT_EQ(figure->activeSelf(), cut == 2);
        // After the first cut ChainNum is 1, the figure is hidden and the lid is held; after the
        // second it is 2, the figure is active and the lid is free.
        EXPECT_EQ(lid->GetComponent<Rigidbody>()->isKinematic(), cut == 1);
    }
}

// The painting's door, locked, with its bolt.
GameObject* PaintingDoor(Scene& s) {
    // The object's name carries the door's state, and it matches the third entry of the
    // controller's Name list, which holds open, close and locked in that order.
    GameObject* door = s.CreateObject("HouseDoor2_Locked");
    door->transform().setPosition({8, 0, 8});
    auto* control = door->AddComponent<game::MainDoorControll>();
    control->Name = {"HouseDoor2_Open", "HouseDoor2_Close", "HouseDoor2_Locked"};
    GameObject* lock = s.CreateObject("Lab_TavlaDoorLock", door);
    // The bolt must sit under the lock and the lock under the door, because the test looks it up
    // by that path. The two names spell their middle part differently, so neither can be derived
    // from the other.
    GameObject* bolt = s.CreateObject("Lab_TavelDoorLock2", lock);
    auto* clips = bolt->AddComponent<Animation>();
    clips->playAutomatically = false;
    clips->AddClip(std::make_shared<AnimationClip>("tavelLockOpen", 0.5f));
    return door;
}

// The parameter is the order in which the pieces are placed.
class PaintingOrder : public ItemsScene, public ::testing::WithParamInterface<std::vector<ItemsID>> {};

TEST_P(PaintingOrder, three_painting_pieces_in_any_order_unlock_the_painting_door) {
    GameObject* door = PaintingDoor(*scene);
    pick->PaintingPuzzleDoor = door;
    GameObject* wall = scene->CreateObject("PaintingPuzzleWall");
    Ref<GameObject> painting = TargetAhead("PaintingPuzzle", wall);
    std::map<ItemsID, GameObject*> inPlace;
    for (int i = 1; i <= 3; ++i) {
        GameObject* p = scene->CreateObject("VovuvadTavelbit" + std::to_string(i) + "_InPlace", wall);
        p->SetActive(false);
        // Counts on the three piece ids being consecutive: i = 1 gives VovuvadTavelbit1 itself and
        // i = 3 gives the id two above it.
        inPlace[ItemsID(Id(ItemsID::VovuvadTavelbit1) + i - 1)] = p;
    }
    // With an empty hand the tap may only ask for the missing pieces; the counting starts with the
    // loop below.
    TapHand();
    EXPECT_EQ(Message(), "Something is missing here");

    int placed = 0;
    for (ItemsID piece : GetParam()) {
        // The painting and the piece both lie 1.5 m ahead, so the painting is switched off while
        // the piece is taken and on again before the tap that places it.
        painting->SetActive(false);
        Hold(Id(piece));
        painting->SetActive(true);
        TapHand();
        ++placed;
        EXPECT_EQ(im->PaintingPuzzle, placed);
        EXPECT_TRUE(inPlace[piece]->activeSelf());
        EXPECT_EQ(im->HandItem(), -1) << "the piece left the hand";
        // Checked after every piece: the door keeps its locked name at 1 and 2 and changes at 3.
        EXPECT_EQ(door->name(), placed < 3 ? "HouseDoor2_Locked" : "HouseDoor2_Close");
    }
    EXPECT_EQ(Message(), "The door seems unlocked");
    // Has to be asked before more time runs, as the bolt's clip lasts only 0.5 s.
    EXPECT_TRUE(door->transform()
                    .Find("Lab_TavlaDoorLock/Lab_TavelDoorLock2")
                    ->gameObject()
                    .GetComponent<Animation>()
                    ->IsPlaying("tavelLockOpen"));
    Run(0.05);
    EXPECT_FALSE(painting) << "the finished painting is gone";
}

// Two of the six possible orders: the numeric one and one that begins with the last piece.
INSTANTIATE_TEST_SUITE_P(Orders, PaintingOrder,
                         ::testing::Values(std::vector<ItemsID>{ItemsID::VovuvadTavelbit1, ItemsID::VovuvadTavelbit2,
                                                                ItemsID::VovuvadTavelbit3},
                                           std::vector<ItemsID>{ItemsID::VovuvadTavelbit3, ItemsID::VovuvadTavelbit1,
                                                                ItemsID::VovuvadTavelbit2}));

TEST_F(Items, a_target_without_its_item_shows_the_need_message_and_changes_nothing) {
    GameObject* safe = TargetAhead("SafeDoor");
    auto* clips = safe->AddComponent<Animation>();
    clips->playAutomatically = false;
    clips->AddClip(std::make_shared<AnimationClip>("SafeDoorOpen", 1));
    // The first tap is made with an empty hand; the second, below, differs only in the key being
    // held, so the opening can be put down to the key.
    TapHand();
    EXPECT_EQ(Message(), "I need a Safe Key");
    EXPECT_EQ(safe->name(), "SafeDoor");
    EXPECT_FALSE(clips->IsPlaying());

    Hold(Id(ItemsID::Safekey));
    TapHand();
    EXPECT_TRUE(clips->IsPlaying("SafeDoorOpen"));
    EXPECT_EQ(safe->name(), "Untagged") << "an opened safe is retired";
    EXPECT_TRUE(im->Holds(ItemsID::Safekey)) << "a key stays in the hand";
}

TEST_F(Items, a_message_stays_three_seconds_after_its_last_refresh) {
    pick->TextTipShow("first");
    Run(2);
    EXPECT_EQ(Message(), "first");
    // Sent 2 s after the first message. At 4.9 s the line must still show, which it could not if
    // the 3 s still ran from the first message; by 5.2 s it must be empty.
    pick->TextTipShow("second");
    Run(2.9);
    EXPECT_EQ(Message(), "second") << "a new message restarts the 3 s";
    Run(0.3);
    EXPECT_EQ(Message(), "");
}

TEST_F(Items, the_message_timer_stands_still_while_the_game_is_paused) {
    pick->TextTipShow("tip");
    Run(2);
    gc->paused = true;
    // Longer than the whole 3 s display time. Only the 2 s before and the 1.2 s after the pause
    // count, 3.2 s together, so the message outlives the pause and is gone at the end.
    Run(5);
    gc->paused = false;
    EXPECT_EQ(Message(), "tip");
    Run(1.2);
    EXPECT_EQ(Message(), "");
}

TEST_F(Items, the_lighter_lights_and_goes_out_on_its_button_one_clip_at_a_time) {
    GameObject* lighter = ItemAhead(game::kLighterItem);
    TapHand();
    EXPECT_TRUE(im->HaveLighter);
    EXPECT_FALSE(lighter->activeSelf());
    EXPECT_TRUE(im->LighterOnHnad->activeSelf());
    EXPECT_TRUE(Obj("Lighter")) << "the lighter's button shows";
    auto* clips = im->LighterOnHnad->GetComponent<Animation>();
    EXPECT_TRUE(clips->IsPlaying("LighterOn"));
    // Gives the lighting clip time to finish, since a tap during a clip is ignored.
    Run(0.5);
    ASSERT_TRUE(pick->LightOn);
    TapButton("Lighter");
    EXPECT_FALSE(pick->LightOn);
    EXPECT_TRUE(clips->IsPlaying("LighterOff"));
    // Comes right after the tap that started LighterOff, so that clip is still running and the
    // light has to stay out.
    TapButton("Lighter");
    EXPECT_FALSE(pick->LightOn) << "a tap while the clip plays does nothing";
    Run(0.5);
    TapButton("Lighter");
    EXPECT_TRUE(pick->LightOn);
    EXPECT_TRUE(clips->IsPlaying("LighterOn"));
}

TEST_F(Items, the_manual_is_read_and_gone_and_the_grappling_gun_goes_to_the_hand) {
    // Held by Ref because the manual is destroyed on reading, whereas the grappling gun below is
    // only deactivated and can be checked through a plain pointer.
    Ref<GameObject> manual = ItemAhead(game::kHelicopterManualItem);
    TapHand();
    Run(0.05);
    EXPECT_TRUE(im->HaveHelicopterManual);
    EXPECT_TRUE(im->HelicopterManualPic->activeSelf());
    EXPECT_EQ(Message(), "Now you can safely fly a helicopter");
    EXPECT_FALSE(manual);

    GameObject* grap = ItemAhead(game::kGrapGunItem);
    TapHand();
    EXPECT_FALSE(grap->activeSelf());
    EXPECT_TRUE(im->GunOnHnad->activeSelf());
    EXPECT_TRUE(Obj("Grap"));
    EXPECT_EQ(im->HandItem(), -1) << "neither takes a hand slot";
}

}  // namespace
}  // namespace hh::test

namespace hh::test {
namespace {

using game::Id;
using game::ItemsID;
using DoorMessages = ItemsScene;

// The alias gives these tests a suite name of their own while they run on the ItemsScene fixture.
// Doors answer to the button "Hand2" here, not to the "Hand" that takes items.
TEST_F(DoorMessages, the_door_rays_messages_show_on_the_hands_message_line) {
    GameObject* locked = Obj("HouseDoor_Locked");
    pm->transform().setPosition({3.5f, 0.5f, locked->transform().position().z - 2});
    pm->SetPlayerLookpos(0, 0);
    Rest(0.1);
    TapButton("Hand2");
    EXPECT_EQ(Message(), "It's locked");
}

TEST_F(DoorMessages, the_security_door_opens_with_its_key_in_hand_and_asks_for_it_without) {
    GameObject* door = scene->CreateObject("DoorHouseSecurity");
    // The door's origin is at its edge: -0.6 here plus the leaf's centre at 0.6 puts the leaf in
    // the middle of the view. In height it reaches from 1.5 below the eye to 0.7 above it, so the
    // view's line meets it 2 m ahead.
    door->transform().setPosition(pm->P_Cam->transform().position() + Vector3{-0.6f, -1.5f, 2.0f});
    auto* leaf = door->AddComponent<BoxCollider>();
    leaf->setSize({1.2f, 2.2f, 0.06f});
    leaf->setCenter({0.6f, 1.1f, 0});
    auto* clips = door->AddComponent<Animation>();
    clips->playAutomatically = false;
    for (const char* c : {"HouseDoorOpen_2", "HouseDoorClose_2", "HouseDoorLocked_1"})
        clips->AddClip(std::make_shared<AnimationClip>(c, 0.8f));
    ASSERT_TRUE(content::AttachDoorController(*door));
    auto* control = door->GetComponent<game::MainDoorControll>();
    Rest(0.1);
    TapButton("Hand2");
    EXPECT_TRUE(clips->IsPlaying("HouseDoorLocked_1"));
    EXPECT_EQ(Message(), "I need a Security Key");
    // Lets the 0.8 s clip of the locked door run out before the second attempt.
    Run(1);

    // Out of the way while the key is taken, so that the pick-up concerns the key alone.
    door->SetActive(false);
    Hold(Id(ItemsID::SecurityKey));
    door->SetActive(true);
    Rest(0.1);
    TapButton("Hand2");
    EXPECT_TRUE(clips->IsPlaying("HouseDoorOpen_2"));
    EXPECT_FALSE(control->IsSecurityDoorLock) << "opened with the key it no longer locks itself";
}

}  // namespace
}  // namespace hh::test

namespace hh::test {
namespace {

using game::Id;
using game::ItemsID;
using Disarm = ItemsScene;

TEST_F(Disarm, a_capture_drops_the_held_item_where_the_player_stood_and_clears_the_tips) {
    Hold(Id(ItemsID::GasCan));
    pick->TextTipShow("a tip");
    // Stored before the capture, which may move the player; the item has to lie near this point.
    // Only x and z are compared, because a dropped item also changes its height.
    const Vector3 stood = pm->transform().position();
    gc->PlayerData();
    EXPECT_EQ(im->HandItem(), -1);
    auto dropped = WorldCopies(Id(ItemsID::GasCan));
    ASSERT_EQ(dropped.size(), 1u);
    const Vector3 at = dropped[0]->transform().position();
    EXPECT_LT(std::hypot(at.x - stood.x, at.z - stood.z), 1.5f);
    // Reads the text component directly: Message() also returns "" for a hidden line and would
    // conceal a tip that was merely hidden, not cleared.
    EXPECT_EQ(pick->UI_NeedText->GetComponent<Text>()->text, "");
    EXPECT_FALSE(im->GunOnHnad->activeSelf());

    gc->PlayerData();
    EXPECT_EQ(WorldCopies(Id(ItemsID::GasCan)).size(), 1u) << "with empty hands nothing is dropped";
}

TEST_F(Disarm, the_babys_blow_knocks_the_item_out_of_the_hand) {
    Hold(Id(ItemsID::Meat));
    // The hand is checked without letting any time pass, so the item must fall before the
    // coroutine's first wait.
    pm->StartCoroutine(pm->Falldown(true));
    EXPECT_EQ(im->HandItem(), -1);
    EXPECT_EQ(WorldCopies(Id(ItemsID::Meat)).size(), 1u);
}

TEST_F(Disarm, the_next_day_takes_the_lighter_back_and_lights_it) {
    ItemAhead(game::kLighterItem);
    TapHand();
    Run(0.5);
    TapButton("Lighter");
    // The light has to be out at this point, or finding it lit after NextDay would show nothing.
    ASSERT_FALSE(pick->LightOn);
    gc->StartCoroutine(gc->NextDay());
    EXPECT_FALSE(im->HaveLighter);
    EXPECT_FALSE(im->LighterOnHnad->activeSelf());
    EXPECT_FALSE(im->LighterShootText->activeSelf());
    EXPECT_TRUE(pick->LightOn);
}

}  // namespace
}  // namespace hh::test
