// A frame of the "Game" scene with a watch of the security cameras running,
// headless: the live camera's eye tests for the player every frame and the
// watch moves on to the next camera every 10 s. The player stands by the
// monitor, out of every camera's view, so the watch runs its full course (a
// new one starts whenever one ends). Argument 0 times the same frames with
// no watch, to show what the watch costs.
#include <benchmark/benchmark.h>

#include "AwakeGame.h"
#include "hazards/SecurityCamerasControll.h"

namespace {

void BM_CamerasWatch(benchmark::State& state) {
    hh::bench::AwakeGame game;
    auto* cams = game.scene->FindObjectOfType<hh::game::SecurityCamerasControll>(true);
    hh::GameObject* player = game.scene->Find("Player");
    if (!cams || !player) {
        state.SkipWithError("the cameras or the player are missing");
        return;
    }
    player->transform().setPosition({15.5f, 1, 8.7f});
    const bool watching = state.range(0) == 1;
    for (auto _ : state) {
        if (watching && !cams->StartCam) cams->StartCams();
        game.Frame();
    }
    state.counters["watch"] = watching ? 1 : 0;
}
// 2000 frames: 33 s of the watch, three of its cameras.
BENCHMARK(BM_CamerasWatch)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
