// Pictures the renderer draws of small fixture rooms (GL, under xvfb-run).
#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "GlTestSupport.h"
#include "RenderFixtures.h"
#include "platform/render/RetroStylizer.h"

namespace hh {
namespace {

using gltest::brightness;
using gltest::GlTest;
using gltest::Picture;
using gltest::reddish;
using gltest::Rgb;

struct ScreenRect {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// Where the eight corners of a box object land on screen.
ScreenRect Project(const Camera& cam, const GameObject& box) {
    ScreenRect r;
    Vector3 c = box.transform().position(), h = box.transform().localScale() * 0.5f;
    for (int i = 0; i < 8; ++i) {
        Vector3 p = c + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        Vector3 s = cam.WorldToScreenPoint(p);
        r.x0 = std::min(r.x0, s.x), r.x1 = std::max(r.x1, s.x);
        r.y0 = std::min(r.y0, s.y), r.y1 = std::max(r.y1, s.y);
    }
    return r;
}

float RedCentroidX(const Picture& p) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (reddish(p.at(x, y))) sum += x, ++n;
    return n ? float(sum / n) : -1;
}

void MaybeSave(const Picture& p, const char* name) {
    // HH_SCREENSHOT_DIR=docs/screenshots keeps the pictures for review.
    if (const char* dir = std::getenv("HH_SCREENSHOT_DIR"))
        WritePng(std::string(dir) + "/" + name + ".png", p.width, p.height, p.px);
}

TEST_F(GlTest, the_lit_red_box_is_red_where_it_stands_and_nowhere_else) {
    auto room = fixtures::LitRoom(scene());
    Picture p = Render();
    MaybeSave(p, "lit-room");
    ScreenRect r = Project(*room.camera, *room.box);
    ASSERT_GT(r.x1 - r.x0, 20) << "the box should fill a fair part of the view";
    int inside = 0, insideRed = 0, outside = 0, outsideRed = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            bool in = x > r.x0 + 3 && x < r.x1 - 3 && y > r.y0 + 3 && y < r.y1 - 3;
            bool out = x < r.x0 - 3 || x > r.x1 + 3 || y < r.y0 - 3 || y > r.y1 + 3;
            if (in) ++inside, insideRed += reddish(p.at(x, y));
            if (out) ++outside, outsideRed += reddish(p.at(x, y));
        }
    EXPECT_GT(insideRed, inside * 95 / 100);
    EXPECT_EQ(outsideRed, 0);
    // Lit: the box is not a dark silhouette.
    Rgb mid = p.at(int((r.x0 + r.x1) / 2), int((r.y0 + r.y1) / 2));
    EXPECT_GT(mid.r, 120);
}

TEST_F(GlTest, fog_darkens_the_far_wall_more_than_the_near_box) {
    auto room = fixtures::LitRoom(scene());
    Vector3 wallPoint = room.farWall->transform().position() + Vector3{-3, 1, -0.1f};
    Vector3 ws = room.camera->WorldToScreenPoint(wallPoint);
    ScreenRect r = Project(*room.camera, *room.box);
    int bx = int((r.x0 + r.x1) / 2), by = int((r.y0 + r.y1) / 2);
    Picture clear = Render();
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color::black();
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogDensity = 0.08f;
    Picture foggy = Render();
    MaybeSave(foggy, "lit-room-fog");
    int wallClear = brightness(clear.at(int(ws.x), int(ws.y)));
    int wallFog = brightness(foggy.at(int(ws.x), int(ws.y)));
    EXPECT_GT(wallClear, 60);
    EXPECT_LT(wallFog, wallClear / 3);
    // The near box keeps most of its light.
    EXPECT_GT(brightness(foggy.at(bx, by)), brightness(clear.at(bx, by)) * 2 / 3);
}

TEST_F(GlTest, the_stylizer_with_a_palette_leaves_only_that_palettes_colours) {
    auto room = fixtures::LitRoom(scene());
    auto* st = room.camera->gameObject().AddComponent<RetroStylizer>();
    st->dither = true;
    for (int palette = 0; palette < 4; ++palette) {
        st->SetPaletteIndex(palette);
        st->pixelScale = palette == 3 ? 0.2f : 1.0f;
        Picture p = Render();
        if (palette == 1) MaybeSave(p, "stylizer-moss");
        if (palette == 3) MaybeSave(p, "stylizer-night-pixel-0.2");
        std::vector<Rgb> allowed;
        for (const Color& c : st->palette->colors)
            allowed.push_back({int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))});
        int stray = 0;
        std::set<int> used;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                Rgb c = p.at(x, y);
                bool ok = false;
                for (size_t i = 0; i < allowed.size(); ++i)
                    if (std::abs(c.r - allowed[i].r) <= 1 && std::abs(c.g - allowed[i].g) <= 1 &&
                        std::abs(c.b - allowed[i].b) <= 1)
                        ok = true, used.insert(int(i));
                stray += !ok;
            }
        EXPECT_EQ(stray, 0) << "palette " << palette;
        EXPECT_GE(used.size(), 2u) << "a picture in one flat colour says the effect did not run";
    }
}

TEST_F(GlTest, mirror_mode_puts_the_box_on_the_other_side) {
    auto room = fixtures::LitRoom(scene(), {2.2f, 0.75f, 5});
    float plain = RedCentroidX(Render());
    room.camera->mirror = true;
    Picture mirrored = Render();
    MaybeSave(mirrored, "lit-room-mirror");
    float flipped = RedCentroidX(mirrored);
    ASSERT_GT(plain, 0);
    ASSERT_GT(flipped, 0);
    EXPECT_GT(plain, kW * 0.6f);
    EXPECT_LT(flipped, kW * 0.4f);
    EXPECT_NEAR(flipped, kW - 1 - plain, 3.0f);
}

TEST_F(GlTest, a_camera_rendering_into_a_128_texture_shows_on_a_quad) {
    auto room = fixtures::LitRoom(scene(), {-4, 0.75f, 14});
    // A green box far off to the side, watched by a security camera.
    fixtures::Box(scene(), "GreenBox", {30, 1, 30}, {2, 2, 2}, fixtures::Colored({0.1f, 0.9f, 0.1f}, "Unlit/Color"));
    GameObject* secObj = scene().CreateObject("SecurityCam");
    secObj->transform().setPosition({30, 1, 26});
    Camera* sec = secObj->AddComponent<Camera>();
    sec->clearFlags = CameraClearFlags::SolidColor;
    sec->backgroundColor = Color::black();
    sec->targetTexture = std::make_shared<RenderTexture>(128, 128, 16);
    // The monitor: a quad right in front of the player showing that texture.
    auto screen = std::make_shared<Material>("Unlit/Texture");
    screen->setMainTexture(sec->targetTexture);
    GameObject* monitor = fixtures::Box(scene(), "Monitor", {0, 1.6f, 1.5f}, {1.2f, 1.2f, 1}, screen, PrimitiveType::Quad);
    Picture p = Render();
    MaybeSave(p, "monitor");
    std::vector<uint8_t> rt;
    ASSERT_TRUE(pipeline->ReadRenderTexture(*sec->targetTexture, rt));
    size_t centre = (64 * 128 + 64) * 4;
    EXPECT_GT(rt[centre + 1], 150);
    EXPECT_LT(rt[centre], 60);
    Vector3 s = room.camera->WorldToScreenPoint(monitor->transform().position());
    Rgb c = p.at(int(s.x), int(s.y));
    EXPECT_GT(c.g, 150);
    EXPECT_LT(c.r, 60);
    // The screen's edge shows the black around the box, not the room behind.
    Vector3 edge = room.camera->WorldToScreenPoint(monitor->transform().position() + Vector3{0.55f, 0.55f, 0});
    EXPECT_LT(brightness(p.at(int(edge.x), int(edge.y))), 30);
}

TEST_F(GlTest, a_screenshot_is_a_png_of_the_frame) {
    fixtures::LitRoom(scene());
    Render();
    std::string path = ::testing::TempDir() + "hh-shot.png";
    ASSERT_TRUE(pipeline->SaveScreenshot(path));
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    stbi_image_free(data);
    std::remove(path.c_str());
    EXPECT_FALSE(pipeline->SaveScreenshot("/nonexistent-dir/x.png"));
}

}  // namespace
}  // namespace hh
