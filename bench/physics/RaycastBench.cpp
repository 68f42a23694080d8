// The same 1,000 rays against the benchmark house, through the engine's
// physics layer and through a bare btCollisionWorld::rayTest on the same boxes.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "nav/HouseFixture.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace hh;

constexpr int kRays = 1000;
constexpr float kLength = 20.0f;

struct Ray {
    Vector3 origin, direction;
};

// The fixed seed and the static vector give both benchmarks the identical list of rays, without
// which their times and hit counts could not be compared.
const std::vector<Ray>& Rays() {
    static const std::vector<Ray> rays = [] {
        std::mt19937 rng(1234);
        // Origins lie within the outer walls, whose inner faces are at 19.8 m, and between 0.5 m
        // and 8.5 m up, which spans all three storeys.
        std::uniform_real_distribution<float> xz(-19, 19), y(0.5f, 8.5f), d(-1, 1);
        std::vector<Ray> out;
        while (out.size() < kRays) {
            // Halving the vertical part flattens the rays, so more of them run towards walls than
            // into floors.
            Vector3 dir{d(rng), d(rng) * 0.5f, d(rng)};
            // Vectors shorter than 0.1 are drawn again, since normalising one near zero is
            // unreliable. The loop counts accepted rays, so there are still exactly kRays.
            if (dir.sqrMagnitude() < 0.01f) continue;
            out.push_back({{xz(rng), y(rng), xz(rng)}, dir.normalized()});
        }
        return out;
    }();
    return rays;
}

void BM_RaycastEngine(benchmark::State& state) {
    Log::SetQuiet(true);
    Scene scene("House");
    for (const bench::BoxSpec& b : bench::HouseBoxes()) {
        GameObject* o = scene.CreateObject("Box");
        o->transform().setPosition((b.lo + b.hi) * 0.5f);
        o->AddComponent<BoxCollider>()->setSize(b.hi - b.lo);
    }
    PhysicsWorld& world = scene.system<PhysicsWorld>();
    // No engine frame runs here, so the boxes' transforms are passed to the physics world by hand
    // before the first ray.
    world.SyncTransforms();
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : Rays()) {
            RaycastHit hit;
            hits += world.Raycast(r.origin, r.direction, hit, kLength, LayerMask::kEverything);
            benchmark::DoNotOptimize(hit.distance);
        }
    }
    // Average hits for one pass over the rays. It should be read beside the same counter in
    // BM_RaycastBullet: a difference means the two are not answering the same question.
    state.counters["hits"] = double(hits) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RaycastEngine)->Unit(benchmark::kMicrosecond);

void BM_RaycastBullet(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (const bench::BoxSpec& b : bench::HouseBoxes()) {
        // Bullet's box shape takes half extents where BoxCollider takes the full size: the 40 x
        // 0.2 x 40 slab is given as (20, 0.1, 20).
        const Vector3 c = (b.lo + b.hi) * 0.5f, h = (b.hi - b.lo) * 0.5f;
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z)));
        auto o = std::make_unique<btCollisionObject>();
        // The object keeps only a raw pointer to its shape. The shapes are held by unique_ptr, so
        // their addresses stay put while the vector grows.
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
        // Static boxes are masked from pairing with each other. Rays still hit them, because the
        // ray callback's default group is not the static one.
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    }
    world.updateAabbs();
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : Rays()) {
            const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
            const Vector3 e = r.origin + r.direction * kLength;
            const btVector3 to(e.x, e.y, e.z);
            // A new callback for each ray, because it keeps the closest hit fraction found so far,
            // and a reused one would cut the next ray short.
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world.rayTest(from, to, cb);
            hits += cb.hasHit();
            benchmark::DoNotOptimize(cb.m_closestHitFraction);
        }
    }
    state.counters["hits"] = double(hits) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kRays);
    // The objects are declared after the world and so are destroyed before it. They must leave the
    // world first, or its destructor would reach freed objects.
    for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_RaycastBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
