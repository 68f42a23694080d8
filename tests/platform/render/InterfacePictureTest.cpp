// The interface over the 3D view, and text in the world (GL, under xvfb-run).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "GlTestSupport.h"
#include "RenderFixtures.h"
#include "platform/render/DesktopRunner.h"
#include "platform/render/TextMeshRenderer.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Ui.h"

namespace hh {
namespace {

using gltest::brightness;
using gltest::GlTest;
using gltest::Picture;
using gltest::Rgb;

// Draws interface elements and world text through the real renderer and checks the pixels at
// places worked out from the layout. The fixture sets a black camera background and a canvas at
// constant pixel size, so an element's rectangle can be read straight off the picture, counted
// from the bottom left. Tests add elements with Element(), call Render() and then probe single
// pixels or count bright ones with Ink(). The runner test at the end stands apart from the
// fixture, because DesktopRunner opens a window of its own.
class InterfacePicture : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        fixtures::MainCamera(scene(), {0, 1, -5})->backgroundColor = Color::black();
        canvasObject = scene().CreateObject("Canvas");
        auto* canvas = canvasObject->AddComponent<Canvas>();
        canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    }
    // The rectangle is in pixels from the bottom left corner of the canvas: {10, 10, 40, 30}
    // covers x 10 to 50 and y 10 to 40.
    template <class T>
    T* Element(const std::string& name, Rect r) {
        GameObject* o = scene().CreateObject(name, canvasObject);
        o->AddComponent<RectTransform>()->Place({0, 0}, {r.x, r.y}, {r.width, r.height}, {0, 0});
        return o->AddComponent<T>();
    }
    // Counts pixels whose channels add up to more than 300, with x1 and y1 left out. White (765)
    // and yellow (510) count, but pure red (255) does not. The area is clipped to the picture, so
    // callers may pass bounds that run past its edges.
    int Ink(const Picture& p, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x) n += brightness(p.at(x, y)) > 300;
        return n;
    }
    GameObject* canvasObject = nullptr;
};

TEST_F(InterfacePicture, chinese_and_japanese_messages_draw_real_glyphs_not_empty_boxes) {
    std::string error;
    ASSERT_TRUE(FontLibrary::LoadDefaults(error)) << error;
    struct Message {
        FontId font;
        const char* text;
    };
    const Message messages[] = {
        {FontLibrary::Chinese, "我需要一个"}, {FontLibrary::Japanese, "が必要だ"},
        {FontLibrary::Japanese, "悪いネズミが君のを盗んだんだ"}};
    Text* label = Element<Text>("UI_NeedText", {4, 60, 312, 60});
    label->fontSize = 20;
    label->color = Color::white();
    int shot = 0;
    for (const Message& m : messages) {
        label->Set(m.font, m.text);
        EXPECT_TRUE(label->MissingGlyphs().empty()) << m.text;
        Picture p = Render();
        if (const char* dir = std::getenv("HH_SCREENSHOT_DIR"))
            WritePng(std::string(dir) + "/cjk-" + std::to_string(shot++) + ".png", p.width, p.height, p.px);
        TextLayout layout = label->Layout();
        ASSERT_FALSE(layout.glyphs.empty());
        // Each character's cell has ink of its own, and no two cells look alike,
        // as they would if every glyph were the font's empty box.
        std::vector<std::vector<bool>> cells;
        for (size_t i = 0; i < layout.glyphs.size(); ++i) {
            const LaidGlyph& g = layout.glyphs[i];
            // A cell is 20 pixels wide, like the font size, and runs from 5 below the pen to 19
            // above it, which gives 480 samples.
            int x0 = int(g.pen.x), x1 = int(g.pen.x + 20), y0 = int(g.pen.y - 5), y1 = int(g.pen.y + 19);
            EXPECT_GT(Ink(p, x0, y0, x1, y1), 6) << m.text << " glyph " << i;
            std::vector<bool> cell;
            // Clamping repeats the border pixels where a cell runs off the picture, so every cell
            // keeps the same length and the comparison below is between like shapes.
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) cell.push_back(brightness(p.at(std::clamp(x, 0, p.width - 1), std::clamp(y, 0, p.height - 1))) > 300);
            cells.push_back(cell);
        }
        for (size_t a = 0; a < cells.size(); ++a)
            for (size_t b = a + 1; b < cells.size(); ++b) {
                // A repeated character, such as those in the doubled ending of the last message,
                // rightly looks the same twice.
                if (layout.glyphs[a].codepoint == layout.glyphs[b].codepoint) continue;
                EXPECT_NE(cells[a], cells[b]) << m.text << ": glyphs " << a << " and " << b << " look the same";
            }
    }
}

TEST_F(InterfacePicture, images_draw_over_the_view_and_a_half_filled_bar_shows_half) {
    auto* red = Element<Image>("Bloom", {10, 10, 40, 30});
    red->color = Color::red();
    auto* bar = Element<Image>("Progress", {100, 100, 100, 20});
    bar->color = Color::green();
    bar->imageType = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    // The bar spans x 100 to 200, so half of it ends at 150: the probe at 120 falls inside the
    // fill and the one at 180 outside.
    bar->setFillAmount(0.5f);
    auto* hidden = Element<Image>("Hidden", {250, 10, 40, 40});
    hidden->gameObject().SetActive(false);
    Picture p = Render();
    Rgb c = p.at(30, 25);
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.g, 30);
    EXPECT_GT(p.at(120, 110).g, 200);  // the filled half
    EXPECT_LT(p.at(180, 110).g, 30);   // the empty half
    EXPECT_LT(brightness(p.at(270, 30)), 30);
    // Radial: a quarter turn clockwise from the top fills the top-right corner only.
    bar->fillMethod = FillMethod::Radial360;
    // The bar's centre is (150, 110), so the three probes below fall in its top right, top left
    // and bottom right quarters.
    bar->setFillAmount(0.25f);
    Picture q = Render();
    EXPECT_GT(q.at(190, 117).g, 200);
    EXPECT_LT(q.at(110, 117).g, 30);
    EXPECT_LT(q.at(190, 103).g, 30);
}

TEST_F(InterfacePicture, a_raw_image_shows_a_camera_render_texture) {
    fixtures::Box(scene(), "Marker", {50, 0, 55}, {3, 3, 3}, fixtures::Colored({0.1f, 0.2f, 1}, "Unlit/Color"));
    GameObject* camObj = scene().CreateObject("MiniMapCam");
    camObj->transform().setPosition({50, 20, 55});
    camObj->transform().setEulerAngles({90, 0, 0});
    Camera* mini = camObj->AddComponent<Camera>();
    mini->orthographic = true;
    // The view is 8 units high and shown on 80 pixels, so a unit takes 10 pixels. The 3 unit
    // marker covers about 30 pixels around (240, 140), and the probe at (203, 103) lies well
    // outside it.
    mini->orthographicSize = 4;
    mini->clearFlags = CameraClearFlags::SolidColor;
    mini->backgroundColor = Color::black();
    mini->targetTexture = std::make_shared<RenderTexture>(256, 256, 16);
    auto* raw = Element<RawImage>("MiniMap", {200, 100, 80, 80});
    raw->texture = TextureRegistry::Add(mini->targetTexture);
    Picture p = Render();
    Rgb centre = p.at(240, 140);
    EXPECT_GT(centre.b, 150);
    EXPECT_LT(centre.r, 60);
    EXPECT_LT(brightness(p.at(203, 103)), 30);  // the map's black corner
    // The registry is shared beyond this test, so the entry is taken out again.
    TextureRegistry::Remove(raw->texture);
}

TEST_F(InterfacePicture, world_text_shows_where_its_object_stands) {
    std::string error;
    ASSERT_TRUE(FontLibrary::LoadDefaults(error)) << error;
    GameObject* o = scene().CreateObject("FPS");
    o->transform().setPosition({1.5f, 1.2f, 0});
    auto* tm = o->AddComponent<TextMesh>();
    tm->text = "60 FPS";
    tm->anchor = TextAnchor::MiddleCenter;
    tm->characterSize = 0.5f;
    // Yellow passes the brightness limit in Ink(); a single full channel would not.
    tm->color = Color::yellow();
    o->AddComponent<TextMeshRenderer>();
    Picture p = Render();
    if (const char* dir = std::getenv("HH_SCREENSHOT_DIR"))
        WritePng(std::string(dir) + "/world-text.png", p.width, p.height, p.px);
    Camera* cam = Camera::main();
    Vector3 s = cam->WorldToScreenPoint(o->transform().position());
    // The text is centred on its object, so its ink is looked for in an 80 by 24 pixel area around
    // the projected position.
    int around = Ink(p, int(s.x) - 40, int(s.y) - 12, int(s.x) + 40, int(s.y) + 12);
    EXPECT_GT(around, 30);
    // Nothing else lights up.
    EXPECT_EQ(Ink(p, 0, 0, int(s.x) - 50, p.height), 0);
    // Seen from behind it still shows (mirrored), so signs read from both sides of a room.
    o->transform().setEulerAngles({0, 180, 0});
    // Turning the object about its own position leaves the projected centre where it was, so s
    // still holds.
    EXPECT_GT(Ink(Render(), int(s.x) - 40, int(s.y) - 12, int(s.x) + 40, int(s.y) + 12), 30);
}

}  // namespace
}  // namespace hh

namespace hh {
namespace {

TEST(DesktopRunner, steps_the_engine_reads_keys_into_button_touches_and_writes_a_screenshot) {
    Engine engine;
    engine.SetActiveScene(std::make_unique<Scene>("RunnerFixture"));
    DesktopRunner runner(engine);
    RunnerOptions o;
    o.window.hidden = true;
    o.window.width = 320, o.window.height = 180;
    o.window.vsync = 0;
    std::string error;
    if (!runner.Open(o, error)) GTEST_SKIP() << "no display: " << error;
    Input::Reset();
    Scene& s = *engine.activeScene();
    fixtures::LitRoom(s);
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->scaleMode = CanvasScaleMode::ConstantPixelSize;
    GameObject* hand = s.CreateObject("Hand", canvas);
    hand->AddComponent<RectTransform>()->Place({0, 0}, {250, 20}, {40, 40}, {0, 0});
    hand->AddComponent<Image>();
    // Ties the e key to the element named Hand, so that pressing the key acts as a touch on that
    // button.
    runner.mapping().SetBindings({{"Interaction", 'e', "Hand"}});
    uint64_t before = Time::frameCount();
    ASSERT_TRUE(runner.Step());
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_e;
    // The event waits in SDL's queue until the next Step() reads it, so the key press belongs to
    // the second frame.
    SDL_PushEvent(&e);
    ASSERT_TRUE(runner.Step());
    EXPECT_EQ(Time::frameCount(), before + 2);
    EXPECT_TRUE(Input::GetKey('e'));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The touch lands in the middle of the button: (250, 20) plus half of its 40 by 40 size.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{270, 40}));
    std::string path = ::testing::TempDir() + "hh-runner.png";
    EXPECT_TRUE(runner.SaveScreenshot(path));
    std::remove(path.c_str());
    runner.RequestQuit();
    // Once a quit is requested, Step() returns false, which tells a caller's loop to end.
    EXPECT_FALSE(runner.Step());
}

}  // namespace
}  // namespace hh
