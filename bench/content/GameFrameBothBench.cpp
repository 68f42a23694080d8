// One frame of the "Game" scene with both hunters in the house, headless:
// Vethra and Vovuvad (with his shotgun) out on their rounds, their eyes
// testing for the player every frame, his errands and her traps included,
// and a watch of the security cameras running. The player
// stands at the far corner of the snowfield, out of their rounds, so that
// the day goes on.
//
// Argument 1 times it a minute into the day; argument 0 the same frame with
// Vovuvad switched off, to show what he and his eye add.
#include <benchmark/benchmark.h>

#include <string>

#include "AwakeGame.h"
#include "hazards/SecurityCamerasControll.h"
#include "hunters/AI_Vethra.h"
#include "hunters/AI_Vovuvad.h"
#include "hunters/All_CamSeePlayer.h"

namespace {

constexpr double kMinute = 60;
constexpr int kFrames = 2000;

/// Starts a watch of the security cameras, as Vovuvad does at the monitor; false without them.
bool startCameraWatch(hh::Scene& scene) {
    auto* cams = scene.FindObjectOfType<hh::game::SecurityCamerasControll>();
    if (!cams) return false;
    cams->StartCams();
    return true;
}

void BM_GameFrameBoth(benchmark::State& state) {
    hh::bench::AwakeGame game({{"Vethra", 0}, {"Vovuvad", 1}});
    while (hh::Time::time() < kMinute && !game.scene->Find("Player")) game.Frame();
    if (hh::GameObject* player = game.scene->Find("Player")) player->transform().setPosition({45, 0.5f, -27});
    game.PlayUntil(kMinute);
    auto* vethra = game.scene->FindObjectOfType<hh::game::AI_Vethra>();
    auto* vovuvad = game.scene->FindObjectOfType<hh::game::AI_Vovuvad>();
    if (!vethra || !vovuvad) {
        state.SkipWithError("both hunters should be out a minute into the day");
        return;
    }
    if (state.range(0) == 0) vovuvad->gameObject().SetActive(false);
    const bool cameras = startCameraWatch(*game.scene);
    for (auto _ : state) game.Frame();
    state.counters["eyes"] = double(game.scene->FindObjectsOfType<hh::game::All_CamSeePlayer>().size());
    state.counters["cameras"] = cameras ? 1 : 0;
    state.counters["objects"] = double(game.scene->objectCount());
}
BENCHMARK(BM_GameFrameBoth)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
