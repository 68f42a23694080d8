// The security cameras as the real "Game" scene carries them: five cameras,
// each with its lamp first, its pan on its parent and its "NoisePos" beside
// its parent, a siren and an eye; a screen per camera that shows that
// camera's picture; a body that stays on the wall while its camera is
// hidden; and from every camera a clear view of the room in front of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/house/HouseLayers.h"
#include "hazards/SecurityCamerasControll.h"
#include "hunters/All_CamSeePlayer.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/SettingsStore.h"
#include "player/DoorRay.h"

namespace hh::content::test {

namespace {

// Builds the whole game scene once for the suite; the tests share it, so each must leave it as it
// found it.
class CamerasInTheGame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Time::Reset();
        Input::Reset();
        Input::setScreenSize({1280, 720});
        // Settings live in memory here, so the test neither depends on stored ones nor changes
        // them.
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Settings::SetInt("2", 1);
        NavMesh::SetCacheDirectory(::testing::TempDir() + "/cameras_nav_cache");
        engine = new Engine();
        auto s = std::make_unique<Scene>("Game", 1);
        // Objects are created between BeginBuilding and MarkLoaded, and the engine gets the scene
        // only when it is complete.
        s->BeginBuilding();
        BuildGameScene(*s);
        s->MarkLoaded();
        engine->SetActiveScene(std::move(s));
        // One frame runs before any test, so that the components' first-frame work is done when
        // the links are checked.
        engine->Frame(1.0f / 60);
    }
    static void TearDownTestSuite() {
        // The engine goes first, while the settings store is still in place for anything that
        // reads it.
        delete engine;
        engine = nullptr;
        SettingsStore::SetCurrent(nullptr);
        Input::Reset();
    }
    static Scene& scene() { return *engine->activeScene(); }
    static game::SecurityCamerasControll* cams() {
        return scene().FindObjectOfType<game::SecurityCamerasControll>(true);
    }

    static Engine* engine;
};

Engine* CamerasInTheGame::engine = nullptr;

TEST_F(CamerasInTheGame, each_of_the_five_cameras_has_its_lamp_pan_noise_point_siren_eye_and_screen) {
    game::SecurityCamerasControll* c = cams();
    // ASSERT guards what the following lines dereference or index; EXPECT lets the rest of the rig
    // be checked after a failure.
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->AllCam.size(), 5u);
    ASSERT_EQ(c->AllScreen.size(), 5u);
    EXPECT_EQ(c->CamButton.get(), scene().Find("CamButton"));
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Camera* cam = c->AllCam[i].get();
        ASSERT_NE(cam, nullptr);
        GameObject& o = cam->gameObject();
        EXPECT_FALSE(o.activeSelf()) << "hidden until a watch shows it";
        ASSERT_GT(o.transform().childCount(), 0);
        // The lamp is looked for under child 0 alone, so the order of the children matters: a lamp
        // further down the list fails here.
        EXPECT_NE(o.transform().GetChild(0)->gameObject().GetComponentInChildren<Light>(true), nullptr) << "the lamp";
        // The chain checked is the camera, its pivot with the pan, and the pivot's parent, which
        // must hold "NoisePos".
        Transform* pivot = o.transform().parent();
        ASSERT_NE(pivot, nullptr);
        auto* pan = pivot->gameObject().GetComponent<Animation>();
        ASSERT_NE(pan, nullptr);
        EXPECT_NE(pan->state("SecCamAnim"), nullptr);
        ASSERT_NE(pivot->parent(), nullptr);
        EXPECT_NE(pivot->parent()->Find("NoisePos"), nullptr);
        // The body stays on the wall while the camera is hidden.
        std::vector<MeshRenderer*> body;
        // Passing false leaves out inactive objects. The camera's own object is hidden, so meshes
        // below it do not count and the body must hang elsewhere under the pivot.
        pivot->gameObject().GetComponentsInChildren<MeshRenderer>(body, false);
        EXPECT_FALSE(body.empty());
        auto* siren = o.GetComponent<AudioSource>();
        ASSERT_NE(siren, nullptr);
        ASSERT_TRUE(siren->clip);
        EXPECT_EQ(siren->clip->name(), "SecurityCameraAlarm");
        auto* eye = o.GetComponent<game::All_CamSeePlayer>();
        ASSERT_NE(eye, nullptr);
        EXPECT_TRUE(eye->isSecurityCamera);
        EXPECT_EQ(eye->BaseCam.get(), cam);
        EXPECT_EQ(eye->SecurityCamerasControll.get(), c);
        GameObject* screen = c->AllScreen[i].get();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->activeSelf());
        auto* picture = screen->GetComponent<MeshRenderer>();
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(cam->targetTexture);
        // Compares the texture objects themselves, so two swapped screens would fail even though
        // both show a picture.
        EXPECT_EQ(picture->sharedMaterial()->mainTexture(), cam->targetTexture)
            << "screen " << i << " shows camera " << i;
    }
    GameObject* change = scene().FindByPath("CameChangeButtonHolder/CameChangeButton");
    ASSERT_NE(change, nullptr);
    ASSERT_NE(change->GetComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(change->GetComponent<AudioSource>()->clip) << "the change button clicks";
    for (auto* ray : scene().FindObjectsOfType<game::DoorRay>(true)) EXPECT_EQ(ray->SecurityCamerasControll.get(), c);
}

TEST_F(CamerasInTheGame, every_camera_sees_a_player_standing_4_m_before_it_and_not_one_behind_its_wall) {
    game::SecurityCamerasControll* c = cams();
    ASSERT_NE(c, nullptr);
    // The probe stands in for the player's camera, so the test can put it where it likes without
    // moving the player.
    GameObject* probe = scene().CreateObject("Main Camera");
    probe->setLayer(layers::TransparentFX);
    probe->AddComponent<SphereCollider>()->setRadius(0.2f);
    for (size_t i = 0; i < c->AllCam.size(); ++i) {
        SCOPED_TRACE(i);
        Camera* cam = c->AllCam[i].get();
        auto* eye = cam->gameObject().GetComponent<game::All_CamSeePlayer>();
        const Ref<GameObject> playerCam = eye->PlayerCam;
        eye->PlayerCam = probe;
        // The point is in the camera's own space, so 4 m ahead follows whatever way the pan has
        // turned it.
        probe->transform().setPosition(cam->transform().TransformPoint({0, 0, 4}));
        // A frame runs after the move so the engine takes up the new position before the eye is
        // asked.
        engine->Frame(1.0f / 60);
        EXPECT_TRUE(eye->SeesPlayerCam());
        // The wall the camera hangs on stands between it and a player behind it.
        probe->transform().setPosition(cam->transform().TransformPoint({0, 0, -1.5f}));
        engine->Frame(1.0f / 60);
        EXPECT_FALSE(eye->SeesPlayerCam());
        // The real link goes back, as the probe is destroyed below and the scene outlives this
        // test.
        eye->PlayerCam = playerCam;
    }
    scene().Destroy(probe);
}

}  // namespace

}  // namespace hh::content::test
