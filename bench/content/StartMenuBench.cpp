// From nothing to a menu that takes a tap: building the "Menu" scene (the
// set, the interface, the first-run defaults written to a fresh store) and
// its first frame, in which the game scene starts loading in the background.
#include <benchmark/benchmark.h>

#include "content/Scenes.h"
#include "platform/app/SceneManager.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/store/SettingsStore.h"

namespace {

void BM_StartMenu(benchmark::State& state) {
    hh::Log::SetQuiet(true);
    hh::NavMesh::SetCacheDirectory("/tmp/hushhouse-bench-nav");
    hh::content::RegisterScenes();
    for (auto _ : state) {
        hh::SettingsStore::SetCurrent(hh::SettingsStore::OpenInMemory());
        hh::Input::Reset();
        hh::Engine engine;
        if (!hh::SceneManager::LoadNow(engine, "Menu")) state.SkipWithError("no menu");
        engine.Frame(1.0f / 60);
        if (!engine.activeScene() || engine.activeScene()->name() != "Menu") state.SkipWithError("menu not active");
        state.counters["objects"] = double(engine.activeScene()->objectCount());
        state.PauseTiming();
        engine.SetActiveScene(nullptr);
        state.ResumeTiming();
    }
    hh::SettingsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_StartMenu)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
