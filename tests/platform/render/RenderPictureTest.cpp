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

TEST_F(GlTest, a_lamp_close_to_a_matte_wall_lights_it_as_its_light_falls_off) {
    RenderSettings::ambientLight = {0.05f, 0.05f, 0.05f, 1};
    auto matte = fixtures::Colored({0.8f, 0.8f, 0.8f});
    matte->SetFloat("_Glossiness", 0);  // no highlight, lit per pixel or per corner alike
    fixtures::Box(scene(), "Wall", {0, 2, 4}, {3, 2, 0.2f}, matte);  // its face at z 3.9, filling the view
    const Vector3 lamp{0.3f, 2.2f, 3.2f};
    const float range = 3, intensity = 1.5f;
    fixtures::PointLight(scene(), lamp, range, intensity);
    Camera* cam = fixtures::MainCamera(scene(), {0, 2, 1.9f});
    Picture p = Render();
    MaybeSave(p, "lamp-on-wall");
    // From the spot under the lamp outwards: the light the pixel should get.
    for (float dy : {0.0f, -0.35f, 0.6f})
        for (float dx : {0.0f, 0.15f, 0.3f, 0.6f, -0.9f, 1.0f, -1.6f}) {
            const Vector3 w{lamp.x + dx, lamp.y + dy, 3.9f};
            const Vector3 d = lamp - w;
            const float k = d.sqrMagnitude() / (range * range), q = std::clamp(1 - k, 0.0f, 1.0f);
            const float lit = intensity * (-d.z / d.magnitude()) * q * q / (1 + 4 * k);
            const float expected = std::min(255.0f, 0.8f * (0.05f + lit) * 255);
            const Vector3 s = cam->WorldToScreenPoint(w);
            ASSERT_TRUE(s.x >= 0 && s.x < kW && s.y >= 0 && s.y < kH) << dx << ", " << dy;
            EXPECT_NEAR(p.at(int(s.x), int(s.y)).r, expected, std::max(6.0f, expected * 0.08f)) << dx << ", " << dy;
        }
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
    // A pane of glass in view, blended with what is behind it, on the odd turns.
    auto glass = fixtures::Colored({0.5f, 0.7f, 0.9f, 0.4f});
    glass->SetBlendMode(BlendMode::Fade);
    GameObject* pane = fixtures::Box(scene(), "Glass", {-1.5f, 1.2f, 3}, {1.2f, 1.2f, 0.05f}, glass);
    for (int palette = 0; palette < 8; ++palette) {
        pane->SetActive(palette % 2 == 1);
        st->SetPaletteIndex(palette / 2);
        st->pixelScale = palette / 2 == 3 ? 0.2f : 1.0f;
        Picture p = Render();
        if (palette == 2) MaybeSave(p, "stylizer-moss");
        if (palette == 6) MaybeSave(p, "stylizer-night-pixel-0.2");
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

// The ordered dither's threshold at a pixel, 0 to 1: Bayer's 2x2, 4x4 and 8x8
// matrices, or rows alternating at 1/4 and 3/4.
float Threshold(DitherPattern pattern, int x, int y) {
    auto bayer2 = [](int px, int py) { return float((px & 1) * 2 + (py & 1) * 3 - 4 * (px & 1) * (py & 1)) / 4.0f; };
    switch (pattern) {
    case DitherPattern::Bayer2x2: return bayer2(x, y);
    case DitherPattern::Bayer4x4: return bayer2(x >> 1, y >> 1) * 0.25f + bayer2(x, y);
    case DitherPattern::Bayer8x8: return (bayer2(x >> 2, y >> 2) * 0.25f + bayer2(x >> 1, y >> 1)) * 0.25f + bayer2(x, y);
    case DitherPattern::Lines: break;
    }
    return float(y & 1) * 0.5f + 0.25f;
}

// The stylizer's rule worked out on the CPU: an ordered dither pushes the
// colour, then the nearest palette colour (channels weighed as the eye does).
// `steps`: the colour is first rounded to that many steps a channel, as the
// renderer's colour cube does (0: not rounded).
Rgb Stylized(Rgb c, int x, int y, const StylizerPalette& palette, float strength, int steps,
             DitherPattern pattern = DitherPattern::Bayer4x4) {
    const float shift = (Threshold(pattern, x, y) - 0.5f) * strength;
    auto channel = [&](int v) {
        float f = float(v) / 255 + shift;
        if (steps) f = std::round(std::clamp(f, 0.0f, 1.0f) * float(steps - 1)) / float(steps - 1);
        return f;
    };
    const float r = channel(c.r), g = channel(c.g), b = channel(c.b);
    Color best = palette.colors[0];
    float bd = 1e30f;
    for (const Color& p : palette.colors) {
        const float e = (r - p.r) * (r - p.r) * 0.3f + (g - p.g) * (g - p.g) * 0.59f + (b - p.b) * (b - p.b) * 0.11f;
        if (e < bd) bd = e, best = p;
    }
    return {int(std::lround(best.r * 255)), int(std::lround(best.g * 255)), int(std::lround(best.b * 255))};
}

bool Same(Rgb a, Rgb b, int tolerance = 1) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// How many pixels of `got` are not the stylizer's rule applied to `plain`.
int OffTheRule(const Picture& got, const Picture& plain, const RetroStylizer& st, int steps) {
    int off = 0;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x)
            off += !Same(got.at(x, y), Stylized(plain.at(x, y), x, y, *st.palette, st.ditherStrength, steps, st.pattern));
    return off;
}

TEST_F(GlTest, the_stylizer_dithers_each_pixel_to_its_nearest_palette_colour) {
    auto room = fixtures::LitRoom(scene());
    // Glass blends what is behind it into a colour of no palette, so the palette
    // must come after the blend: a small pane (only its patch of the view mapped
    // after the surfaces mapped their own pixels) and one that fills the view.
    auto glass = fixtures::Colored({0.5f, 0.7f, 0.9f, 0.4f});
    glass->SetBlendMode(BlendMode::Fade);
    struct Pane {
        const char* name;
        Vector3 position, size;
    };
    const Pane panes[] = {{"none", {}, {}}, {"small", {-1.5f, 1.2f, 3}, {1.2f, 1.2f, 0.05f}}, {"wall", {0, 2, 1}, {11, 3.8f, 0.05f}}};
    auto* st = room.camera->gameObject().AddComponent<RetroStylizer>();
    st->dither = true;
    st->pattern = DitherPattern::Bayer4x4;
    for (const Pane& pane : panes) {
        GameObject* pa = pane.size.x > 0 ? fixtures::Box(scene(), "Glass", pane.position, pane.size, glass) : nullptr;
        st->setEnabled(false);
        Picture plain = Render();
        st->setEnabled(true);
        for (int palette : {0, 2}) {
            st->SetPaletteIndex(palette);
            Picture p = Render();
            // Only colours right on the line between two palette colours may fall either way;
            // the 64-step colour cube moves that line by at most half a step.
            EXPECT_LT(OffTheRule(p, plain, *st, 64), p.width * p.height / 500) << pane.name << " glass, palette " << palette;
            EXPECT_LT(OffTheRule(p, plain, *st, 0), p.width * p.height / 25) << pane.name << " glass, palette " << palette;
        }
        if (pa) pa->SetActive(false);
    }
}

TEST_F(GlTest, every_dither_pattern_follows_its_threshold_matrix) {
    auto room = fixtures::LitRoom(scene());
    auto* st = room.camera->gameObject().AddComponent<RetroStylizer>();
    st->dither = true;
    st->setEnabled(false);
    Picture plain = Render();
    st->setEnabled(true);
    for (DitherPattern pattern : {DitherPattern::Bayer2x2, DitherPattern::Bayer4x4, DitherPattern::Bayer8x8, DitherPattern::Lines}) {
        st->pattern = pattern;
        Picture p = Render();
        EXPECT_LT(OffTheRule(p, plain, *st, 64), p.width * p.height / 500) << "pattern " << int(pattern);
    }
}

TEST_F(GlTest, the_stylizer_maps_the_backdrop_where_no_surface_is_as_it_maps_surfaces) {
    auto room = fixtures::LitRoom(scene());
    // Out of the room's open near end: half the view is the camera's backdrop.
    room.camera->transform().setPosition({0, 1.6f, -3});
    room.camera->transform().setEulerAngles({-10, 150, 0});
    room.camera->clearFlags = CameraClearFlags::SolidColor;
    auto* st = room.camera->gameObject().AddComponent<RetroStylizer>();
    st->dither = true;
    st->pattern = DitherPattern::Bayer4x4;
    for (Color backdrop : {Color{0.04f, 0.045f, 0.06f, 1}, Color{0.45f, 0.45f, 0.45f, 1}, Color{0.3f, 0.5f, 0.2f, 1}}) {
        room.camera->backgroundColor = backdrop;
        st->setEnabled(false);
        Picture plain = Render();
        st->setEnabled(true);
        Picture p = Render();
        EXPECT_TRUE(Same(plain.at(kW / 2, kH - 2), {int(std::lround(backdrop.r * 255)), int(std::lround(backdrop.g * 255)),
                                                    int(std::lround(backdrop.b * 255))}))
            << "the corner should show the backdrop";
        EXPECT_LT(OffTheRule(p, plain, *st, 64), p.width * p.height / 500) << backdrop.r;
    }
}

TEST_F(GlTest, the_stylizer_without_its_palette_changes_nothing_at_full_size_and_pixelates_when_smaller) {
    auto room = fixtures::LitRoom(scene());
    Picture plain = Render();
    auto* st = room.camera->gameObject().AddComponent<RetroStylizer>();
    st->dither = false;
    st->pixelScale = 1;
    Picture same = Render();
    EXPECT_EQ(same.px, plain.px);
    // A quarter of the size: 4x4 blocks of one colour each, with and without the palette.
    for (bool dither : {false, true}) {
        st->dither = dither;
        st->pixelScale = 0.25f;
        Picture chunky = Render();
        int split = 0, blocks = 0;
        for (int by = 0; by + 4 <= chunky.height; by += 4)
            for (int bx = 0; bx + 4 <= chunky.width; bx += 4, ++blocks)
                for (int k = 1; k < 16; ++k) split += !Same(chunky.at(bx + k % 4, by + k / 4), chunky.at(bx, by), 0);
        EXPECT_EQ(split, 0) << "dither " << dither;
        EXPECT_GT(blocks, 1000);
        EXPECT_NE(chunky.px, plain.px);
    }
}

TEST_F(GlTest, thick_fog_hides_the_sky_in_its_own_colour_and_a_clear_night_shows_the_sky) {
    auto room = fixtures::LitRoom(scene());
    // Look out of the room's open near end, up into the sky.
    room.camera->transform().setPosition({0, 1.6f, -3});
    room.camera->transform().setEulerAngles({-30, 180, 0});
    room.camera->clearFlags = CameraClearFlags::Skybox;
    RenderSettings::skybox = Material::GradientSky({0.1f, 0.3f, 0.9f}, {0.6f, 0.7f, 0.9f}, {0.1f, 0.1f, 0.1f});
    Picture clear = Render();
    Rgb top = clear.at(kW / 2, kH - 2);
    EXPECT_GT(top.b, top.r + 40);  // the sky's blue
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogDensity = 0.06f;
    RenderSettings::fogColor = {0.2f, 0.1f, 0.05f, 1};
    Picture foggy = Render();
    EXPECT_TRUE(Same(foggy.at(kW / 2, kH - 2), {51, 26, 13}));
    // A thin fog lets the sky through, fogged only a little.
    RenderSettings::fogDensity = 0.00001f;
    Picture thin = Render();
    EXPECT_TRUE(Same(thin.at(kW / 2, kH - 2), top, 12));
}

TEST_F(GlTest, a_frame_drawn_into_the_window_is_the_frame_drawn_off_screen) {
    auto room = fixtures::LitRoom(scene());
    room.camera->gameObject().AddComponent<RetroStylizer>()->dither = true;
    Picture offscreen = Render();
    pipeline->RenderToWindow(&scene(), kW, kH);
    Picture window;
    ASSERT_TRUE(pipeline->ReadPixels(window.px, window.width, window.height));
    EXPECT_EQ(window.width, kW);
    EXPECT_EQ(window.px, offscreen.px);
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
