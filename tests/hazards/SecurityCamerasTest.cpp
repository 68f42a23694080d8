// The security cameras on a small bank of five: each camera stands 10 m from
// the next, looking along +Z, on a pivot that pans it and a mount holding
// its "NoisePos"; its lamp, siren and eye are its own. The player's camera
// can stand in front of any one of them. Frames are stepped by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/hazards/CamerasRig.h"
#include "flow/FlowTestSupport.h"
#include "flow/Tavik_Helper.h"
#include "hazards/SecurityCamerasControll.h"
#include "hunters/All_CamSeePlayer.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Texture.h"
#include "player/PlayerManager.h"

namespace hh::test {
namespace {

// The player's camera goes on this layer, and the helper's EnemyCam mask takes in this layer and
// layer 0.
constexpr int kSightLayer = 1;
const Color kOri{0.2f, 1, 0.3f, 1};
const Color kRed{1, 0, 0, 1};

// Plain pointers to the objects of one camera. The struct owns nothing, so they are good only
// while the fixture's scene lives.
struct CamParts {
    GameObject* mount = nullptr;
    GameObject* noise = nullptr;
    Animation* pan = nullptr;
    Camera* cam = nullptr;
    Light* lamp = nullptr;
    AudioSource* siren = nullptr;
    GameObject* screen = nullptr;
};

class Cameras : public FlowScene {
protected:
    // The order matters: AddCamera() wires the player, the helper and the controller into each
    // eye, so all three are made before the loop at the end.
    void SetUp() override {
        FlowScene::SetUp();
        // The play counts are static, so sounds from an earlier test would otherwise add to
        // Alarms() and Clicks().
        AudioSource::ResetPlayCounts();
        helper = scene->CreateObject("Tavik_Helper")->AddComponent<game::Tavik_Helper>();
        helper->EnemyCam = LayerMask::Layer(kSightLayer) | LayerMask::Layer(0);
        scene->CreateObject("HearObj");  // his noise marker is copied from it

        GameObject* player = scene->CreateObject("Player");
        pm = player->AddComponent<game::PlayerManager>();
        pm->setEnabled(false);  // stands where the test puts it
        playerCam = scene->CreateObject("Main Camera", player);
        playerCam->setLayer(kSightLayer);
        playerCam->AddComponent<SphereCollider>()->setRadius(0.2f);
        // He starts behind the whole row at (-50, 0, -50), since the cameras look along +Z from z
        // = 0, so no alarm comes before a test moves him.
        PlayerBefore(-1);

        cams = scene->CreateObject("SecurityCamerasControll")->AddComponent<game::SecurityCamerasControll>();
        cams->OriColor = kOri;
        button = scene->CreateObject("CamButton");
        cams->CamButton = button;
        GameObject* holder = scene->CreateObject("CameChangeButtonHolder");
        panel = holder->AddComponent<Animation>();
        for (const char* c : {"camSwitchUP", "camSwitchDown"}) panel->AddClip(std::make_shared<AnimationClip>(c, 0.2f));
        scene->CreateObject("CameChangeButton", holder)->AddComponent<AudioSource>()->clip =
            content::cameras::ClickSound();
        cams->CameChangeButtonHolder = holder;
        for (int i = 0; i < 5; ++i) parts.push_back(AddCamera(i));
    }

    // Builds camera `i` and enters it in the controller's lists. The pan sits on the pivot while
    // NoisePos hangs from the mount, so panning would not move the spot to which the noise calls.
    CamParts AddCamera(int i) {
        CamParts p;
        p.mount = scene->CreateObject("Mount" + std::to_string(i));
        // Camera 3, for example, stands at x = 30, and PlayerBefore(3) puts the player at (30, 0,
        // 5).
        p.mount->transform().setPosition({10.0f * float(i), 0, 0});
        p.noise = scene->CreateObject("NoisePos", p.mount);
        p.noise->transform().setLocalPosition({0, -2, 1.5f});
        GameObject* pivot = scene->CreateObject("Pivot" + std::to_string(i), p.mount);
        p.pan = pivot->AddComponent<Animation>();
        p.pan->playAutomatically = false;
        // The clip is given no curves, so a test can ask whether the pan plays while the camera
        // goes on looking straight along +Z.
        p.pan->AddClip(std::make_shared<AnimationClip>("SecCamAnim", 10, WrapMode::Loop));
        GameObject* camObj = scene->CreateObject("Cam" + std::to_string(i), pivot);
        p.lamp = scene->CreateObject("CamLamp", camObj)->AddComponent<Light>();
        // Blue is neither kOri nor kRed, so finding one of those later shows that the lamp was
        // really set.
        p.lamp->color = Color(0, 0, 1, 1);
        p.cam = camObj->AddComponent<Camera>();
        p.cam->targetTexture = std::make_shared<RenderTexture>(128, 128, 16);
        p.siren = camObj->AddComponent<AudioSource>();
        p.siren->clip = content::cameras::AlarmSound();
        auto* eye = camObj->AddComponent<game::All_CamSeePlayer>();
        eye->isSecurityCamera = true;
        eye->BaseCam = p.cam;
        eye->PlayerManager = pm;
        eye->Tavik_Helper = helper;
        eye->PlayerCam = playerCam;
        eye->SecurityCamerasControll = cams;
        // Switched off once it is fully wired. The lamp, siren and eye sit on or under this
        // object, so they go on and off with the camera.
        camObj->SetActive(false);
        p.screen = scene->CreateObject("Screen" + std::to_string(i));
        p.screen->SetActive(false);
        // Both lists are filled in step with `parts`, so one index means the same camera in all
        // three.
        cams->AllCam.push_back(p.cam);
        cams->AllScreen.push_back(p.screen);
        return p;
    }

    /// The player's camera 5 m in front of camera `i`; -1 puts it out of every camera's view.
    void PlayerBefore(int i) {
        playerCam->transform().setPosition(i < 0 ? Vector3{-50, 0, -50} : Vector3{10.0f * float(i), 0, 5});
    }

    /// The one camera shown (its screen with it); -1 for none, -2 for a mismatch or several.
    int Shown() const {
        // The first active camera gives its index, and a second one turns the result into -2,
        // which stays. With cameras 0 and 1 on, `shown` goes -1, 0, -2.
        int shown = -1;
        for (int i = 0; i < int(parts.size()); ++i) {
            const bool cam = parts[size_t(i)].cam->gameObject().activeSelf();
            if (cam != parts[size_t(i)].screen->activeSelf()) return -2;
            if (cam) shown = shown == -1 ? i : -2;
        }
        return shown;
    }

    int Alarms() const { return AudioSource::PlayCount("SecurityCameraAlarm"); }
    int Clicks() const { return AudioSource::PlayCount("CameChangeButton"); }
    // Looked up afresh at each call, and null while there is no such marker.
    GameObject* Marker() { return scene->Find("VovuvadHear"); }

    game::Tavik_Helper* helper = nullptr;
    game::PlayerManager* pm = nullptr;
    GameObject* playerCam = nullptr;
    game::SecurityCamerasControll* cams = nullptr;
    GameObject* button = nullptr;
    Animation* panel = nullptr;
    std::vector<CamParts> parts;
};

// Five cameras at 10 s each make the 50 s. The cases stand close on both sides of the first turn,
// at 9.9 and 10.1 s, and just short of the end, at 49.9 s.
TEST_F(Cameras, a_watch_shows_each_camera_for_10_s_in_turn_and_ends_hidden_at_50_s) {
    Step();
    cams->StartCams();
    EXPECT_EQ(button->name(), "Untagged") << "the button cannot be pressed during a watch";
    EXPECT_TRUE(panel->IsPlaying("camSwitchUP"));
    const double start = Time::time();
    struct Case {
        double at;  // seconds into the watch
        int live;
    } cases[] = {{0.5, 0}, {9.9, 0}, {10.1, 1}, {25, 2}, {35, 3}, {45, 4}, {49.9, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        while (Time::time() - start < c.at) Step();
        EXPECT_TRUE(cams->StartCam);
        EXPECT_EQ(cams->CamNum, c.live);
        EXPECT_EQ(Shown(), c.live);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(parts[size_t(i)].pan->IsPlaying("SecCamAnim"), i == c.live) << i;
        EXPECT_EQ(parts[size_t(c.live)].lamp->color, kOri);
    }
    // The turn back to camera 0 and the end come in the same frame: nothing is left on.
    while (cams->StartCam && Time::time() - start < 51) Step();
    // The loop above gives up at 51 s, so a watch that did not end would fail here instead of
    // hanging the test.
    EXPECT_NEAR(Time::time() - start, 50, 0.05);
    EXPECT_FALSE(cams->StartCam);
    EXPECT_EQ(cams->CamNum, 0);
    EXPECT_EQ(Shown(), -1);
    EXPECT_FALSE(parts[0].pan->IsPlaying());
    EXPECT_FLOAT_EQ(cams->CamShowTime, 50);
    EXPECT_EQ(button->name(), "CamButton");
    EXPECT_TRUE(panel->IsPlaying("camSwitchDown"));
    // The turns fall at 10, 20, 30, 40 and 50 s.
    EXPECT_EQ(Clicks(), 5) << "each turn clicks, the last one back to camera 0 too";
    // Long enough for two more turns, had the watch gone on unseen.
    Run(20);
    EXPECT_EQ(Shown(), -1) << "an ended watch stays ended";
}

// Two clocks are told apart here: a switch restarts the one for the current camera and leaves the
// one for the whole watch running.
TEST_F(Cameras, switching_by_hand_goes_round_the_ring_and_gives_the_new_camera_its_full_10_s) {
    Step();
    cams->StartCams();
    Run(7);
    cams->SwitchCams();
    EXPECT_EQ(Shown(), 1);
    EXPECT_FLOAT_EQ(cams->PerCamShowTime, 0);
    EXPECT_EQ(Clicks(), 1);
    // This is 16.5 s into the watch. Had the switch kept the old clock, camera 2 would have come
    // up at 10 s.
    Run(9.5);
    EXPECT_EQ(Shown(), 1) << "the switch started camera 1's 10 s afresh";
    // Now 10.5 s after the switch, so the turn to camera 2 has come by itself.
    Run(1);
    EXPECT_EQ(Shown(), 2);
    for (int expected : {3, 4, 0, 1}) {
        cams->SwitchCams();
        EXPECT_EQ(Shown(), expected);
    }
    // The watch itself is not lengthened by the switches: it still ends 50 s after it began.
    Run(50 - 17.5 - 0.2);
    // The runs so far add up to 17.5 s, so this is 49.8 s into the watch, and the next 0.4 s carry
    // it past 50.
    EXPECT_TRUE(cams->StartCam);
    Run(0.4);
    EXPECT_FALSE(cams->StartCam);
    // The last switch, at 17.5 s, left camera 1 live. With turns at 27.5, 37.5 and 47.5 s the
    // watch ends on camera 4, which must be hidden as well.
    EXPECT_EQ(Shown(), -1);
}

TEST_F(Cameras, a_switch_outside_a_watch_shows_the_next_camera_until_a_watch_hides_it) {
    Step();
    cams->SwitchCams();
    EXPECT_FALSE(cams->StartCam);
    EXPECT_EQ(Shown(), 1);
    Run(30);
    EXPECT_EQ(Shown(), 1) << "no watch runs to hide it";
    cams->StartCams();
    // Starting the watch shows camera 0 without hiding camera 1, so two are on. Shown() would give
    // -2 here, hence the direct checks.
    EXPECT_TRUE(parts[0].cam->gameObject().activeSelf());
    EXPECT_TRUE(parts[1].cam->gameObject().activeSelf());
    Run(10.1);  // camera 1's turn, then it is hidden with the next
    Run(10);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(Cameras, the_live_camera_that_sees_the_player_sounds_its_alarm_once_and_calls_vovuvad_to_its_spot) {
    Step();
    cams->StartCams();
    Run(12);                // camera 1 is live
    pm->PlayerHide = true;  // hiding does not help against a camera
    PlayerBefore(1);
    // One frame is enough for the eye to see him and for the alarm to start.
    Step();
    EXPECT_FALSE(cams->StartCam) << "the watch stops as the alarm starts";
    EXPECT_EQ(Alarms(), 1);
    EXPECT_TRUE(parts[1].siren->isPlaying());
    EXPECT_FALSE(parts[1].pan->IsPlaying());
    EXPECT_EQ(parts[1].lamp->color, kRed);
    ASSERT_NE(Marker(), nullptr);
    EXPECT_EQ(Marker()->tag(), "hearing2");
    // Camera 1's NoisePos is at (10, -2, 1.5): its mount at x = 10 plus the local offset.
    EXPECT_LT(Vector3::Distance(Marker()->transform().position(), parts[1].noise->transform().position()), 1e-5f);
    EXPECT_EQ(scene->Find("VethraHear"), nullptr) << "Vethra is not called";
    EXPECT_EQ(button->name(), "Untagged");
    const float left = cams->CamShowTime;

    // 3.4 s and then 0.2 s more bracket the alarm's 3.5 s.
    Run(3.4);
    EXPECT_EQ(Shown(), 1) << "the alarm lasts 3.5 s";
    EXPECT_FLOAT_EQ(cams->CamShowTime, left) << "the watch's time stood still";
    Run(0.2);
    EXPECT_EQ(Shown(), -1);
    EXPECT_EQ(button->name(), "CamButton");
    EXPECT_TRUE(panel->IsPlaying("camSwitchDown"));
    EXPECT_FLOAT_EQ(cams->CamShowTime, 50);
    EXPECT_EQ(Alarms(), 1) << "one watch reports the player once";
    EXPECT_EQ(parts[1].lamp->color, kRed) << "the lamp stays red while its camera is hidden";

    // Each later watch sees him again once camera 1 comes round.
    cams->StartCams();
    // He still stands before camera 1, so the alarm comes with its turn at 10 s.
    Run(10.1);
    EXPECT_EQ(Alarms(), 2);
    // Outlasts the 3.5 s alarm, so that the next StartCams() begins from an ended watch.
    Run(4);
    cams->StartCams();
    Run(10.05);
    EXPECT_EQ(Alarms(), 3);
}

// Being shown is not enough to raise the alarm: camera 1 has the player in view twice here, first
// with no watch running and then while camera 0 is the live one.
TEST_F(Cameras, only_the_live_camera_of_a_running_watch_raises_the_alarm) {
    Step();
    PlayerBefore(1);
    cams->SwitchCams();  // camera 1 shows, but no watch runs
    Run(1);
    EXPECT_EQ(Alarms(), 0);
    cams->StartCams();  // camera 0 is live; camera 1 is still on from before
    Run(2);
    EXPECT_EQ(Alarms(), 0);
    EXPECT_TRUE(cams->StartCam);
    PlayerBefore(0);
    Step();
    EXPECT_EQ(Alarms(), 1);
    EXPECT_EQ(parts[0].lamp->color, kRed);
}

// The lists are cut to different lengths: camera 2 keeps a screen without a camera, and 3 and 4
// have neither. The ring still counts five turns, so the watch must pass the gaps and end on time.
TEST_F(Cameras, a_bank_with_fewer_cameras_than_the_ring_runs_its_watch_without_them) {
    cams->AllCam.resize(2);
    cams->AllScreen.resize(3);
    Step();
    cams->StartCams();
    Run(51);
    EXPECT_FALSE(cams->StartCam);
    EXPECT_EQ(button->name(), "CamButton");
}

}  // namespace
}  // namespace hh::test
