// The "Game" scene's synthesized sounds through their cache: each sound has a
// recipe of its own (two sounds under one recipe would play one for the
// other), and every one comes back from disk exactly as it was made.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "content/GameScene.h"
#include "platform/audio/SynthCache.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/store/SettingsStore.h"

namespace hh::content::test {

namespace {

void buildGame() {
    Time::Reset();
    Engine engine;
    auto s = std::make_unique<Scene>("Game", 1);
    s->BeginBuilding();
    BuildGameScene(*s);
    s->MarkLoaded();
    engine.SetActiveScene(std::move(s));
}

}  // namespace

TEST(GameSounds, every_sound_has_its_own_recipe_and_comes_back_from_disk_unchanged) {
    Log::SetQuiet(true);
    Input::Reset();
    Input::setScreenSize({1280, 720});
    SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
    Settings::SetInt("2", 1);
    NavMesh::SetCacheDirectory(::testing::TempDir() + "/game_sounds_nav_cache");
    const std::string dir = ::testing::TempDir() + "/game_sounds_cache";
    std::filesystem::remove_all(dir);
    SynthCache::Reset();
    SynthCache::SetDirectory(dir);
    SynthCache::SetVerify(true);

    buildGame();
    const SynthCache::Stats first = SynthCache::stats();
    EXPECT_GT(first.made, 10);
    EXPECT_EQ(first.mismatched, 0);

    SynthCache::Reset();  // a second start of the program
    buildGame();
    const SynthCache::Stats second = SynthCache::stats();
    EXPECT_EQ(second.made, 0);
    EXPECT_GT(second.loaded, 10);
    EXPECT_EQ(second.rejected, 0);
    EXPECT_EQ(second.mismatched, 0);

    SynthCache::SetVerify(false);
    SynthCache::SetDirectory("");
    SynthCache::Reset();
    std::filesystem::remove_all(dir);
    SettingsStore::SetCurrent(nullptr);
}

}  // namespace hh::content::test
