// The guns of the hand on the player's items level: the shotgun's shells
// and hits, the taser's dart, the grenade's throw and the grappling gun's
// flight, as a player fires them through the buttons.
#include "content/hazards/GunsRig.h"
#include "content/hazards/HazardsRig.h"
#include "flow/Tavik_Helper.h"
#include "hazards/GrapGunControll.h"
#include "hazards/Handgranat.h"
#include "hazards/HandgranatThrow.h"
#include "hazards/ShotGunControll.h"
#include "hazards/TaserGunControll.h"
#include "hazards/TriggerSkjutplattor.h"
#include "hunters/AI_Vethra.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransform.h"
#include "player/ItemsID.h"
#include "player/ItemsTestSupport.h"

namespace hh::test {
namespace {

using game::ItemsID;

// Puts the hazards and the guns on top of the items level and keeps direct pointers to the four
// gun components, so tests can press buttons as a player does and read the result from the
// components.
class GunScene : public ItemsScene {
protected:
    void Extend(Scene& s) override {
        // The base level comes first, then the hazards, then the guns that are attached to it.
        ItemsScene::Extend(s);
        content::AttachHazards(s);
        content::AttachGuns(s);
    }
    void SetUp() override {
        ItemsScene::SetUp();
        // Walls, the plates and the hunters' bodies stop a shot, as in the house.
        scene->FindObjectOfType<game::Tavik_Helper>(true)->GunMask = 1 | (1 << 6) | (1 << 8);
        shotgun = im->ShotGunControll.get();
        taser = im->TaserGunControll.get();
        grenade = im->HandgranatThrow.get();
        grap = im->GrapGunControll.get();
        // Stops here if a gun was not wired to the items manager, before a test can use a null
        // pointer.
        ASSERT_TRUE(shotgun && taser && grenade && grap);
    }
    /// Fingers coming down together on a shown button in one frame (the view keeps its rest).
    void Press(const std::string& button, int fingers = 1) {
        // The button's place is read once, before the first step, since the press itself may hide
        // the button. The fingers go down in one frame and come up in the next, so a press always
        // costs two frames.
        const Vector2 at = CentreOf(button);
        Step([&] {
            for (int f = 0; f < fingers; ++f) Input::BeginTouch(10 + f, at);
        });
        Step([&] {
            for (int f = 0; f < fingers; ++f) Input::EndTouch(10 + f);
        });
    }
    /// A hunter's hit body ahead of the view, tagged "Vethra", with her component held off.
    game::AI_Vethra* HunterAhead(float distance) {
        GameObject* v = scene->CreateObject("Vethra");
        auto* ai = v->AddComponent<game::AI_Vethra>();
        ai->setEnabled(false);
        GameObject* body = TargetAhead("AnimaControll", v, distance);
        body->setTag("Vethra");
        // Layer 8 is one of the bits SetUp puts in GunMask; on a layer outside the mask the body
        // would not count as a target.
        body->setLayer(8);
        ai->AnimaControll = body;
        return ai;
    }
    // Unlike the count of the hazard fixture, this one leaves out inactive objects, so a template
    // or a hidden hand model is not taken for a live one.
    int Count(const std::string& name) const {
        int n = 0;
        for (GameObject* o : scene->FindAllByName(name))
            if (!o->destroyPending() && o->activeInHierarchy()) ++n;
        return n;
    }
    /// Steps until `done` holds; the game seconds it took, or -1 after `maxSeconds`.
    double RunUntil(const std::function<bool()>& done, double maxSeconds) {
        // A step comes before each check, so a condition that already holds still costs one frame;
        // the failure value is negative, which is why callers test for at least 0.
        const double start = Time::time();
        while (Time::time() - start <= maxSeconds) {
            Step();
            if (done()) return Time::time() - start;
        }
        return -1;
    }
    Vector3 Eye() const { return pm->P_Cam->transform().position(); }
    Vector3 View() const { return pm->P_Cam->transform().forward(); }

    game::ShotGunControll* shotgun = nullptr;
    game::TaserGunControll* taser = nullptr;
    game::HandgranatThrow* grenade = nullptr;
    game::GrapGunControll* grap = nullptr;
};

// ---- the shotgun ----

TEST_F(GunScene, two_touches_on_shoot_in_one_frame_fire_twice_and_an_empty_gun_clicks_once_and_ends_the_frame) {
    Hold(game::Id(ItemsID::OldShotgun));
    EXPECT_TRUE(shotgun->enabled());
    EXPECT_TRUE(scene->Find("Shoot") != nullptr) << "its fire button shows";
    im->GunAmmo = 2;
    Press("Shoot", 2);
    // Each finger fires its own shot, 2 - 1 - 1 = 0, although both came down in the same frame.
    EXPECT_EQ(im->GunAmmo, 0);
    EXPECT_EQ(AudioSource::PlayCount("ShotgunShot"), 2);
    // The pictures are indexed by the shells left, so number 0 must be on and number 2 off.
    EXPECT_TRUE(im->GunAmmoTex[0]->activeSelf());
    EXPECT_FALSE(im->GunAmmoTex[2]->activeSelf());
    EXPECT_NE(scene->Find("VethraHear"), nullptr) << "the bang is heard";
    Press("Shoot", 2);
    // The first finger's click on the empty gun ends the handling of that frame, so the second
    // finger adds no click.
    EXPECT_EQ(AudioSource::PlayCount("ShotgunEmpty"), 1);
    EXPECT_EQ(Message(), "The shotgun not have ammo");
}

TEST_F(GunScene, a_shot_downs_a_hunter_with_blood_but_at_one_already_dying_it_only_spends_the_shell) {
    Hold(game::Id(ItemsID::OldShotgun));
    for (bool dying : {false, true}) {
        SCOPED_TRACE(dying ? "already shot" : "up");
        im->GunAmmo = 2;
        game::AI_Vethra* her = HunterAhead(4);
        her->DieByShotGun = dying;
        // Blood from the pass before may still be there, so the check counts what is added: one
        // for a hunter on her feet, none for one already shot.
        const int blood = Count("ImpactBlood(Clone)");
        Press("Shoot");
        EXPECT_EQ(im->GunAmmo, 1) << "the shell is spent";
        EXPECT_TRUE(her->DieByShotGun);
        EXPECT_EQ(Count("ImpactBlood(Clone)"), blood + (dying ? 0 : 1));
        // Cleared away before the next pass, so that the second hunter is not standing behind the
        // first and the shot meets the right one.
        scene->Destroy(&her->gameObject());
        Run(0.1);
    }
}

TEST_F(GunScene, the_shot_reaches_26_m_knocks_a_plate_down_and_shoves_a_loose_body) {
    Hold(game::Id(ItemsID::OldShotgun));
    auto* range = scene->CreateObject("Range")->AddComponent<game::TriggerSkjutplattor>();
    // The gun reports plates to this component, so it is linked by hand; the plate is then known
    // by its name, Skjutplatta2.
    shotgun->TriggerSkjutplattor = range;
    GameObject* plate = TargetAhead("Skjutplatta2", nullptr, 6);
    im->GunAmmo = 2;
    Press("Shoot");
    EXPECT_EQ(range->SkjutplattaNum, 1);
    scene->Destroy(plate);
    Run(0.1);

    GameObject* crate = TargetAhead("Crate", nullptr, 3);
    auto* body = crate->AddComponent<Rigidbody>();
    // Without gravity the crate stays in the line of fire while the frames before the shot go by,
    // and any speed it has afterwards comes from the shot.
    body->setUseGravity(false);
    Run(0.1);
    Press("Shoot");
    Run(0.1);
    // The dot product keeps only the speed along the view, so a body pushed sideways or back would
    // not pass.
    EXPECT_GT(Vector3::Dot(body->velocity(), View()), 0.5f);
    EXPECT_GE(Count("ImpactSmoke(Clone)"), 1);
    scene->Destroy(crate);

    // Beyond the reach: nothing.
    game::AI_Vethra* far = HunterAhead(game::ShotGunControll::kReach + 1);
    // The two shots above used both shells; one is loaded here so that an empty gun cannot be the
    // reason she stays up.
    im->GunAmmo = 1;
    Press("Shoot");
    EXPECT_FALSE(far->DieByShotGun);
}

// ---- the taser ----

TEST_F(GunScene, the_taser_fires_its_dart_along_the_view_and_then_says_it_has_none) {
    Hold(game::Id(ItemsID::TaserGun));
    im->TaserGunLoad = true;
    // The loaded flag and the dart shown on the gun are two separate things and are both set; the
    // shot must clear both.
    taser->SetAmmo(true);
    Press("Shoot");
    EXPECT_FALSE(im->TaserGunLoad);
    EXPECT_FALSE(taser->AmmoOnHand->activeSelf());
    GameObject* dart = scene->Find("ShootTaser");
    ASSERT_NE(dart, nullptr);
    EXPECT_GT(Vector3::Dot(dart->GetComponent<Rigidbody>()->velocity(), View()), 50);
    Press("Shoot");
    EXPECT_EQ(Message(), "The TaserGun have no ammo");
    // The first dart is still in the scene, so a count of one shows that the second press made no
    // other.
    EXPECT_EQ(Count("ShootTaser"), 1);
}

// ---- the grenade ----

TEST_F(GunScene, a_grenade_thrown_at_the_players_feet_leaves_the_hand_and_kills_the_player_3_s_later) {
    Hold(game::Id(ItemsID::Handgranat));
    EXPECT_TRUE(grenade->enabled());
    // Keeps the heading and looks almost straight down, so the grenade lands at the player's own
    // feet.
    pm->SetPlayerLookpos(pm->mouseLock.x, -89);
    Rest(0.1);
    Press("Throw", 2);
    EXPECT_EQ(Count("Handgranat"), 1) << "one grenade, one throw";
    // One throw has to undo the whole holding of the item: the owned flag, the model in the hand
    // and the component that listens to the button.
    EXPECT_FALSE(im->All_Item_Bool[size_t(game::Id(ItemsID::Handgranat))]);
    EXPECT_FALSE(im->All_Hand_Obj[size_t(game::Id(ItemsID::Handgranat))]->activeSelf());
    EXPECT_FALSE(grenade->enabled());
    // The two checks stand on either side of the 3 s fuse: alive after about 2.8 s, dead by about
    // 3.3 s.
    Run(2.8);
    EXPECT_FALSE(pm->Die);
    Run(0.5);
    EXPECT_TRUE(pm->Die);
    EXPECT_TRUE(gc->playerDie);
}

// ---- the grappling gun ----

class GrapScene : public GunScene {
protected:
    void SetUp() override {
        GunScene::SetUp();
        // The gun is picked up through the hand button instead of being put straight in the hand,
        // so the tests begin from the state a real pickup leaves.
        ItemAhead(game::kGrapGunItem);
        TapHand();
        ASSERT_TRUE(grap->enabled());
    }
    CharacterController* Capsule() { return pm->controller.get(); }
};

TEST_F(GrapScene, the_hook_flies_to_the_wall_the_player_flies_after_it_and_lands_within_2_m) {
    // The wall at z = 4 lies ahead.
    const Vector3 start = pm->transform().position();
    Press("Grap");
    EXPECT_TRUE(pm->UseGrapGun);
    EXPECT_FALSE(Capsule()->enabled()) << "no collisions while flying";
    EXPECT_TRUE(grap->Line->activeSelf());
    EXPECT_FALSE(grap->AmmoOnHand->activeSelf());
    // RunUntil gives -1 when the time runs out, so this fails if the pull never ends.
    ASSERT_GE(RunUntil([&] { return !pm->UseGrapGun; }, 2), 0);
    EXPECT_LT(Vector3::Distance(pm->transform().position(), grap->ShootAmmo), game::GrapGunControll::kArrive + 1e-3f);
    // Shows that the player really travelled towards the wall, and that the flags were not merely
    // reset on the spot.
    EXPECT_GT(pm->transform().position().z, start.z + 1);
    EXPECT_TRUE(Capsule()->enabled());
    EXPECT_FALSE(grap->ShootAmmoTrigger);
    EXPECT_FALSE(grap->Line->activeSelf());
    EXPECT_TRUE(grap->AmmoOnHand->activeSelf());
    EXPECT_EQ(Count("GrapHook"), 0) << "the hook is gone";
}

TEST_F(GrapScene, with_nothing_in_reach_the_hook_flies_straight_ahead_and_the_flight_always_ends) {
    pm->SetPlayerLookpos(pm->mouseLock.x, 80);  // the open sky
    Rest(0.1);
    Press("Grap");
    GameObject* hook = scene->Find("GrapHook");
    ASSERT_NE(hook, nullptr);
    const Vector3 v = hook->GetComponent<Rigidbody>()->velocity();
    // For unit vectors 0.999 allows an angle of about 2.6 degrees.
    EXPECT_GT(Vector3::Dot(v.normalized(), View()), 0.999f) << "along the gun's axis";
    // The limit is one second past the gun's own give-up time, so the flight may end by that timer
    // without any hit.
    ASSERT_GE(RunUntil([&] { return !pm->UseGrapGun; }, game::GrapGunControll::kGiveUp + 1), 0);
    EXPECT_TRUE(Capsule()->enabled());
    EXPECT_FALSE(grap->Line->activeSelf());
}

TEST_F(GrapScene, the_gun_refuses_a_hidden_or_crouching_player_with_a_word_and_otherwise_silently) {
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* message;
    } cases[] = {
        {"hidden", [&] { pm->PlayerHide = true; }, "You can't use this on here"},
        {"crouching", [&] { pm->P_stand = false; }, "You can't use this on Crouching"},
        {"under a bed", [&] { pm->HideOnBed = true; }, ""},
        {"paused", [&] { gc->paused = true; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the words of the case before, which could otherwise be read as this case's
        // answer.
        pick->TextTipShow("");
        Run(3.2);
        // Applied only after the wait, so the state covers just the press being tested.
        c.set();
        Press("Grap");
        EXPECT_FALSE(pm->UseGrapGun);
        EXPECT_EQ(Count("GrapHook"), 0);
        EXPECT_EQ(Message(), c.message);
        // Every flag is put back whichever case ran, so no case inherits the refusal of an earlier
        // one; P_stand works the other way round and goes back to true.
        pm->PlayerHide = pm->HideOnBed = gc->paused = false;
        pm->P_stand = true;
    }
}

TEST_F(GrapScene, switched_off_mid_pull_it_stops_pulling) {
    // Set by hand to stand for a pull under way. No frame is stepped before the check, so
    // switching the component off must clear the flag at once.
    grap->ShootAmmoTrigger = true;
    grap->setEnabled(false);
    EXPECT_FALSE(grap->ShootAmmoTrigger);
}

}  // namespace
}  // namespace hh::test
