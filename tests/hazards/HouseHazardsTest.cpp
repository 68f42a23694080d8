// The hazards that stand in the house or fly at the player: the tomato,
// the live floor, the torture tub and the shooting range.
#include "HazardTestSupport.h"
#include "flow/Tavik_Helper.h"
#include "hazards/ElectricTrigger.h"
#include "hazards/Tomato.h"
#include "hazards/TortyrTubTrigger.h"
#include "hazards/TriggerSkjutplattor.h"
#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessProfile.h"

namespace hh::test {
namespace {

// True from the frame the destroy is asked for, and still true once the reference reads empty.
bool Gone(const Ref<GameObject>& o) { return !o || o->destroyPending(); }

/// A trigger volume of that size at `at`; with a kinematic body when it must meet still bodies.
GameObject* Volume(Scene& s, const std::string& name, Vector3 at, Vector3 size, bool body) {
    GameObject* v = s.CreateObject(name);
    v->transform().setPosition(at);
    auto* box = v->AddComponent<BoxCollider>();
    box->setIsTrigger(true);
    box->setSize(size);
    if (body) v->AddComponent<Rigidbody>()->setIsKinematic(true);
    return v;
}

TEST_F(HazardScene, a_tomato_on_the_players_view_splats_at_once_and_one_that_hits_a_wall_is_gone_1_s_later) {
    GameObject* splat = scene->CreateObject("TomatoImage");
    auto* clips = splat->AddComponent<Animation>();
    // The splat has to own a clip of this name, or there would be nothing for the tomato to start
    // and for the check to find playing.
    clips->AddClip(std::make_shared<AnimationClip>("Show", 0.5f));
    pm->TomatoImage = splat;

    // Makes a tomato that does not fly: a kinematic trigger ball stays where it is put, so each
    // test picks what it touches by its position alone. The reference returned can still be asked
    // after the tomato is destroyed.
    auto tomato = [&](Vector3 at) {
        GameObject* t = scene->CreateObject("Tomato");
        t->transform().setPosition(at);
        auto* ball = t->AddComponent<SphereCollider>();
        ball->setIsTrigger(true);
        ball->setRadius(0.1f);
        t->AddComponent<Rigidbody>()->setIsKinematic(true);
        t->AddComponent<game::Tomato>();
        return Ref<GameObject>(t);
    };
    Ref<GameObject> onView = tomato(pm->P_Cam->transform().position());
    Step();
    Step();
    EXPECT_TRUE(Gone(onView));
    EXPECT_TRUE(clips->IsPlaying("Show"));
    EXPECT_TRUE(game::Tavik_Helper::Profile->IsActive("DoubleVision"));

    Ref<GameObject> onWall = tomato({-3.3f, 1, 3.85f});  // in the west wall's face
    // The checks at 0.9 s and 1.1 s enclose the one-second delay, so a tomato that vanished at
    // once, as on the view, would fail the first.
    Run(0.9);
    EXPECT_FALSE(Gone(onWall));
    Run(0.2);
    EXPECT_TRUE(Gone(onWall));
}

TEST_F(HazardScene, the_live_floor_gives_the_player_the_electric_death_unless_already_falling) {
    for (bool falling : {false, true}) {
        SCOPED_TRACE(falling ? "already falling" : "standing");
        // The first pass ends with the player dead, so both death flags are cleared before the
        // second.
        pm->Die = false;
        gc->playerDie = false;
        pm->PlayerOnFallAnima = falling;
        // Centred 1 m above the feet and 2 m high, the volume reaches from the floor to over the
        // player's head.
        GameObject* floor = Volume(*scene, "ElectricTrigger", Feet() + Vector3{0, 1, 0}, {2, 2, 2}, false);
        floor->AddComponent<game::ElectricTrigger>()->PlayerManager = pm;
        Step();
        Step();
        // The camera locks as soon as the floor is touched, while death comes only after
        // kElecDieTime; the two are therefore checked at different moments.
        EXPECT_EQ(pm->CameraLock, !falling);
        Run(game::PlayerManager::kElecDieTime + 0.1);
        EXPECT_EQ(pm->Die, !falling);
        EXPECT_EQ(gc->playerDie, !falling);
        scene->Destroy(floor);
        // The standing pass leaves the lock on, and the falling pass expects it off, so it is
        // released here along with the removal of the old floor.
        pm->CameraLock = false;
        Step();
    }
}

TEST_F(HazardScene, the_shut_tub_kills_the_player_once_and_downs_the_hunter_inside) {
    // Given a body because the tub is later moved onto the hunter, who stands still and has no
    // body of her own.
    GameObject* tub = Volume(*scene, "TortyrTubTrigger", Feet() + Vector3{0, 1, 0}, {2, 2, 2}, true);
    auto* inside = tub->AddComponent<game::TortyrTubTrigger>();
    inside->GameControll = gc;
    Step();
    Step();
    EXPECT_TRUE(inside->trigger);
    EXPECT_TRUE(pm->Die);
    EXPECT_TRUE(gc->playerDie);
    EXPECT_LT(Vector3::Distance(gc->ExploerObj, tub->transform().position()), 1e-4f);

    // Moved over the hunter: she goes down; the player is not killed twice.
    gc->playerDie = false;
    // Raised 1 m so that the volume covers her from the floor up, as it did the player.
    tub->transform().setPosition(vethra->transform().position() + Vector3{0, 1, 0});
    Step();
    Step();
    EXPECT_TRUE(vethra->DieByShotGun);
    EXPECT_FALSE(gc->playerDie);
}

// Builds a whole shooting range from bare objects: three plates with their lamps, the sound, the
// ammo dispenser and the locked door. The range component is linked to them by hand, and the
// player starts outside its volume.
class RangeScene : public HazardScene {
protected:
    void SetUp() override {
        HazardScene::SetUp();
        range = Volume(*scene, "TriggerSkjutplattor", {6, 1, 6}, {3, 2, 3}, false)->AddComponent<game::TriggerSkjutplattor>();
        // Names count from 1 and the lists from 0, so plate k sits at index k - 1; the clips carry
        // the plate's own name, which is how they are found later.
        for (int k = 1; k <= 3; ++k) {
            const std::string name = "Skjutplatta" + std::to_string(k);
            GameObject* plate = scene->CreateObject(name);
            auto* clips = plate->AddComponent<Animation>();
            // The plates must stand still until the player walks in, or the test of walking in
            // would prove nothing.
            clips->playAutomatically = false;
            clips->AddClip(std::make_shared<AnimationClip>(name, 2.0f, WrapMode::Loop));
            clips->AddClip(std::make_shared<AnimationClip>(name + "Dead", 0.5f));
            range->All_Skjutplatta.push_back(plate);
            GameObject* lamp = scene->CreateObject("SkjutLampa" + std::to_string(k));
            // Every lamp gets a material of its own, so turning one green leaves the others red.
            lamp->AddComponent<MeshRenderer>(std::make_shared<Material>("Standard"))->material()->setColor(Color::red());
            range->All_SkjutLampor.push_back(lamp);
        }
        range->SoundSkjutplattor = scene->CreateObject("SoundSkjutplattor");
        range->SoundSkjutplattor->SetActive(false);
        GameObject* dispenser = scene->CreateObject("AmmoSpawn");
        dispenser->AddComponent<BoxCollider>();
        range->AmmoSpawn = dispenser;
        GameObject* door = scene->CreateObject("VindDoor_Locked");
        // The inner call runs first, so the chain is door, DoorLock, DoorLock, and the animation
        // sits on the lower of the two.
        GameObject* lock = scene->CreateObject("DoorLock", scene->CreateObject("DoorLock", door));
        lock->AddComponent<Animation>()->AddClip(std::make_shared<AnimationClip>("tavelLockOpen", 0.8f));
        range->LockedDoor = door;
        lockClips = lock->GetComponent<Animation>();
        Step();
    }
    Animation* Plate(int k) const { return range->All_Skjutplatta[size_t(k - 1)]->GetComponent<Animation>(); }
    // Places the player at the middle of the volume, which spans 4.5 to 7.5 in x and z; the other
    // helper goes back well outside it.
    void WalkIn() { player->transform().setPosition({6, 1, 6}); }
    void WalkOut() { player->transform().setPosition({0, 1, -3}); }

    game::TriggerSkjutplattor* range = nullptr;
    Animation* lockClips = nullptr;
};

TEST_F(RangeScene, walking_in_starts_the_plates_once_and_walking_out_stops_them_where_they_are) {
    WalkIn();
    Run(0.5);
    EXPECT_TRUE(range->SoundSkjutplattor->activeSelf());
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(Plate(k)->IsPlaying("Skjutplatta" + std::to_string(k)));
    // After half a second the 2 s clip has not yet looped, so a later time smaller than this one
    // can only mean a restart.
    const float time = Plate(1)->state("Skjutplatta1")->time;
    EXPECT_GT(time, 0.3f);
    // Another of the player's colliders coming in does not start them over.
    range->OnTriggerEnter(*player->GetComponent<Collider>());
    EXPECT_GE(Plate(1)->state("Skjutplatta1")->time, time);
    WalkOut();
    Run(0.5);
    EXPECT_FALSE(range->SoundSkjutplattor->activeSelf());
    // Asked without a clip name, so no clip of any kind may be running on the plate.
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(Plate(k)->IsPlaying());
}

TEST_F(RangeScene, the_third_plate_down_finishes_the_range_even_when_one_plate_fell_twice) {
    WalkIn();
    Run(0.3);
    GameObject* plate1 = range->All_Skjutplatta[0].get();
    GameObject* plate3 = range->All_Skjutplatta[2].get();
    // The return value tells whether the object is one of the range's plates; something else is
    // turned down and adds nothing to the count.
    EXPECT_FALSE(range->PlateHit(*scene->Find("AmmoSpawn"))) << "not a plate";
    EXPECT_TRUE(range->PlateHit(*plate1));
    EXPECT_TRUE(Plate(1)->IsPlaying("Skjutplatta1Dead"));
    EXPECT_EQ(range->All_SkjutLampor[0]->GetComponent<Renderer>()->material()->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(range->All_SkjutLampor[1]->GetComponent<Renderer>()->material()->color(), Color::red());
    EXPECT_TRUE(range->PlateHit(*plate3));
    // Two plates down are not enough, so the door must still carry its locked name.
    EXPECT_EQ(range->LockedDoor->name(), "VindDoor_Locked");
    // Hits are counted, not different plates: plates 1, 3 and 1 again make three, and the range is
    // finished although plate 2 was never hit.
    EXPECT_TRUE(range->PlateHit(*plate1));
    EXPECT_EQ(range->SkjutplattaNum, 3);
    // Finishing shows in the door's name as well as in the lock's clip; the name changes from
    // locked to closed.
    EXPECT_EQ(range->LockedDoor->name(), "VindDoor_Close");
    EXPECT_TRUE(lockClips->IsPlaying("tavelLockOpen"));
    EXPECT_FALSE(range->AmmoSpawn->GetComponent<BoxCollider>()->enabled()) << "the dispenser no longer works";
    EXPECT_FALSE(range->GetComponent<BoxCollider>()->enabled()) << "walking in no longer starts it";
    EXPECT_FALSE(range->SoundSkjutplattor->activeSelf());
}

}  // namespace
}  // namespace hh::test
