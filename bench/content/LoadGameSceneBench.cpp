// Loading the "Game" scene's house: reading the layout, building every object
// with its colliders, meshes and clips, waking the scene, settling its physics
// and loading the navigation mesh from its cache (built once before timing).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/house/HouseBuilder.h"
#include "content/house/HouseIndex.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshWorld.h"

namespace {

const char* const kCacheDir = "/tmp/hushhouse-bench-nav";

bool LoadOnce(size_t& objects, bool& fromCache, bool useCache = true) {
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
    hh::NavMeshBuildSettings settings;
    settings.useCache = useCache;
    const bool ok = nav.Build(settings);
    fromCache = nav.loadedFromCache();
    return ok;
}

void BM_LoadGameScene(benchmark::State& state) {
    hh::Log::SetQuiet(true);
    // Starts empty, so the count of files at the end says whether loads hit the cache.
    std::error_code ec;
    std::filesystem::remove_all(kCacheDir, ec);
    hh::NavMesh::SetCacheDirectory(kCacheDir);
    size_t objects = 0;
    bool cached = false;
    LoadOnce(objects, cached);  // fills the cache
    for (auto _ : state) {
        if (!LoadOnce(objects, cached)) state.SkipWithError("no navigation mesh");
    }
    state.counters["objects"] = double(objects);
    state.counters["navFromCache"] = cached ? 1 : 0;
    size_t files = 0;
    for (auto it = std::filesystem::directory_iterator(kCacheDir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        ++files;
    state.counters["cacheFiles"] = double(files);
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same with the navigation mesh built from scratch every time.
void BM_LoadGameSceneUncached(benchmark::State& state) {
    hh::Log::SetQuiet(true);
    size_t objects = 0;
    bool cached = false;
    for (auto _ : state) {
        if (!LoadOnce(objects, cached, false)) state.SkipWithError("no navigation mesh");
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_LoadGameSceneUncached)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
