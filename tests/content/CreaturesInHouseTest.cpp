// The side creatures in the house as the program builds it: each walks its
// rounds and reaches its search points on the house's walkable mesh (the
// santa once its present has been opened), and none falls out of the world.
#include <gtest/gtest.h>

#include <set>

#include "content/GameScene.h"
#include "creatures/AI_Baby.h"
#include "creatures/AI_Skeleton.h"
#include "creatures/AI_littleSanta.h"
#include "flow/GameControll.h"
#include "platform/anim/Animation.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/store/SettingsStore.h"

namespace hh::content::test {

namespace {

// One creature's record over the watch, fed once per frame with where it is and where it is
// heading. Repeat arrivals fall together in the set, so its size counts different points and not
// visits.
struct Rounds {
    std::set<std::pair<int, int>> reached;  // the search points arrived at, by their x and z
    // Starts far above any real height, so the first Note replaces it.
    float lowest = 1e9f;
    void Note(const Vector3& at, const Vector3& target, float reach) {
        lowest = std::min(lowest, at.y);
        // The key is the target in tenths, cut towards zero: x 9.53 becomes 95. Height is left out
        // of the key but counts in the distance.
        if (Vector3::Distance(at, target) < reach) reached.insert({int(target.x * 10), int(target.z * 10)});
    }
};

}  // namespace

TEST(CreaturesInHouse, each_walks_its_rounds_and_the_present_lets_the_santa_out) {
    Time::Reset();
    Input::Reset();
    Input::setScreenSize({1280, 720});
    Random::InitState(5);
    // The store goes in before the settings below are written, and being in memory it starts empty
    // on each run.
    SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
    NavMesh::SetCacheDirectory(::testing::TempDir() + "/creatures_nav_cache");
    Settings::SetInt("2", 1);
    Settings::SetInt("Vethra", 2);
    Settings::SetInt("Vovuvad", 2);
    {
        // The inner scope destroys the engine and its scene before the store is taken away at the
        // end.
        Engine engine;
        auto built = std::make_unique<Scene>("Game", 1);
        built->BeginBuilding();
        BuildGameScene(*built);
        built->MarkLoaded();
        engine.SetActiveScene(std::move(built));
        Scene& s = *engine.activeScene();
        auto* gc = s.FindObjectOfType<game::GameControll>(true);
        ASSERT_NE(gc, nullptr);
        game::AI_Baby* baby = gc->AI_Baby.get();
        game::AI_Skeleton* skeleton = gc->AI_Skeleton.get();
        game::AI_littleSanta* santa = gc->AI_LittleSanta.get();
        ASSERT_TRUE(baby && skeleton && santa);
        // At most 18 * 60 = 1080 frames, 18 seconds of game time, cut short once the player is
        // found.
        for (int i = 0; i < 18 * 60 && !s.Find("Player"); ++i) engine.Frame(1.0f / 60);
        GameObject* player = s.Find("Player");
        ASSERT_NE(player, nullptr) << "no control after the wake-up";
        player->transform().setPosition({45, 0.5f, -27});  // out of every creature's way
        EXPECT_TRUE(skeleton->isActiveAndEnabled()) << "the day's spawn switches the skeleton on";
        EXPECT_FALSE(santa->enabled()) << "the santa waits in its present";

        GameObject* present = s.Find("PresentSanta_Fade");
        ASSERT_NE(present, nullptr);
        // The clip is played directly, so the player need not walk to the present.
        present->GetComponent<Animation>()->Play("OpenBox");
        for (int i = 0; i < 3 * 60; ++i) engine.Frame(1.0f / 60);
        EXPECT_TRUE(santa->isActiveAndEnabled()) << "the opened present let it out";

        Rounds b, k, n;
        for (int i = 0; i < 90 * 60; ++i) {
            engine.Frame(1.0f / 60);
            b.Note(baby->transform().position(), baby->Target, game::AI_Baby::kArrive);
            // Note compares strictly, so a skeleton resting exactly at its stop distance would be
            // missed without the extra half metre.
            k.Note(skeleton->transform().position(), skeleton->Target, game::AI_Skeleton::kStopDistance + 0.5f);
            n.Note(santa->transform().position(), santa->Target, 1.0f);
        }
        EXPECT_GE(b.reached.size(), 2u) << "the baby";
        EXPECT_GE(k.reached.size(), 2u) << "the skeleton";
        EXPECT_GE(n.reached.size(), 2u) << "the santa";
        EXPECT_GT(b.lowest, -0.5f);
        EXPECT_GT(k.lowest, -0.5f);
        // These are minimums over all 5400 frames, so a single frame below the limit fails.
        EXPECT_GT(n.lowest, 5.5f) << "the santa keeps to the attic";
    }
    SettingsStore::SetCurrent(nullptr);
}

}  // namespace hh::content::test
