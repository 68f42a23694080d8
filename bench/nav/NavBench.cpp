// Navigation costs on the benchmark house: 8 agents walking it through the
// engine's agents and through a bare dtCrowd::update on the same mesh, and the
// build of its mesh with and without the cache.
#include <benchmark/benchmark.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "nav/HouseFixture.h"
#include "platform/core/Core.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"

namespace {

using namespace hh;

constexpr int kAgents = 8;
// At the 3.5 m/s top speed set for the bare crowd, 6 s covers at most 21 m, while the closest pair
// of start and goal is about 24 m apart. More steps or closer goals would let agents arrive and
// stand idle in the timed part.
constexpr int kSteps = 300;  // 6 s of walking: nobody arrives
constexpr float kStep = 0.02f;

// Ground-floor rooms on one side of the house to rooms on the other.
const Vector3 kStarts[kAgents] = {{-15, 0, -15}, {-15, 0, -5}, {-15, 0, 5}, {-15, 0, 15},
                                  {-5, 0, -15},  {-5, 0, 15},  {-12, 0, 0}, {-18, 0, 10}};
// Paired with kStarts by index, so both arrays must keep the same order. Most pairs also swap
// sides in z, which makes the walkers' routes cross.
const Vector3 kGoals[kAgents] = {{15, 0, 15}, {15, 0, 5}, {15, 0, -5}, {15, 0, -15},
                                 {5, 0, 15},  {5, 0, -15}, {12, 0, 2}, {18, 0, -10}};

struct TempCache {
    std::string dir;
    TempCache() {
        char t[] = "/tmp/hh-nav-bench-XXXXXX";
        // mkdtemp overwrites the X characters in place, so the template has to be a writable array
        // and not a string literal.
        dir = mkdtemp(t);
        NavMesh::SetCacheDirectory(dir);
    }
    ~TempCache() {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, which matters in a
        // destructor.
        std::filesystem::remove_all(dir, ec);
    }
};
// The directory is made on the first call and shared by the benchmarks of this process until exit.
// Each benchmark calls this before it builds a mesh, so the cache path is already set by then.
TempCache& cache() {
    static TempCache c;
    return c;
}

// Turns corner pairs into centre and size: the ground slab from (-20, -0.2, -20) to (20, 0, 20)
// becomes a box at (0, -0.1, 0) of size (40, 0.2, 40).
void AddHouse(Scene& scene) {
    for (const bench::BoxSpec& b : bench::HouseBoxes()) {
        GameObject* o = scene.CreateObject("Box");
        o->transform().setPosition((b.lo + b.hi) * 0.5f);
        o->AddComponent<BoxCollider>()->setSize(b.hi - b.lo);
    }
}

void BM_CrowdEngine(benchmark::State& state) {
    cache();
    Log::SetQuiet(true);
    Scene scene("House");
    AddHouse(scene);
    NavMeshWorld& nav = scene.system<NavMeshWorld>();
    if (!nav.Build()) {
        state.SkipWithError("no mesh");
        return;
    }
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) agents.push_back(scene.CreateObject("Walker")->AddComponent<NavMeshAgent>());
    double walked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kAgents; ++i) {
            // Every iteration puts the walkers back before giving them their goals, so each one
            // times the same stretch of the walk from the same places.
            agents[size_t(i)]->Warp(kStarts[i]);
            agents[size_t(i)]->SetDestination(kGoals[i]);
        }
        state.ResumeTiming();
        // Steps the navigation system directly, so the time holds no rendering, component updates
        // or other parts of an engine frame.
        for (int s = 0; s < kSteps; ++s) nav.OnFixedStep(kStep);
        state.PauseTiming();
        // This is the straight-line distance from the start, not the length of the path. Compare
        // it with the same counter in BM_CrowdDetour to see whether both crowds got equally far.
        for (int i = 0; i < kAgents; ++i) walked += Vector3::Distance(agents[size_t(i)]->transform().position(), kStarts[i]);
        state.ResumeTiming();
    }
    state.counters["m_walked_per_agent"] = walked / double(state.iterations()) / kAgents;
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_CrowdEngine)->Unit(benchmark::kMicrosecond);

void BM_CrowdDetour(benchmark::State& state) {
    cache();
    Log::SetQuiet(true);
    Scene scene("House");
    AddHouse(scene);
    NavMeshBuildSettings settings;
    // Runs the builder's stages one by one, from colliders to tiles to mesh, to get a mesh that a
    // crowd can use without any NavMeshWorld or NavMeshAgent.
    nav_detail::Geometry g = nav_detail::CollectGeometry(scene, settings.layerMask);
    nav_detail::TileData tiles;
    if (!nav_detail::BuildTiles(g, settings, tiles)) {
        state.SkipWithError("no tiles");
        return;
    }
    std::unique_ptr<nav_detail::MeshData> mesh = nav_detail::MakeMesh(tiles, settings);
    dtCrowd* crowd = dtAllocCrowd();
    // The second argument is the largest agent radius the crowd will accept, so it must stay at or
    // above p.radius.
    crowd->init(NavMeshWorld::kMaxAgents, 1.0f, mesh->mesh);
    dtCrowdAgentParams p{};
    p.radius = 0.5f;
    p.height = 2.0f;
    p.maxAcceleration = 8.0f;
    p.maxSpeed = 3.5f;
    // With a radius of 0.5 m, neighbours and walls are considered within 6 m, and the path is
    // optimised over up to 15 m.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.separationWeight = 2;
    int idx[kAgents];
    double walked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kAgents; ++i) {
            const float start[3] = {kStarts[i].x, kStarts[i].y, kStarts[i].z};
            // The crowd has no call to move an agent elsewhere, so agents are added at their
            // starts in each iteration and removed at its end.
            idx[i] = crowd->addAgent(start, &p);
            const float goal[3] = {kGoals[i].x, kGoals[i].y, kGoals[i].z};
            const float ext[3] = {2, 4, 2};
            dtPolyRef ref = 0;
            float nearest[3];
            // A move target needs a polygon and a point on it, so the goal is first snapped to the
            // mesh, searching 2 m to each side and 4 m up and down.
            mesh->query->findNearestPoly(goal, ext, crowd->getFilter(0), &ref, nearest);
            crowd->requestMoveTarget(idx[i], ref, nearest);
        }
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) crowd->update(kStep, nullptr);
        state.PauseTiming();
        for (int i = 0; i < kAgents; ++i) {
            // npos points into the crowd's own agent storage, so it is read before removeAgent
            // releases the slot.
            const float* q = crowd->getAgent(idx[i])->npos;
            walked += Vector3::Distance({q[0], q[1], q[2]}, kStarts[i]);
            crowd->removeAgent(idx[i]);
        }
        state.ResumeTiming();
    }
    state.counters["m_walked_per_agent"] = walked / double(state.iterations()) / kAgents;
    state.SetItemsProcessed(state.iterations() * kSteps);
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_CrowdDetour)->Unit(benchmark::kMicrosecond);

void BM_NavMeshBuild(benchmark::State& state) {
    cache();
    Log::SetQuiet(true);
    Scene scene("House");
    AddHouse(scene);
    NavMeshWorld& nav = scene.system<NavMeshWorld>();
    NavMeshBuildSettings s;
    s.useCache = state.range(0) != 0;
    // An untimed build first, so that with Arg(1) the first timed build can also find its tiles on
    // disk.
    if (s.useCache) nav.Build(s);  // fills the cache
    for (auto _ : state) {
        if (!nav.Build(s)) state.SkipWithError("build failed");
    }
    state.counters["polygons"] = nav.polygonCount();
    // Reports how the last build got its mesh, which shows whether the "cached" label really
    // holds.
    state.counters["from_cache"] = nav.loadedFromCache();
    state.SetLabel(s.useCache ? "cached" : "no cache");
}
BENCHMARK(BM_NavMeshBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
