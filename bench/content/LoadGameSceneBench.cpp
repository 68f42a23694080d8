// Loading the whole "Game" scene: reading the house's layout, building every
// object with its colliders, meshes and clips, the day cycle's rig, the player
// and Vethra with their sounds, waking the scene, settling its physics and
// loading the navigation mesh from its cache (filled once before timing).
//
// Synthesized sounds come from their disk cache as they do for a player's
// second start; the live clips are forgotten before every load, so each one
// reads them back from disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/GameScene.h"
#include "platform/app/Services.h"
#include "platform/audio/SynthCache.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/store/SettingsStore.h"

namespace {

const char* const kNavCacheDir = "/tmp/hushhouse-bench-nav";
const char* const kSoundCacheDir = "/tmp/hushhouse-bench-sounds";

size_t filesIn(const char* dir) {
    std::error_code ec;
    size_t files = 0;
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        ++files;
    return files;
}

/// Headless services and a fresh in-memory store (first run done, Vovuvad away), as a player has them.
struct Services {
    Services() {
        hh::Log::SetQuiet(true);
        hh::InstallEngineServices(true);
        hh::Input::Reset();
        hh::Input::setScreenSize({1280, 720});
        hh::SettingsStore::SetCurrent(hh::SettingsStore::OpenInMemory());
        hh::Settings::SetInt("2", 1);
        hh::Settings::SetInt("Vovuvad", 2);
    }
    ~Services() {
        hh::SettingsStore::SetCurrent(nullptr);
        hh::ShutdownEngineServices();
        hh::SynthCache::SetDirectory("");
        hh::SynthCache::Reset();
    }
};

bool LoadOnce(size_t& objects, bool& fromCache, bool useNavCache = true) {
    hh::SynthCache::Reset();  // as a new start of the program: no live clips
    hh::Time::Reset();
    hh::Engine engine;
    auto scene = std::make_unique<hh::Scene>("Game", 1);
    scene->BeginBuilding();
    hh::content::BuildGameScene(*scene);
    scene->MarkLoaded();
    objects = scene->objectCount();
    hh::Scene* s = scene.get();
    engine.SetActiveScene(std::move(scene));
    engine.Frame(1.0f / 60);  // the first frame puts every collider into the world
    auto& nav = s->system<hh::NavMeshWorld>();
    hh::NavMeshBuildSettings settings;
    settings.useCache = useNavCache;
    const bool ok = nav.Build(settings);
    fromCache = nav.loadedFromCache();
    return ok;
}

// What the last load did (each load starts the sound counts afresh).
void counters(benchmark::State& state, size_t objects, bool navCached) {
    hh::SynthCache::Stats st = hh::SynthCache::stats();
    state.counters["objects"] = double(objects);
    state.counters["navFromCache"] = navCached ? 1 : 0;
    state.counters["soundsLoaded"] = double(st.loaded);
    state.counters["soundsMade"] = double(st.made);
}

// Argument 0: sounds read from their disk cache; 1: every sound synthesized
// on each load (as before they were kept), to show what the cache saves.
void BM_LoadGameScene(benchmark::State& state) {
    Services services;
    const bool keepSounds = state.range(0) == 0;
    // Both start empty, so the file counts at the end say whether loads hit the caches.
    std::error_code ec;
    std::filesystem::remove_all(kNavCacheDir, ec);
    std::filesystem::remove_all(kSoundCacheDir, ec);
    hh::NavMesh::SetCacheDirectory(kNavCacheDir);
    hh::SynthCache::SetDirectory(keepSounds ? kSoundCacheDir : "");
    size_t objects = 0;
    bool cached = false;
    LoadOnce(objects, cached);  // fills the caches
    for (auto _ : state) {
        if (!LoadOnce(objects, cached)) state.SkipWithError("no navigation mesh");
    }
    counters(state, objects, cached);
    state.counters["navCacheFiles"] = double(filesIn(kNavCacheDir));
    state.counters["soundCacheFiles"] = double(filesIn(kSoundCacheDir));
}
BENCHMARK(BM_LoadGameScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Nothing cached: the navigation mesh built from scratch and every sound synthesized.
void BM_LoadGameSceneUncached(benchmark::State& state) {
    Services services;
    hh::SynthCache::SetDirectory("");
    size_t objects = 0;
    bool cached = false;
    for (auto _ : state) {
        if (!LoadOnce(objects, cached, false)) state.SkipWithError("no navigation mesh");
    }
    counters(state, objects, cached);
}
BENCHMARK(BM_LoadGameSceneUncached)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
