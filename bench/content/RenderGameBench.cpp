// One drawn frame of the "Game" scene as the player sees it at 1280x720:
// the hall with Vethra in it, the house's lamps, fog, the interface, through
// the player's own camera (GL work included: glFinish). The day's wake-up
// runs headless before timing starts. Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>

#include "AwakeGame.h"
#include "hunters/AI_Vethra.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Window.h"

namespace {

void BM_RenderGame(benchmark::State& state) {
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
    {
        hh::RenderPipeline pipeline;
        hh::bench::AwakeGame game;
        hh::Scene* s = game.scene;
        // The player stands in the hall doorway looking in; she searches the ground floor.
        if (hh::GameObject* player = s->Find("Player")) {
            player->transform().setPosition({9.5f, 1, 1.0f});
            player->transform().setEulerAngles({0, 0, 0});
        }
        auto* vethra = s->FindObjectOfType<hh::game::AI_Vethra>();
        if (vethra) vethra->gameObject().transform().setPosition({9.5f, 0, 5.5f});
        for (int i = 0; i < 3; ++i) {
            game.Frame();
            pipeline.Render(s, 1280, 720);  // compile, upload
        }
        glFinish();
        for (auto _ : state) {
            game.Frame();
            pipeline.Render(s, 1280, 720);
            glFinish();
        }
        state.counters["draws"] = pipeline.stats().drawCalls;
        state.counters["instances"] = pipeline.stats().instances;
        state.counters["lights"] = pipeline.stats().lights;
        if (const char* shot = std::getenv("HH_BENCH_SHOT")) pipeline.SaveScreenshot(shot);
    }
}
BENCHMARK(BM_RenderGame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->MinTime(1.0)->ReportAggregatesOnly(true);

}  // namespace
