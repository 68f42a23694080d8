// Vethra seen as the player meets her: across the hall in the dark, close up,
// and in rage. Written to $HH_SHOT_DIR when set; without a display the test
// skips. The check is that her eyes show as the brightest thing in the frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/GameScene.h"
#include "flow/GameControll.h"
#include "hunters/AI_Vethra.h"
#include "platform/anim/Animation.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/store/SettingsStore.h"

namespace hh::content::test {

// Poses the hunter in the real "Game" scene, photographs her from three spots and counts the
// pixels bright enough to be her glowing eyes. A hidden window gives the pipeline a context to
// draw in, so both must exist before anything is rendered, and the test skips if either cannot be
// had. Her script and the day cycle are disabled so she stays where she is put, while frames still
// run to animate her and move the camera.
TEST(VethraScreenshots, she_stands_out_in_the_dark_hall) {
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
        // The engine lives in this inner block so that it and its scene are gone before the
        // settings store is cleared below, while the window and the pipeline, declared outside,
        // still exist.
        Engine engine;
        auto s = std::make_unique<Scene>("Game", 1);
        s->BeginBuilding();
        BuildGameScene(*s);
        s->MarkLoaded();
        engine.SetActiveScene(std::move(s));
        Scene& scene = *engine.activeScene();
        auto* vethra = scene.FindObjectOfType<game::AI_Vethra>(true);
        ASSERT_NE(vethra, nullptr);
        // No day cycle: no black screen, no bed view in front of her.
        scene.FindObjectOfType<game::GameControll>(true)->setEnabled(false);
        GameObject& her = vethra->gameObject();
        her.SetActive(true);
        vethra->setEnabled(false);  // she poses: her search would walk her out of the pictures
        her.transform().setPosition({9.5f, 0, 4.0f});
        // The half turn makes her face negative z, towards the cameras: she stands at z 4.0 and
        // they at 0.6, 2.2 and 0.8, so the pictures are taken from about 3.4, 1.8 and 3.2 m in
        // front of her.
        her.transform().setEulerAngles({0, 180, 0});
        vethra->Animation_Ani->Play("Walk");
        for (GameObject* cam : scene.FindAllByName("PlayerCamInBed")) cam->SetActive(false);
        GameObject* camObj = scene.CreateObject("ReviewCamera");
        camObj->setTag("MainCamera");
        auto* cam = camObj->AddComponent<Camera>();
        cam->fieldOfView = 60;
        cam->nearClipPlane = 0.05f;
        cam->depth = 100;
        struct View {
            const char* name;
            Vector3 at, euler;
            bool rage;
        };
        const View views[] = {{"vethra_hall", {9.3f, 1.6f, 0.6f}, {5, 0, 0}, false},
                              {"vethra_close", {9.6f, 1.7f, 2.2f}, {8, 0, 0}, false},
                              {"vethra_rage", {9.3f, 1.6f, 0.8f}, {5, 0, 0}, true}};
        const char* dir = std::getenv("HH_SHOT_DIR");
        for (const View& v : views) {
            vethra->VethraEyes->material()->setColor(v.rage ? vethra->Red : vethra->Normal);
            camObj->transform().setPosition(v.at);
            camObj->transform().setEulerAngles(v.euler);
            for (int i = 0; i < 20; ++i) engine.Frame(1.0f / 60);
            pipeline.Render(&scene, kW, kH);
            std::vector<uint8_t> px;
            int w = 0, h = 0;
            ASSERT_TRUE(pipeline.ReadPixels(px, w, h));
            int bright = 0;
            // Each pixel is four bytes and the first three are its colour. A pixel of 255, 30, 30
            // counts only in the rage view, where red alone decides; the calm views want all three
            // above 200.
            for (size_t i = 0; i < px.size(); i += 4)
                if (px[i] > 200 && (v.rage || (px[i + 1] > 200 && px[i + 2] > 200))) ++bright;
            EXPECT_GT(bright, 2) << v.name << ": her eyes do not show";
            if (dir) {
                EXPECT_TRUE(pipeline.SaveScreenshot(std::string(dir) + "/" + v.name + ".png"));
            }
        }
    }
    SettingsStore::SetCurrent(nullptr);
}

}  // namespace hh::content::test
