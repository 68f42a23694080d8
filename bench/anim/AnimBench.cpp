// What clips cost per frame: the house's doors, hunters and creatures sampled
// by the animation system.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/anim/Anim.h"
#include "platform/core/Core.h"

namespace {

using namespace hh;

// `players` objects, each with a child "Leaf" and a walk clip on it (rotation and
// position) plus an event; half of them cross-fade between two clips.
struct House {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Scene* scene;
    explicit House(int players) {
        engine->SetActiveScene(std::make_unique<Scene>("Bench"));
        scene = engine->activeScene();
        auto walk = std::make_shared<AnimationClip>("Walk", 1.0f, WrapMode::Loop);
        walk->eulerRotation("Leaf", {{0, {0, 0, 0}}, {0.5f, {0, 30, 0}}, {1, {0, 0, 0}}})
            .position("", {{0, {0, 0, 0}}, {1, {0, 0.1f, 0}}}, Interp::Smooth);
        auto idle = std::make_shared<AnimationClip>("idle", 2.0f, WrapMode::Loop);
        idle->eulerRotation("Leaf", {{0, {0, 0, 0}}, {2, {0, 10, 0}}});
        for (int i = 0; i < players; ++i) {
            GameObject* o = scene->CreateObject("Hunter");
            scene->CreateObject("Leaf", o);
            auto* a = o->AddComponent<Animation>();
            a->AddClip(walk);
            a->AddClip(idle);
            a->Play("Walk");
            if (i % 2) a->CrossFade("idle", 1e6f);  // held mid-fade: two clips blended every frame
        }
    }
};

void BM_AnimationSystemFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    House h(int(state.range(0)));
    auto& sys = h.scene->system<AnimationSystem>();
    for (auto _ : state) sys.OnAnimate(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimationSystemFrame)->Arg(16)->Arg(128);

}  // namespace
