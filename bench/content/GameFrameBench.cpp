// One frame of the "Game" scene as the player plays it, headless: the house,
// the day cycle, the player standing in the hall and Vethra searching with
// her eye testing for the player every frame (physics, navigation, clips and
// audio included). The day's wake-up runs before timing starts.
#include <benchmark/benchmark.h>

#include "AwakeGame.h"
#include "hunters/AI_Vethra.h"
#include "hunters/All_CamSeePlayer.h"

namespace {

void BM_GameFrame(benchmark::State& state) {
    hh::bench::AwakeGame game;
    auto* vethra = game.scene->FindObjectOfType<hh::game::AI_Vethra>();
    if (!vethra) {
        state.SkipWithError("Vethra is not active after the wake-up");
        return;
    }
    // Argument 0: the same frame with her switched off, to show what she and her eye cost.
    if (state.range(0) == 0) vethra->gameObject().SetActive(false);
    const size_t eyes = game.scene->FindObjectsOfType<hh::game::All_CamSeePlayer>().size();
    for (auto _ : state) game.Frame();
    state.counters["eyes"] = double(eyes);
    state.counters["searchPos"] = double(vethra->AllSearchPos.size());
}
BENCHMARK(BM_GameFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
