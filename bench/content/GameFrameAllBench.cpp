// One frame of the "Game" scene with every hunter and creature in the house
// at once, headless: each hunter in its armed variant, every creature the
// options can add, and then every creature controller of the scene (every
// component whose type is named "AI_...") switched on with its object, so
// that a hunter or creature added to the house later is counted without a
// change here. The player stands at the far corner of the snowfield, so no
// capture ends the day; their eyes still test for him every frame.
#include <benchmark/benchmark.h>

#include <string_view>
#include <utility>
#include <vector>

#include "AwakeGame.h"
#include "flow/SettingsKeys.h"

namespace {

// Each hunter in its armed variant, and each optional creature on: the options that decide who is
// in the house. A key the game does not know (yet) is left out.
constexpr std::pair<const char*, int> kEveryone[] = {{"Vethra", 1}, {"Vovuvad", 1}, {"Rat", 1}};

std::vector<std::pair<const char*, int>> everyoneOn() {
    std::vector<std::pair<const char*, int>> out;
    for (const auto& [key, value] : kEveryone)
        if (hh::game::FindSettingKey(key)) out.emplace_back(key, value);
    return out;
}

bool isCreatureController(const hh::Component& c) { return std::string_view(c.type().name).starts_with("AI_"); }

void activateWithParents(hh::GameObject* o) {
    for (; o; o = o->parent()) o->SetActive(true);
}

/// Every creature controller of the scene on, its object and the objects above it active; returns how many.
int switchEveryoneOn(hh::Scene& scene) {
    int count = 0;
    for (hh::Component* c : scene.FindObjectsOfType<hh::Component>(true)) {
        if (!isCreatureController(*c)) continue;
        activateWithParents(&c->gameObject());
        c->setEnabled(true);
        ++count;
    }
    return count;
}

void BM_GameFrameAll(benchmark::State& state) {
    hh::bench::AwakeGame game(everyoneOn());
    hh::GameObject* player = game.scene->Find("Player");
    if (!player) {
        state.SkipWithError("the player has no control after the wake-up");
        return;
    }
    player->transform().setPosition({45, 0.5f, -27});
    const int controllers = switchEveryoneOn(*game.scene);
    game.PlayUntil(60);
    // Argument 0: the same frame with every creature's object switched off, to show what they cost.
    if (state.range(0) == 0)
        for (hh::Component* c : game.scene->FindObjectsOfType<hh::Component>())
            if (isCreatureController(*c)) c->gameObject().SetActive(false);
    int active = 0;
    for (hh::Component* c : game.scene->FindObjectsOfType<hh::Component>())
        if (isCreatureController(*c) && c->isActiveAndEnabled()) ++active;
    for (auto _ : state) game.Frame();
    state.counters["controllers"] = double(controllers);
    state.counters["activeAtEnd"] = double(active);
    state.counters["objects"] = double(game.scene->objectCount());
}
// A fixed count of frames (33 s of play) keeps the timing close to the minute it is named after.
BENCHMARK(BM_GameFrameAll)->Arg(1)->Arg(0)->Iterations(2000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
