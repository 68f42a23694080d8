// What the game's spine costs per frame: the first "Game" scene (controller,
// helpers, music, stopwatch, frame counter, interface, clips) during the
// wake-up and once the player has control, and the settings applied at start.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/flow/FlowFixture.h"
#include "flow/GameControll.h"
#include "flow/HutingMusic.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"

using namespace hh;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct FlowScene {
    Engine engine;
    game::GameControll* gc = nullptr;

    explicit FlowScene(bool timer) {
        Log::SetSink([](LogLevel, const std::string&) {});
        Input::Reset();
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Settings::SetInt("2", 1);
        Settings::SetInt("Timer", timer ? 1 : 0);
        auto s = std::make_unique<Scene>("Game", 1);
        content::BuildFlowFixture(*s);
        engine.SetActiveScene(std::move(s));
        gc = engine.activeScene()->FindObjectOfType<game::GameControll>(true);
    }
    ~FlowScene() {
        engine.SetActiveScene(nullptr);
        SettingsStore::SetCurrent(nullptr);
        Log::SetSink(nullptr);
    }
    void Frame() {
        Input::BeginFrame();
        engine.Frame(kDt);
    }
};

// One frame during day 1's wake-up: titles and the black screen fading, the bed view turning.
void BM_FrameDuringWakeUp(benchmark::State& state) {
    FlowScene f(true);
    for (int i = 0; i < 60 * 7; ++i) f.Frame();  // into the long look from the bed
    for (auto _ : state) f.Frame();
}
BENCHMARK(BM_FrameDuringWakeUp);

// One frame of play: stopwatch, frame counter, chase music fading, the pause check.
void BM_FrameInPlay(benchmark::State& state) {
    FlowScene f(true);
    for (int i = 0; i < 60 * 18; ++i) f.Frame();
    if (auto* music = f.engine.activeScene()->FindObjectOfType<game::HutingMusic>()) music->MStart();
    for (auto _ : state) f.Frame();
}
BENCHMARK(BM_FrameInPlay);

// Applying every stored setting to the scene, as the controller does when the scene starts.
void BM_SetGameData(benchmark::State& state) {
    FlowScene f(false);
    f.Frame();
    for (auto _ : state) {
        f.gc->SetGameData();
        state.PauseTiming();
        f.gc->StopAllCoroutines();
        f.Frame();  // the scene sweeps stopped routines at the frame's end
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SetGameData);

}  // namespace
