// A hidden window and a renderer for the GL tests; tests skip without a display.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Window.h"

namespace hh::gltest {

// Opens a hidden 320x180 window, runs a scene in it and hands back each drawn frame as pixels to
// probe. Render() steps the engine by one 60th of a second before drawing, so repeated calls also
// move time on.
struct Rgb {
    int r, g, b;
};

class Picture {
public:
    int width = 0, height = 0;
    std::vector<uint8_t> px;  // RGBA, top row first
    /// x from the left, y from the BOTTOM (as screen points count).
    Rgb at(int x, int y) const {
        // Rows are stored top first, so y = 0 in a 180 high picture reads row 179. Nothing is
        // clamped: x and y must lie inside the picture.
        size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
};

inline bool reddish(Rgb c) { return c.r > 90 && c.r > 2 * c.g && c.r > 2 * c.b; }
// Runs from 0 for black to 765 for white.
inline int brightness(Rgb c) { return c.r + c.g + c.b; }

class GlTest : public ::testing::Test {
protected:
    static constexpr int kW = 320, kH = 180;

    void SetUp() override {
        std::string error;
        WindowOptions o;
        o.hidden = true;
        o.width = kW, o.height = kH;
        o.vsync = 0;
        window = Window::Open(o, error);
        // The skip returns from this function only, so a derived SetUp must check IsSkipped()
        // before it touches the scene.
        if (!window) GTEST_SKIP() << "no display for GL tests: " << error;
        pipeline = std::make_unique<RenderPipeline>();
        if (!pipeline->ok()) GTEST_SKIP() << "the GL context cannot run the renderer";
        Input::Reset();
        Input::setScreenSize({float(kW), float(kH)});
        RenderSettings::Reset();
        Time::Reset();
        engine = std::make_unique<Engine>();
        engine->SetActiveScene(std::make_unique<Scene>("GlFixture"));
    }
    void TearDown() override {
        // Scene and pipeline go before the window, whose GL context their resources may need.
        engine.reset();
        pipeline.reset();
        window.reset();
        RenderSettings::Reset();
    }
    Scene& scene() { return *engine->activeScene(); }
    Picture Render() {
        engine->Frame(1.0f / 60.0f);
        pipeline->Render(&scene(), kW, kH);
        Picture p;
        EXPECT_TRUE(pipeline->ReadPixels(p.px, p.width, p.height));
        return p;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<RenderPipeline> pipeline;
    std::unique_ptr<Engine> engine;
};

}  // namespace hh::gltest
