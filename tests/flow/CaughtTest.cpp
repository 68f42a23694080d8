// The caught sequence on the first "Game" scene, with the real player
// controller and the main hunter's component (held still: the tests raise
// the capture flags as a catcher would).
#include <string>
#include <vector>

#include "FlowTestSupport.h"
#include "content/flow/FlowFixture.h"
#include "flow/AudioManager.h"
#include "flow/ClipPlay.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hunters/AI_Vethra.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShaker.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/ui/Image.h"
#include "player/MainDoorControll.h"
#include "player/PlayerManager.h"
#include "player/PlayerRagdoll.h"

using namespace hh;
using namespace hh::game;

namespace {

// The order must match the fields array in SetUp, which pairs the two by index. The names also
// serve as keys for plays(), so a swapped pair would make the play counts speak of the wrong clip.
constexpr const char* kCaptureClips[] = {"GetCaught",          "GetCaughtOnBed",  "GetVovuvadCaught",
                                         "GetVovuvadCaughtOnBed", "RemakeVethraHit", "RemakeVethraBed",
                                         "GetCaughtByMonster", "PlayerGetHit"};

// Builds the flow fixture, puts a real player and the hunters on it, and runs day one to the point
// where the player has control. The tests then raise a capture flag through the two CatchBy
// helpers or directly, and follow the sequence in game time.
struct Caught : test::FlowScene {
    GameControll* gc = nullptr;
    PlayerManager* pm = nullptr;
    GameObject* camera = nullptr;
    GameObject* vethra = nullptr;
    GameObject* vethraEyes = nullptr;
    AI_Vethra* vethraAI = nullptr;
    GameObject* vovuvad = nullptr;
    GameObject* vovuvadEyes = nullptr;
    GameObject* ragdollModel = nullptr;

    void SetUp() override {
        FlowScene::SetUp();
        // The play counts are static and outlive a scene, so without this the exact counts below
        // would include earlier tests.
        AudioSource::ResetPlayCounts();
        Settings::SetInt("2", 1);
        content::BuildFlowFixture(*scene);
        gc = scene->FindObjectOfType<GameControll>(true);

        // The player: the real controller on the fixture's rig.
        GameObject* player = gc->Player.get();
        GameObject* pivot = &player->transform().Find("RotatePivot")->gameObject();
        camera = &pivot->transform().Find("Main Camera")->gameObject();
        pm = player->AddComponent<PlayerManager>();
        pm->RotatePivot = pivot;
        pm->P_Cam = camera;
        pm->GameControll = gc;
        // The two controllers point at each other, and both links are made before the first frame
        // runs.
        gc->PlayerManager = pm;
        gc->PlayerResetPos->transform().setPosition({0, 1, 1.5f});

        // The hunters: she stands 4 m in front of the player, eyes at head height.
        vethra = gc->Vethra.get();
        vethra->transform().setPosition({1, 0, 5});
        vethraEyes = scene->CreateObject("VethraCam", vethra);
        vethraEyes->transform().setLocalPosition({0, 1.8f, 0.1f});
        scene->CreateObject("VethraTest6", vethra)->AddComponent<AudioSource>();
        vethraAI = vethra->AddComponent<AI_Vethra>();
        // With the component disabled she stays where a test puts her, so the checks of the view
        // angle have a known target.
        vethraAI->setEnabled(false);
        vovuvad = gc->Vovuvad.get();
        vovuvad->transform().setPosition({-3, 0, 3});
        vovuvad->AddComponent<AudioSource>();
        vovuvadEyes = scene->CreateObject("VovuvadCam", vovuvad);
        vovuvadEyes->transform().setLocalPosition({0, 2.1f, 0.1f});
        gc->RemakeVethra->AddComponent<AudioSource>();
        gc->RemakeVethraEye = scene->CreateObject("RemakeEye", gc->RemakeVethra.get());

        auto* clips = gc->AudioManager.get();
        AudioClipRef* fields[] = {&clips->GetCaught,          &clips->GetCaughtOnBed,  &clips->GetVovuvadCaught,
                                  &clips->GetVovuvadCaughtOnBed, &clips->RemakeVethraHit, &clips->RemakeVethraBed,
                                  &clips->GetCaughtByMonster, &clips->PlayerGetHit};
        // Each field gets a silent 0.3 s clip under its own name, which lets plays() count sounds
        // without any audio files.
        for (size_t i = 0; i < std::size(fields); ++i) *fields[i] = Synth::Clip(kCaptureClips[i], Synth::Silence(0.3f));

        // The flash and the ragdoll model (a live object like every template: kept away from the
    // house, weightless).
        GameObject* bloom = scene->CreateObject("Bloom", scene->Find("Canvas"));
        bloom->AddComponent<Image>();
        // Starts hidden, so finding it active later shows that the capture raised the flash.
        bloom->SetActive(false);
        gc->Bloom = bloom;
        ragdollModel = scene->CreateObject("PlayerRagdollModel");
        ragdollModel->transform().setPosition({0, -50, 0});
        // Each pass hangs the new part under the previous one, so after the loop `bone` is the
        // head at the end of the chain Armature/Bone/Spine1/Spine2/Neck/head. The blast test looks
        // the head up by that same path.
        GameObject* bone = ragdollModel;
        for (const char* part : {"Armature", "Bone", "Spine1", "Spine2", "Neck", "head"})
            bone = scene->CreateObject(part, bone);
        bone->transform().setLocalPosition({0, 1.6f, 0});
        bone->AddComponent<SphereCollider>()->setRadius(0.12f);
        bone->AddComponent<Rigidbody>()->setUseGravity(false);
        auto* ragdoll = ragdollModel->AddComponent<PlayerRagdoll>();
        ragdoll->Head = bone;
        // This is the head's own place, about (0, -48.4, 0), far from both hunters. A later match
        // between Obj and a hunter's position therefore shows that the capture set it.
        ragdoll->Obj = bone->transform().position();  // the model itself lies still
        gc->PlayerRagdoll = ragdollModel;

        Step();
        Run(GameControll::kDay1WakeUp + 0.1);  // day 1: the player has control
    }
    void TearDown() override {
        // The time scale and the two helper references are static, so they would carry over into
        // the next test if they were left set.
        Time::setTimeScale(1);
        Tavik_Helper::PickUp.reset();
        Tavik_Helper::Profile.reset();
        FlowScene::TearDown();
    }

    // A catch as the hunters hand it over: Die first, then the catcher and its eyes, then the flag.
    void CatchByVethra(bool& flag) {
        pm->Die = true;
        gc->SetVethraData(vethra, vethraEyes);
        flag = true;
    }
    void CatchByVovuvad(bool& flag) {
        pm->Die = true;
        gc->SetVovuvadData(vovuvad, vovuvadEyes);
        flag = true;
    }
    /// Frames until `seconds` of game time have passed since `since`.
    void RunUntil(double since, double seconds) {
        while (Time::time() - since < seconds - 1e-6) Step();
    }
    // Angle between the camera's forward direction and the line from the camera to the eyes; 0
    // means it looks straight into them.
    float viewOffEyes(GameObject* eyes) const {
        return Vector3::Angle(camera->transform().forward(),
                              eyes->transform().position() - camera->transform().position());
    }
    bool blackScreenShows() const {
        // Being active is not enough, since the black screen is also up during a wake-up. The
        // image must be playing the "Show" clip as well.
        return gc->BlackScreen->activeSelf() &&
               PlayingClip(&gc->BlackScreen->transform().Find("BlackScreen_Image")->gameObject()) == "Show";
    }
    // The template is named "PlayerRagdollModel" and does not match, so this stays null until a
    // capture has laid out a ragdoll.
    GameObject* ragdoll() const { return scene->Find("PlayerRagdoll"); }
    static int plays(const char* clip) { return AudioSource::PlayCount(clip); }
};

// The steps are checked 0.05 s before and after they are due: flash and ragdoll at 0.8 s, fade at
// 5.8 s, new day at 8.8 s, which is 3 s after the fade.
TEST_F(Caught, on_foot_by_vethra_the_view_locks_on_her_eyes_then_flash_ragdoll_fade_and_the_next_morning) {
    ASSERT_TRUE(gc->Player->activeSelf());
    CatchByVethra(gc->LookatVethra);
    // Taken before the first frame of the capture, so a step may come a frame late, about 0.017 s;
    // the 0.05 s margins cover that.
    const double caught = Time::time();
    Step();
    EXPECT_LT(viewOffEyes(vethraEyes), 0.5f);
    EXPECT_TRUE(gc->PlayedSound);
    EXPECT_TRUE(pm->CameraLock);
    EXPECT_FALSE(gc->InteractionUIParent->activeSelf());

    // She steps closer: the view follows her eyes in the same frame.
    vethra->transform().setPosition({-0.5f, 0, 3.5f});
    Step();
    EXPECT_LT(viewOffEyes(vethraEyes), 0.5f);
    EXPECT_EQ(plays("GetCaught"), 1);

    RunUntil(caught, 0.75);
    EXPECT_EQ(ragdoll(), nullptr);
    EXPECT_FALSE(gc->Bloom->activeSelf());
    RunUntil(caught, 0.85);
    ASSERT_NE(ragdoll(), nullptr);
    EXPECT_TRUE(gc->Bloom->activeSelf());
    EXPECT_FALSE(gc->Player->activeSelf());
    EXPECT_EQ(plays("PlayerGetHit"), 1);
    // The ragdoll is aimed at where she stands now, after her step forward, not at where she made
    // the catch.
    EXPECT_LT(Vector3::Distance(ragdoll()->GetComponent<PlayerRagdoll>()->Obj, vethra->transform().position()),
              1e-4f);
    EXPECT_EQ(plays("GetCaught"), 1) << "played once";

    RunUntil(caught, 5.75);
    EXPECT_FALSE(blackScreenShows());
    EXPECT_TRUE(gc->LookatVethra);
    RunUntil(caught, 5.85);
    EXPECT_TRUE(blackScreenShows());
    EXPECT_FALSE(gc->LookatVethra);
    // The view flag drops with the fade, but PlayedSound stays set until the reset at 8.8 s, when
    // the next capture may sound again.
    EXPECT_TRUE(gc->PlayedSound);

    // Her component is disabled and would not set this itself; it is raised by hand so that the
    // reset has something to clear.
    vethraAI->HitPlayer = true;
    RunUntil(caught, 8.75);
    EXPECT_EQ(gc->DayCount, 1);
    RunUntil(caught, 8.85);
    EXPECT_EQ(gc->DayCount, 2);
    EXPECT_EQ(PlayingClip(gc->AllDayText[1].get()), "Show");
    EXPECT_FALSE(gc->PlayedSound);
    EXPECT_FALSE(pm->Die);
    EXPECT_FALSE(vethraAI->HitPlayer);
    EXPECT_FALSE(gc->ALLEnemy->activeSelf()) << "the house stays empty until the player wakes";
    // The removal of the ragdoll is checked one frame after the day has changed, not in the same
    // frame.
    Step();
    EXPECT_EQ(ragdoll(), nullptr);
    EXPECT_EQ(plays("GetCaught"), 1);
}

TEST_F(Caught, the_first_flag_wins_and_a_second_catcher_plays_nothing) {
    CatchByVethra(gc->LookatVethra);
    Step();
    // The second catcher hands over its data as a real one would, one frame after the first
    // capture has begun.
    gc->SetVovuvadData(vovuvad, vovuvadEyes);
    gc->LookatVovuvadbed = true;
    Run(0.5);
    EXPECT_EQ(plays("GetCaught"), 1);
    EXPECT_EQ(plays("GetVovuvadCaughtOnBed"), 0);
    // Her routine clears both on-foot flags; the stray bed flag only turns the view until the reset.
    Run(9);
    EXPECT_EQ(gc->DayCount, 2);
    EXPECT_FALSE(gc->LookatVethra);
    EXPECT_EQ(plays("GetVovuvadCaughtOnBed"), 0);
}

// Both cases run in one scene, one after the other. The play counts add up across them, which is
// why each case checks a clip of its own and why the hit sound has to stay at zero throughout.
TEST_F(Caught, in_a_bed_by_vovuvad_the_fade_comes_after_one_point_nine_seconds_without_flash_or_ragdoll) {
    struct Case {
        const char* who;
        bool vethra;
        float delay;
        const char* clip;
    } cases[] = {{"Vovuvad", false, 1.9f, "GetVovuvadCaughtOnBed"}, {"Vethra", true, 1.2f, "GetCaughtOnBed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        // Remembered per case, because the previous capture has already moved the count on.
        const int day = gc->DayCount;
        if (c.vethra)
            CatchByVethra(gc->LookatVethrabed);
        else
            CatchByVovuvad(gc->LookatVovuvadbed);
        const double caught = Time::time();
        Step();
        EXPECT_LT(viewOffEyes(c.vethra ? vethraEyes : vovuvadEyes), 0.5f);
        // For Vovuvad this is 1.85 s and the next stop 1.95 s, either side of the 1.9 s delay.
        RunUntil(caught, c.delay - 0.05);
        EXPECT_FALSE(blackScreenShows());
        RunUntil(caught, c.delay + 0.05);
        EXPECT_TRUE(blackScreenShows());
        EXPECT_FALSE(gc->LookatVethrabed);
        EXPECT_FALSE(gc->LookatVovuvadbed);
        EXPECT_EQ(plays(c.clip), 1);
        // The new day comes 3 s after the fade, so at 4.9 s for Vovuvad and 4.2 s for Vethra; the
        // check is made 0.05 s later.
        RunUntil(caught, c.delay + 3.05);
        EXPECT_EQ(gc->DayCount, day + 1);
        EXPECT_FALSE(gc->Bloom->activeSelf());
        EXPECT_EQ(ragdoll(), nullptr);
        EXPECT_EQ(plays("PlayerGetHit"), 0);
        Run(15.1);  // the next wake-up
        // The next case needs a player who is up and in control, so the test stops here if the
        // wake-up has not finished.
        ASSERT_TRUE(gc->Player->activeSelf());
    }
}

TEST_F(Caught, the_capture_on_day_five_brings_no_sixth_morning) {
    // Sets the day directly instead of playing through four captures.
    gc->DayCount = 5;
    CatchByVethra(gc->LookatVethra);
    // The reset is due at 8.8 s: 8.7 s falls just short of it and the 0.2 s below carry the clock
    // to 8.9 s.
    Run(8.7);
    EXPECT_EQ(gc->DayCount, 5);
    Run(0.2);
    // The count still moves on to 6, but no wake-up follows: pausing is barred and the black
    // screen is off.
    EXPECT_EQ(gc->DayCount, 6);
    EXPECT_TRUE(gc->CantPause);
    EXPECT_FALSE(gc->BlackScreen->activeSelf());
}

TEST_F(Caught, every_capture_disarms_the_player_the_same_way) {
    struct Case {
        const char* name;
        // A pointer to member lets the table name the flag; `gc->*c.flag` then raises it on the
        // controller.
        bool GameControll::*flag;
    } cases[] = {{"Vethra on foot", &GameControll::LookatVethra},
                 {"Vovuvad in a bed", &GameControll::LookatVovuvadbed},
                 {"the Remake on foot", &GameControll::LookatRemakeVethra},
                 {"the Remake in a bed", &GameControll::LookatRemakeVethraBed},
                 {"the monster", &GameControll::LookatMonster},
                 {"the nosferatu", &GameControll::LookatNos},
                 {"a blast", &GameControll::playerDie}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(gc->Player->activeSelf());
        pm->Die = true;
        // Both hunters' data is handed over in each case, since the table tells only which flag to
        // raise.
        gc->SetVethraData(vethra, vethraEyes);
        gc->SetVovuvadData(vovuvad, vovuvadEyes);
        gc->*c.flag = true;
        Step();
        EXPECT_FALSE(gc->InteractionUIParent->activeSelf());
        EXPECT_TRUE(pm->CameraLock);
        EXPECT_TRUE(Input::cursorLocked());

        const int day = gc->DayCount;
        Run(10);
        EXPECT_EQ(gc->DayCount, day + 1);
        // The day changed somewhere within the 10 s above, so another 15.1 s outlasts the 15 s
        // wake-up whenever it began, and the next case finds the player active.
        Run(15.1);
    }
}

// The view narrows at once, the strike lands at 3.1 s, the fade follows at 4.6 s and the new day
// at 7.6 s.
TEST_F(Caught, the_remake_in_a_bed_narrows_the_view_then_strikes_and_fades) {
    auto profile = std::make_shared<PostProcessProfile>();
    // The test keeps its own pointer to the profile and so can read the effects that the capture
    // switches on and the reset switches off.
    Tavik_Helper::Profile = profile;
    gc->RemakeVethra->SetActive(true);  // "RemakeVethra" 1: she is the house's hunter
    pm->Die = true;
    gc->LookatRemakeVethraBed = true;
    const double caught = Time::time();
    Step();
    EXPECT_EQ(plays("RemakeVethraBed"), 1);
    // The bed capture narrows the camera at index 1, the same one that is checked again after the
    // reset.
    EXPECT_FLOAT_EQ(gc->AllPlayerCamera[1]->fieldOfView, 30);
    RunUntil(caught, 3.05);
    EXPECT_FALSE(profile->colorSplit.active);
    EXPECT_EQ(gc->CameraShake->activeShakes(), 0);
    RunUntil(caught, 3.15);
    EXPECT_TRUE(profile->colorSplit.active);
    EXPECT_TRUE(profile->colorize.active);
    EXPECT_TRUE(profile->radialBlur.active);
    EXPECT_EQ(gc->CameraShake->activeShakes(), 1);
    EXPECT_EQ(plays("RemakeVethraHit"), 1);
    EXPECT_FALSE(gc->LookatRemakeVethraBed);
    RunUntil(caught, 4.55);
    EXPECT_FALSE(blackScreenShows());
    RunUntil(caught, 4.65);
    EXPECT_TRUE(blackScreenShows());
    RunUntil(caught, 7.65);
    EXPECT_FALSE(profile->colorSplit.active) << "the player's reset clears the colours";
    EXPECT_FLOAT_EQ(gc->AllPlayerCamera[1]->fieldOfView, float(gc->FovNum)) << "the next day gives the view back";
}

TEST_F(Caught, a_blast_throws_the_ragdolls_head_away_from_where_it_went_off) {
    // Only the blast pushes here (the model's own push would add the hunter's).
    scene->Destroy(ragdollModel->GetComponent<PlayerRagdoll>());
    // Lets the removal take effect before the first ragdoll is made from the model.
    Step();
    struct Case {
        const char* name;
        Vector3 offset;  // of the blast from the head
        // The unit direction from the blast to the head: a blast at (10, 0, 0) from it pushes
        // toward (-1, 0, 0). A blast right at the head has no direction, and straight up is
        // expected instead.
        Vector3 push;
    } cases[] = {{"from the right, far", {10, 0, 0}, {-1, 0, 0}},
                 {"from below, near", {0, -0.5f, 0}, {0, 1, 0}},
                 {"from ahead", {0, 0, -2}, {0, 0, 1}},
                 {"right at the head", {0, 0, 0}, {0, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The head bone sits 1.6 m above the model's root, so the offsets are measured from the
        // same height on the player.
        const Vector3 head = gc->Player->transform().position() + Vector3{0, 1.6f, 0};
        gc->ExploerObj = head + c.offset;
        pm->Die = true;
        gc->playerDie = true;
        Step();
        EXPECT_FALSE(gc->playerDie);
        // A blast lays the ragdoll in the first frame, without the 0.8 s of staring that a catch
        // on foot has.
        ASSERT_NE(ragdoll(), nullptr);
        Rigidbody* bone = ragdoll()->transform().Find("Armature/Bone/Spine1/Spine2/Neck/head")->gameObject().GetComponent<Rigidbody>();
        // Three frames, enough for the push to show as velocity; the bone has no gravity that
        // could bend the direction.
        Run(0.05);
        const Vector3 v = bone->velocity();
        // Normalising the zero offset of the last case could yield NaN, which would spread into
        // the velocity.
        ASSERT_TRUE(v.isFinite());
        EXPECT_GT(v.magnitude(), 1);
        // A dot product above 0.999 means the direction is off by less than about 2.6 degrees.
        EXPECT_GT(Vector3::Dot(v.normalized(), c.push), 0.999f);
        // The new day comes about 8 s after the blast and the wake-up takes 15 s, so the next case
        // starts with an active player.
        Run(8 + 15.1);
    }
}

TEST_F(Caught, a_kill_with_no_hunter_flag_lays_the_ragdoll_toward_vovuvad) {
    // Far from Vovuvad at (-3, 0, 3), so the match below cannot come from the blast's own
    // position.
    gc->ExploerObj = {5, 0, 0};
    pm->Die = true;
    gc->playerDie = true;
    Step();
    ASSERT_NE(ragdoll(), nullptr);
    EXPECT_LT(Vector3::Distance(ragdoll()->GetComponent<PlayerRagdoll>()->Obj, vovuvad->transform().position()), 1e-4f);
    EXPECT_FALSE(gc->Player->activeSelf());
    // The fade is due about 5 s after the kill, and the two runs stop on either side of it.
    Run(4.9);
    EXPECT_FALSE(blackScreenShows());
    Run(0.2);
    EXPECT_TRUE(blackScreenShows());
}

TEST_F(Caught, the_reset_clears_markers_traps_and_downed_hunters_and_closes_the_doors) {
    // Name and tag are the same here, so the check at the end can look the objects up by name.
    for (const char* tag : {"hearing", "BearTrap"}) scene->CreateObject(tag)->setTag(tag);
    scene->CreateObject("BearTrapOn");  // a trap that held the player: no tag left
    GameObject* down = scene->CreateObject("VethraRespawn");
    down->setTag("Vrespawn");
    GameObject* hisDown = scene->CreateObject("VovuvadRespawn");
    hisDown->setTag("Gprespawn");
    for (const char* name : {"VethraRagdoll(Clone)", "BodySplit(Clone)", "VovuvadRagdoll(Clone)"})
        scene->CreateObject(name);
    Settings::SetInt("Vovuvad", 1);
    scene->CreateObject("Shotgun");

    GameObject* door = scene->CreateObject("HouseDoor_Open");
    auto* clips = door->AddComponent<Animation>();
    clips->AddClip(std::make_shared<AnimationClip>("HouseDoorOpen", 0.5f));
    clips->AddClip(std::make_shared<AnimationClip>("HouseDoorClose", 0.5f));
    auto* control = door->AddComponent<MainDoorControll>();
    control->Door_Anima = clips;
    // The second entry names the closing clip, which is the one the reset is expected to play.
    control->Anima = {"HouseDoorOpen", "HouseDoorClose", "HouseDoorLocked"};
    GameObject* oddDoor = scene->CreateObject("OddDoor");
    // This door has one clip name and no Animation, so the reset has to get past a door that has
    // no closing clip.
    oddDoor->AddComponent<MainDoorControll>()->Anima = {"OnlyOpen"};
    gc->AllDoor = {door, oddDoor};

    gc->Monster = scene->CreateObject("Monster");
    gc->MonsterPos = scene->CreateObject("MonsterPos");
    gc->MonsterPos->transform().setPosition({7, 0, 7});
    gc->BabyEye = scene->CreateObject("BabyEye");
    // Hidden first, so that the final check shows the reset switching it on.
    gc->BabyEye->SetActive(false);

    CatchByVovuvad(gc->LookatVovuvadbed);
    // The reset falls at 4.9 s and this stops at 5.0 s, while the closing clip of 0.5 s is still
    // running. A longer run would find the clip finished and fail the IsPlaying check.
    Run(1.9 + 3.1);
    EXPECT_EQ(gc->DayCount, 2);
    for (const char* gone : {"hearing", "BearTrap", "BearTrapOn", "VethraRespawn", "VovuvadRespawn", "VethraRagdoll(Clone)",
                             "BodySplit(Clone)", "VovuvadRagdoll(Clone)", "Shotgun"})
        EXPECT_EQ(scene->Find(gone), nullptr) << gone;
    EXPECT_TRUE(clips->IsPlaying("HouseDoorClose"));
    EXPECT_LT(Vector3::Distance(gc->Monster->transform().position(), {7, 0, 7}), 1e-5f);
    EXPECT_TRUE(gc->BabyEye->activeSelf());
}

}  // namespace
