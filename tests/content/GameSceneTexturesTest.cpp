// Building the "Game" scene again and again, as every restart does, leaves no
// interface picture of the scenes that are gone.
#include <gtest/gtest.h>

#include <memory>

#include "content/GameScene.h"
#include "platform/app/Services.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/TextureRegistry.h"
#include "platform/store/SettingsStore.h"

namespace hh::content::test {

// Each pass builds a whole scene and drops it at the end of the loop body, so a picture that
// outlives its scene shows up in the next pass or after the loop.
TEST(GameSceneTextures, a_game_scene_built_again_and_again_frees_the_pictures_of_the_one_before) {
    Log::SetQuiet(true);
    InstallEngineServices(true);
    NavMesh::SetCacheDirectory(::testing::TempDir() + "/game_textures_nav_cache");
    SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
    const std::size_t before = TextureRegistry::Count();
    std::size_t whileBuilt = 0;
    for (int build = 0; build < 3; ++build) {
        auto scene = std::make_unique<Scene>("Game", 1);
        BuildGameScene(*scene);
        // The first build sets the expected number. If a scene left two pictures behind, build 1
        // would count whileBuilt + 2 and fail.
        if (build == 0) whileBuilt = TextureRegistry::Count();
        EXPECT_GT(TextureRegistry::Count(), before) << "the scene draws its stick with pictures of its own";
        EXPECT_EQ(TextureRegistry::Count(), whileBuilt) << "build " << build;
    }
    // The last scene died with the loop's body, so the count must be back at its value before the
    // first build.
    EXPECT_EQ(TextureRegistry::Count(), before);
    SettingsStore::SetCurrent(nullptr);
    ShutdownEngineServices();
    Log::SetQuiet(false);
}

}  // namespace hh::content::test
