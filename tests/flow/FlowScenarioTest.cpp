// Runs the game-flow scenario scripts against the first "Game" scene, as the
// program's --script mode would once the scene is registered as "FlowFixture".
#include <filesystem>
#include <sstream>

#include "FlowTestSupport.h"
#include "content/flow/FlowFixture.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/app/SceneManager.h"
#include "platform/ui/RectTransform.h"

using namespace hh;

namespace {

// Registers the scenes a script can load and tells the runner where buttons are. The registry and
// the locator are static, so TearDown clears both.
struct FlowScenario : ::testing::TestWithParam<const char*> {
    void SetUp() override {
        Input::Reset();
        SceneManager::Register("FlowFixture", -1, content::BuildFlowFixture);
        SceneManager::Register("Menu", 0, [](Scene& s) { s.CreateObject("MenuRoot"); });
        ScenarioRunner::SetButtonLocator([](const std::string& name) -> std::optional<Vector2> {
            // Asks for the active scene on each call, so names still resolve after a script has
            // changed scenes. With no scene or no such object the answer is empty.
            Scene* scene = ActiveScene();
            GameObject* o = scene ? scene->Find(name) : nullptr;
            if (!o) return std::nullopt;
            return ScreenRectOf(*o).center();
        });
    }
    void TearDown() override {
        ScenarioRunner::SetButtonLocator(nullptr);
        SceneManager::Reset();
        Time::setTimeScale(1);
        Input::Reset();
    }
};

TEST_P(FlowScenario, passes) {
    // Built from this source file's place, so the working directory does not matter.
    const auto path = std::filesystem::path(__FILE__).parent_path() / "scenarios" / GetParam();
    Engine engine;
    SceneManager::Attach(engine);
    std::ostringstream out;
    const int status = ScenarioRunner(engine, out).RunFile(path.string());
    // The runner's output is printed when a script fails.
    EXPECT_EQ(status, 0) << out.str();
    engine.SetActiveScene(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scripts, FlowScenario,
                         ::testing::Values("flow_day1_wakeup.json", "flow_pause_during_wakeup.json"));

}  // namespace
