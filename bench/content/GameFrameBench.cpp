// One frame of the "Game" scene as the player plays it, headless: the house,
// the day cycle, the player standing in the hall and Vethra searching with
// her eye testing for the player every frame (physics, navigation, clips and
// audio included).
//
// BM_GameFrame times a frame a minute into the day. BM_GameFrameLongDay plays
// on to 40 minutes first: she drops a bear trap now and then and they lie
// where she left them until the day ends (some 33 of them, 21 objects each),
// so the scene has grown by then. A frame of the long day should cost what a
// frame of the short one does.
#include <benchmark/benchmark.h>

#include <memory>

#include "AwakeGame.h"
#include "hunters/AI_Vethra.h"
#include "hunters/All_CamSeePlayer.h"

namespace {

constexpr double kShortDay = 60;
constexpr double kLongDay = 40 * 60;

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

// The player stands far out in the yard, out of her way, so that the day goes on; the short day
// in the same place is the measure the long one is held to.
hh::bench::AwakeGame* playDay(double seconds) {
    auto* game = new hh::bench::AwakeGame();
    if (hh::GameObject* player = game->scene->Find("Player")) player->transform().setPosition({60, 1, 60});
    game->PlayUntil(seconds);
    return game;
}

void BM_GameFrameLongDay(benchmark::State& state) {
    // The long day is played once; each repetition times frames further into it.
    static hh::bench::AwakeGame* longDay = nullptr;
    std::unique_ptr<hh::bench::AwakeGame> shortDay;
    hh::bench::AwakeGame* game = nullptr;
    if (state.range(0) * 60 >= kLongDay) {
        if (!longDay) longDay = playDay(kLongDay);
        game = longDay;
    } else {
        shortDay.reset(playDay(double(state.range(0)) * 60));
        game = shortDay.get();
    }
    if (!game->scene->FindObjectOfType<hh::game::AI_Vethra>()) {
        state.SkipWithError("Vethra is not active at the end of the day's play");
        return;
    }
    for (auto _ : state) game->Frame();
    countScene(state, *game);
}
// Argument: minutes of the day played before timing. The short day must come first: the long
// one keeps its engine to the end, and only one engine runs at a time.
BENCHMARK(BM_GameFrameLongDay)
    ->Arg(1)
    ->Arg(40)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
