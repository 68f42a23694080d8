/*
 * Runs the day cycle from the first wake-up to the end after day five, and checks how stored
 * settings reach the scene. A test stores its settings first, then builds the fixture, wires any
 * extra objects and steps a frame, because the controller applies the settings as it starts. Later
 * days are begun through the NextDay routine instead of a played-out capture. Due times are
 * checked a few frames to either side.
 */
#include <string>

#include "FlowTestSupport.h"
#include "content/flow/FlowFixture.h"
#include "flow/GameControll.h"
#include "flow/IngameTimer.h"
#include "flow/Tavik_Helper.h"
#include "flow/ClipPlay.h"
#include "hunters/AI_Vethra.h"
#include "platform/app/SceneManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RetroStylizer.h"
#include "platform/ui/Ui.h"
#include "player/PlayerManager.h"

using namespace hh;
using namespace hh::game;

namespace {

// The first "Game" scene with the real player controller on the fixture's player.
struct DayCycleTest : test::FlowScene {
    GameControll* gc = nullptr;
    PlayerManager* player = nullptr;

    void SetUp() override {
        FlowScene::SetUp();
        AudioSource::ResetPlayCounts();
        // The scene stays empty here so that a test can store its own settings before Build or
        // Start.
        Settings::SetInt("2", 1);
    }
    void TearDown() override {
        Time::setTimeScale(1);
        // Render settings, time scale and the helper's reference are static and would otherwise
        // reach the next test.
        RenderSettings::Reset();
        Tavik_Helper::PickUp.reset();
        FlowScene::TearDown();
    }

    // Builds and wires without running a frame. Tests that add objects for the controller to
    // handle at its start do so between this and the first Step.
    void Build() {
        content::BuildFlowFixture(*scene);
        gc = scene->FindObjectOfType<GameControll>(true);
        player = gc->Player->AddComponent<PlayerManager>();
        gc->PlayerManager = player;
    }
    void Start() {
        Build();
        Step();
    }
    bool playerActive() const { return gc->Player->activeSelf(); }
    void TapOption() { Tap(ScreenRectOf(*gc->OptionButton).center()); }
    GameObject* bedCamera() const { return &gc->PlayerOnBed->transform().Find("PlayerCamInBed")->gameObject(); }
    static std::string clipOf(GameObject* o) { return PlayingClip(o); }
    // The wake-up of a later day, as the reset after a capture starts it.
    void StartNextDay() { gc->StartCoroutine(gc->NextDay()); }
};

TEST_F(DayCycleTest, day_one_hands_over_control_after_seventeen_seconds_of_game_time) {
    Start();
    EXPECT_EQ(gc->DayCount, 1);
    EXPECT_TRUE(gc->BlackScreen->activeSelf());
    EXPECT_FALSE(playerActive());
    EXPECT_TRUE(Input::cursorLocked());

    Run(2.05);
    EXPECT_EQ(clipOf(gc->AllDayText[0].get()), "Show");
    EXPECT_EQ(AudioSource::PlayCount("DayShow"), 1);
    Run(4.0);
    EXPECT_EQ(clipOf(bedCamera()), "PlayerInBed");
    EXPECT_EQ(clipOf(gc->AllDayText[0].get()), "Close");
    // 2.05 + 4 + 10.85 s puts this check at 16.9 s; the 0.15 s below carry it past the 17 s at
    // which control is handed over.
    Run(10.85);
    EXPECT_FALSE(playerActive());
    Run(0.15);
    EXPECT_TRUE(playerActive());
    EXPECT_FALSE(gc->PlayerOnBed->activeSelf());
    EXPECT_FALSE(gc->BlackScreen->activeSelf());
    EXPECT_TRUE(gc->InteractionUIParent->activeSelf());
    EXPECT_TRUE(gc->IngameTimer->TimerStart);
    EXPECT_FLOAT_EQ(player->mouseLock.x, 180);
    EXPECT_FLOAT_EQ(player->mouseLock.y, 0);
    // With control handed over the cursor is neither locked nor visible, unlike in the pause,
    // where it is shown.
    EXPECT_FALSE(Input::cursorLocked());
    EXPECT_FALSE(Input::cursorVisible());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(DayCycleTest, sped_up_day_one_takes_an_eighth_of_the_time_and_ends_at_normal_speed) {
    Settings::SetInt("SpeedUp", 1);
    Start();
    EXPECT_TRUE(gc->SpeedUp);
    EXPECT_EQ(Time::timeScale(), 8);
    // Measured in real time, since game time runs eight times as fast here.
    const double began = Time::realtimeSinceStartup();
    while (!playerActive() && Time::realtimeSinceStartup() - began < 5) Step();
    // 17 s at eightfold speed are 2.125 s, with three frames or 0.05 s of leeway.
    EXPECT_NEAR(Time::realtimeSinceStartup() - began, 17.0 / 8, 3 * kDt);
    EXPECT_FALSE(gc->SpeedUp);
    EXPECT_EQ(Time::timeScale(), 1);  // in the very frame control is handed over
}

TEST_F(DayCycleTest, a_pause_during_the_wake_up_freezes_it_and_continue_resumes_where_it_stopped) {
    Start();
    Run(5);
    TapOption();
    EXPECT_TRUE(gc->paused);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(gc->Option->activeSelf());
    EXPECT_FALSE(gc->OptionButton->activeSelf());
    EXPECT_FALSE(player->enabled());
    EXPECT_FALSE(Input::cursorLocked());
    EXPECT_TRUE(Input::cursorVisible());
    const double frozen = Time::time();
    // Frames keep coming for 30 real seconds, but at time scale 0 none of them may move the game
    // clock.
    Run(30);
    EXPECT_EQ(Time::time(), frozen);
    EXPECT_FALSE(playerActive());

    // The panel's own button resumes, as the player would press it.
    Tap(ScreenRectOf(gc->Option->transform().Find("OptionBox/Continue")->gameObject()).center());
    EXPECT_FALSE(gc->paused);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(gc->Option->activeSelf());
    EXPECT_TRUE(gc->OptionButton->activeSelf());
    EXPECT_TRUE(player->enabled());
    // The pause came after about 5 s of game time, so about 12 s are left. A value below 11.5
    // would mean that the paused time had been counted.
    const double left = 17 - Time::time();
    EXPECT_GT(left, 11.5);
    // Stops 0.1 s short of the hand-over; the 0.15 s that follow cross it.
    Run(left - 0.1);
    EXPECT_FALSE(playerActive());
    Run(0.15);
    EXPECT_TRUE(playerActive());
}

TEST_F(DayCycleTest, a_touch_on_option_does_nothing_while_pausing_is_barred) {
    Start();
    Run(1);
    // Set by hand, as the controller does when the capture on day five ends the game.
    gc->CantPause = true;
    TapOption();
    EXPECT_FALSE(gc->paused);
    EXPECT_FALSE(gc->Option->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(DayCycleTest, a_touch_away_from_option_does_not_pause) {
    Start();
    Tap({640, 200});
    // The same column as the button but 200 pixels off, so a test of the horizontal position alone
    // would be caught.
    Tap(ScreenRectOf(*gc->OptionButton).center() + Vector2{0, -200});
    EXPECT_FALSE(gc->paused);
}

// Each round leaves the scene as a capture would, starts the next day and waits for control. The
// rounds build on one another, so the day count and the state of the player carry over.
TEST_F(DayCycleTest, each_capture_starts_the_next_day_until_the_fifth_ends_the_game) {
    Settings::SetInt("Timer", 1);
    Start();
    Run(17.1);

    for (int day = 2; day <= 5; ++day) {
        SCOPED_TRACE(day);
        gc->ALLEnemy->SetActive(false);  // as the reset after a capture leaves it
        player->CameraLock = true;
        scene->CreateObject("PlayerRagdoll");
        StartNextDay();
        // No frame has run yet: StartCoroutine takes the routine to its first wait, so the new
        // count and the bed show at once.
        EXPECT_EQ(gc->DayCount, day);
        EXPECT_FALSE(playerActive());
        EXPECT_TRUE(gc->PlayerOnBed->activeSelf());
        // The texts are indexed from 0, so day 2 uses entry 1.
        EXPECT_EQ(clipOf(gc->AllDayText[size_t(day - 1)].get()), "Show");
        // Appears on day 4 and is still there on day 5.
        EXPECT_EQ(gc->Day4Blood->activeSelf(), day >= 4);
        Step();
        EXPECT_EQ(scene->Find("PlayerRagdoll"), nullptr);
        Run(4);
        EXPECT_EQ(clipOf(bedCamera()), "PlayerInBed3");
        // With the 4 s above this reaches 14.9 s; later days hand over control after 15 s, 2 s
        // sooner than day one.
        Run(10.9);
        EXPECT_FALSE(playerActive());
        Run(0.15);
        EXPECT_TRUE(playerActive());
        EXPECT_TRUE(gc->ALLEnemy->activeSelf());
        EXPECT_FALSE(player->CameraLock);
    }

    // The capture on day 5: no sixth morning, the game-over film instead.
    IngameTimer* timer = gc->IngameTimer.get();
    StartNextDay();
    EXPECT_EQ(gc->DayCount, 6);
    EXPECT_TRUE(gc->CantPause);
    EXPECT_FALSE(gc->BlackScreen->activeSelf());
    EXPECT_TRUE(timer->Escape);
    // The counter turns red as the timer stops.
    EXPECT_EQ(timer->FPS->color.r, 1);
    EXPECT_EQ(timer->FPS->color.g, 0);
    // The timer must hold this exact value while frames go on for 2 s.
    const double stopped = timer->Timer;
    Run(2);
    EXPECT_EQ(timer->Timer, stopped);
    TapOption();
    EXPECT_FALSE(gc->paused);
}

TEST_F(DayCycleTest, sped_up_later_days_return_to_normal_speed_with_control) {
    Settings::SetInt("SpeedUp", 1);
    Start();
    while (!playerActive()) Step();
    StartNextDay();
    // The first wake-up ended at normal speed, but the setting is still 1, so the new day speeds
    // up again.
    EXPECT_EQ(Time::timeScale(), 8);
    const double began = Time::realtimeSinceStartup();
    while (!playerActive() && Time::realtimeSinceStartup() - began < 5) Step();
    // 15 s at eightfold speed are 1.875 s.
    EXPECT_NEAR(Time::realtimeSinceStartup() - began, 15.0 / 8, 3 * kDt);
    EXPECT_EQ(Time::timeScale(), 1);
}

// ---- the stored settings as the scene starts ----

TEST_F(DayCycleTest, the_field_of_view_applies_to_every_player_camera_and_the_next_day_restores_it) {
    Settings::SetInt("Fov", 3);
    Settings::SetInt("Mirror", 1);
    Start();
    // Index 3 stands for 75 degrees, and all player cameras have to take it.
    EXPECT_EQ(gc->FovNum, 75);
    for (auto& cam : gc->AllPlayerCamera) {
        EXPECT_FLOAT_EQ(cam->fieldOfView, 75);
        EXPECT_TRUE(cam->mirror);
    }
    EXPECT_FLOAT_EQ(gc->AllPlayerCamera[1]->farClipPlane, 40);
    gc->AllPlayerCamera[1]->fieldOfView = 30;  // a capture in bed narrows the view
    StartNextDay();
    EXPECT_FLOAT_EQ(gc->AllPlayerCamera[1]->fieldOfView, 75);
}

TEST_F(DayCycleTest, an_unknown_field_of_view_index_keeps_the_previous_angle) {
    Settings::SetInt("Fov", 12);
    Start();
    // Index 12 matches no angle, so FovNum keeps the 60 it held before the lookup.
    EXPECT_EQ(gc->FovNum, 60);
    gc->Fov = 7;
    EXPECT_EQ(gc->GetFovNum(), 95);
    gc->Fov = -1;
    // The last known angle stays, which is now the 95 from index 7 and not the 60 from the start.
    EXPECT_EQ(gc->GetFovNum(), 95);
}

TEST_F(DayCycleTest, water_lights_fog_quality_volume_and_frame_counter_follow_the_settings) {
    // Only 1 picks the second water; 3 behaves like 0.
    for (int water2 : {1, 0, 3}) {
        SCOPED_TRACE(water2);
        // A fresh scene per value, because the settings are applied as the scene starts. `gc`
        // still refers to the old one until Build runs.
        engine.SetActiveScene(std::make_unique<Scene>("Game", 1));
        scene = engine.activeScene();
        Settings::SetInt("Water2", water2);
        Settings::SetInt("Dark", water2 == 1);
        Settings::SetInt("Quality", 2);
        Settings::SetInt("FPS", water2 == 1 ? 1 : 0);
        Settings::SetFloat("TTVolume", 0.25f);
        Settings::SetFloat("BGM", 0.5f);
        Build();
        GameObject* normal = scene->CreateObject("Water");
        GameObject* second = scene->CreateObject("Water_2");
        GameObject* lamp = scene->CreateObject("Lamp");
        gc->NormalWater = {normal, normal};
        gc->SecondWater = {second, second};
        gc->All_Light = {lamp};
        Step();
        EXPECT_EQ(normal->activeSelf(), water2 != 1);
        EXPECT_EQ(second->activeSelf(), water2 == 1);
        EXPECT_FALSE(lamp->activeSelf());
        // Dark is 1 in the first case alone, and fog is expected there alone, while the lamp goes
        // off in all three.
        EXPECT_EQ(RenderSettings::fog, water2 == 1);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
        EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
        EXPECT_FLOAT_EQ(gc->BGM_Ingame->volume, 0.5f);
        EXPECT_EQ(gc->FPS->activeSelf(), water2 == 1);
    }
}

TEST_F(DayCycleTest, the_frame_limit_is_set_for_the_values_the_game_knows) {
    // No frame is needed, since FPS_Limited is called directly for each value.
    Build();
    struct Case {
        int stored, vsync, fps;
    } cases[] = {{0, 1, 60}, {1, 0, 30}, {2, 0, 60}, {3, 0, 90}, {4, 0, 144}};
    for (const Case& c : cases) {
        Settings::SetInt("FPSLimitied", c.stored);
        gc->FPS_Limited();
        EXPECT_EQ(QualitySettings::vSyncCount, c.vsync) << c.stored;
        EXPECT_EQ(QualitySettings::targetFrameRate, c.fps) << c.stored;
    }
    // Runs after the table on purpose: its last case left the limit at 144, and values without a
    // case of their own must not touch that.
    for (int menuOnly : {5, 6, -2}) {
        Settings::SetInt("FPSLimitied", menuOnly);
        gc->FPS_Limited();
        EXPECT_EQ(QualitySettings::targetFrameRate, 144) << menuOnly;  // as the menu left it
    }
}

TEST_F(DayCycleTest, the_theme_switches_decorations_sky_and_music) {
    Settings::SetInt("Snow", 1);
    Start();
    EXPECT_EQ(gc->Festival, 1);
    EXPECT_TRUE(gc->Christmas->activeSelf());
    EXPECT_FALSE(gc->Halloween->activeSelf());
    // The theme number is also the index of its sky: 1 takes entry 1, and the later switch to 2
    // takes entry 2.
    EXPECT_EQ(RenderSettings::skybox, gc->All_SkyBox[1]);
    EXPECT_EQ(gc->HutingMusic->clip->name(), "HutingMusic_Christmas");
    EXPECT_EQ(gc->BGM_Holder->clip->name(), "BGM_Christmas");
    EXPECT_TRUE(gc->BGM_Holder->isPlaying());
    // The theme can also change while the scene runs, so the old decorations must go as the new
    // ones appear.
    gc->SetFestival(2);
    EXPECT_FALSE(gc->Christmas->activeSelf());
    EXPECT_TRUE(gc->Halloween->activeSelf());
    gc->SetFestival(9);  // no such theme: decorations off, sky and music kept
    EXPECT_EQ(gc->Festival, 9);
    EXPECT_FALSE(gc->Halloween->activeSelf());
    EXPECT_EQ(RenderSettings::skybox, gc->All_SkyBox[2]);
    EXPECT_EQ(gc->BGM_Holder->clip->name(), "BGM_Halloween");
}

TEST_F(DayCycleTest, the_stylizer_takes_palette_and_pixel_scale_from_the_settings) {
    struct Case {
        int dithering, pixelation;
        int palette;
        float scale;
        bool dither;
    } cases[] = {{1, 0, 0, 1, true}, {3, 4, 2, 0.3f, true}, {7, 2, 3, 0.1f, true}, {0, 1, -1, 0.05f, false},
                 {-4, 9, 3, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Dithering " << c.dithering << " Pixelation " << c.pixelation);
        engine.SetActiveScene(std::make_unique<Scene>("Game", 1));
        scene = engine.activeScene();
        Settings::SetInt("Stylizer", 1);
        Settings::SetInt("Dithering", c.dithering);
        Settings::SetInt("Pixelation", c.pixelation);
        Start();
        EXPECT_TRUE(gc->Stylizer1);
        EXPECT_EQ(gc->DitherOn, c.dither);
        for (auto& s : gc->Stylizer) {
            EXPECT_TRUE(s->enabled());
            EXPECT_FLOAT_EQ(s->pixelScale, c.scale);
            if (c.palette >= 0) {
                EXPECT_EQ(s->palette, gc->_Palette[size_t(c.palette)]);
            }
        }
        EXPECT_EQ(gc->Stylizer[0]->dither, c.dither);
    }
}

TEST_F(DayCycleTest, labels_take_the_font_and_text_of_the_language) {
    // 5 is no known language, so for it the labels must keep the text they were built with.
    for (int lan : {0, 1, 2, 5}) {
        SCOPED_TRACE(lan);
        engine.SetActiveScene(std::make_unique<Scene>("Game", 1));
        scene = engine.activeScene();
        Settings::SetInt("Lan", lan);
        Build();
        GameObject* sign = scene->CreateObject("Sign");
        auto* world = sign->AddComponent<TextMesh>();
        world->text = "as built";
        auto* ui = scene->CreateObject("Tip")->AddComponent<hh::Text>();
        ui->text = "as built";
        gc->Text = {world};
        gc->All_Eng = {"Cellar"};
        gc->All_CH = {"地下室"};
        gc->All_JP = {"地下"};
        gc->Text2 = {ui};
        gc->All_Eng2 = {"Hide"};
        gc->All_CH2 = {"躲藏"};
        gc->All_JP2 = {"隠れる"};
        gc->fonts = {0, 1, 2};
        // The reverse of `fonts`, so that mixing up the two tables shows: for language 0 the world
        // label takes font 0 and the interface label font 2.
        gc->fonts2 = {2, 1, 0};
        Step();
        const char* worldTexts[] = {"Cellar", "地下室", "地下"};
        const char* uiTexts[] = {"Hide", "躲藏", "隠れる"};
        if (lan <= 2) {
            EXPECT_EQ(world->text, worldTexts[lan]);
            EXPECT_EQ(world->font, lan);
            EXPECT_EQ(ui->text, uiTexts[lan]);
            EXPECT_EQ(ui->font, 2 - lan);
        } else {
            EXPECT_EQ(world->text, "as built");
            EXPECT_EQ(ui->text, "as built");
        }
    }
}

TEST_F(DayCycleTest, the_minimap_shows_only_once_the_player_has_control_and_only_when_chosen) {
    for (int shown : {1, 0}) {
        SCOPED_TRACE(shown);
        engine.SetActiveScene(std::make_unique<Scene>("Game", 1));
        scene = engine.activeScene();
        Settings::SetInt("MiniMap", shown);
        Build();
        GameObject* map = scene->CreateObject("MiniMapCamera");
        gc->MiniMap = {map};
        Step();
        // Checked after the first frame and again past the hand-over at 17 s; the answer follows
        // the setting both times.
        EXPECT_EQ(map->activeSelf(), shown == 1);
        Run(17.1);
        EXPECT_EQ(map->activeSelf(), shown == 1);
    }
}

// ---- hunters for the day ----

TEST_F(DayCycleTest, the_hunters_of_the_day_follow_the_variant_settings) {
    // Vethra at 2 wins over RemakeVethra at 1, so neither of the two appears. A 5 in Vethra or
    // Vovuvad acts like 0, and a 2 in Vovuvad keeps him away.
    struct Case {
        int vethra, remake, vovuvad, rat;
        bool mainOn, remakeOn, vovuvadOn;
    } cases[] = {
        {0, 0, 0, 0, true, false, true},  {0, 1, 1, 1, false, true, true}, {2, 1, 0, 0, false, false, true},
        {2, 0, 2, 1, false, false, false}, {5, 0, 5, 0, true, false, true},
    };
    Build();
    GameObject* rat = scene->CreateObject("EvilRat");
    gc->All_EvilRat = rat;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vethra << c.remake << c.vovuvad << c.rat);
        Settings::SetInt("Vethra", c.vethra);
        Settings::SetInt("RemakeVethra", c.remake);
        Settings::SetInt("Vovuvad", c.vovuvad);
        Settings::SetInt("Rat", c.rat);
        // The same scene serves all cases, so each call must also switch off what the previous one
        // left on.
        gc->SpawnEnemy();
        EXPECT_EQ(gc->Vethra->activeSelf(), c.mainOn);
        EXPECT_EQ(gc->RemakeVethra->activeSelf(), c.remakeOn);
        EXPECT_EQ(gc->Vovuvad->activeSelf(), c.vovuvadOn);
        EXPECT_EQ(rat->activeSelf(), c.rat == 1);
    }
}

TEST_F(DayCycleTest, the_grappling_gun_is_put_back_each_day_as_chosen) {
    Settings::SetInt("Gun", 1);
    Start();
    GameObject* gun = scene->CreateObject("GrapGun");
    // Hidden and assigned after the start, so finding it active shows that the new day put it
    // back.
    gun->SetActive(false);
    gc->GrapGun = gun;
    StartNextDay();
    EXPECT_TRUE(gun->activeSelf());
    Settings::SetInt("Gun", 0);
    // The setting is read again for each day, so the changed choice takes effect without a new
    // scene.
    StartNextDay();
    EXPECT_FALSE(gun->activeSelf());
}

TEST_F(DayCycleTest, each_new_day_starts_her_dynamite_throws_again) {
    Settings::SetInt("Vethra", 1);  // her dynamite variant
    Start();
    GameObject* hunterObject = scene->CreateObject("VethraHunter");
    auto* hunter = hunterObject->AddComponent<AI_Vethra>();
    hunter->setEnabled(false);  // held still: only her routines run
    // Replaces the fixture's hunter after the start, so the next day's restart reaches this one.
    gc->Vethra = hunterObject;
    // This frame lets her own loop begin, so that the next line can stop it. What runs later must
    // come from the new day.
    Step();
    hunter->StopAllCoroutines();  // the throw loop her switching-on started
    // She sees and follows the player, so a missing throw can be put down to the stopped loop.
    hunter->SeePlayer = hunter->FollowPlayer = true;
    Run(4);
    EXPECT_FALSE(hunter->DropingDymanite) << "no loop, no throw";
    StartNextDay();
    // Waits for the helper's own delay plus 0.1 s, so the test holds whatever delay the difficulty
    // gives.
    Run(Tavik_Helper::EnmeyShotTimeForDiff() + 0.1);
    EXPECT_TRUE(hunter->DropingDymanite);
}

TEST_F(DayCycleTest, the_menu_loads_in_the_background_and_waits_for_the_go_ahead) {
    // Attached and registered before the start, because the controller begins loading the menu
    // then.
    SceneManager::Attach(engine);
    SceneManager::Register("Menu", 0, [](Scene& s) { s.CreateObject("MenuRoot"); });
    Start();
    ASSERT_NE(gc->operation, nullptr);
    EXPECT_FALSE(gc->operation->allowSceneActivation);
    Run(1);
    // A second of frames goes by, yet the scene must not change until LoadMenu allows it.
    EXPECT_EQ(engine.activeScene()->name(), "Game");
    gc->LoadMenu();
    Step();
    EXPECT_EQ(engine.activeScene()->name(), "Menu");
    SceneManager::Reset();
}

TEST_F(DayCycleTest, restart_loads_a_fresh_game_at_once) {
    SceneManager::Attach(engine);
    SceneManager::Register("Game", 1, content::BuildFlowFixture);
    Start();
    // Past the 17 s wake-up, so the old scene has an active player and cannot be mistaken for the
    // fresh one.
    Run(18);
    gc->ReStart();
    Step();  // the switch happens at the end of this frame
    Step();
    // Looked up through the engine, because `gc` and `scene` still point at the scene that was
    // replaced.
    auto* fresh = engine.activeScene()->FindObjectOfType<GameControll>(true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->DayCount, 1);
    EXPECT_FALSE(fresh->Player->activeSelf());
    SceneManager::Reset();
}

}  // namespace
