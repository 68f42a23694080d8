// Image effects, outlines, water, blend modes and lights, each shown to do
// what its name says on a small stage (GL, under xvfb-run).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "GlTestSupport.h"
#include "RenderFixtures.h"
#include "platform/render/Outline.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/WaterRenderer.h"

namespace hh {
namespace {

using gltest::brightness;
using gltest::GlTest;
using gltest::Picture;
using gltest::reddish;
using gltest::Rgb;

void MaybeSave(const Picture& p, const std::string& name) {
    if (const char* dir = std::getenv("HH_SCREENSHOT_DIR"))
        WritePng(std::string(dir) + "/" + name + ".png", p.width, p.height, p.px);
}

int Diff(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Mean absolute difference per pixel over the whole picture.
double MeanDiff(const Picture& a, const Picture& b) {
    double s = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) s += Diff(a.at(x, y), b.at(x, y));
    return s / (a.width * a.height);
}

// A red box before a grey wall on a grey floor, lit from the front, with a
// small glowing ball to its upper right.
class Stage : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        auto grey = fixtures::Colored({0.5f, 0.5f, 0.5f});
        fixtures::Box(scene(), "Floor", {0, -0.05f, 4}, {10, 0.1f, 10}, grey);
        fixtures::Box(scene(), "Wall", {0, 2, 6}, {10, 4, 0.2f}, grey);
        box = fixtures::Box(scene(), "RedBox", {0, 0.6f, 4}, {1.2f, 1.2f, 1.2f}, fixtures::Colored({0.85f, 0.1f, 0.08f}));
        auto glow = fixtures::Colored({1, 1, 1}, "Unlit/Color");
        fixtures::Box(scene(), "Glow", {1.6f, 2.2f, 5}, {0.35f, 0.35f, 0.35f}, glow, PrimitiveType::Sphere);
        lamp = fixtures::PointLight(scene(), {0, 2.5f, 1}, 12, 1.2f);
        cam = fixtures::MainCamera(scene(), {0, 1.2f, -0.5f}, {5, 0, 0});
    }
    Vector2 BoxScreen(Vector3 offset = {}) {
        Vector3 s = cam->WorldToScreenPoint(box->transform().position() + offset);
        return {s.x, s.y};
    }
    GameObject* box = nullptr;
    Light* lamp = nullptr;
    Camera* cam = nullptr;
};

TEST_F(Stage, each_post_effect_visibly_does_what_its_name_says) {
    auto profile = std::make_shared<PostProcessProfile>();
    cam->gameObject().AddComponent<PostProcessLayer>()->profile = profile;
    Picture plain = Render();
    Vector2 c = BoxScreen();
    int bx = int(c.x), by = int(c.y);
    Vector2 edge = BoxScreen({0.6f, 0, -0.6f});  // the box's right edge
    struct Case {
        const char* effect;
        std::function<void(const Picture&)> check;
    };
    auto distinct = [](const Picture& p) {
        std::set<int> colours;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                Rgb q = p.at(x, y);
                colours.insert(q.r << 16 | q.g << 8 | q.b);
            }
        return colours.size();
    };
    const Case cases[] = {
        {"Grain",
         [&](const Picture& p) {
             // A flat patch of wall turns speckled.
             int changes = 0;
             for (int x = 20; x < 60; ++x) changes += Diff(p.at(x, 150), p.at(x + 1, 150)) > 6;
             EXPECT_GT(changes, 10);
         }},
        {"Sharpen", [&](const Picture& p) { EXPECT_GT(MeanDiff(p, plain), 0.3); }},
        {"ColorGrading", [&](const Picture& p) { EXPECT_GT(MeanDiff(p, plain), 4.0); }},
        {"AmbientOcclusion",
         [&](const Picture& p) {
             // The crease where the box meets the floor darkens; open floor does not.
             Vector2 foot = BoxScreen({-0.7f, -0.6f, 0});
             EXPECT_LT(brightness(p.at(int(foot.x), int(foot.y) - 2)), brightness(plain.at(int(foot.x), int(foot.y) - 2)));
         }},
        {"Bloom",
         [&](const Picture& p) {
             Vector3 g = cam->WorldToScreenPoint({1.6f, 2.2f, 5});
             int x = int(g.x) + 12, y = int(g.y);  // just outside the ball
             EXPECT_GT(brightness(p.at(x, y)), brightness(plain.at(x, y)) + 15);
         }},
        {"Posterize", [&](const Picture& p) { EXPECT_LT(distinct(p) * 2, distinct(plain)); }},
        {"EdgeDetection",
         [&](const Picture& p) {
             auto darkest = [&](const Picture& q) {
                 int m = 9999;
                 for (int x = int(edge.x) - 3; x <= int(edge.x) + 3; ++x) m = std::min(m, brightness(q.at(x, by)));
                 return m;
             };
             EXPECT_LT(darkest(p), darkest(plain) - 60);
             EXPECT_NEAR(brightness(p.at(20, 150)), brightness(plain.at(20, 150)), 12);  // flat wall untouched
         }},
        {"DoubleVision", [&](const Picture& p) { EXPECT_GT(MeanDiff(p, plain), 1.0); }},
        {"ColorSplit",
         [&](const Picture& p) {
             // Red and blue part at the box's edge: the channels no longer line up.
             int fringe = 0;
             for (int x = int(edge.x) - 6; x <= int(edge.x) + 6; ++x) {
                 Rgb a = p.at(x, by), b = plain.at(x, by);
                 fringe += std::abs((a.r - a.b) - (b.r - b.b)) > 40;
             }
             EXPECT_GT(fringe, 0);
         }},
        {"Colorize",
         [&](const Picture& p) {
             Rgb wall = p.at(20, 150), before = plain.at(20, 150);
             EXPECT_GT(wall.r - wall.b, before.r - before.b + 30);  // toward the red tint
         }},
        {"RadialBlur",
         [&](const Picture& p) {
             // Off-centre detail smears; the middle of the view stays put.
             EXPECT_GT(MeanDiff(p, plain), 1.0);
             EXPECT_LT(Diff(p.at(bx, by), plain.at(bx, by)), 30);
         }},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.effect);
        ASSERT_TRUE(profile->SetActive(cs.effect, true));
        Picture p = Render();
        MaybeSave(p, std::string("effect-") + cs.effect);
        cs.check(p);
        profile->SetActive(cs.effect, false);
    }
    // Motion blur leaves a trail of the last frames where the box was.
    profile->SetActive("MotionBlur", true);
    Render();
    Render();
    box->transform().setPosition({-2.5f, 0.6f, 4});
    Picture blurred = Render();
    MaybeSave(blurred, "effect-MotionBlur");
    EXPECT_TRUE(reddish(blurred.at(bx, by)) || blurred.at(bx, by).r > blurred.at(bx, by).b + 25);
    profile->SetActive("MotionBlur", false);
    Picture sharp = Render();
    EXPECT_FALSE(sharp.at(bx, by).r > sharp.at(bx, by).b + 25);
}

TEST_F(Stage, an_outline_rings_the_object_only_where_it_is_seen) {
    // A post hides the right half of the box.
    fixtures::Box(scene(), "Post", {0.45f, 0.8f, 3}, {0.6f, 1.6f, 0.1f}, fixtures::Colored({0.2f, 0.2f, 0.6f}));
    auto* o = box->AddComponent<Outline>();
    o->outlineColor = Color::yellow();
    o->outlineWidth = 3;
    o->outlineMode = OutlineMode::OutlineVisible;
    Picture p = Render();
    MaybeSave(p, "outline");
    Vector2 left = BoxScreen({-0.6f, 0, -0.6f});
    Vector2 right = BoxScreen({0.6f, 0, -0.6f});
    auto yellowish = [](Rgb c) { return c.r > 180 && c.g > 160 && c.b < 90; };
    bool ringLeft = false, ringRight = false;
    for (int dx = 1; dx <= 5; ++dx) {
        ringLeft |= yellowish(p.at(int(left.x) - dx, int(left.y)));
        ringRight |= yellowish(p.at(int(right.x) + dx, int(right.y)));
    }
    EXPECT_TRUE(ringLeft);
    EXPECT_FALSE(ringRight) << "the hidden side has no outline in the visible-only mode";
    o->outlineMode = OutlineMode::OutlineAll;
    Picture all = Render();
    bool throughPost = false;
    for (int dx = 1; dx <= 5; ++dx) throughPost |= yellowish(all.at(int(right.x) + dx, int(right.y)));
    EXPECT_TRUE(throughPost);
    o->setEnabled(false);
    Picture none = Render();
    for (int dx = 1; dx <= 5; ++dx) EXPECT_FALSE(yellowish(none.at(int(left.x) - dx, int(left.y))));
}

TEST_F(Stage, the_two_water_looks_differ_and_the_reflective_one_mirrors_the_sky) {
    RenderSettings::skybox = Material::GradientSky({0.1f, 0.3f, 0.9f}, {0.6f, 0.7f, 0.9f}, {0.1f, 0.1f, 0.1f});
    cam->clearFlags = CameraClearFlags::Skybox;
    GameObject* water = scene().CreateObject("NormalWater");
    water->transform().setPosition({0, 0.3f, 2});
    water->transform().setLocalScale({0.6f, 1, 0.3f});
    auto* w = water->AddComponent<WaterRenderer>();
    Vector3 s = cam->WorldToScreenPoint({-1.5f, 0.3f, 1.5f});
    w->look = WaterLook::Simple;
    Picture simple = Render();
    MaybeSave(simple, "water-simple");
    w->look = WaterLook::Reflective;
    Picture reflective = Render();
    MaybeSave(reflective, "water-reflective");
    Rgb a = simple.at(int(s.x), int(s.y)), b = reflective.at(int(s.x), int(s.y));
    EXPECT_GT(Diff(a, b), 40);
    EXPECT_GT(b.b, b.r + 20);  // sky blue in the reflection
    w->setEnabled(false);
    Picture dry = Render();
    EXPECT_GT(Diff(dry.at(int(s.x), int(s.y)), a), 20);
}

TEST_F(Stage, cut_out_drops_clear_pixels_and_fade_blends_with_what_is_behind) {
    auto tex = std::make_shared<Texture2D>(2, 1);
    tex->SetPixel(0, 0, {1, 1, 1, 1});
    tex->SetPixel(1, 0, {1, 1, 1, 0});
    tex->filterMode = FilterMode::Point;
    tex->Apply();
    auto cut = std::make_shared<Material>("Unlit/Texture");
    cut->setMainTexture(tex);
    cut->SetBlendMode(BlendMode::Cutout);
    GameObject* sheet = fixtures::Box(scene(), "Sheet", {0, 0.6f, 3}, {1.6f, 1.6f, 1}, cut, PrimitiveType::Quad);
    Vector2 l = BoxScreen({-0.4f, 0, -1}), r = BoxScreen({0.4f, 0, -1});
    Picture p = Render();
    EXPECT_GT(brightness(p.at(int(l.x), int(l.y))), 700);  // the opaque half: white
    EXPECT_TRUE(reddish(p.at(int(r.x), int(r.y))));         // the clear half shows the box
    auto fade = std::make_shared<Material>("Unlit/Color");
    fade->setColor({1, 1, 1, 0.5f});
    fade->SetBlendMode(BlendMode::Fade);
    sheet->GetComponent<MeshRenderer>()->setSharedMaterial(fade);
    Picture f = Render();
    Rgb c = f.at(int(l.x), int(l.y)), under = p.at(int(r.x), int(r.y));
    EXPECT_GT(c.g, under.g + 60);  // whiter than the bare box
    EXPECT_GT(c.r, c.g + 20);      // but still the box's red through it
}

TEST_F(Stage, lights_light_what_they_reach_and_nothing_when_off) {
    Vector2 c = BoxScreen({0, 0, -0.6f});
    RenderSettings::ambientLight = Color::black();
    int lit = brightness(Render().at(int(c.x), int(c.y)));
    lamp->setEnabled(false);
    int dark = brightness(Render().at(int(c.x), int(c.y)));
    EXPECT_GT(lit, 120);
    EXPECT_LT(dark, 15);
    // A spot aimed away from the box leaves it dark; turned to it, it lights it.
    GameObject* spotObj = scene().CreateObject("Spot");
    spotObj->transform().setPosition({0, 1, 0});
    Light* spot = spotObj->AddComponent<Light>();
    spot->lightType = LightType::Spot;
    spot->range = 20;
    spot->spotAngle = 30;
    spot->intensity = 2;
    spotObj->transform().LookAt({5, 1, 0});
    EXPECT_LT(brightness(Render().at(int(c.x), int(c.y))), 15);
    spotObj->transform().LookAt(box->transform().position());
    EXPECT_GT(brightness(Render().at(int(c.x), int(c.y))), 120);
    // A directional light lights every surface facing it, whatever the distance.
    spot->setEnabled(false);
    spot->lightType = LightType::Directional;
    spotObj->transform().setEulerAngles({20, 0, 0});
    spot->setEnabled(true);
    EXPECT_GT(brightness(Render().at(int(c.x), int(c.y))), 120);
}

}  // namespace
}  // namespace hh

namespace hh {
namespace {

TEST_F(Stage, a_shadowing_light_darkens_what_it_cannot_reach_on_surfaces_that_receive_shadows) {
    lamp->setEnabled(false);
    RenderSettings::ambientLight = {0.05f, 0.05f, 0.05f, 1};
    GameObject* sunObj = scene().CreateObject("Sun");
    sunObj->transform().setEulerAngles({60, 200, 0});  // from behind the box, so its shadow falls toward us
    Light* sun = sunObj->AddComponent<Light>();
    sun->lightType = LightType::Directional;
    sun->shadows = true;
    // The floor in the box's shadow: 1.2 m tall, lit at 60 degrees, it throws 0.7 m past its edge.
    Vector3 f = sunObj->transform().forward();
    Vector3 h = Vector3{f.x, 0, f.z}.normalized();
    Vector3 bp = box->transform().position();
    Vector3 behind = Vector3{bp.x, 0, bp.z} + h * 0.95f;
    Vector3 open{-2.5f, 0, 3};
    Vector3 sb = cam->WorldToScreenPoint(behind), so = cam->WorldToScreenPoint(open);
    Picture p = Render();
    MaybeSave(p, "shadow");
    int shaded = brightness(p.at(int(sb.x), int(sb.y))), lit = brightness(p.at(int(so.x), int(so.y)));
    EXPECT_GT(lit, 150);
    EXPECT_LT(shaded, lit / 2);
    scene().Find("Floor")->GetComponent<MeshRenderer>()->receiveShadows = false;
    Picture q = Render();
    EXPECT_GT(brightness(q.at(int(sb.x), int(sb.y))), lit * 3 / 4);
    // Without shadows in the quality level, none are drawn.
    scene().Find("Floor")->GetComponent<MeshRenderer>()->receiveShadows = true;
    QualitySettings::SetQualityLevel(1);
    Picture low = Render();
    QualitySettings::SetQualityLevel(4);
    EXPECT_GT(brightness(low.at(int(sb.x), int(sb.y))), lit * 3 / 4);
}

}  // namespace
}  // namespace hh
