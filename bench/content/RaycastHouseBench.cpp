// 10 m rays from inside the real house, as hunters' eyes, door rays and the
// player's hand cast them: 20,000 rays from points spread over every room of
// every storey, in all directions, through the engine's physics layer.
//
// Argument 1 answers static boxes with the exact ray-box test; argument 0
// sends every ray down Bullet's general path, for comparison in one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "content/house/HouseBuilder.h"
#include "content/house/HouseIndex.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace hh;

constexpr int kRays = 20000;
constexpr float kLength = 10.0f;

struct Ray {
    Vector3 origin, direction;
};

// Picks the rays before timing starts. The fixed seed gives both benchmark arguments the same
// rays, so their times compare directly. Empty when no room qualifies.
std::vector<Ray> raysInRooms(const content::HouseIndex& house) {
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> unit(0, 1), d(-1, 1);
    std::vector<const content::HouseRoom*> rooms;
    // Points keep 0.4 m from each wall, so a room must be wider than 0.8 m both ways. The storey
    // check lets the loop below dereference its lookup.
    for (const auto& r : house.rooms)
        if (house.storey(r.storey) && r.x1 - r.x0 > 0.8f && r.z1 - r.z0 > 0.8f) rooms.push_back(&r);
    std::vector<Ray> out;
    if (rooms.empty()) return out;
    while (out.size() < size_t(kRays)) {
        // Rooms take turns by accepted rays, so a rejected direction retries the same room and the
        // shares differ by one at most.
        const content::HouseRoom& room = *rooms[out.size() % rooms.size()];
        const content::HouseStorey& storey = *house.storey(room.storey);
        Vector3 dir{d(rng), d(rng), d(rng)};
        // Keeping only vectors inside the unit ball makes directions even; the cube's corners
        // would otherwise be favoured. Those shorter than 0.1 go too, as they normalize poorly.
        if (dir.sqrMagnitude() < 0.01f || dir.sqrMagnitude() > 1) continue;
        // A room from x 2 to 6 gives x from 2.4 to 5.6; a storey 3 m high gives heights from 0.2
        // to 2.7 above its floor.
        const Vector3 at{room.x0 + 0.4f + unit(rng) * (room.x1 - room.x0 - 0.8f),
                         storey.y + 0.2f + unit(rng) * (storey.height - 0.5f),
                         room.z0 + 0.4f + unit(rng) * (room.z1 - room.z0 - 0.8f)};
        out.push_back({at, dir.normalized()});
    }
    return out;
}

void BM_RaycastHouse(benchmark::State& state) {
    Log::SetQuiet(true);
    Time::Reset();
    Engine engine;
    auto built = std::make_unique<Scene>("Game", 1);
    built->BeginBuilding();
    content::BuildGameHouse(*built);
    built->MarkLoaded();
    Scene* scene = built.get();
    engine.SetActiveScene(std::move(built));
    engine.Frame(1.0f / 60);
    PhysicsWorld& world = scene->system<PhysicsWorld>();
    world.setExactBoxRays(state.range(0) != 0);
    const std::vector<Ray> rays = raysInRooms(scene->system<content::HouseIndex>());
    if (rays.empty()) {
        state.SkipWithError("the house has no rooms");
        return;
    }
    // Once is enough, as no frame runs and nothing moves during the timed loop.
    world.SyncTransforms();
    size_t hits = 0;
    for (auto _ : state) {
        for (const Ray& r : rays) {
            RaycastHit hit;
            hits += world.Raycast(r.origin, r.direction, hit, kLength, Physics::kDefaultRaycastLayers);
            benchmark::DoNotOptimize(hit.distance);
        }
    }
    // `hits` adds up over all iterations, so it is divided by both counts: 45,000 hits in 3
    // iterations of 20,000 rays give 0.75.
    state.counters["hitShare"] = double(hits) / double(state.iterations()) / double(rays.size());
    state.counters["colliders"] = double(world.colliders().size());
    // The rate is millions of rays per second, and its inverse is microseconds per ray: 10
    // iterations make 0.2 million rays, which over 0.4 s is 0.5, inverted to 2.
    state.counters["perRay_us"] =
        benchmark::Counter(double(state.iterations()) * double(rays.size()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(rays.size()));
}
BENCHMARK(BM_RaycastHouse)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
