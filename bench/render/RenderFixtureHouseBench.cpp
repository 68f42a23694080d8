// One frame of the fixture house (2,000 boxes, 8 lights, fog, the retro
// stylizer and an interface) at 1280x720, GL work included (glFinish).
// Budget: 16.7 ms at the median on Mesa's software renderer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "DrawnFrames.h"
#include "platform/input/Input.h"
#include "platform/render/RenderFixtures.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RetroStylizer.h"
#include "platform/render/Texture.h"

namespace hh {
namespace {

// A stand-in for the interface: buttons, a joystick and two lines of text
// as glyph quads from an alpha atlas, as the canvas draws them.
void DrawInterface(Draw2D& d, const Texture& atlas) {
    for (int i = 0; i < 6; ++i) d.Rect({1280.0f - 140, 60.0f + float(i) * 90, 110, 70}, {1, 1, 1, 0.35f});
    d.Rect({60, 60, 220, 220}, {1, 1, 1, 0.25f});
    d.Rect({130, 130, 80, 80}, {1, 1, 1, 0.5f});
    for (int line = 0; line < 2; ++line)
        for (int c = 0; c < 40; ++c) {
            float u = float(c % 16) / 16.0f;
            d.Rect({400.0f + float(c) * 12, 650.0f - float(line) * 24, 11, 20}, Color::white(), &atlas,
                   {u, 0, u + 1.0f / 16, 1});
        }
}

void BM_RenderFixtureHouse(benchmark::State& state) {
    auto window = bench::OpenBenchWindow(state);
    if (!window) return;
    RenderPipeline pipeline;
    Input::setScreenSize({1280, 720});
    Engine engine;
    engine.SetActiveScene(std::make_unique<Scene>("House"));
    auto house = fixtures::FixtureHouse(*engine.activeScene());
    auto* st = house.camera->gameObject().AddComponent<RetroStylizer>();
    st->dither = true;
    st->SetPaletteIndex(0);
    st->pixelScale = 1;
    Texture2D atlas(256, 16, TextureFormat::Alpha8);
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 16; ++y) atlas.SetPixel(x, y, {1, 1, 1, (x % 16 > 2 && y > 2) ? 1.0f : 0.0f});
    pipeline.interfaceHook = [&](Draw2D& d) { DrawInterface(d, atlas); };
    engine.Frame(1.0f / 60);
    bench::TimeDrawnFrames(state, [&] { pipeline.Render(engine.activeScene(), 1280, 720); });
    state.counters["draws"] = pipeline.stats().drawCalls;
    state.counters["instances"] = pipeline.stats().instances;
    state.counters["lights"] = pipeline.stats().lights;
    // HH_BENCH_SHOT=file.png keeps a picture of the frame measured.
    if (const char* shot = std::getenv("HH_BENCH_SHOT")) pipeline.SaveScreenshot(shot);
}
BENCHMARK(BM_RenderFixtureHouse)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->MinTime(1.0);

}  // namespace
}  // namespace hh
