// One frame of the "Game" scene as the player plays it, headless: the house,
// the day cycle, the player standing in the hall and Vethra searching with
// her eye testing for the player every frame (physics, navigation, clips and
// audio included). The day's wake-up runs before timing starts.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/GameScene.h"
#include "flow/GameControll.h"
#include "hunters/AI_Vethra.h"
#include "hunters/All_CamSeePlayer.h"
#include "platform/app/Services.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/store/SettingsStore.h"

namespace {

constexpr float kDt = 1.0f / 60;

void BM_GameFrame(benchmark::State& state) {
    hh::Log::SetQuiet(true);
    hh::InstallEngineServices(true);
    hh::NavMesh::SetCacheDirectory("/tmp/hushhouse-bench-nav");
    hh::Input::Reset();
    hh::Input::setScreenSize({1280, 720});
    hh::SettingsStore::SetCurrent(hh::SettingsStore::OpenInMemory());
    hh::Settings::SetInt("2", 1);
    hh::Settings::SetInt("Vovuvad", 2);
    hh::Time::Reset();
    {
        hh::Engine engine;
        auto scene = std::make_unique<hh::Scene>("Game", 1);
        scene->BeginBuilding();
        hh::content::BuildGameScene(*scene);
        scene->MarkLoaded();
        hh::Scene* s = scene.get();
        engine.SetActiveScene(std::move(scene));
        for (int i = 0; i < int(18 / kDt); ++i) engine.Frame(kDt);  // day 1's wake-up: she is switched on at its end
        auto* vethra = s->FindObjectOfType<hh::game::AI_Vethra>();
        if (!vethra) {
            state.SkipWithError("Vethra is not active after the wake-up");
        } else {
            // Argument 0: the same frame with her switched off, to show what she and her eye cost.
            if (state.range(0) == 0) vethra->gameObject().SetActive(false);
            const size_t eyes = s->FindObjectsOfType<hh::game::All_CamSeePlayer>().size();
            for (auto _ : state) engine.Frame(kDt);
            state.counters["eyes"] = double(eyes);
            state.counters["searchPos"] = double(vethra->AllSearchPos.size());
        }
    }
    hh::SettingsStore::SetCurrent(nullptr);
    hh::ShutdownEngineServices();
}
BENCHMARK(BM_GameFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
