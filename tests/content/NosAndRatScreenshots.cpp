// The nosferatu monster, the chained figure and the evil rat as the player
// meets them in the house: the monster across the attic and roaring close
// up, the figure on its chains, the rat on the kitchen floor. Written to
// $HH_SHOT_DIR when set; without a display the test skips. The check is that
// the creatures' red eyes burn in the dark.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/GameScene.h"
#include "creatures/AI_NosMonster.h"
#include "creatures/AI_Rat.h"
#include "flow/GameControll.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Window.h"
#include "platform/store/SettingsStore.h"

namespace hh::content::test {

TEST(NosAndRatScreenshots, the_monster_and_the_rat_show_their_red_eyes_in_the_dark) {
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
    Settings::SetInt("Rat", 1);
    {
        Engine engine;
        auto s = std::make_unique<Scene>("Game", 1);
        s->BeginBuilding();
        BuildGameScene(*s);
        s->MarkLoaded();
        engine.SetActiveScene(std::move(s));
        Scene& scene = *engine.activeScene();
        // No day cycle: no black screen, no bed view in front of them.
        scene.FindObjectOfType<game::GameControll>(true)->setEnabled(false);
        for (GameObject* cam : scene.FindAllByName("PlayerCamInBed")) cam->SetActive(false);

        // They pose: their own rules would walk them out of the pictures.
        auto* nos = scene.FindObjectOfType<game::AI_NosMonster>(true);
        auto* rat = scene.FindObjectOfType<game::AI_Rat>(true);
        ASSERT_TRUE(nos && rat);
        for (Component* c : {static_cast<Component*>(nos), static_cast<Component*>(rat)}) {
            c->gameObject().SetActive(true);
            c->setEnabled(false);
        }
        nos->transform().setPosition({12, 6.0f, 8});
        nos->transform().setEulerAngles({0, 180, 0});
        auto* states = nos->transform().Find("NosMonster")->gameObject().GetComponent<Animator>();
        rat->transform().setPosition({13.5f, 0, 8});
        rat->transform().setEulerAngles({0, 200, 0});
        rat->GetComponent<Animation>()->Play("Ratrun");
        if (GameObject* figure = scene.FindByPath("ChainedFigure/Nos")) figure->SetActive(true);

        GameObject* camObj = scene.CreateObject("ReviewCamera");
        camObj->setTag("MainCamera");
        auto* cam = camObj->AddComponent<Camera>();
        cam->fieldOfView = 60;
        cam->nearClipPlane = 0.05f;
        cam->depth = 100;
        struct View {
            const char* name;
            const char* state;  // the monster's
            Vector3 at, euler;
            bool eyes;  // red eyes must show
        };
        const View views[] = {{"nos_across_the_attic", "Walk", {12, 7.6f, 2.5f}, {8, 0, 0}, true},
                              {"nos_roar_close", "Roar", {12, 7.5f, 5.6f}, {5, 0, 0}, true},
                              {"nos_chained_figure", "Idle", {3.4f, 7.3f, 8.3f}, {12, 190, 0}, false},
                              {"rat_kitchen_floor", "Idle", {13.0f, 0.7f, 6.6f}, {22, 15, 0}, true}};
        const char* dir = std::getenv("HH_SHOT_DIR");
        for (const View& v : views) {
            states->CrossFade(v.state, 0.1f);
            camObj->transform().setPosition(v.at);
            camObj->transform().setEulerAngles(v.euler);
            for (int i = 0; i < 40; ++i) engine.Frame(1.0f / 60);
            pipeline.Render(&scene, kW, kH);
            std::vector<uint8_t> px;
            int w = 0, h = 0;
            ASSERT_TRUE(pipeline.ReadPixels(px, w, h));
            int red = 0;
            for (size_t i = 0; i < px.size(); i += 4)
                if (px[i] > 180 && px[i + 1] < 90 && px[i + 2] < 90) ++red;
            if (v.eyes) {
                EXPECT_GT(red, 2) << v.name << ": the red eyes do not show";
            }
            if (dir) {
                EXPECT_TRUE(pipeline.SaveScreenshot(std::string(dir) + "/" + v.name + ".png"));
            }
        }
    }
    SettingsStore::SetCurrent(nullptr);
}

}  // namespace hh::content::test
