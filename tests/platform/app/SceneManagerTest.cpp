/*
 * Drives scene loading through a real engine and checks at which point a requested load takes
 * effect. Each test starts with two registered scenes and the first one already active, then asks
 * for a load, steps frames and looks at the active scene, the wake counter and the operation
 * handle. The wake counter is static and outlives a test, so the fixture clears it before anything
 * is loaded.
 */
#include <gtest/gtest.h>

#include "platform/app/SceneManager.h"
#include "platform/core/Core.h"

using namespace hh;

namespace {

/// Counts how often it woke, so a held scene can be seen to stay asleep.
class Sleeper : public Component {
    HH_COMPONENT(Sleeper)
public:
    static inline int awakened = 0;
    void Awake() override { ++awakened; }
};
HH_REFLECT(Sleeper) {}

class Loader : public Component {
    HH_COMPONENT(Loader)
public:
    std::shared_ptr<AsyncOperation> op;
    bool resumed = false;
    Routine WaitForLoad() {
        co_await Loaded(op);
        resumed = true;
    }
};
HH_REFLECT(Loader) {}

struct SceneManagerTest : ::testing::Test {
    Engine engine;
    void SetUp() override {
        Sleeper::awakened = 0;
        SceneManager::Register("First", 0, [](Scene& s) { s.CreateObject("FirstRoot"); });
        SceneManager::Register("Second", 1, [](Scene& s) { s.CreateObject("SecondRoot")->AddComponent<Sleeper>(); });
        SceneManager::Attach(engine);
        ASSERT_TRUE(SceneManager::LoadNow(engine, "First"));
    }
};

TEST_F(SceneManagerTest, a_load_switches_scenes_at_the_end_of_the_frame) {
    EXPECT_TRUE(SceneManager::LoadScene(1));
    // The request alone changes nothing: code that runs after it in the same frame still sees the
    // old scene and its objects. The swap happens inside the next Frame.
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    engine.Frame(0.02f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    EXPECT_EQ(Sleeper::awakened, 1);
    EXPECT_NE(ActiveScene()->Find("SecondRoot"), nullptr);
    EXPECT_EQ(ActiveScene()->Find("FirstRoot"), nullptr);
}

TEST_F(SceneManagerTest, an_unknown_scene_is_refused_and_the_current_one_stays) {
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_FALSE(SceneManager::LoadScene(42));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    engine.Frame(0.02f);
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
}

TEST_F(SceneManagerTest, a_background_load_waits_unwoken_until_activation_is_allowed) {
    GameObject* o = ActiveScene()->CreateObject("Loader");
    auto* loader = o->AddComponent<Loader>();
    loader->op = SceneManager::LoadSceneAsync("Second");
    ASSERT_NE(loader->op, nullptr);
    loader->op->allowSceneActivation = false;
    loader->StartCoroutine(loader->WaitForLoad());
    engine.Advance(1.0, 0.02f);
    EXPECT_EQ(SceneManager::activeSceneName(), "First");
    // While activation is withheld, progress parks at 0.9 and isDone stays false, so the coroutine
    // waiting on the operation must not resume either.
    EXPECT_NEAR(loader->op->progress, 0.9f, 1e-6);
    EXPECT_FALSE(loader->op->isDone);
    EXPECT_EQ(Sleeper::awakened, 0) << "a held scene does not wake";
    EXPECT_FALSE(loader->resumed);

    loader->op->allowSceneActivation = true;
    // The loader belongs to the scene that the next frame replaces, so a second shared reference
    // keeps the operation readable afterwards.
    auto op = loader->op;
    engine.Frame(0.02f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(Sleeper::awakened, 1);
}

}  // namespace
