// Loading the "Game" scene's house: reading the layout, building every object
// with its colliders, meshes and clips, waking the scene and settling its
// physics (the navigation mesh joins this once its module is in).
#include <benchmark/benchmark.h>

#include "content/house/HouseBuilder.h"
#include "content/house/HouseIndex.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"

namespace {

void BM_LoadGameScene(benchmark::State& state) {
    hh::Log::SetQuiet(true);
    size_t objects = 0;
    for (auto _ : state) {
        hh::Engine engine;
        auto scene = std::make_unique<hh::Scene>("Game", 1);
        scene->BeginBuilding();
        hh::content::BuildGameHouse(*scene);
        scene->MarkLoaded();
        objects = scene->objectCount();
        engine.SetActiveScene(std::move(scene));
        engine.Frame(1.0f / 60);  // the first frame puts every collider into the world
        benchmark::DoNotOptimize(engine.activeScene());
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
