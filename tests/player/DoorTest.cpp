// Doors and the door ray on the fixture level: the tap sequence of a house
// door, the locked rattle, one-shot lids, the torture-tub lever that refuses
// on Impossible, the security cameras' buttons, the security door, the day's
// reset and the chute.
#include "PlayerTestSupport.h"
#include "flow/Tavik_Helper.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/SettingsStore.h"
#include "content/player/PlayerContent.h"
#include "player/Soplucka_Controll.h"
#include "hazards/SecurityCamerasControll.h"

namespace hh::test {
namespace {

using Doors = PlayerScene;

/// Puts the player 2 m in front of `target` (on the -z side), looking at it.
void StandBefore(game::PlayerManager* pm, GameObject* target, float dx = 0.6f) {
    // With yaw 0 the view runs straight along +z, so the ray meets the target dx to the side of
    // its position, not at the position itself.
    const Vector3 at = target->transform().position();
    pm->transform().setPosition({at.x + dx, 0.5f, at.z - 2});
    pm->SetPlayerLookpos(0, 0);
}

/// An object in front of the view, 1.5 m ahead of the camera, with its clips.
GameObject* Target(Scene& scene, game::PlayerManager* pm, const std::string& name,
                   const std::vector<std::string>& clips, GameObject* parent = nullptr) {
    GameObject* o = scene.CreateObject(name, parent);
    // The place is taken from where the camera is now and assumes a view along +z. Call this after
    // Settle, and do not move or turn the player before the tap.
    const Vector3 eye = pm->P_Cam->transform().position();
    o->transform().setPosition(eye + Vector3{0, 0, 1.5f});
    o->AddComponent<BoxCollider>()->setSize({0.6f, 0.6f, 0.1f});
    auto* a = o->AddComponent<Animation>();
    // Nothing may play by itself, or a test could not tell that the tap started the clip.
    a->playAutomatically = false;
    // Each clip lasts 0.5 s, so a test that runs for 1 s sees it finished.
    for (const auto& c : clips) a->AddClip(std::make_shared<AnimationClip>(c, 0.5f));
    return o;
}

TEST_F(Doors, a_tap_opens_a_closed_door_once_then_it_answers_to_its_open_name) {
    Settle();
    // The door's name is its state: HouseDoor_Close, then Untagged while it moves, then
    // HouseDoor_Open. The pointer is kept because a search for the old name would fail after the
    // tap.
    GameObject* door = Obj("HouseDoor_Close");
    StandBefore(pm, door);
    Rest(0.1);
    ASSERT_TRUE(Obj("Hand2")) << "the door button shows in front of a closed door";
    auto* anim = door->GetComponent<Animation>();
    auto* ctrl = door->GetComponent<game::MainDoorControll>();
    // The counts are shared by all sources, so they are cleared just before the tap whose sound is
    // counted.
    AudioSource::ResetPlayCounts();
    TapButton("Hand2");
    EXPECT_TRUE(anim->IsPlaying("HouseDoorOpen_2"));
    EXPECT_TRUE(ctrl->Opened);
    EXPECT_EQ(door->name(), "Untagged");
    EXPECT_EQ(AudioSource::PlayCount("DoorCreak"), 1);
    // The two runs straddle the end of the opening clip: still moving after 0.3 s, open after 0.5
    // s. The new name has to come with the end of the clip, not with the tap.
    Run(0.3);
    EXPECT_EQ(door->name(), "Untagged");
    EXPECT_EQ(Obj("Hand2"), nullptr) << "no button while the door moves";
    Run(0.2);
    EXPECT_EQ(door->name(), "HouseDoor_Open");
    EXPECT_EQ(door->layer(), 0);
    EXPECT_EQ(AudioSource::PlayCount("DoorCreak"), 1) << "the open clip played once";
    Run(0.5);

    // Swung open, the leaf stands along the way through: face it from beyond the doorway.
    pm->transform().setPosition({0.4f, 0.5f, 4.5f});
    pm->SetPlayerLookpos(-90, 0);
    Run(0.1);
    ASSERT_TRUE(Obj("Hand2"));
    TapButton("Hand2");
    // The same button now plays the other clip, because the ray goes by the name the door bears at
    // the moment.
    EXPECT_TRUE(anim->IsPlaying("HouseDoorClose_2"));
    Run(0.5);
    EXPECT_EQ(door->name(), "HouseDoor_Close");
    EXPECT_FALSE(ctrl->Opened);
    EXPECT_EQ(AudioSource::PlayCount("DoorThud"), 1);
}

TEST_F(Doors, a_locked_door_rattles_at_most_once_per_0_4_s) {
    Settle();
    GameObject* door = Obj("HouseDoor_Locked");
    StandBefore(pm, door);
    Rest(0.1);
    AudioSource::ResetPlayCounts();
    // The first tap rattles and the next three fall into the pause. After another 0.4 s the pause
    // is surely over and a fifth tap sounds again.
    for (int i = 0; i < 4; ++i) TapButton("Hand2");
    EXPECT_EQ(AudioSource::PlayCount("DoorRattle"), 1) << "four taps within 0.4 s";
    Run(0.4);
    TapButton("Hand2");
    EXPECT_EQ(AudioSource::PlayCount("DoorRattle"), 2);
    // Unlike a closed door, a locked one keeps its name, so it can be tried again at once.
    EXPECT_EQ(door->name(), "HouseDoor_Locked");
}

// Languages 0 to 2 have texts. The values 3 and -1 lie just outside on either side and have to
// give an empty text, not a fallback to English.
TEST(DoorTexts, the_refusals_come_in_the_three_languages_and_nothing_in_others) {
    struct Case {
        int lan;
        const char* locked;
        const char* notWork;
    } cases[] = {{0, "It's locked", "It not work"},
                 {1, "它锁住了", "它没有反应"},
                 {2, "ロックされています", "うまくいかない"},
                 {3, "", ""},
                 {-1, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lan);
        EXPECT_EQ(game::DoorRay::LockedText(c.lan), c.locked);
        EXPECT_EQ(game::DoorRay::NotWorkText(c.lan), c.notWork);
    }
}

// The name is what the door ray reacts to, and it also becomes the name of the test. The clip is
// the one that the tap has to play.
struct OneShot {
    const char* name;
    const char* clip;
};
class OneShotObject : public PlayerScene, public ::testing::WithParamInterface<OneShot> {};

TEST_P(OneShotObject, answers_once_and_never_again) {
    Settle();
    GameObject* o = Target(*scene, pm, GetParam().name, {GetParam().clip});
    Rest(0.1);
    ASSERT_TRUE(Obj("Hand2"));
    TapButton("Hand2");
    auto* anim = o->GetComponent<Animation>();
    EXPECT_TRUE(anim->IsPlaying(GetParam().clip));
    // Losing its name is what makes the object a one-shot: the ray no longer recognises it, and
    // nothing gives the name back when the clip ends.
    EXPECT_EQ(o->name(), "Untagged");
    Run(1);
    // Without a clip name this asks whether anything at all is playing.
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(Obj("Hand2"), nullptr);
    // The button is gone by now and cannot be tapped by name, so this taps a bare screen point.
    Tap({1030, 380}, 3);
    EXPECT_FALSE(anim->IsPlaying());
}

// A new lid needs only a line here. Names must be unique and consist of letters, digits and
// underscores, because the test framework builds the test names from them.
INSTANTIATE_TEST_SUITE_P(Lids, OneShotObject,
                         ::testing::Values(OneShot{"PianoLucka", "pianoOpen"}, OneShot{"GranatboxLock", "granatboxOpen"},
                                           OneShot{"Soplucka", "sopLuckaOpen"}, OneShot{"MicroDoor", "microDoorOpen"},
                                           OneShot{"KloakLockerDoor_Close", "kloakLockerOpen"},
                                           OneShot{"KlockaLucka", "klockLuckaOpen"},
                                           OneShot{"BadrumsSkopDoor", "badrumsSkopOpen"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Doors, the_diary_moves_its_bookshelf_once) {
    Settle();
    GameObject* shelf = Target(*scene, pm, "Bookshelf", {"BokhyllaMove"});
    // Target puts the shelf and the diary in the same spot. With the shelf's collider off, the ray
    // can only meet the diary.
    shelf->GetComponent<BoxCollider>()->setEnabled(false);
    GameObject* diary = Target(*scene, pm, "Diary", {}, shelf);
    Rest(0.1);
    TapButton("Hand2");
    // The diary has no clip of its own; the tap on it has to play the one on its parent.
    EXPECT_TRUE(shelf->GetComponent<Animation>()->IsPlaying("BokhyllaMove"));
    EXPECT_EQ(diary->name(), "Untagged");
}

TEST_F(Doors, the_torture_tub_lever_closes_the_tub_except_on_impossible) {
    Settle();
    // None of the objects below is handed to the door ray, so it has to find them from the
    // collider it hits. Their names and nesting are therefore part of the setup and must not be
    // changed freely.
    GameObject* room = scene->CreateObject("TortureRoom");
    GameObject* collider = Target(*scene, pm, "SpakTortytubCollider", {}, room);
    (void)collider;
    // Made without Target, so the lever has no collider and the ray meets only
    // SpakTortytubCollider.
    auto* lever = scene->CreateObject("SpakTortyrtub", room)->AddComponent<Animation>();
    lever->AddClip(std::make_shared<AnimationClip>("Spak", 0.5f));
    GameObject* tub = scene->CreateObject("TortyrTub", room);
    tub->AddComponent<AudioSource>()->clip = content::DoorSound(1);
    scene->CreateObject("NoiceSP", tub);
    GameObject* vdParent = scene->CreateObject("TortyrTubVDParent", tub);
    auto* vd = scene->CreateObject("TortyrTubVD", vdParent)->AddComponent<Animation>();
    vd->AddClip(std::make_shared<AnimationClip>("VDclose", 0.5f));
    GameObject* hdParent = scene->CreateObject("TortyrTubHDParent", tub);
    auto* hd = scene->CreateObject("TortyrTubHD", hdParent)->AddComponent<Animation>();
    hd->AddClip(std::make_shared<AnimationClip>("HDclose", 0.5f));

    Rest(0.1);
    // The refusal is tested first: it must leave the lever usable for the second tap. On
    // Impossible the lever still swings, but the tub stays open.
    Settings::SetInt("Diff", 4);
    TapButton("Hand2");
    EXPECT_TRUE(lever->IsPlaying("Spak"));
    EXPECT_FALSE(vd->IsPlaying("VDclose"));
    // Lets the lever's 0.5 s clip run out before it is pulled again.
    Run(0.6);
    Settings::SetInt("Diff", 1);
    TapButton("Hand2");
    EXPECT_TRUE(vd->IsPlaying("VDclose"));
    EXPECT_TRUE(hd->IsPlaying("HDclose"));
    EXPECT_TRUE(tub->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(Doors, the_camera_button_starts_a_watch_except_on_impossible_and_the_change_button_switches) {
    Settle();
    // This control is wired by hand: the ray gets the cameras, and the cameras get their button
    // further down.
    auto* cams = scene->CreateObject("SecurityCamerasControll")->AddComponent<game::SecurityCamerasControll>();
    ray->SecurityCamerasControll = cams;
    GameObject* start = Target(*scene, pm, "CamButton", {});
    cams->CamButton = start;
    Rest(0.1);
    // Refused first, as with the lever. The name CamButton has to survive the refusal, because a
    // watch that does start turns it into Untagged and so ends the offer.
    Settings::SetInt("Diff", 4);
    TapButton("Hand2");
    EXPECT_FALSE(cams->StartCam) << "the cameras do not answer on Impossible";
    EXPECT_EQ(start->name(), "CamButton");
    // Gives the ray time to look again, so the button seen here is a fresh offer and not one left
    // over from before the tap.
    Rest(0.1);
    EXPECT_NE(Obj("Hand2"), nullptr) << "the button stays, to be refused again";

    Settings::SetInt("Diff", 1);
    TapButton("Hand2");
    EXPECT_TRUE(cams->StartCam);
    EXPECT_EQ(start->name(), "Untagged");
    Rest(0.1);
    EXPECT_EQ(Obj("Hand2"), nullptr) << "no button for a running watch";

    // The change button sits in the same place once the camera button is out of the way.
    start->SetActive(false);
    GameObject* holder = scene->CreateObject("CameChangeButtonHolder");
    cams->CameChangeButtonHolder = holder;
    // Target uses the same spot in front of the camera, so the player need not turn.
    GameObject* change = Target(*scene, pm, "CameChangeButton", {}, holder);
    change->AddComponent<AudioSource>()->clip = content::DoorSound(0);
    Rest(0.1);
    TapButton("Hand2");
    EXPECT_EQ(cams->CamNum, 1);
    // The watch has already run through two rests of 0.1 s, so a value below 0.1 shows that the
    // tap set the time back.
    EXPECT_LT(cams->PerCamShowTime, 0.1f) << "the new camera's 10 s start at the tap";
    EXPECT_TRUE(change->GetComponent<AudioSource>()->isPlaying()) << "its click";
}

TEST_F(Doors, a_played_object_sounds_and_leaves_her_noise_marker_where_it_stands) {
    Settle();
    // A static member that belongs to no scene, so the test has to fill it before the tap.
    game::Tavik_Helper::HearObj = scene->CreateObject("HearObj");
    GameObject* gramophone = Target(*scene, pm, "PlayCollider", {});
    auto* sound = gramophone->AddComponent<AudioSource>();
    sound->clip = content::DoorSound(0);
    Rest(0.1);
    TapButton("Hand2");
    EXPECT_TRUE(sound->isPlaying());
    // One more frame after the tap before the marker is looked for.
    Step();
    GameObject* heard = scene->Find("VethraHear");
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->tag(), "hearing");
    EXPECT_LT(Vector3::Distance(heard->transform().position(), gramophone->transform().position()), 1e-5f);
    // The static would outlive this test's scene, so it is let go while the scene still exists.
    game::Tavik_Helper::HearObj.reset();
}

TEST_F(Doors, the_security_door_starts_locked_and_rattles_without_a_key) {
    Settle();
    GameObject* door = Obj("HouseDoor_Close");
    // The new name has to be in place before the controller is attached. It is the only thing here
    // that sets this door apart from an ordinary closed one, which does not start locked.
    door->setName("DoorHouseSecurity");
    ASSERT_TRUE(content::AttachDoorController(*door));
    auto* ctrl = door->GetComponent<game::MainDoorControll>();
    EXPECT_TRUE(ctrl->Locked);
    StandBefore(pm, door);
    Rest(0.1);
    TapButton("Hand2");
    // The tap has to play the rattle clip and flag the refusal. A second later the door still
    // bears its name and can be tried again.
    EXPECT_TRUE(door->GetComponent<Animation>()->IsPlaying("HouseDoorLocked_1"));
    EXPECT_TRUE(ctrl->IsSecurityDoorLock);
    Run(1);
    EXPECT_EQ(door->name(), "DoorHouseSecurity");
}

TEST_F(Doors, the_days_reset_closes_an_open_door_through_its_close_clip) {
    Settle();
    GameObject* door = Obj("HouseDoor_Close");
    auto* ctrl = door->GetComponent<game::MainDoorControll>();
    // The clip is started directly, with no tap and no ray. That the name still turns into
    // HouseDoor_Open shows that the clip itself carries the change of state.
    ctrl->Door_Anima->Play(ctrl->Anima[0]);
    Run(1);
    ASSERT_EQ(door->name(), "HouseDoor_Open");
    // Every door in the list gets its close clip, whether open or not. Empty entries and doors
    // without a controller are skipped.
    for (const auto& d : gc->AllDoor)
        if (auto* c = d ? d->GetComponent<game::MainDoorControll>() : nullptr) c->Door_Anima->Play(c->Anima[1]);
    Run(1);
    EXPECT_EQ(door->name(), "HouseDoor_Close");
    // Name and flag have to change together, since the ray goes by the name and other code may
    // read Opened.
    EXPECT_FALSE(ctrl->Opened);
    EXPECT_EQ(Obj("HouseDoor_Locked")->name(), "HouseDoor_Locked") << "a locked door stays locked";
}

TEST_F(Doors, out_of_the_garbage_chute_the_player_looks_and_acts_again) {
    Settle();
    GameObject* ui = scene->CreateObject("InteractionUI");
    gc->InteractionUI = ui;
    // The argument true makes the search include inactive objects.
    auto* chute = scene->FindObjectOfType<game::Soplucka_Controll>(true);
    // The two ends are 10 m apart, so finding the player within 0.5 m of the exit proves that the
    // slide carried him there.
    GameObject* in = scene->CreateObject("ChuteIn");
    in->transform().setPosition({5, 0.5f, -5});
    GameObject* out = scene->CreateObject("ChuteOut");
    out->transform().setPosition({-5, 0.5f, -5});
    chute->StartPos = in;
    chute->EndPos = out;
    Target(*scene, pm, "Soplucka_Trigger", {});
    Rest(0.1);
    TapButton("Hand2");
    // The tap takes away four things: UseWindow and CameraLock are set, the interaction interface
    // is hidden and the player component is disabled. Each of them is checked again after the
    // slide, because one left behind would leave the player stuck.
    EXPECT_TRUE(pm->UseWindow);
    EXPECT_TRUE(pm->CameraLock);
    EXPECT_FALSE(ui->activeSelf());
    EXPECT_FALSE(pm->enabled());
    Run(2.6);  // the slide's clip ends with EndJump
    EXPECT_FALSE(pm->UseWindow);
    EXPECT_TRUE(pm->enabled());
    EXPECT_FALSE(pm->CameraLock);
    EXPECT_TRUE(ui->activeSelf());
    EXPECT_LT(Vector3::Distance(pm->transform().position(), out->transform().position()), 0.5f);
}

}  // namespace
}  // namespace hh::test
