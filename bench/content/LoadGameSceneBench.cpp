// Loading the "Game" scene's house: reading the layout, building every object
// with its colliders, meshes and clips, waking the scene, settling its physics
// and loading the navigation mesh from its cache (built once before timing).
#include <benchmark/benchmark.h>

#include "content/house/HouseBuilder.h"
#include "content/house/HouseIndex.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshWorld.h"

namespace {

bool LoadOnce(size_t& objects, bool& fromCache) {
    hh::Engine engine;
    auto scene = std::make_unique<hh::Scene>("Game", 1);
    scene->BeginBuilding();
    hh::content::BuildGameHouse(*scene);
    scene->MarkLoaded();
    objects = scene->objectCount();
    hh::Scene* s = scene.get();
    engine.SetActiveScene(std::move(scene));
    engine.Frame(1.0f / 60);  // the first frame puts every collider into the world
    auto& nav = s->system<hh::NavMeshWorld>();
    const bool ok = nav.Build();
    fromCache = nav.loadedFromCache();
    return ok;
}

void BM_LoadGameScene(benchmark::State& state) {
    hh::Log::SetQuiet(true);
    hh::NavMesh::SetCacheDirectory("/tmp/hushhouse-bench-nav");
    size_t objects = 0;
    bool cached = false;
    LoadOnce(objects, cached);  // fills the cache
    for (auto _ : state) {
        if (!LoadOnce(objects, cached)) state.SkipWithError("no navigation mesh");
    }
    state.counters["objects"] = double(objects);
    state.counters["navFromCache"] = cached ? 1 : 0;
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
