// One drawn frame of the "Game" scene in a 1280x720 window, as BM_RenderGame
// draws it, with and without a watch of the security cameras running: the
// live camera draws the house into its 128x128 picture every frame on top of
// the player's own view. Needs a display: run under xvfb-run. Reports the
// process's CPU time per frame over all threads (`all_threads_cpu_ms`).
#include <benchmark/benchmark.h>

#include "AwakeGame.h"
#include "DrawnFrames.h"
#include "hazards/SecurityCamerasControll.h"
#include "platform/render/RenderPipeline.h"

namespace {

// Argument: 1 with a watch running (camera 0, the hall), 0 without.
void BM_RenderCamerasWatch(benchmark::State& state) {
    auto window = hh::bench::OpenBenchWindow(state);
    if (!window) return;
    hh::RenderPipeline pipeline;
    hh::bench::AwakeGame game;
    auto* cams = game.scene->FindObjectOfType<hh::game::SecurityCamerasControll>(true);
    if (!cams) {
        state.SkipWithError("the cameras are missing");
        return;
    }
    const bool watching = state.range(0) == 1;
    const int w = window->drawableWidth(), h = window->drawableHeight();
    auto frame = [&] {
        // Camera 0 stays live: each frame restarts its turn.
        if (watching && !cams->StartCam) cams->StartCams();
        cams->PerCamShowTime = 0;
        game.Frame();
        pipeline.RenderToWindow(game.scene, w, h);
        window->SwapBuffers();
    };
    hh::bench::TimeDrawnFrames(state, frame);
    state.counters["cameras"] = pipeline.stats().cameras;
    state.counters["draws"] = pipeline.stats().drawCalls;
}
BENCHMARK(BM_RenderCamerasWatch)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->MinTime(1.0)
    ->ReportAggregatesOnly(true);

}  // namespace
