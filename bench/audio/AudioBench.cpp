// What sound costs per 60 Hz frame: mixing for the card, and the headless
// clock that replaces it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Core.h"

namespace {

using namespace hh;

// One listener and `sources` playing sources that share a single clip. The engine takes ownership
// of the scene, so `scene` is a borrowed pointer, good only while `engine` lives.
struct Room {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Scene* scene;
    explicit Room(int sources) {
        engine->SetActiveScene(std::make_unique<Scene>("Bench"));
        scene = engine->activeScene();
        scene->CreateObject("Main Camera")->AddComponent<AudioListener>();
        AudioClipRef clip = Synth::Clip("Loop", Synth::PinkNoise(2.0f, 0.3f, 1));
        for (int i = 0; i < sources; ++i) {
            GameObject* o = scene->CreateObject("Source");
            // A grid seven wide, by integer division: source 9 lands at x 2, z 1.
            o->transform().setPosition({float(i % 7), 0, float(i / 7)});
            auto* s = o->AddComponent<AudioSource>();
            s->clip = clip;
            // Looping keeps the load steady; a clip that ran out would leave later iterations with
            // less to do.
            s->loop = true;
            s->spatialBlend = i % 2 ? 1.0f : 0.0f;
            s->Play();
        }
    }
};

void BM_MixOneFrame(benchmark::State& state) {
    Room r(int(state.range(0)));
    // Two floats for each of the 735 sample frames, while Render is given the frame count, not the
    // vector's size.
    std::vector<float> out(735 * 2);  // 1/60 s at 44100 Hz
    for (auto _ : state) {
        AudioMixer::Render(*r.scene, out.data(), 735, 44100);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneFrame)->Arg(8)->Arg(32);

void BM_HeadlessClockOneFrame(benchmark::State& state) {
    Room r(int(state.range(0)));
    auto& sys = r.scene->system<AudioSystem>();
    for (auto _ : state) sys.Tick(1.0 / 60.0);
}
BENCHMARK(BM_HeadlessClockOneFrame)->Arg(32)->Arg(256);

}  // namespace
