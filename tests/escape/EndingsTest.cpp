// How a run ends when it is not a capture: the film after the fifth day, the
// front yard after the main door, the lake monster's waters.
#include <gtest/gtest.h>

#include <set>

#include "EscapeTestSupport.h"
#include "content/endset/EndSet.h"
#include "content/escape/EscapeContent.h"
#include "escape/DoorEndManager.h"
#include "escape/TriggerMonster.h"
#include "flow/FlowTestSupport.h"
#include "platform/anim/Animation.h"
#include "platform/app/SceneManager.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/store/SettingsStore.h"

namespace hh::test {
namespace {

// Each test sets StartGameOver, steps one frame and then reads what the game over did with it:
// IsOver goes up, StartGameOver drops, and Film holds the chosen index.
class GameOverFilm : public EscapeScene {
protected:
    /// The films chosen over `runs` seeded requests.
    std::set<int> Choices(int runs) {
        std::set<int> seen;
        for (int i = 0; i < runs; ++i) {
            // Seeds run from 100 to 100 + runs - 1, so the draws repeat from run to run. The exact
            // sets expected below rely on that range reaching every allowed film.
            Random::InitState(uint32_t(100 + i));
            // The previous pass left IsOver true and StartGameOver false, so both are put back
            // before the next request.
            gameOver->IsOver = false;
            gameOver->StartGameOver = true;
            Step();
            seen.insert(gameOver->Film);
        }
        return seen;
    }
};

TEST_F(GameOverFilm, with_the_remake_only_the_tub_and_the_monster_play) {
    Settings::SetInt("RemakeVethra", 1);
    // Comparing whole sets checks both ways: a 2 or 3 turning up fails it, and so does a 0 or 1
    // that never comes in 40 draws.
    EXPECT_EQ(Choices(40), (std::set<int>{0, 1}));
    for (const auto& f : gameOver->All_RemakeVethra) EXPECT_TRUE(f->activeSelf());
    for (const auto& f : gameOver->All_Vethra) EXPECT_FALSE(f->activeSelf());
}

TEST_F(GameOverFilm, otherwise_all_four_play) { EXPECT_EQ(Choices(60), (std::set<int>{0, 1, 2, 3})); }

TEST_F(GameOverFilm, the_fifth_capture_hides_the_house_and_the_film_ends_in_the_menu) {
    SceneManager::Register("Menu", 0, [](Scene& s) { s.CreateObject("MenuSet"); });
    Settings::SetInt("Vovuvad", 1);
    gameOver->StartGameOver = true;
    Step();
    EXPECT_TRUE(gameOver->IsOver);
    EXPECT_FALSE(gameOver->StartGameOver);
    EXPECT_FALSE(pm->gameObject().activeSelf());
    EXPECT_FALSE(Shown("InteractionUIParent"));
    // A fatal check, because Film is used as an index on the next line, and a negative value cast
    // to size_t would reach far outside All_GameOver.
    ASSERT_GE(gameOver->Film, 0);
    EXPECT_TRUE(gameOver->All_GameOver[size_t(gameOver->Film)]->activeSelf());
    for (const auto& gun : gameOver->All_Weapon_Vovuvad) EXPECT_TRUE(gun->activeSelf());
    for (const auto& dynamite : gameOver->All_Weapon_Vethra) EXPECT_FALSE(dynamite->activeSelf());
    // Only an upper bound on the film's length: the menu has to be the active scene by the time 25
    // s have passed.
    Run(25);
    EXPECT_EQ(engine.activeScene()->name(), "Menu");
}

class EndScene : public FlowScene {
protected:
    // Call this after writing the settings a test needs, since a fresh scene is made each time and
    // its first frame runs here. Ownership moves to the engine, so the scene pointer is fetched
    // back from it, and end is looked up anew because the earlier one belonged to the replaced
    // scene.
    void Build() {
        auto s = std::make_unique<Scene>("End", 2);
        s->BeginBuilding();
        content::BuildEndSet(*s);
        content::AttachEndScene(*s);
        engine.SetActiveScene(std::move(s));
        scene = engine.activeScene();
        Step();
        end = scene->FindObjectOfType<game::DoorEndManager>(true);
    }
    // The name must exist in the built scene, as the result of the lookup is used at once.
    Vector3 At(const char* name) { return scene->Find(name)->transform().position(); }
    game::DoorEndManager* end = nullptr;
};

// Who is home decides where the figures stand and which walk the camera takes.
TEST_F(EndScene, the_hunters_stand_where_the_game_left_them) {
    struct Row {
        int vethra, vovuvad, remake;
        const char* clip;
        bool car;
        const char* vethraAt;   // where the figure of Vethra (or the Remake) stands, "" unmoved
        const char* vovuvadAt;  // "" unmoved
    };
    // In this table 2 means away, while 0 and 1 both count as home. Two hunters away give NoHome
    // and the car, one away gives VethraOrVovuvadHome, none away gives BothHome. A hunter home
    // alone takes the Alone marker, so 2/0 puts Vovuvad at VovuvadAlonePos.
    const Row rows[] = {
        {2, 2, 0, "NoHome", true, "VethraCarPos", "VovuvadCarPos"},
        {2, 2, 1, "NoHome", true, "", "VovuvadCarPos"},
        {2, 0, 0, "VethraOrVovuvadHome", false, "", "VovuvadAlonePos"},
        {0, 2, 1, "VethraOrVovuvadHome", false, "VethraAlonePos", ""},
        {1, 1, 0, "BothHome", false, "VethraPos", "VovuvadPos"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.vethra << "/" << r.vovuvad << " remake " << r.remake);
        Settings::SetInt("Vethra", r.vethra);
        Settings::SetInt("Vovuvad", r.vovuvad);
        Settings::SetInt("RemakeVethra", r.remake);
        Build();
        EXPECT_EQ(end->Cam->GetComponent<Animation>()->playingClip(), r.clip);
        EXPECT_EQ(end->Car->activeSelf(), r.car);
        // The Remake has a figure of her own but shares the markers of Vethra, so one column
        // serves both and the setting picks which object is measured.
        GameObject* her = r.remake ? end->RemakeVethra.get() : end->Vethra.get();
        if (*r.vethraAt) {
            EXPECT_EQ(her->transform().position(), At(r.vethraAt));
        }
        if (*r.vovuvadAt) {
            EXPECT_EQ(end->Vovuvad->transform().position(), At(r.vovuvadAt));
        }
        if (r.car) {
            // This reads the Vethra figure even in the row with the remake on, since the clip is
            // expected there too whenever the car is shown.
            Animation* inCar = end->Vethra->transform().Find("VethraTest6")->gameObject().GetComponent<Animation>();
            EXPECT_EQ(inCar->playingClip(), "VethraInCar") << "she plays it even where she stands";
        }
    }
}

TEST_F(EndScene, the_view_follows_the_settings_and_keeps_its_own_out_of_range) {
    struct Row {
        int fov, mirror, theme;
        float expectFov;
    };
    // Fov is stored as an index, not as degrees: 0 gives 60 and 7 gives 95. Both 8 and -1 fall
    // outside the range and leave the camera at 60.
    for (Row r : {Row{0, 0, 0, 60}, Row{7, 1, 1, 95}, Row{8, 0, 2, 60}, Row{-1, 0, 0, 60}}) {
        SCOPED_TRACE(r.fov);
        Settings::SetInt("Fov", r.fov);
        Settings::SetInt("Mirror", r.mirror);
        Settings::SetInt("Snow", r.theme);
        Build();
        Camera* cam = end->Cam->GetComponent<Camera>();
        EXPECT_FLOAT_EQ(cam->fieldOfView, r.expectFov);
        EXPECT_EQ(cam->mirror, r.mirror == 1);
        // Theme 1 swaps the plain tree for the Christmas set, while theme 2 adds the Halloween set
        // and keeps the tree.
        EXPECT_EQ(end->Tree->activeSelf(), r.theme != 1);
        EXPECT_EQ(end->Christmas->activeSelf(), r.theme == 1);
        EXPECT_EQ(end->Halloween->activeSelf(), r.theme == 2);
    }
}

TEST_F(EndScene, the_walk_to_the_house_ends_in_the_menu) {
    SceneManager::Register("Menu", 0, [](Scene& s) { s.CreateObject("MenuSet"); });
    SceneManager::Attach(engine);
    Build();
    Run(8.2);
    EXPECT_EQ(engine.activeScene()->name(), "Menu");
    // Registrations are made through static calls and would outlive this test's scene, so they are
    // cleared for whatever test runs next.
    SceneManager::Reset();
}

class LakeMonster : public EscapeScene {};

TEST_F(LakeMonster, the_deadly_water_takes_the_player_once_and_the_shallow_one_only_splashes) {
    GameObject* monster = scene->CreateObject("Monster");
    GameObject* inner = scene->CreateObject("Monster", monster);
    auto* anima = inner->AddComponent<Animation>();
    // With automatic play off, the clip read after the trigger can only be one that the trigger
    // itself started.
    anima->playAutomatically = false;
    for (const char* c : {"Splash", "attack_0"}) anima->AddClip(std::make_shared<AnimationClip>(c, 1.0f));
    GameObject* grab = scene->CreateObject("MonsterPlayerPos");
    grab->transform().setPosition({5, 0, 5});
    gc->Monster = monster;
    gc->MonsterPlayerPos = grab;
    struct Row {
        bool splash, dead;
    };
    for (Row r : {Row{true, false}, Row{false, true}}) {
        SCOPED_TRACE(r.dead);
        // Both rows share one player, controller and animation, so the marks of the row before are
        // wiped and each check sees only its own water.
        pm->Die = false;
        gc->LookatMonster = false;
        anima->Stop();
        GameObject* water = scene->CreateObject("Water");
        auto* t = water->AddComponent<game::TriggerMonster>();
        t->PlayerManager = pm;
        t->GameControll = gc;
        t->MonsterAnima = anima;
        t->Splash = r.splash;
        t->IsDead = r.dead;
        Collider* body = pm->GetComponent<Collider>();
        ASSERT_NE(body, nullptr);
        // The trigger is called by hand with the player's collider, so the result depends on
        // neither the physics step nor where the water lies.
        t->OnTriggerEnter(*body);
        EXPECT_EQ(pm->Die, r.dead);
        EXPECT_EQ(gc->LookatMonster, r.dead);
        EXPECT_EQ(anima->playingClip(), r.dead ? "attack_0" : "Splash");
        if (r.dead) {
            EXPECT_EQ(monster->transform().position(), grab->transform().position());
        }
    }
}

}  // namespace
}  // namespace hh::test
