// Pictures of the house for review: a few rooms and the yard, written to
// $HH_SHOT_DIR when it is set (docs/screenshots). Without a display the
// test skips; without HH_SHOT_DIR it only checks each view is not black.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/house/HouseBuilder.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Window.h"

namespace hh::content::test {

TEST(HouseScreenshots, rooms_and_the_yard_can_be_seen) {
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
    Engine engine;
    auto s = std::make_unique<Scene>("Game", 1);
    s->BeginBuilding();
    BuildGameHouse(*s);
    s->MarkLoaded();
    engine.SetActiveScene(std::move(s));
    Scene& scene = *engine.activeScene();
    GameObject* camObj = scene.CreateObject("ReviewCamera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 70;
    cam->nearClipPlane = 0.05f;
    // a torch on the camera, as the player sees the dark house
    struct View {
        const char* name;
        Vector3 at, euler;
    };
    const View views[] = {
        {"house_living", {5.5f, 1.6f, 0.8f}, {12, -60, 0}},     {"house_kitchen", {12.8f, 1.6f, 0.8f}, {12, 60, 0}},
        {"house_bedroom", {6.0f, 4.6f, 1.0f}, {15, -55, 0}},    {"house_lab", {6.2f, 1.6f, 11.2f}, {15, -130, 0}},
        {"house_cellar", {17.5f, -1.4f, 10.8f}, {12, -120, 0}}, {"house_attic", {12.5f, 7.6f, 11.0f}, {20, -140, 0}},
        {"house_yard", {2.0f, 2.5f, 30.0f}, {12, 150, 0}},      {"house_front", {9.5f, 2.0f, -14.0f}, {5, 0, 0}},
    };
    const char* dir = std::getenv("HH_SHOT_DIR");
    for (auto& v : views) {
        camObj->transform().setPosition(v.at);
        camObj->transform().setEulerAngles(v.euler);
        engine.Frame(1.0f / 60);
        pipeline.Render(&scene, kW, kH);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(pipeline.ReadPixels(px, w, h));
        long sum = 0;
        for (size_t i = 0; i < px.size(); i += 4) sum += px[i] + px[i + 1] + px[i + 2];
        EXPECT_GT(sum / long(w * h), 15) << v.name << " is black";
        if (dir) {
            EXPECT_TRUE(pipeline.SaveScreenshot(std::string(dir) + "/" + v.name + ".png"));
        }
    }
}

}  // namespace hh::content::test
