// One drawn frame of the "Game" scene as the player sees it in a 1280x720
// window: the bedroom on waking, its lamp and the house's other lights, fog,
// the interface, through the player's own camera, shown in the window (GL
// work included: glFinish). The day's wake-up runs headless before timing
// starts. Needs a display: run under xvfb-run.
//
// Besides wall time each case reports `all_threads_cpu_ms`: the process's CPU
// time per frame summed over every thread, the software rasterizer's included,
// which is what a frame really costs on a machine without a GPU and what other
// programs on a busy machine disturb least.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "AwakeGame.h"
#include "DrawnFrames.h"
#include "platform/render/RenderPipeline.h"

namespace {

void RenderGame(benchmark::State& state, const std::vector<std::pair<const char*, int>>& settings, const char* shotEnv) {
    auto window = hh::bench::OpenBenchWindow(state);
    if (!window) return;
    {
        hh::RenderPipeline pipeline;
        hh::bench::AwakeGame game(settings);
        hh::Scene* s = game.scene;
        const int w = window->drawableWidth(), h = window->drawableHeight();
        auto frame = [&] {
            game.Frame();
            pipeline.RenderToWindow(s, w, h);
            window->SwapBuffers();
        };
        hh::bench::TimeDrawnFrames(state, frame);
        state.counters["draws"] = pipeline.stats().drawCalls;
        state.counters["instances"] = pipeline.stats().instances;
        state.counters["lights"] = pipeline.stats().lights;
        // HH_BENCH_SHOT / HH_BENCH_SHOT_STYLIZED = file.png keeps a picture of the frame measured
        // (read from the window before its buffers swap).
        if (const char* shot = std::getenv(shotEnv)) {
            pipeline.RenderToWindow(s, w, h);
            pipeline.SaveScreenshot(shot);
        }
    }
}

void BM_RenderGame(benchmark::State& state) { RenderGame(state, {}, "HH_BENCH_SHOT"); }
BENCHMARK(BM_RenderGame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->MinTime(1.0)->ReportAggregatesOnly(true);

// The same frame with the retro stylizer on as the options set it: the first
// palette dithered, at full resolution (the costliest of its settings).
void BM_RenderGameStylized(benchmark::State& state) {
    RenderGame(state, {{"Stylizer", 1}, {"Dithering", 1}, {"Pixelation", 0}}, "HH_BENCH_SHOT_STYLIZED");
}
BENCHMARK(BM_RenderGameStylized)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->MinTime(1.0)->ReportAggregatesOnly(true);

}  // namespace
