// The interface's per-frame costs: the pick under a finger on a menu-sized
// canvas, the event system's frame, and laying out a label in each language.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"

namespace {

using namespace hh;

// A menu-sized interface: `panels` panels of 10 rows, each row an image with a label and a button.
struct Menu {
    Engine engine;
    // Borrowed: the engine owns the scene once SetActiveScene has taken it, so don't use this
    // pointer beyond the Menu's lifetime.
    Scene* scene;
    explicit Menu(int panels) {
        Input::Reset();
        Input::setScreenSize({1280, 720});
        auto s = std::make_unique<Scene>("Bench");
        // Taken before the move below, which leaves s empty.
        scene = s.get();
        engine.SetActiveScene(std::move(s));
        GameObject* canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        for (int p = 0; p < panels; ++p) {
            GameObject* panel = scene->CreateObject("Panel", canvas);
            panel->AddComponent<RectTransform>()->Stretch();
            panel->AddComponent<Image>();
            for (int r = 0; r < 10; ++r) {
                GameObject* row = scene->CreateObject("Row", panel);
                // Rows are 50 high and step down by 60, leaving a gap of 10: row 0 is offset by
                // -40, row 9 by -580.
                row->AddComponent<RectTransform>()->Place({0.5f, 1}, {0, -40.0f - 60.0f * float(r)}, {600, 50});
                row->AddComponent<Image>();
                row->AddComponent<Button>();
                GameObject* label = scene->CreateObject("Label", row);
                label->AddComponent<RectTransform>()->Stretch();
                label->AddComponent<Text>()->text = "Difficulty";
            }
        }
        // Runs one frame during setup, so the scene's first-frame work stays out of the timed
        // loops.
        engine.Frame(1.0f / 60.0f);
    }
};

void BM_PickUnderFinger(benchmark::State& state) {
    Menu menu(int(state.range(0)));
    size_t hits = 0;
    for (auto _ : state) {
        auto r = EventSystem::RaycastAll(*menu.scene, {640, 560});
        hits += r.size();
        benchmark::DoNotOptimize(r.data());
    }
    // Each panel has its own image plus an image and a text for each of 10 rows: 1 + 10 * 2 = 21,
    // so five panels report 105. The canvas and the buttons are not counted.
    state.counters["elements"] = double(state.range(0) * 21);
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PickUnderFinger)->Arg(1)->Arg(5)->Arg(20);

void BM_EventSystemFrameWithTouchAndMouse(benchmark::State& state) {
    Menu menu(5);
    Input::SetMousePosition({640, 500});
    Input::BeginTouch(0, {640, 560});
    for (auto _ : state) {
        Input::BeginFrame();
        // The touch begins once, outside the loop; holding it after each BeginFrame keeps finger 0
        // part of every measured frame.
        Input::HoldTouch(0);
        menu.engine.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_EventSystemFrameWithTouchAndMouse);

void BM_LayoutLabel(benchmark::State& state) {
    if (!FontLibrary::EnsureDefaults()) {
        // Leaves before the timing loop, since font 0 is dereferenced below without a check.
        state.SkipWithError("interface font not installed");
        return;
    }
    const Font& font = *FontLibrary::Get(0);
    const char* texts[] = {"You need the padlock key to open the main door before the fifth day",
                           "我需要一个钥匙才能打开大门", "悪いネズミが君のを盗んだんだ"};
    const char* text = texts[state.range(0)];
    // Lives outside the loop, so each iteration after the first meets an atlas already used by
    // earlier ones.
    GlyphAtlas atlas;
    TextLayoutSettings s;
    s.rect = {0, 0, 400, 200};
    s.pixelEm = 28;
    for (auto _ : state) {
        TextLayout l = LayoutText(font, text, s);
        auto quads = BuildTextQuads(l, font, atlas, 28);
        benchmark::DoNotOptimize(quads.data());
    }
}
BENCHMARK(BM_LayoutLabel)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
