// The "Game" scene as a player first has it, for the benchmarks: built on a
// fresh in-memory store (first run done, Vovuvad away), headless services,
// and day 1's wake-up played through, so Vethra is out searching. Seeded: each
// one plays the same day.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "content/GameScene.h"
#include "platform/app/Services.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/store/SettingsStore.h"

namespace hh::bench {

class AwakeGame {
public:
    static constexpr float kDt = 1.0f / 60;

    /// `settings`: stored options to write before the scene is built (keys as the game names them).
    explicit AwakeGame(const std::vector<std::pair<const char*, int>>& settings = {}) {
        Log::SetQuiet(true);
        InstallEngineServices(true);
        NavMesh::SetCacheDirectory("/tmp/hushhouse-bench-nav");
        Input::Reset();
        Input::setScreenSize({1280, 720});
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Settings::SetInt("2", 1);
        Settings::SetInt("Vovuvad", 2);
        for (const auto& [key, value] : settings) Settings::SetInt(key, value);
        Time::Reset();
        Random::InitState(7);  // every game of a benchmark plays the same day
        engine_ = std::make_unique<Engine>();
        auto built = std::make_unique<Scene>("Game", 1);
        built->BeginBuilding();
        content::BuildGameScene(*built);
        built->MarkLoaded();
        scene = built.get();
        engine_->SetActiveScene(std::move(built));
        for (int i = 0; i < int(18 / kDt); ++i) Frame();  // she is switched on at the wake-up's end
    }
    ~AwakeGame() {
        engine_.reset();
        SettingsStore::SetCurrent(nullptr);
        ShutdownEngineServices();
    }
    AwakeGame(const AwakeGame&) = delete;
    AwakeGame& operator=(const AwakeGame&) = delete;

    void Frame() { engine_->Frame(kDt); }
    /// Plays on until `seconds` of game time have passed since the scene started.
    void PlayUntil(double seconds) {
        while (Time::time() + 0.5 * kDt < seconds) Frame();
    }

    Scene* scene = nullptr;

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace hh::bench
