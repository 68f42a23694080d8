// The side creatures seen as the player meets them: the baby in the backyard,
// the skeleton behind the house, the little santa in the attic by its
// present. Written to $HH_SHOT_DIR when set; without a display the test
// skips. The check is that each figure shows: the picture with it differs
// from the same view without it over a fair part of the frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/GameScene.h"
#include "creatures/AI_Baby.h"
#include "creatures/AI_Skeleton.h"
#include "creatures/AI_littleSanta.h"
#include "flow/GameControll.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Window.h"
#include "platform/store/SettingsStore.h"

namespace hh::content::test {

TEST(CreatureScreenshots, each_creature_shows_where_the_player_meets_it) {
    constexpr int kW = 640, kH = 360;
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
    {
        Engine engine;
        auto s = std::make_unique<Scene>("Game", 1);
        s->BeginBuilding();
        BuildGameScene(*s);
        s->MarkLoaded();
        engine.SetActiveScene(std::move(s));
        Scene& scene = *engine.activeScene();
        auto* gc = scene.FindObjectOfType<game::GameControll>(true);
        ASSERT_NE(gc, nullptr);
        gc->setEnabled(false);  // no day cycle: no black screen, no bed view
        gc->ALLEnemy->SetActive(true);
        for (GameObject* cam : scene.FindAllByName("PlayerCamInBed")) cam->SetActive(false);
        // They pose: their searches would walk them out of the pictures.
        Component* creatures[] = {gc->AI_Baby.get(), gc->AI_Skeleton.get(), gc->AI_LittleSanta.get()};
        for (Component* c : creatures) {
            ASSERT_NE(c, nullptr);
            c->setEnabled(false);
        }
        GameObject* camObj = scene.CreateObject("ReviewCamera");
        camObj->setTag("MainCamera");
        auto* cam = camObj->AddComponent<Camera>();
        cam->fieldOfView = 60;
        cam->nearClipPlane = 0.05f;
        cam->depth = 100;

        struct View {
            const char* name;
            Component* creature;
            Vector3 stands, faces;  // where it stands, and its yaw
            Vector3 eye, euler;     // the review camera
        };
        const View views[] = {
            {"creature_baby", creatures[0], {4, 0, 17}, {0, 200, 0}, {4.2f, 1.0f, 15.3f}, {22, 0, 0}},
            {"creature_skeleton", creatures[1], {-10, 0, 18}, {0, 180, 0}, {-10, 1.6f, 14.5f}, {8, 0, 0}},
            {"creature_santa", creatures[2], {14, 6.05f, 3.2f}, {0, 0, 0}, {14, 7.0f, 5.6f}, {15, 180, 0}},
        };
        const char* dir = std::getenv("HH_SHOT_DIR");
        auto render = [&](std::vector<uint8_t>& px) {
            for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60);
            pipeline.Render(&scene, kW, kH);
            int w = 0, h = 0;
            return pipeline.ReadPixels(px, w, h);
        };
        for (const View& v : views) {
            GameObject& body = v.creature->gameObject();
            body.transform().setPosition(v.stands);
            body.transform().setEulerAngles(v.faces);
            camObj->transform().setPosition(v.eye);
            camObj->transform().setEulerAngles(v.euler);
            std::vector<uint8_t> with, without;
            body.SetActive(true);
            ASSERT_TRUE(render(with));
            if (dir) {
                EXPECT_TRUE(pipeline.SaveScreenshot(std::string(dir) + "/" + v.name + ".png"));
            }
            body.SetActive(false);
            ASSERT_TRUE(render(without));
            body.SetActive(true);
            int differ = 0;
            for (size_t i = 0; i + 2 < with.size(); i += 4) {
                const int d = std::abs(int(with[i]) - int(without[i])) + std::abs(int(with[i + 1]) - int(without[i + 1])) +
                              std::abs(int(with[i + 2]) - int(without[i + 2]));
                if (d > 30) ++differ;
            }
            EXPECT_GT(differ, kW * kH / 300) << v.name << ": the figure hardly shows";
        }
    }
    SettingsStore::SetCurrent(nullptr);
}

}  // namespace hh::content::test
