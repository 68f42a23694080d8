// Every combination of the hunters the menu offers plays in the real house:
// Vethra (bat, dynamite, none) or her Remake (tomato or not), and Vovuvad
// (cane, shotgun, none). The right hunters come out after the wake-up, armed
// by their variant, walk their rounds, hear a noise meant for them, and a
// catch by one of them turns the day with the same ones back out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "content/Scenes.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hunters/AI_RemakeVethra.h"
#include "hunters/AI_Vethra.h"
#include "hunters/AI_Vovuvad.h"
#include "platform/app/SceneManager.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/store/SettingsStore.h"
#include "player/PlayerManager.h"

namespace hh::content::test {
namespace {

constexpr float kDt = 1.0f / 60;

struct Hunters {
    int vethra, remake, vovuvad;
};

std::string Name(const ::testing::TestParamInfo<Hunters>& info) {
    const char* v[] = {"Bat", "Dynamite", "NoVethra"};
    const char* g[] = {"Cane", "Shotgun", "NoVovuvad"};
    return std::string(v[info.param.vethra]) + (info.param.remake ? "Remake" : "") + g[info.param.vovuvad];
}

class HunterCombinations : public ::testing::TestWithParam<Hunters> {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        Input::setScreenSize({1280, 720});
        Random::InitState(9);
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        NavMesh::SetCacheDirectory(::testing::TempDir() + "/hunter_combinations_nav_cache");
        RegisterScenes();
        SceneManager::Attach(engine);
    }
    void TearDown() override {
        SceneManager::Reset();
        engine.SetActiveScene(nullptr);
        SettingsStore::SetCurrent(nullptr);
        Input::Reset();
    }
    Scene& scene() { return *engine.activeScene(); }
    void Run(float seconds) {
        for (int i = 0; i < int(seconds / kDt); ++i) engine.Frame(kDt);
    }
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds / kDt); ++i) {
            if (done()) return true;
            engine.Frame(kDt);
        }
        return done();
    }

    Engine engine;
};

bool Out(const Component* c) { return c && c->gameObject().activeInHierarchy(); }

TEST_P(HunterCombinations, the_chosen_hunters_come_out_armed_by_their_variant_hunt_and_come_back_the_next_day) {
    const Hunters h = GetParam();
    for (auto [key, value] : {std::pair{"2", 1}, {"SpeedUp", 1}, {"Diff", 0}, {"Vethra", h.vethra},
                              {"RemakeVethra", h.remake}, {"Vovuvad", h.vovuvad}})
        Settings::SetInt(key, value);
    ASSERT_TRUE(SceneManager::LoadNow(engine, "Game"));
    auto* gc = scene().FindObjectOfType<game::GameControll>(true);
    auto* pm = scene().FindObjectOfType<game::PlayerManager>(true);
    auto* vethra = scene().FindObjectOfType<game::AI_Vethra>(true);
    auto* remake = scene().FindObjectOfType<game::AI_RemakeVethra>(true);
    auto* vovuvad = scene().FindObjectOfType<game::AI_Vovuvad>(true);
    ASSERT_TRUE(gc && pm && vethra && remake && vovuvad);
    ASSERT_TRUE(RunUntil([&] { return gc->Player->activeInHierarchy(); }, 20)) << "the player never got up";
    // The player waits in the far corner of the grounds, out of every round.
    gc->Player->transform().setPosition({45, 0.5f, -27});
    // Each walks its rounds: how far each hunter gets from where it stood as the player got up.
    const Component* all[] = {vethra, remake, vovuvad};
    Vector3 from[3];
    float farthest[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) from[i] = all[i]->transform().position();
    for (int f = 0; f < int(12 / kDt); ++f) {
        engine.Frame(kDt);
        for (int i = 0; i < 3; ++i)
            farthest[i] = std::max(farthest[i], Vector3::Distance(from[i], all[i]->transform().position()));
    }

    const bool herOut = h.vethra != 2 && h.remake == 0, remakeOut = h.vethra != 2 && h.remake == 1;
    const bool hisOut = h.vovuvad != 2;
    EXPECT_EQ(Out(vethra), herOut);
    EXPECT_EQ(Out(remake), remakeOut);
    EXPECT_EQ(Out(vovuvad), hisOut);
    if (hisOut) {
        EXPECT_EQ(vovuvad->haveGun, h.vovuvad == 1);
        EXPECT_EQ(vovuvad->ShotGun->activeSelf(), h.vovuvad == 1);
        EXPECT_EQ(vovuvad->VovuvadCane->activeSelf(), h.vovuvad == 0);
    }
    if (remakeOut) {
        EXPECT_EQ(remake->PickAble, h.vethra == 1);
    }
    if (herOut) {
        EXPECT_EQ(vethra->WithGun, h.vethra == 1);
    }
    // Out on its rounds: it walked off, or it stands at the search position it was sent to.
    const Vector3 targets[] = {vethra->Target, remake->Target, vovuvad->Target};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const bool atTarget = Vector3::Distance(all[i]->transform().position(), targets[i]) < 1.5f;
        if (Out(all[i])) {
            EXPECT_TRUE(farthest[i] > 1 || atTarget);
        } else {
            EXPECT_EQ(farthest[i], 0.0f) << "a hunter left at home stays where it is";
        }
    }

    // A noise for both reaches each hunter who is out.
    game::Tavik_Helper::BothHearing(gc->Player);
    EXPECT_EQ(vethra->HearObj, herOut);
    EXPECT_EQ(remake->HearObj, remakeOut);
    EXPECT_EQ(vovuvad->HearObj, hisOut);

    // Caught by whoever is out, the day turns and the same hunters are back out.
    if (!herOut && !remakeOut && !hisOut) return;
    pm->Die = true;
    if (hisOut) {
        gc->SetVovuvadData(&vovuvad->gameObject(), vovuvad->VovuvadCam);
        gc->LookatVovuvad = true;
    } else if (remakeOut) {
        gc->LookatRemakeVethra = true;
    } else {
        gc->SetVethraData(&vethra->gameObject(), vethra->VethraCam);
        gc->LookatVethra = true;
    }
    ASSERT_TRUE(RunUntil([&] { return gc->DayCount == 2; }, 20));
    ASSERT_TRUE(RunUntil([&] { return gc->Player->activeInHierarchy(); }, 30));
    Run(1);
    EXPECT_EQ(Out(vethra), herOut);
    EXPECT_EQ(Out(remake), remakeOut);
    EXPECT_EQ(Out(vovuvad), hisOut);
    EXPECT_FALSE(pm->Die);
    if (hisOut) {
        EXPECT_EQ(vovuvad->haveGun, h.vovuvad == 1);
    }
}

std::vector<Hunters> AllCombinations() {
    std::vector<Hunters> all;
    for (int v = 0; v < 3; ++v)
        for (int r = 0; r < 2; ++r)
            for (int g = 0; g < 3; ++g) all.push_back({v, r, g});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Menu, HunterCombinations, ::testing::ValuesIn(AllCombinations()), Name);

}  // namespace
}  // namespace hh::content::test
