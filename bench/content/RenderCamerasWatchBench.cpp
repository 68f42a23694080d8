// One drawn frame of the "Game" scene in a 1280x720 window, as BM_RenderGame
// draws it, with and without a watch of the security cameras running: the
// live camera draws the house into its 128x128 picture every frame on top of
// the player's own view. Needs a display: run under xvfb-run. Reports the
// process's CPU time per frame over all threads (`all_threads_cpu_ms`).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <string>

#include "AwakeGame.h"
#include "hazards/SecurityCamerasControll.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Window.h"

namespace {

double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Argument: 1 with a watch running (camera 0, the hall), 0 without.
void BM_RenderCamerasWatch(benchmark::State& state) {
    std::string error;
    hh::WindowOptions o;
    o.hidden = true;
    o.width = 1280, o.height = 720;
    o.vsync = 0;
    auto window = hh::Window::Open(o, error);
    if (!window) {
        state.SkipWithError(("no display (run under xvfb-run): " + error).c_str());
        return;
    }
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
    for (int i = 0; i < 3; ++i) frame();  // compile, upload
    glFinish();
    const double cpu0 = processCpuSeconds();
    for (auto _ : state) {
        frame();
        glFinish();
    }
    state.counters["all_threads_cpu_ms"] = (processCpuSeconds() - cpu0) * 1000.0 / double(state.iterations());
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
