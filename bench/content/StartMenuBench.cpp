// From nothing to a menu that takes a tap: building the "Menu" scene (the
// set, the seven pages with every option row, the first-run defaults written
// to a fresh store) and its first two frames, in which the version check
// (passed earlier in the run: its one-second wait is a wait, not work) lets
// the controller start, prime every row and apply every stored setting.
#include <benchmark/benchmark.h>

#include "content/Scenes.h"
#include "menu/CheckUpdate.h"
#include "menu/MenuControll.h"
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
    hh::game::CheckUpdate::IsCheck = true;
    for (auto _ : state) {
        hh::SettingsStore::SetCurrent(hh::SettingsStore::OpenInMemory());
        hh::Input::Reset();
        hh::Engine engine;
        if (!hh::SceneManager::LoadNow(engine, "Menu")) state.SkipWithError("no menu");
        engine.Frame(1.0f / 60);
        state.PauseTiming();
        if (!engine.activeScene() || engine.activeScene()->name() != "Menu") state.SkipWithError("menu not active");
        auto* menu = engine.activeScene()->FindObjectOfType<hh::game::MenuControll>();
        if (!menu || !menu->operation) state.SkipWithError("the menu controller did not start");
        state.counters["objects"] = double(engine.activeScene()->objectCount());
        engine.SetActiveScene(nullptr);
        state.ResumeTiming();
    }
    hh::SettingsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_StartMenu)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
