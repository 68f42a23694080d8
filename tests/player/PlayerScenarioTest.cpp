// Runs the player's scenario scripts against the player fixture, as the
// program's --script mode does once the fixture is registered.
#include <filesystem>
#include <sstream>

#include "content/player/PlayerContent.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/app/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace hh;

namespace {

// Runs each listed scenario script through a ScenarioRunner and passes when it returns status 0.
// SetUp registers the player scenes and installs the hooks and button locator before the test body
// creates its own engine, attaches it to SceneManager and runs the script. Those hooks, like the
// layer matrix, time scale and input, are static state that outlives one test, so TearDown puts
// them back for the next.
struct PlayerScenario : ::testing::TestWithParam<const char*> {
    void SetUp() override {
        Input::Reset();
        Physics::IgnoreLayerCollision(6, 3, true);
        content::RegisterPlayerScenes();
        content::InstallPlayerScenarioHooks();
        // The active scene is looked up on each call, so the locator follows scene changes during
        // a script. Without a scene or a match it gives nullopt, not a made-up position.
        ScenarioRunner::SetButtonLocator([](const std::string& name) -> std::optional<Vector2> {
            Scene* scene = ActiveScene();
            GameObject* o = scene ? scene->Find(name) : nullptr;
            if (!o) return std::nullopt;
            return ScreenRectOf(*o).center();
        });
    }
    void TearDown() override {
        ScenarioRunner::SetButtonLocator(nullptr);
        ScenarioRunner::SetLookHook(nullptr);
        ScenarioRunner::SetEyeHook(nullptr);
        SceneManager::Reset();
        Physics::ResetLayerCollisionMatrix();
        Time::setTimeScale(1);
        Input::Reset();
    }
};

TEST_P(PlayerScenario, passes) {
    const auto path = std::filesystem::path(HH_SCENARIO_DIR) / GetParam();
    Engine engine;
    SceneManager::Attach(engine);
    std::ostringstream out;
    const int status = ScenarioRunner(engine, out).RunFile(path.string());
    EXPECT_EQ(status, 0) << out.str();
    engine.SetActiveScene(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlayerScenario, ::testing::Values("player_walk_door.json"));

}  // namespace
