// One frame of the "Game" scene as the player plays it, headless: the house,
// the day cycle, the player standing in the hall and Vethra searching with
// her eye testing for the player every frame (physics, navigation, clips and
// audio included).
//
// BM_GameFrame times a frame a minute into the day. BM_GameFrameLongDay plays
// on for up to an hour first: she drops a bear trap now and then and they lie
// where she left them until the day ends (some 25 of them by 40 minutes and
// 40 by the hour, 21 objects each), so the scene has grown by then. A frame of the long day
// should cost what a frame of the first minute does.
#include <benchmark/benchmark.h>

#include "AwakeGame.h"
#include "hunters/AI_Vethra.h"
#include "hunters/All_CamSeePlayer.h"

namespace {

constexpr double kShortDay = 60;

void countScene(benchmark::State& state, hh::bench::AwakeGame& game) {
    state.counters["objects"] = double(game.scene->objectCount());
    state.counters["traps"] = double(game.scene->FindAllByName("BearTrap").size());
    state.counters["gameSeconds"] = hh::Time::time();
}

void BM_GameFrame(benchmark::State& state) {
    hh::bench::AwakeGame game;
    game.PlayUntil(kShortDay);
    auto* vethra = game.scene->FindObjectOfType<hh::game::AI_Vethra>();
    if (!vethra) {
        state.SkipWithError("Vethra is not active a minute into the day");
        return;
    }
    // Argument 0: the same frame with her switched off, to show what she and her eye cost.
    if (state.range(0) == 0) vethra->gameObject().SetActive(false);
    const size_t eyes = game.scene->FindObjectsOfType<hh::game::All_CamSeePlayer>().size();
    for (auto _ : state) game.Frame();
    state.counters["eyes"] = double(eyes);
    state.counters["searchPos"] = double(vethra->AllSearchPos.size());
    countScene(state, game);
}
// A fixed count of frames (33 s of play) keeps each timing close to the moment it is named after.
constexpr int kFrames = 2000;

BENCHMARK(BM_GameFrame)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The player stands at the far corner of the snowfield, out of her rounds (and inside the
// grounds: past their edge the reset floor puts him back in bed), so that the day goes on; the
// first minute in the same place is the measure the longer days are held to.
void BM_GameFrameLongDay(benchmark::State& state) {
    hh::bench::AwakeGame game;
    while (hh::Time::time() < 60 && !game.scene->Find("Player")) game.Frame();
    if (hh::GameObject* player = game.scene->Find("Player")) player->transform().setPosition({45, 0.5f, -27});
    game.PlayUntil(double(state.range(0)) * 60);
    if (!game.scene->FindObjectOfType<hh::game::AI_Vethra>()) {
        state.SkipWithError("Vethra is not active at the end of the day's play");
        return;
    }
    for (auto _ : state) game.Frame();
    countScene(state, game);
}
// Argument: minutes of the day played before timing.
BENCHMARK(BM_GameFrameLongDay)
    ->Arg(1)
    ->Arg(20)
    ->Arg(40)
    ->Arg(60)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
