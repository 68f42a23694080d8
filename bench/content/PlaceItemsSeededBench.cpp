// One seeded placement of the whole house with every option on: the
// generator seeded, the special places, every other item to a free place,
// the security key (Vovuvad away), the supply box and the extra-lock key,
// each copy with a random outline colour. Between rounds the copies go and
// the places get their names back; only the placement is timed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/GameScene.h"
#include "platform/app/Services.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/store/SettingsStore.h"
#include "player/ItemsManager.h"
#include "player/ItemsSpawnManager.h"

namespace {

using hh::GameObject;
using hh::Ref;

struct Place {
    Ref<GameObject> object;
    std::string name;
};

void BM_PlaceItemsSeeded(benchmark::State& state) {
    hh::Log::SetQuiet(true);
    hh::InstallEngineServices(true);
    hh::NavMesh::SetCacheDirectory("/tmp/hushhouse-bench-nav");
    hh::Input::Reset();
    hh::SettingsStore::SetCurrent(hh::SettingsStore::OpenInMemory());
    for (auto [key, value] : {std::pair{"2", 1},
                              {"RSeed", 1},
                              {"Seed", 20240},
                              {"Outline", 5},
                              {"ExtraLocks", 1},
                              {"Diff", 4},
                              {"Vovuvad", 2}})
        hh::Settings::SetInt(key, value);
    hh::Time::Reset();
    {
        hh::Engine engine;
        auto built = std::make_unique<hh::Scene>("Game", 1);
        built->BeginBuilding();
        hh::content::BuildGameScene(*built);
        built->MarkLoaded();
        hh::Scene* scene = built.get();
        engine.SetActiveScene(std::move(built));

        auto* spawn = scene->FindObjectOfType<hh::game::ItemsSpawnManager>(true);
        auto* items = scene->FindObjectOfType<hh::game::ItemsManager>(true);
        const std::vector<bool> sceneAllItem = spawn->AllItem;
        std::vector<Place> places;
        for (auto* list : {&spawn->All_SPRandomPos, &spawn->All_RandomPos, &spawn->All_RandomSpawnSecurityPos,
                           &spawn->All_RandomSpawnExtraLockKeyPos})
            for (const auto& p : *list) places.push_back({p, p->name()});
        engine.Frame(1.0f / 60);  // the scene starts: its own placement runs once

        size_t copies = 0;
        for (auto _ : state) {
            state.PauseTiming();
            for (GameObject* c : items->SpanwPos->children()) scene->Destroy(c);
            for (auto& p : places) {
                for (GameObject* c : p.object->children()) scene->Destroy(c);
                p.object->setName(p.name);
            }
            spawn->AllItem = sceneAllItem;
            engine.Frame(1.0f / 60);
            for (auto& b : spawn->All_RandomBox) b->SetActive(false);
            state.ResumeTiming();

            spawn->SpawnWithSeed();

            state.PauseTiming();
            copies = items->SpanwPos->children().size();
            state.ResumeTiming();
        }
        state.counters["copies"] = double(copies);
        state.counters["places"] = double(places.size());
    }
    hh::SettingsStore::SetCurrent(nullptr);
    hh::ShutdownEngineServices();
}
BENCHMARK(BM_PlaceItemsSeeded)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
