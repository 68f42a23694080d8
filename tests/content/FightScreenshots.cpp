// The fight seen as the player sees it: Vethra shot down falling across the
// hall, and a blast's fireball and smoke. Written to $HH_SHOT_DIR when set;
// without a display the test skips. The checks: the fall and the blast
// change what the camera sees, the fireball lights the frame warm, and the
// smoke still hangs there a second later.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "flow/GameControll.h"
#include "hunters/AI_Vethra.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Window.h"
#include "platform/store/SettingsStore.h"

namespace hh::content::test {

namespace {

constexpr int kW = 640, kH = 360;

struct Shot {
    std::vector<uint8_t> px;
    int warm = 0;  // bright orange pixels
};

int differing(const Shot& a, const Shot& b) {
    int n = 0;
    for (size_t i = 0; i + 2 < a.px.size() && i + 2 < b.px.size(); i += 4) {
        const int d = std::abs(int(a.px[i]) - int(b.px[i])) + std::abs(int(a.px[i + 1]) - int(b.px[i + 1])) +
                      std::abs(int(a.px[i + 2]) - int(b.px[i + 2]));
        if (d > 30) ++n;
    }
    return n;
}

}  // namespace

TEST(FightScreenshots, a_shot_down_body_falls_and_a_blast_burns_and_smokes) {
    std::string error;
    WindowOptions o;
    o.hidden = true, o.width = kW, o.height = kH, o.vsync = 0;
    auto window = Window::Open(o, error);
    if (!window) GTEST_SKIP() << "no display: " << error;
    RenderPipeline pipeline;
    if (!pipeline.ok()) GTEST_SKIP() << "the GL context cannot run the renderer";
    Input::Reset();
    Input::setScreenSize({float(kW), float(kH)});
    RenderSettings::Reset();
    SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
    Settings::SetInt("2", 1);
    Settings::SetInt("Diff", 4);
    const char* dir = std::getenv("HH_SHOT_DIR");
    {
        Engine engine;
        auto s = std::make_unique<Scene>("Game", 1);
        s->BeginBuilding();
        BuildGameScene(*s);
        s->MarkLoaded();
        engine.SetActiveScene(std::move(s));
        Scene& scene = *engine.activeScene();
        auto* gc = scene.FindObjectOfType<game::GameControll>(true);
        gc->setEnabled(false);  // no day cycle: no black screen, no bed view
        for (GameObject* cam : scene.FindAllByName("PlayerCamInBed")) cam->SetActive(false);
        auto* vethra = scene.FindObjectOfType<game::AI_Vethra>(true);
        ASSERT_NE(vethra, nullptr);
        GameObject& her = vethra->gameObject();
        her.SetActive(true);
        her.transform().setPosition({9.5f, 0, 4.0f});
        her.transform().setEulerAngles({0, 180, 0});
        GameObject* camObj = scene.CreateObject("ReviewCamera");
        camObj->setTag("MainCamera");
        auto* cam = camObj->AddComponent<Camera>();
        cam->fieldOfView = 60;
        cam->nearClipPlane = 0.05f;
        cam->depth = 100;
        camObj->transform().setPosition({9.3f, 1.6f, 0.6f});
        camObj->transform().setEulerAngles({12, 0, 0});
        // The player stands behind the camera, so the shot throws her away from it.
        if (GameObject* player = gc->Player.get()) player->transform().setPosition({9.3f, 1, 0.3f});

        auto shoot = [&](const char* name) {
            pipeline.Render(&scene, kW, kH);
            Shot s;
            int w = 0, h = 0;
            EXPECT_TRUE(pipeline.ReadPixels(s.px, w, h));
            for (size_t i = 0; i + 2 < s.px.size(); i += 4)
                if (s.px[i] > 200 && s.px[i + 1] > 90 && s.px[i + 2] < 120) ++s.warm;
            if (dir) {
                EXPECT_TRUE(pipeline.SaveScreenshot(std::string(dir) + "/" + name + ".png"));
            }
            return s;
        };
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
        };

        frames(20);
        const Shot standing = shoot("fight_standing");
        vethra->DieByShotGun = true;
        frames(12);
        const Shot falling = shoot("fight_ragdoll_falling");
        frames(90);
        const Shot down = shoot("fight_ragdoll_down");
        EXPECT_GT(differing(standing, falling), 200) << "her body falls where she stood";
        EXPECT_GT(differing(falling, down), 200) << "and goes on falling";

        // A blast where she lay, once her body has faded.
        frames(60 * 12);
        const Shot empty = shoot("fight_hall");
        GameObject* blast = nullptr;
        for (GameObject* t : scene.FindAllByName("Explosion"))
            if (t->parent() && t->parent()->name() == "HazardPrefabs") blast = t;
        ASSERT_NE(blast, nullptr);
        scene.Instantiate(*blast, {9.5f, 0.3f, 4.5f}, Quaternion::identity());
        frames(6);
        const Shot fire = shoot("fight_blast_fire");
        frames(54);
        const Shot smoke = shoot("fight_blast_smoke");
        EXPECT_GT(fire.warm, empty.warm + 500) << "the fireball lights the hall";
        EXPECT_GT(differing(empty, smoke), 2000) << "the smoke hangs in the hall";

        // A shot's blood where it struck, two metres ahead.
        frames(60 * 4);
        const Shot clear = shoot("fight_hall_again");
        GameObject* blood = nullptr;
        for (GameObject* t : scene.FindAllByName("ImpactBlood"))
            if (t->parent() && t->parent()->name() == "HazardPrefabs") blood = t;
        ASSERT_NE(blood, nullptr);
        scene.Instantiate(*blood, {9.3f, 1.3f, 2.6f}, Quaternion::Euler(0, 0, 0));
        frames(8);
        const Shot spray = shoot("fight_shot_blood");
        EXPECT_GT(differing(clear, spray), 300) << "the blood is seen";
    }
    SettingsStore::SetCurrent(nullptr);
}

}  // namespace hh::content::test
