// The "Game" scene built on a fresh store with the given settings, for the
// item tests: the house, the day cycle's set, the player, Vethra and the
// items, woken and started (one frame), so the placement has run.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "content/GameScene.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/store/SettingsStore.h"

namespace hh::content::test {

class ItemsGame {
public:
    explicit ItemsGame(const std::map<std::string, int>& settings, bool start = true) {
        Time::Reset();
        Input::Reset();
        Input::setScreenSize({1280, 720});
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Settings::SetInt("2", 1);
        for (const auto& [key, value] : settings) Settings::SetInt(key, value);
        NavMesh::SetCacheDirectory(::testing::TempDir() + "/items_nav_cache");
        engine = std::make_unique<Engine>();
        auto s = std::make_unique<Scene>("Game", 1);
        s->BeginBuilding();
        BuildGameScene(*s);
        s->MarkLoaded();
        engine->SetActiveScene(std::move(s));
        if (start) engine->Frame(1.0f / 60);
    }
    ~ItemsGame() {
        engine.reset();
        SettingsStore::SetCurrent(nullptr);
        Input::Reset();
    }
    ItemsGame(const ItemsGame&) = delete;
    ItemsGame& operator=(const ItemsGame&) = delete;

    Scene& scene() { return *engine->activeScene(); }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) engine->Frame(1.0f / 60);
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace hh::content::test
