// The engine core's costs: a frame's bare overhead, lookups, copies, routines.
#include <benchmark/benchmark.h>

#include "platform/core/Core.h"

using namespace hh;

namespace {

// The empty Update override still gives the scene a method to call on each component, so the frame
// time is the cost of reaching components and not of work inside them.
class Idle : public Component {
    HH_COMPONENT(Idle)
public:
    void Update() override {}
};
HH_REFLECT(Idle) {}

// Carries one reference to an object, one to a component and a plain value, so copying it
// exercises each of these kinds of field.
class Holder : public Component {
    HH_COMPONENT(Holder)
public:
    Ref<GameObject> other;
    Ref<Holder> peer;
    float value = 1;
};
HH_REFLECT(Holder) {
    HH_FIELD(other);
    HH_FIELD(peer);
    HH_FIELD(value);
}

class Waiter : public Component {
    HH_COMPONENT(Waiter)
public:
    Routine Loop() {
        // The loop has no exit, so a started routine is waiting again after each resume and the
        // number resumed stays at 1,000 in every iteration.
        for (;;) co_await NextFrame();
    }
};
HH_REFLECT(Waiter) {}

// One frame of 1,000 enabled components that do nothing.
void BM_FrameIdleComponents(benchmark::State& state) {
    Engine engine;
    engine.SetActiveScene(std::make_unique<Scene>("Bench"));
    Scene& s = *engine.activeScene();
    for (int i = 0; i < 1000; ++i) s.CreateObject("o" + std::to_string(i))->AddComponent<Idle>();
    // One untimed frame first keeps the work of a component's first frame out of the measurement.
    engine.Frame(1.0f / 60);
    for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameIdleComponents);

// A lookup by name in a scene of `range` objects.
void BM_FindByName(benchmark::State& state) {
    Engine engine;
    engine.SetActiveScene(std::make_unique<Scene>("Bench"));
    Scene& s = *engine.activeScene();
    int n = int(state.range(0));
    for (int i = 0; i < n; ++i) s.CreateObject("Object_" + std::to_string(i));
    std::string name = "Object_" + std::to_string(n / 2);
    for (auto _ : state) benchmark::DoNotOptimize(s.Find(name));
}
BENCHMARK(BM_FindByName)->Arg(100)->Arg(10000);

// Copying a template of 20 objects with 3 components each, then letting it go.
void BM_InstantiateTemplate20x3(benchmark::State& state) {
    Engine engine;
    engine.SetActiveScene(std::make_unique<Scene>("Bench"));
    Scene& s = *engine.activeScene();
    GameObject* root = s.CreateObject("Template");
    root->SetActive(false);
    std::vector<GameObject*> parts{root};
    // Builds a tree with up to three children per part: Parts 1 and 2 hang under the root, Parts 3
    // to 5 under Part1, Part19 under Part6. The parent's index i / 3 is below i, so the parent
    // already exists.
    for (int i = 1; i < 20; ++i) parts.push_back(s.CreateObject("Part" + std::to_string(i), parts[size_t(i / 3)]));
    for (GameObject* p : parts) {
        auto* a = p->AddComponent<Holder>();
        p->AddComponent<Holder>()->peer = a;
        p->AddComponent<Idle>();
        a->other = parts[0];
    }
    for (auto _ : state) {
        GameObject* c = s.Instantiate(*root, {1, 0, 0}, Quaternion::identity());
        benchmark::DoNotOptimize(c);
        // The clock stops here, so only Instantiate is timed. No engine frame runs in this loop,
        // so EndOfFrame is called by hand after Destroy.
        state.PauseTiming();
        s.Destroy(c);
        s.EndOfFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate20x3);

// Resuming 1,000 routines that each wait one frame; reported per routine.
void BM_RoutineResume(benchmark::State& state) {
    Engine engine;
    engine.SetActiveScene(std::make_unique<Scene>("Bench"));
    Scene& s = *engine.activeScene();
    for (int i = 0; i < 1000; ++i) {
        auto* w = s.CreateObject("w")->AddComponent<Waiter>();
        w->StartCoroutine(w->Loop());
    }
    for (auto _ : state) {
        // The frame counter is advanced by hand because the loop calls ResumeRoutines directly,
        // leaving the rest of an engine frame out of the time.
        Time::state().frameCount++;
        s.ResumeRoutines();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RoutineResume);

}  // namespace
